// The effect templates live as long as their sounds: removing an object stops its sound, so an
// effect that went with its sprite would cut its clip short.
#include "content/Content.h"
#include "content/Templates.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/runtime/Engine.h"
#include "game/shells/DestroySelf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Runs the real templates in an engine with default options and measures their lives by stepping
// frames and watching a handle.
class EffectLifetime : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::log::setEcho(false);
        content::registerScenes(engine.world(), {});
    }

    eng::Engine engine{eng::Engine::Options{}};
    // Bound to the engine above, so it must stay declared after it: members are initialised in the
    // order of declaration.
    eng::World& world = engine.world();

    // Frames from the clone until the object is gone, at most `limit`.
    int framesAlive(eng::ObjectHandle object, int limit) {
        // The handle is tested before each step, so the result is the number of steps taken: 0 for
        // an object already gone, 3 for one that went during the third step. An object still there
        // after the last test gives the limit.
        for (int f = 0; f < limit; ++f) {
            if (!object) return f;
            engine.step(false);
        }
        return limit;
    }
    // Rounds up at 60 frames a second, so a part of a frame counts as a whole one: 0.41 seconds is
    // 24.6 frames and gives 25.
    static int framesOf(const eng::AudioClip& clip) {
        return static_cast<int>(std::ceil(clip.seconds() * 60));
    }
};

TEST_F(EffectLifetime, EachSoundingEffectHasOneTimerAndOutlivesItsClip) {
    const content::Templates& t = content::templates();
    const std::pair<const char*, const eng::Template*> effects[] = {
        {"hit", &t.hitEffect},     {"gold hit", &t.hitEffectGold},     {"fire", &t.fireSound},
        {"blast", &t.blastEffect}, {"gold blast", &t.blastEffectGold}, {"pickup", &t.pickupSound},
    };
    // The effects run one after another in the same world, and each is stepped until it is gone
    // before the next is made.
    for (const auto& [what, recipe] : effects) {
        SCOPED_TRACE(what);
        eng::GameObject& o = world.instantiate(*recipe, {0, 0, 0}, 0);
        // Exactly one timer is required, because with two the earlier one would decide when the
        // object goes.
        EXPECT_EQ(std::count_if(o.components().begin(), o.components().end(),
                                [](const auto& c) { return dynamic_cast<game::DestroySelf*>(c.get()); }),
                  1);
        const eng::AudioSource* sound = o.getComponent<eng::AudioSource>();
        ASSERT_NE(sound, nullptr);
        ASSERT_NE(sound->clip, nullptr);
        // Taken before any stepping, since the sound component goes together with its object.
        const int clipFrames = framesOf(*sound->clip);
        const int alive = framesAlive(o.handle(), 600);
        EXPECT_GE(alive, clipFrames) << "clip of " << clipFrames << " frames";
        // A result of 600 would mean that the limit was reached with the effect still there, ten
        // seconds on.
        EXPECT_LT(alive, 600) << "an effect removes itself";
    }
}

// The shot's sound has to be an object of its own, without a parent, so that destroying the shell
// does not take it along.
TEST_F(EffectLifetime, FireSoundOutlivesAShellThatBurstsAtOnce) {
    const content::Templates& t = content::templates();
    eng::GameObject& shell = world.instantiate(t.shell, {0, -2, 0}, 0);
    eng::GameObject* fire = world.find("FireSound");
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->transform().parent(), nullptr);
    const eng::AudioSource* sound = fire->getComponent<eng::AudioSource>();
    ASSERT_TRUE(sound && sound->clip);
    const int clipFrames = framesOf(*sound->clip);
    eng::ObjectHandle fireHandle = fire->handle();
    engine.step(false);
    world.destroy(shell);
    // One frame was already stepped before the shell was destroyed, and the added 1 counts it
    // towards the sound's life.
    EXPECT_GE(framesAlive(fireHandle, 600) + 1, clipFrames);
}

} // namespace
