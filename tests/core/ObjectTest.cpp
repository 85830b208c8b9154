/*
 * Checks how the engine's objects are found, referred to, placed and given components. The tests
 * build small worlds, change them and compare the answers with known values, with a second object
 * or with the same question asked another way. Destroying an object hides it from searches and
 * empties its handles at once, while its storage is freed for reuse when a frame runs; that is why
 * many tests run a frame between destroying and making. Placement tests cover values composed
 * through parents and the stamps that tell of a change. The component tests look for types, bases
 * and interfaces.
 */
#include "Recorder.h"

#include <cmath>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

namespace {

TEST(FindTest, TagAndNameLookUpsSeeOnlyShownLiveObjects) {
    eng::World world;
    auto& a = world.create("A");
    a.setTag("Blocks");
    auto& b = world.create("B");
    b.setTag("Blocks");
    auto& hiddenParent = world.create("P");
    auto& c = world.create("C", &hiddenParent.transform());
    c.setTag("Blocks");
    // Only the parent is switched off, yet the child must vanish from searches too, as being shown
    // depends on the whole chain above.
    hiddenParent.setActive(false);

    EXPECT_EQ(world.findWithTag("Blocks"), &a);
    EXPECT_EQ(world.findAllWithTag("Blocks").size(), 2u);
    EXPECT_EQ(world.find("C"), nullptr) << "a child of a hidden parent is hidden";
    hiddenParent.setActive(true);
    EXPECT_EQ(world.find("C"), &c);
    EXPECT_EQ(world.countWithTag("Blocks"), 3u);

    world.destroy(a);
    EXPECT_EQ(world.findWithTag("Blocks"), &b);
    // Of the three tagged objects, one is destroyed and one now has another tag, so the count of 1
    // below is C alone.
    b.setTag("Other");
    EXPECT_EQ(world.countWithTag("Blocks"), 1u);
    EXPECT_EQ(world.findWithTag("None"), nullptr);
    // A search through the transform looks among the children of that one parent and, like the
    // search in the world, tells capitals from small letters.
    EXPECT_EQ(hiddenParent.transform().find("C"), &c.transform());
    EXPECT_EQ(hiddenParent.transform().find("c"), nullptr) << "names are case-sensitive";
}

// A tag's list keeps each object's shown flag beside it; removals at the end of a frame move the
// list's last object into the gap, and a new tag moves an object to another list: the flags must
// move with their objects, whether they are shown or hidden.
TEST(FindTest, ShownFlagsFollowTheirObjectsThroughRemovalsAndNewTags) {
    eng::World world;
    auto& shade = world.create("shade");
    shade.setActive(false);
    std::vector<eng::GameObject*> made;
    for (int k = 0; k < 8; ++k) {
        // Odd numbers go under the hidden parent and even ones to the root, so shown and hidden
        // objects alternate in the tag's list.
        auto& o = world.create("o" + std::to_string(k), k % 2 ? &shade.transform() : nullptr);
        o.setTag("Blocks");
        made.push_back(&o);
    }
    auto shownBlocks = [&] {
        std::vector<eng::GameObject*> found = world.findAllWithTag("Blocks");
        // Removals reorder the list, so both sides are sorted by address, and the test checks
        // which objects are found and not their order.
        std::sort(found.begin(), found.end());
        return found;
    };
    auto sorted = [](std::vector<eng::GameObject*> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    EXPECT_EQ(shownBlocks(), sorted({made[0], made[2], made[4], made[6]}));

    // One shown and one hidden object go, so gaps of both kinds have to be filled. A flag left
    // behind in its old place would then show a hidden object or hide a shown one.
    world.destroy(*made[2]);
    world.destroy(*made[3]);
    EXPECT_EQ(shownBlocks(), sorted({made[0], made[4], made[6]})) << "destroyed this frame";
    test::frame(world);
    EXPECT_EQ(shownBlocks(), sorted({made[0], made[4], made[6]})) << "after the removals moved the list";
    // Six tagged objects are left, but 1, 5 and 7 are still under the hidden parent, and the count
    // takes only the shown ones.
    EXPECT_EQ(world.countWithTag("Blocks"), 3u);

    // A hidden and a shown object change lists, each with its flag: only 6 is found under the new
    // tag until the parent is shown.
    made[5]->setTag("Grass");
    made[6]->setTag("Grass");
    EXPECT_EQ(world.findAllWithTag("Grass"), (std::vector<eng::GameObject*>{made[6]}));
    shade.setActive(true);
    EXPECT_EQ(world.countWithTag("Grass"), 2u);
    // Showing the parent brings back 1 and 7, but not 5, which now has another tag, nor 3, which
    // was destroyed.
    EXPECT_EQ(shownBlocks(), sorted({made[0], made[1], made[4], made[7]}));
    // Object 5 got the tag before 6, so it comes first in the list, and being hidden for a while
    // has not cost it its place.
    EXPECT_EQ(world.findWithTag("Grass"), made[5]);
}

TEST(FindTest, ATagAskedByItsInternedIdAnswersAsByItsText) {
    eng::World world;
    auto& untagged = world.create("U");
    auto& byText = world.create("T");
    byText.setTag("Blocks");
    auto& bySpelling = world.create("S");
    // Here the tag is handed over as a ready name and not as text; the comparisons below must not
    // be able to tell the difference.
    bySpelling.setTag(eng::Name::spell("Blocks"));
    auto& retagged = world.create("R");
    // Two tags in a row, so that an id kept from the first would be noticed.
    retagged.setTag("Blocks");
    retagged.setTag("Grass");
    for (const eng::GameObject* o : {&untagged, &byText, &bySpelling, &retagged})
        for (const char* tag : {"Blocks", "Grass", "Untagged", "blocks", ""}) {
            SCOPED_TRACE(testing::Message() << o->name() << " asked " << tag);
            // Each of the four objects is asked about five tags both ways. The list includes the
            // default tag, a spelling that differs only in its capital and the empty text, where
            // the two ways could most easily part.
            EXPECT_EQ(o->compareTag(eng::Name::of(tag)), o->compareTag(std::string_view(tag)));
        }
    EXPECT_TRUE(retagged.compareTag(eng::Name::of("Grass")));
    EXPECT_FALSE(retagged.compareTag(eng::Name::of("Blocks"))) << "the old tag's id is gone with it";
}

TEST(FindTest, AllWithATagAskedByItsInternedIdMatchTheListAskedByItsText) {
    eng::World world;
    world.create("a").setTag("Blocks");
    world.create("b").setTag("Blocks");
    world.create("hidden").setTag("Blocks");
    // The object is hidden only after it was found, as the search by name passes over hidden ones.
    world.find("hidden")->setActive(false);
    world.create("g").setTag("Grass");
    world.create("u");
    // A name interned after every tag list was made: its id lies past them all.
    const eng::Name neverATag = eng::Name::of("NoObjectIsTaggedThisWay");
    // The same two vectors serve every call. The checks for an empty list and for exactly two
    // entries after the loop therefore also show that a call replaces the old content and does not
    // add to it.
    std::vector<eng::GameObject*> byId, byText;
    for (const char* tag : {"Blocks", "Grass", "Untagged", "NoObjectIsTaggedThisWay", ""}) {
        SCOPED_TRACE(tag);
        world.findAllWithTag(eng::Name::of(tag), byId);
        world.findAllWithTag(std::string_view(tag), byText);
        EXPECT_EQ(byId, byText);
    }
    world.findAllWithTag(neverATag, byId);
    EXPECT_TRUE(byId.empty());
    world.findAllWithTag(eng::Name::of("Blocks"), byId);
    EXPECT_EQ(byId.size(), 2u) << "the hidden one is left out";
}

TEST(HandleTest, RecycledSlotNeverPassesForTheOldObject) {
    eng::World world;
    auto& a = world.create("a");
    eng::ObjectHandle old = a.handle();
    world.destroy(a);
    // The frame completes the removal. Without it the slot would still be taken, and the new
    // object could not show the reuse this test is about.
    test::frame(world);
    auto& b = world.create("b");
    // Both objects have the same slot index, so the index alone cannot tell them apart; the old
    // handle still has to come out empty.
    EXPECT_EQ(b.id().index, old.id().index) << "the slot is reused";
    EXPECT_FALSE(old);
    EXPECT_EQ(old.get(), nullptr);
    EXPECT_TRUE(b.handle());
}

TEST(FindTest, AKeyNoObjectHasFindsNothingWhileUnnamedAndUntaggedObjectsExist) {
    eng::World world;
    world.create("");
    world.create("Named").setTag("Blocks");
    // Each key is asked both as a name and as a tag. The empty key must find the unnamed object
    // but no tag, "Untagged" is the tag of an object that was given none, and a key in use on one
    // side must find nothing on the other.
    struct Case {
        const char* key;
        bool byName, byTag;
    };
    for (const Case& c : {Case{"", true, false}, Case{"Untagged", false, true}, Case{"Named", true, false},
                          Case{"Blocks", false, true}, Case{"ObjectTest.never.used", false, false}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(world.find(c.key) != nullptr, c.byName);
        EXPECT_EQ(world.findWithTag(c.key) != nullptr, c.byTag);
        // The expected count is 1 for both tags because each object has just one: "Blocks" for the
        // named one, the default for the other.
        EXPECT_EQ(world.countWithTag(c.key), c.byTag ? 1u : 0u);
    }
}

TEST(HandleTest, ATreeMadeInTheStorageOfARemovedOneIsNotTakenForIt) {
    eng::World world;
    struct C : eng::Component {};
    auto& oldRoot = world.create("Block");
    oldRoot.setTag("Blocks");
    auto& oldChild = world.create("Shield", &oldRoot.transform());
    // Handles, the reference and the addresses are all taken while the old tree is alive;
    // afterwards they are the only trace of it to compare with.
    const eng::ObjectHandle rootHandle = oldRoot.handle(), childHandle = oldChild.handle();
    const eng::Ref<C> childRef(&oldChild.addComponent<C>());
    // The addresses are kept as plain pointers, to be compared and not followed, since the objects
    // behind them are soon gone.
    const void* oldAddresses[] = {&oldRoot, &oldChild};
    // Only the root is destroyed, and the child must go with it, as its handle and the reference
    // to its component are checked too.
    world.destroy(oldRoot);
    test::frame(world);

    auto& root = world.create("Block");
    auto& child = world.create("Shield", &root.transform());
    child.addComponent<C>();
    const void* newAddresses[] = {&child, &root};
    // Storage may be handed out in another order than before, so the two sets of addresses are
    // compared without regard to order. If they differed, the checks below would say nothing about
    // reuse.
    EXPECT_TRUE(
        std::is_permutation(std::begin(newAddresses), std::end(newAddresses), std::begin(oldAddresses)))
        << "the new tree reuses the old one's storage";
    EXPECT_FALSE(rootHandle);
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(world.resolve(rootHandle.id()), nullptr);
    EXPECT_EQ(world.find("Shield"), &child);
    // The new root has the old one's name and storage, but the old tag must not come along: it
    // starts with the default tag.
    EXPECT_EQ(world.findWithTag("Blocks"), nullptr) << "the new root was never tagged";
    EXPECT_EQ(root.tag(), "Untagged");
}

TEST(HandleTest, ComponentRefEmptiesWithItsObject) {
    eng::World world;
    struct C : eng::Component {};
    auto& o = world.create("o");
    eng::Ref<C> ref(&o.addComponent<C>());
    EXPECT_TRUE(ref);
    world.destroy(o);
    // No frame has run since the object was destroyed, so the reference must empty at once and not
    // only when the storage is freed.
    EXPECT_FALSE(ref);
}

// One row of the placement table: a parent, a child given in the parent's terms, and where the
// child should end up in the world. Angles are in degrees, and the wanted angle lies from 0 up to
// but not including 360. The test compares only x and y of the wanted position.
struct TransformCase {
    const char* what;
    eng::Vec3 parentPos;
    float parentRot;
    eng::Vec3 parentScale;
    eng::Vec3 childLocal;
    float childRot;
    eng::Vec3 wantWorld;
    float wantRot;
};

TEST(TransformTest, WorldPlacementComposesThroughTheParent) {
    // The turned row takes a child at (1, 0) through 90 degrees to (0, 1). The last two rows are
    // about the angle: -30 and -60 add up to -90, reported as 270, and 350 and 10 add up to 360,
    // reported as 0.
    const TransformCase cases[] = {
        {"identity", {0, 0, 0}, 0, {1, 1, 1}, {1, 2, 0}, 0, {1, 2, 0}, 0},
        {"translated", {3, -1, 0}, 0, {1, 1, 1}, {1, 2, 0}, 10, {4, 1, 0}, 10},
        {"rotated 90", {0, 0, 0}, 90, {1, 1, 1}, {1, 0, 0}, 0, {0, 1, 0}, 90},
        {"scaled", {0, 0, 0}, 0, {2, 3, 1}, {1, 1, 0}, 0, {2, 3, 0}, 0},
        {"wraps below 0", {0, 0, 0}, -30, {1, 1, 1}, {0, 0, 0}, -60, {0, 0, 0}, 270},
        {"wraps 360", {0, 0, 0}, 350, {1, 1, 1}, {0, 0, 0}, 10, {0, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        eng::World world;
        auto& p = world.create("p");
        p.transform().setLocalPosition(c.parentPos);
        p.transform().setLocalRotation(c.parentRot);
        p.transform().setLocalScale(c.parentScale);
        auto& ch = world.create("c", &p.transform());
        ch.transform().setLocalPosition(c.childLocal);
        ch.transform().setLocalRotation(c.childRot);
        const eng::Vec3 w = ch.transform().position();
        EXPECT_NEAR(w.x, c.wantWorld.x, 1e-5) << c.what;
        EXPECT_NEAR(w.y, c.wantWorld.y, 1e-5) << c.what;
        EXPECT_NEAR(ch.transform().rotation(), c.wantRot, 1e-4) << c.what;
        // The tolerance above would let through an angle a hair below 0, so the range is checked
        // on its own, without tolerance.
        EXPECT_GE(ch.transform().rotation(), 0) << c.what;
        EXPECT_LT(ch.transform().rotation(), 360) << c.what;
    }
}

// A parent at `at`, turned a quarter and scaled twice: what placing a child in world terms must
// see through.
eng::GameObject& turnedScaledParent(eng::World& world, eng::Vec3 at) {
    auto& p = world.create("p");
    p.transform().setLocalPosition(at);
    p.transform().setLocalRotation(90);
    p.transform().setLocalScale({2, 2, 2});
    return p;
}

TEST(TransformTest, SettingWorldValuesAndDetachingKeepPlacement) {
    eng::World world;
    auto& p = turnedScaledParent(world, {1, 1, 0});
    auto& c = world.create("c", &p.transform());
    // The world position has to be turned back into local terms: from (1, 1) to (-2, 0.5) is (-3,
    // -0.5), a quarter turn back gives (-0.5, 3), and half of that is (-0.25, 1.5). Skipping the
    // parent's turn or scale would land elsewhere.
    c.transform().setPosition({-2, 0.5f, 0});
    c.transform().setRotation(45);
    EXPECT_NEAR(c.transform().position().x, -2, 1e-5);
    EXPECT_NEAR(c.transform().position().y, 0.5f, 1e-5);
    // 45 in the world less the parent's 90 is -45, which is reported as 315.
    EXPECT_NEAR(c.transform().localRotation(), 315, 1e-4);

    // With true the world placement is kept and the local values are worked out anew. The child
    // had scale 1 under a parent of scale 2, so without the parent its own scale must become 2.
    c.transform().setParent(nullptr, true);
    EXPECT_NEAR(c.transform().position().x, -2, 1e-5);
    EXPECT_NEAR(c.transform().position().y, 0.5f, 1e-5);
    EXPECT_NEAR(c.transform().rotation(), 45, 1e-4);
    EXPECT_NEAR(c.transform().localScale().x, 2, 1e-5);

    auto& g = world.create("g");
    g.transform().setPosition({5, 5, 0});
    // The other direction: a root object goes under the turned and scaled parent and must not move
    // in the world.
    g.transform().setParent(&p.transform(), true);
    EXPECT_NEAR(g.transform().position().x, 5, 1e-5);
    EXPECT_NEAR(g.transform().position().y, 5, 1e-5);
}

TEST(TransformTest, AnObjectMadeUnderATurnedScaledParentLandsWhereItWasAskedFor) {
    eng::World world;
    auto& p = turnedScaledParent(world, {1, 1, 0.5f});
    const eng::Template recipe{"made", nullptr};
    // Position and angle are given in world terms although a parent is named, so the object must
    // end up just where setting its world values afterwards would put it. The depth is checked
    // too, because this parent does not lie at 0.
    auto& made = world.instantiate(recipe, {-2, 0.5f, 1.5f}, 45, &p.transform());
    EXPECT_NEAR(made.transform().position().x, -2, 1e-5);
    EXPECT_NEAR(made.transform().position().y, 0.5f, 1e-5);
    EXPECT_NEAR(made.transform().position().z, 1.5f, 1e-5);
    EXPECT_NEAR(made.transform().rotation(), 45, 1e-4);
    EXPECT_NEAR(made.transform().localRotation(), 315, 1e-4);
}

TEST(TransformTest, TranslateInOwnAxesFollowsTheRotation) {
    eng::World world;
    auto& o = world.create("o");
    o.transform().setLocalRotation(30); // 30 degrees left of straight up
    // With true the step goes along the object's own axes. Its upward axis at 30 degrees is (-0.5,
    // 0.866), so a step of 0.2 ends at (-0.1, 0.1732).
    o.transform().translate({0, 0.2f, 0}, true);
    EXPECT_NEAR(o.transform().position().x, -0.1f, 1e-5);
    EXPECT_NEAR(o.transform().position().y, 0.17320508f, 1e-5);
}

// The turn a root object keeps with its placement must follow every way its rotation can change,
// and a child's must be its world turn, not its local one.
TEST(TransformTest, TurnFollowsTheWorldRotationThroughTurnsAndNewParents) {
    eng::World world;
    auto& p = world.create("p");
    p.transform().setLocalRotation(90);
    auto& o = world.create("o");
    // A turn is the pair of cosine and sine of the world angle. The right axis starts with the
    // cosine and the up axis with minus the sine, so all three readings have to agree on one
    // angle.
    auto expectTurn = [&](float degrees, const char* what) {
        const float rad = degrees * eng::kDegToRad;
        const eng::Vec2 t = o.transform().turn();
        EXPECT_NEAR(t.x, std::cos(rad), 1e-5) << what;
        EXPECT_NEAR(t.y, std::sin(rad), 1e-5) << what;
        EXPECT_NEAR(o.transform().right().x, std::cos(rad), 1e-5) << what;
        EXPECT_NEAR(o.transform().up().x, -std::sin(rad), 1e-5) << what;
    };
    expectTurn(0, "unturned");
    o.transform().setLocalRotation(30);
    expectTurn(30, "turned at the root");
    o.transform().rotate(-60);
    // 30 less 60 is -30, or 330. The turn was read just before, so a remembered value that was not
    // renewed would still say 30.
    expectTurn(330, "turned again, read after the first read");
    // With false the local angle of -30 is kept, so under a parent at 90 the world angle becomes
    // 60, and with the parent turned back to 0 it is 330 again.
    o.transform().setParent(&p.transform(), false);
    expectTurn(60, "under a turned parent");
    p.transform().setLocalRotation(0);
    expectTurn(330, "its parent turned back");
    o.transform().setParent(nullptr, false);
    o.transform().setRotation(120);
    expectTurn(120, "back at the root");
}

// A root object read every frame keeps its placement through moves instead of rebuilding it: what
// it and its child report must be, to the bit, what a twin rebuilt from scratch reports.
TEST(TransformTest, AMovedRootReadEveryFrameMatchesOneRebuiltFromScratch) {
    eng::World world;
    auto& kept = world.create("kept");
    auto& keptChild = world.create("child", &kept.transform());
    auto& twin = world.create("twin");
    auto& twinChild = world.create("child", &twin.transform());
    for (auto* o : {&kept, &twin}) {
        o->transform().setLocalRotation(37);
        o->transform().setLocalScale({2, 0.5f, 1});
    }
    keptChild.transform().setLocalPosition({1, 2, 0});
    twinChild.transform().setLocalPosition({1, 2, 0});
    // The list goes through the ways a root can be moved, and turns it once near the end, so that
    // the last step along its own axes has to use the new angle and not the remembered one.
    const std::vector<std::function<void(eng::Transform&)>> moves = {
        [](eng::Transform& t) {
            t.translate({0, 0.2f, 0.5f}, true);
        },
        [](eng::Transform& t) {
            t.translate({-1.5f, 0, 0}, false);
        },
        [](eng::Transform& t) {
            t.setPosition({3, -4, 1});
        },
        [](eng::Transform& t) {
            t.setLocalPosition({0.25f, 7, 0});
        },
        [](eng::Transform& t) { t.rotate(10); },
        [](eng::Transform& t) {
            t.translate({0, 0.2f, 0}, true);
        },
    };
    for (size_t k = 0; k < moves.size(); ++k) {
        (void)kept.transform().position();
        (void)keptChild.transform().position();
        // The stamp is read after the placement was brought up to date, so a difference afterwards
        // comes from the move alone.
        const uint32_t stamp = keptChild.transform().changeStamp();
        moves[k](kept.transform());
        moves[k](twin.transform());
        EXPECT_NE(keptChild.transform().changeStamp(), stamp) << "move " << k;
        // A scale set and set back leaves the twin's placement to be rebuilt from its local values.
        twin.transform().setLocalScale({1, 1, 1});
        twin.transform().setLocalScale({2, 0.5f, 1});
        // The twin is read first, through a point, its turn and its child, and the kept object in
        // the same way after it. A point off the origin takes in position, turn and scale
        // together.
        const eng::Vec2 twinPoint = twin.transform().transformPoint({1, 1});
        const eng::Vec2 twinTurn = twin.transform().turn();
        const eng::Vec3 twinChildAt = twinChild.transform().position();
        const eng::Vec2 keptPoint = kept.transform().transformPoint({1, 1});
        const eng::Vec2 keptTurn = kept.transform().turn();
        const eng::Vec3 keptChildAt = keptChild.transform().position();
        // These comparisons have no tolerance on purpose: a small drift in the kept placement
        // would grow from frame to frame, and a tolerance would hide it.
        EXPECT_EQ(keptPoint.x, twinPoint.x) << "move " << k;
        EXPECT_EQ(keptPoint.y, twinPoint.y) << "move " << k;
        EXPECT_EQ(keptTurn.x, twinTurn.x) << "move " << k;
        EXPECT_EQ(keptTurn.y, twinTurn.y) << "move " << k;
        EXPECT_EQ(kept.transform().position().z, twin.transform().position().z) << "move " << k;
        EXPECT_EQ(keptChildAt.x, twinChildAt.x) << "move " << k;
        EXPECT_EQ(keptChildAt.y, twinChildAt.y) << "move " << k;
        EXPECT_EQ(keptChildAt.z, twinChildAt.z) << "move " << k;
    }
}

// Code that remembers something worked out from a placement can compare stamps to see if it still
// holds. A stamp that moved without a change would cost needless work, and one that stood still
// through a change would leave old values in use.
TEST(TransformTest, ChangeStampMovesWithEveryWorldChangeOnly) {
    eng::World world;
    auto& p = world.create("p");
    auto& c = world.create("c", &p.transform());
    const uint32_t before = c.transform().changeStamp();
    c.transform().setLocalRotation(0);
    EXPECT_EQ(c.transform().changeStamp(), before) << "setting the value it already has changes nothing";
    p.transform().setLocalPosition({0, 1, 0});
    EXPECT_NE(c.transform().changeStamp(), before) << "a parent's move moves the child";
}

TEST(TransformTest, AStaleChildFollowsEveryMoveOfItsParent) {
    eng::World world;
    auto& p = world.create("p");
    auto& c = world.create("c", &p.transform());
    auto& g = world.create("g", &c.transform());
    g.transform().setLocalPosition({0, 1, 0});
    // Only the stamp is read in the loop and no position, yet every pair of changes above must
    // alter it, even while the objects between are still out of date.
    uint32_t stamp = g.transform().changeStamp();
    for (int k = 1; k <= 3; ++k) {
        // Nothing reads the child between moves, so it is stale when each one comes.
        p.transform().setLocalPosition({static_cast<float>(k), 0, 0});
        c.transform().setLocalScale({static_cast<float>(k), 1, 1});
        EXPECT_NE(g.transform().changeStamp(), stamp);
        stamp = g.transform().changeStamp();
    }
    // After the last round the parent is at x = 3 and the middle object has x scale 3. The lowest
    // one has local x = 0, so the scale adds nothing and its place is (3, 1).
    EXPECT_FLOAT_EQ(g.transform().position().x, 3);
    EXPECT_FLOAT_EQ(g.transform().position().y, 1);
    p.transform().setLocalPosition({5, 0, 0});
    EXPECT_FLOAT_EQ(g.transform().position().x, 5) << "read once, then moved again";
}

TEST(TransformTest, ChangeStampOnlyGrowsAcrossANewParent) {
    eng::World world;
    auto& busy = world.create("busy");
    auto& quiet = world.create("quiet");
    // These moves drive up the stamps of this chain, while the other parent is left alone, so the
    // two chains are far apart when the child changes over.
    for (int k = 0; k < 10; ++k)
        busy.transform().setLocalPosition({static_cast<float>(k), 0, 0});
    auto& c = world.create("c", &busy.transform());
    const uint32_t under = c.transform().changeStamp();
    // The placement stays the same, but the stamp must still go up. If it dropped to the quiet
    // parent's level, it could later reach a number that someone already remembers for an older
    // placement.
    c.transform().setParent(&quiet.transform(), true);
    EXPECT_GT(c.transform().changeStamp(), under) << "a quieter chain must not bring back an old stamp";
}

class LookedForA final : public eng::Component {};
class LookedForB final : public eng::Component {};

// A type that is named exactly gives its own component, with or without const. The common base
// fits both, so there the order in which they were added decides.
TEST(ComponentLookUpTest, FoundByTheirExactTypeAndByABase) {
    eng::World world;
    auto& o = world.create("O");
    auto& a = o.addComponent<LookedForA>();
    auto& b = o.addComponent<LookedForB>();
    EXPECT_EQ(o.getComponent<LookedForB>(), &b);
    EXPECT_EQ(o.getComponent<LookedForA>(), &a);
    EXPECT_EQ(o.getComponent<const LookedForB>(), &b);
    EXPECT_EQ(o.getComponent<eng::Component>(), &a) << "the first, by its base";
}

// Each number makes a type of its own, which gives the tests as many different component types as
// they need.
template <int N> class Numbered final : public eng::Component {};

// Past the fourth, components live apart from the first four: each is still found by its type,
// the first of a type wins wherever it lies, and every call walks them all in the order made.
TEST(ComponentLookUpTest, AnObjectWithMoreThanFourComponentsFindsAndCallsEachInOrder) {
    eng::World world;
    test::Journal journal;
    auto& o = world.create("many");
    std::vector<const eng::Component*> made;
    made.push_back(&o.addComponent<Numbered<0>>());
    // The recorders sit at places 1, 5 and 9, so one lies among the first four components and two
    // lie beyond them. A walk that covered only one part, or the parts in the wrong order, would
    // show in the journal.
    made.push_back(&o.addComponent<test::Recorder>(journal, "r1"));
    made.push_back(&o.addComponent<Numbered<2>>());
    made.push_back(&o.addComponent<Numbered<3>>());
    made.push_back(&o.addComponent<Numbered<4>>());
    made.push_back(&o.addComponent<test::Recorder>(journal, "r5"));
    made.push_back(&o.addComponent<Numbered<6>>());
    // The second component of this type, at place 7; the search must still give the one at place
    // 4.
    made.push_back(&o.addComponent<Numbered<4>>());
    made.push_back(&o.addComponent<Numbered<8>>());
    made.push_back(&o.addComponent<test::Recorder>(journal, "r9"));

    EXPECT_EQ(o.getComponent<Numbered<0>>(), made[0]);
    EXPECT_EQ(o.getComponent<Numbered<3>>(), made[3]);
    EXPECT_EQ(o.getComponent<Numbered<4>>(), made[4]) << "the first of two";
    EXPECT_EQ(o.getComponent<Numbered<6>>(), made[6]);
    EXPECT_EQ(o.getComponent<Numbered<8>>(), made[8]);
    // No component of this type was added, so the search goes through both parts and has to end in
    // null.
    EXPECT_EQ(o.getComponent<Numbered<7>>(), nullptr);
    EXPECT_EQ(o.getComponent<test::Recorder>(), made[1]);
    // The base fits all ten, so the answer must be the very first and not the first of the later
    // part.
    EXPECT_EQ(o.getComponent<eng::Component>(), made[0]);
    std::vector<const eng::Component*> listed;
    for (const auto& c : o.components())
        listed.push_back(c.get());
    EXPECT_EQ(listed, made);

    test::frame(world);
    // The frame before this gives the start and update calls, the one after it completes the
    // removal, so the journal covers the object's whole life.
    world.destroy(o);
    test::frame(world);
    // Waking and enabling come in pairs, one component after the other, and so do disabling and
    // destroying at the end. Start, update and late update each go through all components before
    // the next begins.
    const std::vector<std::string> expected{
        "r1.awake",      "r1.onEnable",   "r5.awake",      "r5.onEnable",  "r9.awake",     "r9.onEnable",
        "r1.start",      "r5.start",      "r9.start",      "r1.update",    "r5.update",    "r9.update",
        "r1.lateUpdate", "r5.lateUpdate", "r9.lateUpdate", "r1.onDisable", "r1.onDestroy", "r5.onDisable",
        "r5.onDestroy",  "r9.onDisable",  "r9.onDestroy"};
    EXPECT_EQ(journal.lines, expected);
}

// Objects of one kind with more than four components come and go by the thousand, and the room
// for the rest is handed on from one to the next: each must still find its own.
TEST(ComponentLookUpTest, ObjectsWithMoreThanFourComponentsMadeAfterOthersWereRemovedFindTheirOwn) {
    eng::World world;
    for (int round = 0; round < 3; ++round) {
        std::vector<eng::GameObject*> objects;
        // Five and six components alternate, so room that held six in one round may go to an
        // object with five in the next.
        for (int k = 0; k < 80; ++k) {
            auto& o = world.create("o");
            o.addComponent<Numbered<0>>();
            o.addComponent<Numbered<1>>();
            o.addComponent<Numbered<2>>();
            o.addComponent<Numbered<3>>();
            o.addComponent<Numbered<4>>();
            if (k % 2) o.addComponent<Numbered<5>>();
            objects.push_back(&o);
        }
        for (size_t k = 0; k < objects.size(); ++k) {
            ASSERT_NE(objects[k]->getComponent<Numbered<4>>(), nullptr);
            // Finding a component of the right type is not enough, as one left in reused room
            // would have the right type too. It must also point back to the object that was asked.
            EXPECT_EQ(&objects[k]->getComponent<Numbered<4>>()->gameObject(), objects[k]);
            // An object with five must not show the sixth component of whoever had the room before
            // it.
            EXPECT_EQ(objects[k]->getComponent<Numbered<5>>() != nullptr, k % 2 == 1);
            EXPECT_EQ(objects[k]->components().size(), k % 2 ? 6u : 5u);
        }
        for (eng::GameObject* o : objects)
            world.destroy(*o);
        // The removals are completed here, so the next round can take over the room that this one
        // gave up.
        test::frame(world);
    }
}

// This interface has no tie to Component, so a search for it cannot compare exact types; it has to
// find out whether the component's object also has this part.
struct Struck {
    virtual ~Struck() = default;
    virtual int hit() = 0;
};
// A component without the interface. It takes up a place before or after the one that is searched
// for, so the place differs from object to object.
class Plain final : public eng::Component {};
class Target final : public eng::Component, public Struck {
  public:
    int hit() override { return 7; }
};
// The interface before the component: it lies ahead of the Component part, not after it.
class StruckFirst final : public Struck, public eng::Component {
  public:
    // Returns another number than the other type, so the call at the end shows which object the
    // pointer really reached.
    int hit() override { return 9; }
};

// Asked for by an interface the way a shell asks a block, again and again: the answer per type is
// remembered, so it must stay right for each object whatever order its components were made in.
TEST(ComponentLookUpTest, FoundByAnInterfaceOnEveryObjectWhateverElseItHas) {
    eng::World world;
    auto& first = world.create("first");
    first.addComponent<Plain>();
    auto& target = first.addComponent<Target>();
    auto& second = world.create("second");
    auto& alone = second.addComponent<Target>();
    second.addComponent<Plain>();
    auto& none = world.create("none");
    none.addComponent<Plain>();
    auto& third = world.create("third");
    third.addComponent<Plain>();
    auto& ahead = third.addComponent<StruckFirst>();
    // The first round has to work the answers out, and the later ones can use what was remembered.
    // The object without the interface is asked in between, so a "no" for one object must not
    // spill over to the others.
    for (int round = 0; round < 3; ++round) {
        // The cast gives the address of the interface part, which can differ from the start of the
        // object. The remembered distance between the two belongs to the component's type and must
        // not be used for another.
        EXPECT_EQ(first.getComponent<Struck>(), static_cast<Struck*>(&target));
        EXPECT_EQ(second.getComponent<Struck>(), static_cast<Struck*>(&alone));
        EXPECT_EQ(none.getComponent<Struck>(), nullptr);
        EXPECT_EQ(third.getComponent<Struck>(), static_cast<Struck*>(&ahead));
        EXPECT_EQ(first.getComponent<Struck>()->hit(), 7);
        // Here the interface lies ahead of the component part, so the way to it goes backwards; a
        // call that returns 9 shows that the pointer was moved correctly.
        EXPECT_EQ(third.getComponent<Struck>()->hit(), 9);
    }
}

} // namespace
