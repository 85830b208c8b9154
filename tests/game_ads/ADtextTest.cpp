/*
 * Steps an engine and reads a label's font size after chosen frames, to check how game::ADtext
 * swings it between two bounds. Each test sets sizes and bounds before the first step, because
 * start takes over the label and its size there.
 */
#include "game/ads/ADtext.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

class ADtextTest : public ::testing::Test {
  protected:
    void make(int startSize, float numA, float numB) {
        eng::GameObject& o = engine.world().create("ADLabel");
        label = &o.addComponent<eng::Text>();
        label->fontSize = startSize;
        pulse = &o.addComponent<game::ADtext>();
        pulse->numA = numA;
        pulse->numB = numB;
    }
    // Font size after each of the given frame numbers (counted from the first frame).
    std::vector<int> sizesAt(const std::vector<int>& frames) {
        std::vector<int> sizes;
        int frame = 0;
        for (int f : frames) {
            // Steps on from the last frame asked for, so the numbers must be in rising order.
            while (frame < f) {
                engine.step(false);
                ++frame;
            }
            sizes.push_back(label->fontSize);
        }
        return sizes;
    }

    eng::Engine engine{eng::Engine::Options{}};
    eng::Text* label = nullptr;
    game::ADtext* pulse = nullptr;
};

TEST_F(ADtextTest, GrowsToTheTopLandsOnItExactlyThenFalls) {
    make(40, 40, 50);
    // The size is the whole part of a value that moves 0.4 a frame: 41.2 shows as 41 after three
    // frames, 49.6 as 49 after 24. Frame 26 goes into landing on 50, so the fall begins in frame
    // 27.
    EXPECT_EQ(sizesAt({1, 3, 24, 25, 26, 27, 28, 29}), (std::vector<int>{40, 41, 49, 50, 50, 49, 49, 48}));
    EXPECT_EQ(pulse->textAD.get(), label);
    EXPECT_FALSE(pulse->isGrow);
}

TEST_F(ADtextTest, TurnsAgainAtTheBottom) {
    make(40, 40, 50);
    // 25 frames up, one landing on 50, 25 down (the last one overshoots below 40), one landing on 40.
    EXPECT_EQ(sizesAt({26, 50, 51, 52, 53}), (std::vector<int>{50, 40, 39, 40, 40}));
    EXPECT_TRUE(pulse->isGrow);
}

TEST_F(ADtextTest, KeepsPulsingWhileTheGameIsPaused) {
    make(40, 40, 50);
    engine.world().time().setTimeScale(0);
    EXPECT_EQ(sizesAt({25}), (std::vector<int>{50}));
}

TEST_F(ADtextTest, ZeroBoundsHoldTheLabelAtZero) {
    make(32, 0, 0);
    EXPECT_EQ(sizesAt({1, 2, 3, 10}), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(ADtextTest, StartTakesTheLabelOnItsObjectAndGrowsFromItsSize) {
    make(45, 40, 50);
    eng::Text& other = engine.world().create("Other").addComponent<eng::Text>();
    pulse->textAD = &other;
    // Start must overwrite both fields: the label on the same object then grows from 45 by 0.4 a
    // frame and reaches 47 after five.
    pulse->isGrow = false;
    EXPECT_EQ(sizesAt({1, 5}), (std::vector<int>{45, 47}));
    EXPECT_EQ(pulse->textAD.get(), label);
}

} // namespace
