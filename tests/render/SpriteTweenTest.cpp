#include "engine/render/SpriteTween.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

namespace {

// An effect lives on after its tween while its sound plays out: through that time the sprite
// must hold the end values, and a spinning one must go on turning.
TEST(SpriteTweenTest, HoldsItsEndValuesPastTheSpanAndASpinGoesOn) {
    for (const float spin : {0.0f, 90.0f}) {
        SCOPED_TRACE(spin);
        eng::World world;
        auto& o = world.create("Effect");
        o.transform().setLocalScale({2, 2, 1});
        auto& sprite = o.addComponent<eng::SpriteRenderer>();
        auto& tween = o.addComponent<eng::SpriteTween>();
        tween.seconds = 0.25f;
        tween.fromScale = 0.5f;
        tween.toScale = 1.5f;
        tween.fromAlpha = 1;
        tween.toAlpha = 0.25f;
        tween.spinDegreesPerSecond = spin;
        const float dt = world.time().deltaTime();
        float turned = 0;
        for (int frame = 0; frame < 60; ++frame) {
            world.runFrame();
            turned += spin * dt;
            world.time().advance();
            if (frame == 5) {
                EXPECT_GT(o.transform().localScale().x, 1.0f) << "still growing";
                EXPECT_GT(sprite.color.a, 0.25f) << "still fading";
            }
        }
        EXPECT_FLOAT_EQ(o.transform().localScale().x, 3);
        EXPECT_FLOAT_EQ(o.transform().localScale().y, 3);
        EXPECT_FLOAT_EQ(o.transform().localScale().z, 1);
        EXPECT_FLOAT_EQ(sprite.color.a, 0.25f);
        EXPECT_NEAR(o.transform().localRotation(), turned, 1e-3f);
    }
}

// Past its span a sprite faded out to nothing (or an effect with no sprite) shows no turn, so the
// tween stops there: it turns through the whole span and then stays put while its sound plays out.
TEST(SpriteTweenTest, AnUnseenSpinStopsWhereTheSpanEnds) {
    struct Case {
        const char* what;
        bool withSprite;
        float toAlpha;
    };
    for (const Case& c : {Case{"faded out", true, 0}, Case{"no sprite", false, 0.25f}}) {
        SCOPED_TRACE(c.what);
        eng::World world;
        auto& o = world.create("Effect");
        eng::SpriteRenderer* sprite = c.withSprite ? &o.addComponent<eng::SpriteRenderer>() : nullptr;
        auto& tween = o.addComponent<eng::SpriteTween>();
        tween.seconds = 0.25f;
        tween.fromScale = 0.5f;
        tween.toScale = 1.5f;
        tween.toAlpha = c.toAlpha;
        tween.spinDegreesPerSecond = 180;
        const float dt = world.time().deltaTime();
        float turned = 0;
        for (int frame = 0; frame < 60; ++frame) {
            const bool turning = tween.enabled();
            world.runFrame();
            if (turning) turned += tween.spinDegreesPerSecond * dt;
            world.time().advance();
        }
        EXPECT_FALSE(tween.enabled());
        EXPECT_NEAR(turned, 180 * 0.25f, 180 * dt + 1e-3f) << "turns through the span and no further";
        EXPECT_NEAR(o.transform().localRotation(), turned, 1e-3f);
        EXPECT_FLOAT_EQ(o.transform().localScale().x, 1.5f);
        if (sprite) {
            EXPECT_FLOAT_EQ(sprite->color.a, 0);
        }
    }
}

} // namespace
