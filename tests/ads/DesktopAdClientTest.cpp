/*
 * Steps DesktopAdClient through loading, playing, skipping and failing, one frame at a time. Time
 * moves only through tick(), so the tests check the exact frame on which something changes by
 * stopping one tick short and then taking one more. Each callback appends to a vector, which shows
 * both the outcome and that it came once. Tests that need a loaded video call loaded() before
 * show().
 */
#include "engine/ads/DesktopAdClient.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using eng::DesktopAdClient;
using eng::ShowResult;

constexpr int kWidth = 540, kHeight = 960;

// A desktop client that has been initialised, with the pointer it reads and the results it gave.
class DesktopAd : public ::testing::Test {
  protected:
    // Nothing is drawn in these tests, so the client has to be told the window size that onSkip()
    // assumes.
    void SetUp() override { client.setWindowSize(kWidth, kHeight); }

    // The client ticks before beginFrame(), so it sees the pointer events a test queued since the
    // last frame.
    void ticks(int n) {
        for (int i = 0; i < n; ++i) {
            client.tick();
            input.beginFrame();
        }
    }
    // A failed ASSERT here leaves only this helper; the calling test carries on.
    void loaded() {
        client.initialize("1234567", false);
        ticks(DesktopAdClient::kLoadFrames);
        ASSERT_TRUE(client.isReady("rewardedVideo"));
    }
    void show() {
        client.show("rewardedVideo", [this](ShowResult r) { results.push_back(r); });
    }
    // The centre of Skip, or a point beside it, in screen points (origin bottom left).
    static eng::Vec2 onSkip() {
        // The layout measures y downwards from the top while pointer points measure it upwards, so
        // y is flipped: in a window 960 high, a centre 100 below the top becomes 860.
        const SDL_FRect skip = DesktopAdClient::layout(kWidth, kHeight).skip;
        return {skip.x + skip.w / 2, kHeight - (skip.y + skip.h / 2)};
    }
    static eng::Vec2 besideSkip() { return onSkip() - eng::Vec2{250, 0}; }

    // Declared before the client, which keeps a pointer to it, so it is built first and destroyed
    // last.
    eng::Input input;
    DesktopAdClient client{&input};
    std::vector<ShowResult> results;
};

TEST_F(DesktopAd, BecomesReadyASecondAfterInitialising) {
    EXPECT_FALSE(client.isReady("rewardedVideo"));
    // Empties the captured log, so the lines compared below come from this test alone.
    eng::log::clearCapture();
    client.initialize("1234567", false);
    EXPECT_EQ(eng::log::captured(),
              std::vector<std::string>{"rewarded video: desktop stand-in, game 1234567"});
    // One tick short of loading, so the next single tick has to make the difference.
    ticks(DesktopAdClient::kLoadFrames - 1);
    EXPECT_FALSE(client.isReady("rewardedVideo"));
    ticks(1);
    EXPECT_TRUE(client.isReady("rewardedVideo"));
    client.initialize("1234567", false);
    EXPECT_TRUE(client.isReady("rewardedVideo")) << "each scene initialises again; the loaded video stays";
    // Still one line: the second initialize() logged nothing.
    EXPECT_EQ(eng::log::captured().size(), 1u);
}

TEST_F(DesktopAd, CountdownRunsFiveSecondsToFinishedThenLoadsAgain) {
    loaded();
    show();
    EXPECT_TRUE(client.showing());
    EXPECT_FALSE(client.isReady("rewardedVideo")) << "not ready while showing";
    EXPECT_EQ(client.secondsLeft(), 5);
    ticks(DesktopAdClient::kVideoFrames - 1);
    EXPECT_TRUE(results.empty());
    // Seconds are rounded up, so the last frame before the end still reads 1 and not 0.
    EXPECT_EQ(client.secondsLeft(), 1);
    ticks(1);
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Finished});
    EXPECT_FALSE(client.showing());
    EXPECT_FALSE(client.isReady("rewardedVideo"));
    // A played video is used up, and the next one takes the full loading time again.
    ticks(DesktopAdClient::kLoadFrames);
    EXPECT_TRUE(client.isReady("rewardedVideo"));
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(DesktopAd, PressAndReleaseOnSkipSkipsOnce) {
    loaded();
    show();
    ticks(30);
    input.pointerDown(onSkip());
    ticks(1);
    EXPECT_TRUE(results.empty()) << "a press alone does not skip";
    input.pointerUp(onSkip());
    ticks(1);
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Skipped});
    // Runs past the moment the video would have ended, to show that a skipped video does not
    // report Finished as well.
    ticks(DesktopAdClient::kVideoFrames);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(DesktopAd, OnlyAPressAndReleaseBothOnSkipCount) {
    struct Case {
        const char* what;
        eng::Vec2 down, up;
    };
    const Case cases[] = {
        {"pressed on Skip, released beside it", onSkip(), besideSkip()},
        {"pressed beside Skip, released on it", besideSkip(), onSkip()},
        {"pressed and released beside it", besideSkip(), besideSkip()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        results.clear();
        loaded();
        show();
        ticks(1);
        input.pointerDown(c.down);
        ticks(1);
        input.pointerUp(c.up);
        // With the two ticks above this makes 1 + 1 + (kVideoFrames - 2) = kVideoFrames, so the
        // video ends on the last of them.
        ticks(DesktopAdClient::kVideoFrames - 2);
        EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Finished});
        // Loads the next video, so the following case starts from a ready client.
        ticks(DesktopAdClient::kLoadFrames);
    }
}

TEST_F(DesktopAd, TheClickThatOpensTheVideoIsNotASkip) {
    loaded();
    // Press and release both arrive before show() and wait in the input for the first tick of the
    // video.
    input.pointerDown(onSkip());
    input.pointerUp(onSkip());
    show();
    ticks(1);
    EXPECT_TRUE(client.showing());
    EXPECT_TRUE(results.empty());
}

TEST_F(DesktopAd, SkipIsFoundAtTheWindowSizeLastDrawn) {
    // Twice the fixture's size in both directions, so a Skip rectangle kept from the old size
    // would be missed.
    client.setWindowSize(1080, 1920);
    const SDL_FRect skip = DesktopAdClient::layout(1080, 1920).skip;
    const eng::Vec2 centre{skip.x + skip.w / 2, 1920 - (skip.y + skip.h / 2)};
    loaded();
    show();
    // Called directly and not through the input; the return value says whether the client took the
    // event.
    EXPECT_TRUE(client.handlePointer(eng::Input::PointerKind::Down, centre));
    EXPECT_TRUE(client.handlePointer(eng::Input::PointerKind::Up, centre));
    EXPECT_TRUE(results.empty()) << "results come in tick()";
    ticks(1);
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Skipped});
    EXPECT_FALSE(client.handlePointer(eng::Input::PointerKind::Down, centre))
        << "no video, the pointer is the game's";
}

TEST_F(DesktopAd, FailModeFailsEveryShowOnTheNextTick) {
    client.setFailEveryShow(true);
    loaded();
    // The second round does no loading, so it passes only if the failed show left the video ready.
    for (int i = 0; i < 2; ++i) {
        show();
        EXPECT_EQ(results.size(), static_cast<size_t>(i)) << "never inside show()";
        EXPECT_FALSE(client.showing());
        ticks(1);
        EXPECT_EQ(results.size(), static_cast<size_t>(i + 1));
        EXPECT_EQ(results.back(), ShowResult::Failed);
        EXPECT_TRUE(client.isReady("rewardedVideo")) << "nothing was played, so nothing needs loading";
    }
    // Waits a whole video length to catch a late extra result.
    ticks(DesktopAdClient::kVideoFrames);
    EXPECT_EQ(results.size(), 2u);
}

TEST_F(DesktopAd, ShowWhenNotReadyFailsAndLeavesARunningVideoAlone) {
    // Shown without initialize(): the caller still gets an answer, one tick later.
    client.show("rewardedVideo", [this](ShowResult r) { results.push_back(r); });
    ticks(1);
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Failed}) << "not initialised";

    results.clear();
    loaded();
    show();
    std::vector<ShowResult> second;
    client.show("rewardedVideo", [&](ShowResult r) { second.push_back(r); });
    ticks(1);
    EXPECT_EQ(second, std::vector<ShowResult>{ShowResult::Failed});
    EXPECT_TRUE(client.showing());
    // Together with the tick above this is exactly one video length, so the refused second show
    // neither restarted nor shortened the first.
    ticks(DesktopAdClient::kVideoFrames - 1);
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Finished});
    EXPECT_EQ(second.size(), 1u);
}

} // namespace
