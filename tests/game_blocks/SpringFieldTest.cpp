/*
 * Builds spring fields from a template and checks the tufts each one scatters: how many, how
 * large, and where in the world. The fixture keeps both the tuft and field templates as members,
 * and makeField refills the field template with the extents and scale of the case before cloning
 * it. The tufts are already children when clone returns, so most checks read them without stepping
 * a frame. Counts and places are random, so the checks use ranges and spreads instead of fixed
 * values.
 */
#include "game/arena/SpringField.h"

#include "tests/game_blocks/GameFixture.h"

#include <set>

namespace {

using gametest::GameScene;

class SpringFieldTest : public GameScene {
  protected:
    eng::Template tuft = gametest::taggedBox("tuft", game::tags::kGrass, {0.2f, 0.2f});

    // Tenths of a world unit, measured from the world origin: x reaches right to 2.9, y left to
    // -2.8, h up to 5.1 and l down to -3.0.
    struct Extents {
        float x = 29, y = 28, h = 51, l = 30;
    };
    eng::GameObject& makeField(Extents e, eng::Vec3 at = {}, eng::Vec3 scale = {1, 1, 1}) {
        fieldTemplate = {"SpringField", [this, e, scale](eng::GameObject& root) {
                             root.transform().setLocalScale(scale);
                             auto& f = root.addComponent<game::SpringField>();
                             // The component holds a pointer to the fixture's tuft, so the tuft
                             // has to outlive the field.
                             f.Grass = &tuft;
                             f.x = e.x;
                             f.y = e.y;
                             f.h = e.h;
                             f.l = e.l;
                         }};
        return clone(fieldTemplate, at);
    }
    eng::Template fieldTemplate;
};

TEST_F(SpringFieldTest, ScattersOneHundredToOneHundredFortyNineTuftsUnderItself) {
    std::set<size_t> counts;
    // Forty draws from fifty possible counts should give far more than ten different values.
    for (int k = 0; k < 40; ++k) {
        eng::GameObject& field = makeField({});
        const size_t n = field.transform().children().size();
        EXPECT_GE(n, 100u);
        EXPECT_LE(n, 149u);
        counts.insert(n);
        for (eng::Transform* c : field.transform().children())
            EXPECT_EQ(c->gameObject().name(), "tuft");
        world.destroy(field);
        step();
    }
    EXPECT_GT(counts.size(), 10u) << "the count is drawn anew for each field";
    EXPECT_EQ(count("tuft"), 0) << "removing the field removes its tufts";
}

TEST_F(SpringFieldTest, EveryTuftTakesOneOfFiveScalesOnAllThreeAxes) {
    // The field's own scale of 2 must not show up here, because localScale is read relative to the
    // parent.
    eng::GameObject& field = makeField({}, {}, {2, 2, 2});
    std::set<float> scales;
    for (eng::Transform* c : field.transform().children()) {
        const eng::Vec3 s = c->localScale();
        EXPECT_EQ(s.x, s.y);
        EXPECT_EQ(s.x, s.z);
        scales.insert(s.x);
    }
    EXPECT_EQ(scales, (std::set<float>{0.8f, 0.9f, 1.0f, 1.1f, 1.2f}));
}

TEST_F(SpringFieldTest, TuftsStayInsideTheWorldRectangleWhereverTheFieldStands) {
    for (eng::Vec3 at : {eng::Vec3{0, 0, 0}, eng::Vec3{3, -7, 0}}) {
        eng::GameObject& field = makeField({}, at, {1.5f, 1.5f, 1});
        // Both ranges start inside out, so the first tuft replaces all four limits.
        float minX = 10, maxX = -10, minY = 10, maxY = -10;
        for (eng::Transform* c : field.transform().children()) {
            const eng::Vec3 p = c->position();
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
            EXPECT_EQ(c->rotation(), 0);
        }
        EXPECT_GE(minX, -2.8f - 1e-4f);
        EXPECT_LE(maxX, 2.9f + 1e-4f);
        EXPECT_GE(minY, -3.0f - 1e-4f);
        EXPECT_LE(maxY, 5.1f + 1e-4f);
        // With at least 100 tufts, a strip 0.8 wide along the left edge is very unlikely to stay
        // empty if the draw is even.
        EXPECT_LT(minX, -2.0f) << "the tufts spread over the whole rectangle";
        EXPECT_GT(maxX, 2.1f);
        EXPECT_LT(minY, -2.0f);
        EXPECT_GT(maxY, 4.1f);
        world.destroy(field);
        step();
    }
}

TEST_F(SpringFieldTest, ZeroExtentsPutEveryTuftAtTheWorldOrigin) {
    // The field stands at (1, 1), so tufts placed relative to it would fail here.
    eng::GameObject& field = makeField({0, 0, 0, 0}, {1, 1, 0});
    ASSERT_FALSE(field.transform().children().empty());
    for (eng::Transform* c : field.transform().children()) {
        EXPECT_NEAR(c->position().x, 0, 1e-5f);
        EXPECT_NEAR(c->position().y, 0, 1e-5f);
    }
}

TEST_F(SpringFieldTest, DoesNothingAfterCreation) {
    eng::GameObject& field = makeField({});
    const size_t n = field.transform().children().size();
    step(30);
    EXPECT_EQ(field.transform().children().size(), n);
}

} // namespace
