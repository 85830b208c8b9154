// A player who taps the moment a play scene appears starts the game: a press in the scene's very
// first frame reaches the start panel, whatever else the scene holds hidden behind it.
#include "PlaySession.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

using test::PlaySession;

struct FirstTap {
    std::string_view scene;
    std::string_view pressed; // the start panel, or its start button
};
void PrintTo(const FirstTap& c, std::ostream* out) {
    *out << c.scene << " pressed on " << c.pressed;
}

class StartPanelTapTest : public testing::TestWithParam<FirstTap> {};

TEST_P(StartPanelTapTest, APressInTheFirstFrameStartsTheGame) {
    const FirstTap& c = GetParam();
    PlaySession s({}, 3,
                  {.scene = c.scene,
                   .records = [](eng::PreferenceStore& p) { p.setInt("StageModeIndex", 1); },
                   .runFirstFrame = false});
    s.tap(c.pressed);
    s.frames(1);
    EXPECT_FALSE(s.shown("GameStartPanel")) << "the start panel answers a tap in the first frame";
    EXPECT_EQ(s.timeScale(), 1);
}

INSTANTIATE_TEST_SUITE_P(PlayScenes, StartPanelTapTest,
                         testing::Values(FirstTap{"StageModeScene", "StartButton"},
                                         FirstTap{"StageModeScene", "GameStartPanel"},
                                         FirstTap{"SurviveModeScene", "StartButton"},
                                         FirstTap{"SurviveModeScene", "GameStartPanel"}),
                         [](const testing::TestParamInfo<FirstTap>& info) {
                             return std::string(info.param.scene) + "_" + std::string(info.param.pressed);
                         });

} // namespace
