/*
 * Checks names that are interned: equal spellings share one id, so names can be compared by id
 * instead of by text. Making a name adds its spelling if it is new, while finding one only looks
 * it up and gives the empty name when there is none. Both remember where a text lay in memory, so
 * several tests rewrite one buffer in place to see that an old answer is not handed back. The last
 * tests follow names through objects, renames and searches among children.
 */
#include "engine/core/Name.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(NameTest, OneSpellingOneIdAndOthersDiffer) {
    const eng::Name a = eng::Name::of("Block_OutSide");
    // The joined string lies at another address than the literal, so equality has to come from the
    // characters.
    EXPECT_EQ(eng::Name::of(std::string("Block_") + "OutSide"), a) << "made from another buffer";
    EXPECT_NE(eng::Name::of("block_outside"), a) << "names are case-sensitive";
    EXPECT_NE(eng::Name::of("Block_OutSid"), a);
    EXPECT_EQ(a.text(), "Block_OutSide");
    EXPECT_TRUE(eng::Name::of("").empty());
    EXPECT_FALSE(a.empty());
}

TEST(NameTest, FindingASpellingNeverSeenInternsNothing) {
    const eng::Name unseen = eng::Name::find("NameTest.never.interned");
    EXPECT_TRUE(unseen.empty());
    // The second search shows that the first did not add the spelling: had it done so, a name
    // would be found now.
    EXPECT_TRUE(eng::Name::find("NameTest.never.interned").empty());
    const eng::Name made = eng::Name::of("NameTest.interned");
    EXPECT_EQ(eng::Name::find("NameTest.interned"), made);
}

TEST(NameTest, ABufferRewrittenWithAnotherSpellingGetsThatSpellingsId) {
    // Names are remembered by where their text lies; the same place holding new text must not
    // hand back the old id.
    std::string buffer = "NameTest.first";
    const eng::Name first = eng::Name::of(buffer);
    // "NameTest." takes places 0 to 8, so place 9 is the first letter after the dot. Writing it
    // changes the text but neither its address nor its length.
    buffer[9] = 'F';
    const eng::Name second = eng::Name::of(buffer);
    EXPECT_NE(second, first);
    EXPECT_EQ(second.text(), "NameTest.First");
    EXPECT_EQ(eng::Name::find(buffer), second);
    buffer[9] = 'f';
    EXPECT_EQ(eng::Name::of(buffer), first);
    // The view starts at the same address but covers only "NameTest", 8 characters, so address
    // alone must not decide; the length counts too.
    EXPECT_EQ(eng::Name::find(std::string_view(buffer).substr(0, 8)), eng::Name())
        << "a shorter view is not the name";
}

TEST(NameTest, ABufferFoundOnceThenRewrittenIsLookedUpAfresh) {
    // A look-up remembers where its text lay, as spelling does; rewritten, the same place may hold
    // a name nothing has, which must stay unfound.
    const eng::Name known = eng::Name::of(std::string("NameTest.known"));
    // Both spellings are interned from temporaries, so that the buffer below is a place no name
    // was made from, and only look-ups have seen it.
    const eng::Name other = eng::Name::of(std::string("NameTest.Known"));
    std::string buffer = "NameTest.known";
    EXPECT_EQ(eng::Name::find(buffer), known);
    // Place 13 is the last letter, which gives "NameTest.knowN", a spelling that nothing has
    // interned.
    buffer[13] = 'N';
    EXPECT_TRUE(eng::Name::find(buffer).empty()) << buffer << " was never interned";
    buffer = "NameTest.known";
    // Now the same place holds a spelling that does exist, so the look-up must not repeat the
    // earlier "not found" either.
    buffer[9] = 'K';
    EXPECT_EQ(eng::Name::find(buffer), other);
}

TEST(NameTest, ObjectsCarryTheirNameInternedAndARenameFollows) {
    eng::World world;
    auto& parent = world.create("Field");
    auto& first = world.create("Shield", &parent.transform());
    auto& second = world.create("Mark", &parent.transform());
    EXPECT_EQ(first.nameId(), eng::Name::of("Shield"));
    EXPECT_EQ(parent.transform().find(eng::Name::of("Mark")), &second.transform());
    EXPECT_EQ(parent.transform().find("Mark"), &second.transform());

    // Now both children are called "Shield", and the one made first is found. Once that one is
    // renamed, the search has to go on to the second.
    second.setName("Shield");
    EXPECT_EQ(parent.transform().find(eng::Name::of("Shield")), &first.transform()) << "the first of two";
    first.setName("Gone");
    EXPECT_EQ(parent.transform().find("Shield"), &second.transform());
    EXPECT_EQ(parent.transform().find("Mark"), nullptr);
    // This spelling was not interned before, so the text search must end in null, and not match a
    // child through the empty name.
    EXPECT_EQ(parent.transform().find("NameTest.no.such.child"), nullptr);
}

TEST(NameTest, AnUnnamedChildIsFoundByTheEmptyName) {
    eng::World world;
    auto& parent = world.create("P");
    auto& unnamed = world.create("", &parent.transform());
    // The empty name also stands for a failed look-up, so a search by "" has to be told apart from
    // a search for an unknown spelling.
    EXPECT_EQ(parent.transform().find(""), &unnamed.transform());
    EXPECT_EQ(parent.transform().find(eng::Name()), &unnamed.transform());
}

} // namespace
