/*
 * Checks how a block loses hit points, colours its shield, scores and, when it is gold, pays out
 * ammunition. The tint and payout tables are tested as plain functions, and the rest runs blocks
 * cloned from templates in a small game world. A test either reads results straight after Damaged,
 * which works at once, or calls step() first for what happens at a block's start or per frame. The
 * gold tests build on the block fixture and add a camera, a GameUI object and an empty tank, which
 * the payout and its text need.
 */
#include "game/blocks/BlockHP.h"
#include "game/shells/GetAmmoText.h"

#include "tests/game_blocks/GameFixture.h"

#include <memory>
#include <set>

namespace {

using gametest::BlockValues;
using gametest::GameScene;

// From 5 hit points up the tint stays black, so 5, 7 and 1000 share one colour. At 1 the alpha is
// 0 and the shield can't be seen.
TEST(BlockRules, ShieldTintByHitPoints) {
    struct Case {
        int hp;
        eng::Color tint;
    };
    const Case cases[] = {
        {1, {1, 1, 1, 0}}, {2, {0, 1, 1, 1}}, {3, {0, 0.5f, 1, 1}}, {4, {0.5f, 0, 1, 1}},
        {5, {0, 0, 0, 1}}, {7, {0, 0, 0, 1}}, {1000, {0, 0, 0, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::BlockHP::ShieldTint(c.hp), c.tint) << c.hp;
}

// Rolls run from 1 to 10 while the array starts at 0, so roll 8 is checked against rows[7], which
// pays 5 AP and 1 AP_G.
TEST(BlockRules, GoldPayoutTable) {
    using P = game::BlockHP::Payout;
    const P rows[10] = {{5, 0, 5, 0},  {10, 0, 5, 0}, {5, 0, 10, 0}, {10, 0, 10, 0}, {10, 0, 10, 0},
                        {15, 0, 5, 0}, {5, 0, 15, 0}, {5, 1, 0, 0},  {0, 0, 5, 1},   {5, 1, 5, 1}};
    for (int roll = 1; roll <= 10; ++roll) {
        const P got = game::BlockHP::GoldPayout(roll);
        const P& want = rows[roll - 1];
        // Packing the four amounts into arrays compares them in one check, and a failure then
        // concerns the whole row.
        EXPECT_EQ((std::array<int, 4>{got.AP, got.AP_G, got.HE, got.HE_G}),
                  (std::array<int, 4>{want.AP, want.AP_G, want.HE, want.HE_G}))
            << "roll " << roll;
    }
}

class BlockHPTest : public GameScene {
  protected:
    // The block must be used through this reference only while its object exists; take a handle
    // first where the test goes on to ask whether the object is gone.
    game::BlockHP& makeBlock(BlockValues values, eng::Vec3 at = {}) {
        templates.push_back(std::make_unique<eng::Template>(gametest::blockTemplate("block", values)));
        return *clone(*templates.back(), at).getComponent<game::BlockHP>();
    }
    eng::Color shieldTint(game::BlockHP& b) { return sprite(b.gameObject(), game::children::kShield).color; }
    eng::Color goldMark(game::BlockHP& b) { return sprite(b.gameObject(), game::children::kGoldMark).color; }

    // Held by pointer so that a template keeps its address when the vector grows.
    std::vector<std::unique_ptr<eng::Template>> templates;
};

// A hit that leaves 0 or more scores its damage. A hit that goes past 0 scores the negative
// remainder instead, so 1 hp hit for 3 leaves -2 and, with 2 for the kill, changes the score by 0.
TEST_F(BlockHPTest, ScoreArithmetic) {
    struct Case {
        int hp;
        int hit;
        int scoreChange;
        bool destroyed;
    };
    const Case cases[] = {
        {3, 1, 1, false},                  // credited with the damage
        {1, 1, 3, true},                   // the damage and the 2 points for the kill
        {2, 2, 4, true},  {1, 3, 0, true}, // -2 for the excess, +2 for the kill
        {4, 0, 0, false},
    };
    game::ScoreManager& score = addScoreKeeper();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hp << " hp hit for " << c.hit);
        // Both scores start each case at 10, so a loss would show as a high score that stays at 10
        // while ScoreThis moves.
        score.ScoreThis = 10;
        score.ScoreHigh = 10;
        game::BlockHP& b = makeBlock({.hp = c.hp});
        // Taken before the hit, because the handle turns false once the block is destroyed.
        eng::ObjectHandle object = b.gameObject().handle();
        b.Damaged(c.hit);
        // Read before step(), while the component of a block that was just destroyed can still be
        // reached.
        EXPECT_EQ(b.blockHP, c.hp - c.hit);
        EXPECT_EQ(score.ScoreThis, 10 + c.scoreChange);
        EXPECT_EQ(score.ScoreHigh, std::max(10, 10 + c.scoreChange)) << "the high score follows, never drops";
        EXPECT_EQ(!object, c.destroyed);
        step();
    }
}

// 1 hp hit for 6 leaves -5, and the 2 points for the kill bring the score to -3. Damaged itself
// does not clamp: the negative value stands until the next step, and the high score stays at 0
// throughout.
TEST_F(BlockHPTest, ExcessDamageCanTakeTheScoreBelowZeroUntilTheKeeperClampsIt) {
    game::ScoreManager& score = addScoreKeeper();
    game::BlockHP& b = makeBlock({.hp = 1});
    b.Damaged(6);
    EXPECT_EQ(score.ScoreThis, -3);
    EXPECT_EQ(score.ScoreHigh, 0);
    step();
    EXPECT_EQ(score.ScoreThis, 0);
}

TEST_F(BlockHPTest, ShieldShowsTheHitPointsLeftAsTheBlockIsWornDown) {
    game::BlockHP& b = makeBlock({.hp = 7});
    // The first tint is checked after a step; later ones are read straight after Damaged, which
    // redraws the shield itself.
    step();
    EXPECT_EQ(shieldTint(b), (eng::Color{0, 0, 0, 1}));
    const std::pair<int, eng::Color> after[] = {{6, {0, 0, 0, 1}},    {5, {0, 0, 0, 1}}, {4, {0.5f, 0, 1, 1}},
                                                {3, {0, 0.5f, 1, 1}}, {2, {0, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
    for (const auto& [hp, tint] : after) {
        b.Damaged(1);
        ASSERT_EQ(b.blockHP, hp);
        EXPECT_EQ(shieldTint(b), tint) << hp;
    }
    // The block has 1 hit point left here, so a hit for 0 must neither destroy it nor change its
    // tint.
    b.Damaged(0);
    EXPECT_EQ(shieldTint(b), (eng::Color{1, 1, 1, 0})) << "a hit for 0 only redraws";
    EXPECT_FALSE(b.gameObject().isDestroyed());
}

TEST_F(BlockHPTest, GoldMarkIsVisibleOnGoldBlocksOnly) {
    game::BlockHP& plain = makeBlock({.hp = 2});
    game::BlockHP& gold = makeBlock({.hp = 2, .gold = true});
    step();
    EXPECT_EQ(goldMark(plain), (eng::Color{1, 1, 1, 0}));
    EXPECT_EQ(goldMark(gold), (eng::Color{1, 1, 1, 1}));
}

// Zero hit points do not stop the clone from being made. The block is still there until the first
// step, which destroys it and scores the kill like any other.
TEST_F(BlockHPTest, TemplateWithNoHitPointsIsGoneAtItsStart) {
    game::ScoreManager& score = addScoreKeeper();
    eng::ObjectHandle b = makeBlock({.hp = 0}).gameObject().handle();
    EXPECT_TRUE(b);
    step();
    EXPECT_FALSE(b);
    EXPECT_EQ(score.ScoreThis, 2) << "the 2 points of a destroyed block";
}

// No score keeper is added here, so Damaged has to cope with finding none, both on an ordinary hit
// and on the kill.
TEST_F(BlockHPTest, WithoutAScoreKeeperBlocksStillTakeDamageAndGo) {
    game::BlockHP& b = makeBlock({.hp = 2});
    b.Damaged(1);
    EXPECT_EQ(b.blockHP, 1);
    b.Damaged(1);
    EXPECT_TRUE(b.gameObject().isDestroyed());
}

TEST_F(BlockHPTest, StaysUprightWhateverItsParentDoes) {
    game::BlockHP& b = makeBlock({.hp = 2});
    eng::GameObject& stage = world.create("stage");
    b.transform().setParent(&stage.transform(), true);
    // The turned parent would carry the block round to 40 degrees; the step has to bring its world
    // rotation back to 0.
    stage.transform().setRotation(40);
    step();
    EXPECT_NEAR(b.transform().rotation(), 0, 1e-4f);
}

class GoldPayoutTest : public BlockHPTest {
  protected:
    // Stands in for the pickup text; a gold block clones it when destroyed, and count() finds the
    // clones by the template's name.
    eng::Template pickupText{"pickupText", [](eng::GameObject& root) {
                                 root.addComponent<eng::Text>();
                                 root.addComponent<game::GetAmmoText>();
                             }};
    eng::GameObject* gameUI = nullptr;
    eng::Camera* camera = nullptr;
    game::PlayerController* tank = nullptr;

    void SetUp() override {
        camera = &addCamera();
        gameUI = &world.create(game::names::kGameUI);
        tank = &addTank();
        // With the stock emptied, whatever the tank holds after a kill is exactly what the block
        // paid.
        tank->BulletAmountSet(0, 0, 0, 0);
    }
    std::array<int, 4> stock() const {
        return {tank->bulletAP, tank->bulletAP_G, tank->bulletHE, tank->bulletHE_G};
    }
};

TEST_F(GoldPayoutTest, DestroyedGoldBlockShowsThePickupTextAndPaysTheRolledRow) {
    for (int k = 0; k < 12; ++k) {
        SCOPED_TRACE(k);
        tank->BulletAmountSet(0, 0, 0, 0);
        // The x position runs through -1, -0.5, 0, 0.5 and 1, so the text's screen position is
        // checked at several places and not just in the centre.
        const eng::Vec3 at{0.5f * static_cast<float>(k % 5) - 1, 1.5f, 0};
        game::BlockHP& b = makeBlock({.hp = 1, .gold = true, .pickup = &pickupText}, at);
        // A copy of the world's generator, so drawing from it leaves the real one untouched. It
        // must be taken right before Damaged: another draw in between would make the prediction
        // differ from the block's own roll.
        eng::Random predicted = world.random();
        // The upper bound is exclusive, which gives rolls 1 to 10.
        const game::BlockHP::Payout row = game::BlockHP::GoldPayout(predicted.range(1, 11));
        const int textsBefore = count("pickupText");
        b.Damaged(1);

        EXPECT_EQ(stock(), (std::array<int, 4>{row.AP, row.AP_G, row.HE, row.HE_G}));
        ASSERT_EQ(count("pickupText"), textsBefore + 1);
        eng::GameObject* text = nullptr;
        // Texts from earlier rounds may still hang here, so the loop runs to the end and keeps the
        // last child, the one just added.
        for (eng::Transform* child : gameUI->transform().children())
            text = &child->gameObject();
        ASSERT_NE(text, nullptr) << "the pickup text hangs under GameUI";
        EXPECT_EQ(text->name(), "pickupText");
        const eng::Vec3 screen = camera->worldToScreen(at);
        EXPECT_NEAR(text->transform().position().x, screen.x, 1e-3f);
        EXPECT_NEAR(text->transform().position().y, screen.y, 1e-3f);
        step();
    }
}

// Every row pays at least 5 of something, so a stock that stays the same shows that the payout was
// cut at the tank's limits.
TEST_F(GoldPayoutTest, TheTanksOwnLimitsApplyToThePayout) {
    tank->BulletAmountSet(99, 9, 99, 9);
    makeBlock({.hp = 1, .gold = true, .pickup = &pickupText}).Damaged(1);
    EXPECT_EQ(stock(), (std::array<int, 4>{99, 9, 99, 9}));
}

// The pickup template is set on purpose: only the missing gold flag may keep the text and the
// payout away.
TEST_F(GoldPayoutTest, PlainBlockShowsNoTextAndPaysNothing) {
    makeBlock({.hp = 1, .pickup = &pickupText}).Damaged(1);
    step();
    EXPECT_EQ(count("pickupText"), 0);
    EXPECT_EQ(stock(), (std::array<int, 4>{0, 0, 0, 0}));
}

// A row comes up one time in ten, so the chance of missing a given one in 200 kills is 0.9 to the
// power 200, under one in a billion. Rolls 4 and 5 both pay 10 AP and 10 HE, which leaves nine
// different stocks.
TEST_F(GoldPayoutTest, EveryPayoutRowComesUp) {
    std::set<std::array<int, 4>> seen;
    for (int k = 0; k < 200; ++k) {
        tank->BulletAmountSet(0, 0, 0, 0);
        makeBlock({.hp = 1, .gold = true, .pickup = &pickupText}).Damaged(1);
        seen.insert(stock());
        // Steps on every twentieth round only; the stock is paid inside Damaged and needs no step
        // to be read.
        if (k % 20 == 19) step();
    }
    EXPECT_EQ(seen.size(), 9u) << "ten rows, two of them equal";
}

} // namespace
