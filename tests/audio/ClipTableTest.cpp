// The mixer's table of named clips: what a program adds is what scenes find, and a name keeps its sound.
#include "TestClips.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Copies the views into strings so that the whole list can be compared with an expected one in a
// single check.
std::vector<std::string> names(const eng::AudioSystem& audio) {
    std::vector<std::string> out;
    for (std::string_view n : audio.clipNames())
        out.emplace_back(n);
    return out;
}

TEST(ClipTable, TheEngineAloneKnowsNoClips) {
    eng::log::clearCapture();
    const eng::AudioSystem audio(true);
    EXPECT_TRUE(audio.clipNames().empty());
    // An unknown name gives a null clip, so callers have to check before they use the result.
    EXPECT_EQ(audio.clip("tone"), nullptr);
}

TEST(ClipTable, AddedClipsAreFoundByNameInTheirOrder) {
    eng::AudioSystem audio(true);
    audio.addClips(test::kClips);
    // The names come back in the order in which they were added, not sorted.
    EXPECT_EQ(names(audio), (std::vector<std::string>{"tone", "blip", "hum"}));
    for (const eng::ClipRecipe& r : test::kClips) {
        SCOPED_TRACE(r.name);
        const eng::AudioClipRef clip = audio.clip(r.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name, r.name);
    }
    EXPECT_NEAR(audio.clip("tone")->seconds(), 0.4f, 0.001f);
}

TEST(ClipTable, AddingTheSameTableAgainChangesNothing) {
    eng::AudioSystem audio(true);
    audio.addClips(test::kClips);
    const eng::AudioClipRef tone = audio.clip("tone");
    // Cleared after the first call, so that the log shows just what the repeated one writes.
    eng::log::clearCapture();
    audio.addClips(test::kClips);
    EXPECT_TRUE(eng::log::captured().empty());
    EXPECT_EQ(names(audio), (std::vector<std::string>{"tone", "blip", "hum"}));
    // The same pointer as before: the clip was neither replaced nor made anew.
    EXPECT_EQ(audio.clip("tone"), tone);
}

TEST(ClipTable, ADifferentRecipeUnderAKnownNameIsRefusedWithOneLine) {
    const std::string refused =
        "warning: audio: a sound clip named \"tone\" is already known; the later one is ignored";
    struct Case {
        const char* what;
        // The outer list holds the calls to addClips and the inner one the recipes of each call,
        // so a clash can be set up within one call or across two.
        std::vector<std::vector<eng::ClipRecipe>> calls;
    };
    // A recipe counts as different when either its function or its loop flag differs; the third
    // case changes the flag alone.
    const Case cases[] = {
        {"in a later call", {{{"tone", test::tone, false}}, {{"tone", test::blip, false}}}},
        {"in the same call", {{{"tone", test::tone, false}, {"tone", test::blip, false}}}},
        {"looping instead", {{{"tone", test::tone, false}}, {{"tone", test::tone, true}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::AudioSystem audio(true);
        eng::log::clearCapture();
        for (const auto& call : c.calls)
            audio.addClips(call);
        EXPECT_EQ(eng::log::count(refused), 1);
        // One line in total, so the refusal is reported once and nothing else is logged.
        EXPECT_EQ(eng::log::captured().size(), 1u);
        // The refused recipe leaves no second entry under the name.
        EXPECT_EQ(names(audio), (std::vector<std::string>{"tone"}));
        EXPECT_NEAR(audio.clip("tone")->seconds(), 0.4f, 0.001f) << "the first recipe keeps the name";
    }
}

TEST(ClipTable, TheTableKeepsItsOwnCopyOfEachName) {
    eng::AudioSystem audio(true);
    std::string name = "short_lived";
    audio.addClips(std::vector<eng::ClipRecipe>{{name, test::blip, false}});
    // Overwrites the characters in place. A table that had kept a view of this string would now
    // read eleven times "x" instead of the name.
    name.assign(name.size(), 'x');
    EXPECT_EQ(names(audio), (std::vector<std::string>{"short_lived"}));
    EXPECT_NE(audio.clip("short_lived"), nullptr);
}

TEST(ClipTable, UnknownNamesAreReportedOnceEach) {
    eng::AudioSystem audio(true);
    audio.addClips(test::kClips);
    eng::log::clearCapture();
    // "missing" comes up again after "other", so remembering just the last reported name would not
    // be enough to keep its warning to one.
    for (const char* name : {"missing", "missing", "other", "missing"})
        EXPECT_EQ(audio.clip(name), nullptr);
    EXPECT_EQ(eng::log::count("warning: audio: there is no sound clip named \"missing\""), 1);
    EXPECT_EQ(eng::log::count("warning: audio: there is no sound clip named \"other\""), 1);
}

} // namespace
