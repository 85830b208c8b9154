/*
 * Clones small effect objects into a test world, steps it frame by frame, and checks when they
 * vanish, grow, fade or play a sound. Each fixture wraps the component under test in a template
 * whose function adds the parts, so preferences, clips and time scale must be set before the clone
 * or frame that reads them. Some results are checked straight after cloning because they are
 * settled at creation, while others need a frame because they happen at start. The sound
 * preference is read in two ways, which differ for a stored 2.
 */
#include "engine/audio/AudioSource.h"
#include "game/shells/AmmoBoxSound.h"
#include "game/shells/DestroySelf.h"
#include "game/shells/GetAmmoSound.h"
#include "game/shells/GetAmmoText.h"

#include "tests/game_blocks/GameFixture.h"

#include <memory>
#include <optional>
#include <set>

namespace {

using gametest::GameScene;

// The name is what the tests compare; the samples are silence, there only so that the clip is not
// empty.
eng::AudioClipRef clipNamed(std::string name) {
    auto clip = std::make_shared<eng::AudioClip>();
    clip->name = std::move(name);
    clip->samples.assign(441, 0);
    return clip;
}

// ---------------------------------------------------------------- DestroySelf

class DestroySelfTest : public GameScene {
  protected:
    eng::Template effect(float time, bool withSound) {
        return {"effect", [time, withSound](eng::GameObject& root) {
                    if (withSound) root.addComponent<eng::AudioSource>();
                    root.addComponent<game::DestroySelf>().time = time;
                }};
    }
};

TEST_F(DestroySelfTest, SoundSwitchDecidesWhetherTheEffectsSoundIsEnabled) {
    // Among these values only a stored 0 disables the source; 2 and -1 count as on, and so does a
    // missing entry.
    const std::pair<std::optional<int>, bool> cases[] = {
        {std::nullopt, true}, {1, true}, {0, false}, {2, true}, {-1, true}};
    eng::Template t = effect(5, true);
    for (const auto& [soundOn, enabled] : cases) {
        if (soundOn)
            prefs().setInt(game::prefs::kSoundOn, *soundOn);
        else
            prefs().deleteAll();
        // No frame runs between the clone and this check, so the switch has to act during
        // creation, and it must be read again for each clone of the same template.
        EXPECT_EQ(clone(t).getComponent<eng::AudioSource>()->enabled(), enabled)
            << "SoundOn " << (soundOn ? std::to_string(*soundOn) : "absent");
    }
}

TEST_F(DestroySelfTest, RemovesItsObjectItsTimeAfterStart) {
    eng::Template t = effect(0.5f, false);
    eng::ObjectHandle object = clone(t).handle();
    // The half second has to run out in frame 31 or 32: the object must outlast 30 frames and be
    // gone two later.
    step(30);
    EXPECT_TRUE(object);
    step(2);
    EXPECT_FALSE(object);
}

TEST_F(DestroySelfTest, TimeZeroRemovesItRightAfterItsStartAndSoundOffOnlyMutes) {
    prefs().setInt(game::prefs::kSoundOn, 0);
    eng::Template silent = effect(0, false);
    eng::Template sounding = effect(0, true);
    // Scale 0 shows that a delay of zero does not wait for game time to advance.
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        world.time().setTimeScale(scale);
        step();
        eng::ObjectHandle a = clone(silent).handle();
        eng::ObjectHandle b = clone(sounding).handle();
        // Counted with both clones present, so a drop of exactly two also shows that their removal
        // leaves no extra object behind.
        const size_t before = world.objects().size();
        step();
        EXPECT_FALSE(a) << "gone in the frame of its start";
        EXPECT_FALSE(b);
        EXPECT_EQ(world.objects().size(), before - 2);
    }
}

// ---------------------------------------------------------------- GetAmmoText

class GetAmmoTextTest : public GameScene {
  protected:
    // Labels are given the address of this template, so it is a fixture member and not a local of
    // label().
    eng::Template sound = gametest::marker("pickupSound");
    eng::Template label(bool withSound) {
        return {"pickupText", [this, withSound](eng::GameObject& root) {
                    auto& text = root.addComponent<eng::Text>();
                    text.fontSize = 30;
                    text.color = {1, 0.8f, 0.2f, 1};
                    root.addComponent<game::GetAmmoText>().ammoSound = withSound ? &sound : nullptr;
                }};
    }
};

TEST_F(GetAmmoTextTest, StartsTheSoundAtTheLabelThenGrowsAndFadesOutInFiftyOneFrames) {
    eng::Template t = label(true);
    eng::GameObject& o = clone(t, {100, 200, 0});
    eng::ObjectHandle object = o.handle();
    auto& text = *o.getComponent<eng::Text>();
    // Cloning alone must not make the sound object; it appears in the label's first frame.
    EXPECT_EQ(count("pickupSound"), 0);
    step();
    ASSERT_EQ(count("pickupSound"), 1);
    EXPECT_EQ(firstNamed("pickupSound")->transform().position(), (eng::Vec3{100, 200, 0}));
    EXPECT_EQ(text.fontSize, 31);
    EXPECT_NEAR(text.color.a, 0.98f, 1e-6f);
    EXPECT_EQ(text.color.r, 1);
    EXPECT_EQ(text.color.g, 0.8f);
    EXPECT_EQ(text.color.b, 0.2f);
    // This makes 50 frames: the size is 30 + 50 = 80 and alpha, at 0.02 a frame, is down to about
    // 0, yet the label is removed only in the next frame.
    step(49);
    ASSERT_TRUE(object);
    EXPECT_EQ(text.fontSize, 80);
    step();
    EXPECT_FALSE(object);
    EXPECT_EQ(count("pickupSound"), 1) << "the sound object's lifetime is its own";
}

TEST_F(GetAmmoTextTest, WithoutASoundItStillGrowsAndFades) {
    eng::Template t = label(false);
    eng::ObjectHandle object = clone(t).handle();
    step(50);
    EXPECT_TRUE(object);
    step();
    EXPECT_FALSE(object);
    EXPECT_EQ(count("pickupSound"), 0);
}

TEST_F(GetAmmoTextTest, PausedItStaysAtFullSizeAndOpacityAndSlowTimeOnlyFades) {
    world.time().setTimeScale(0);
    eng::Template t = label(true);
    eng::GameObject& o = clone(t);
    eng::ObjectHandle object = o.handle();
    auto& text = *o.getComponent<eng::Text>();
    // Far more than the 51 frames a running label lives, so a label that ignored the pause would
    // be gone.
    step(200);
    ASSERT_TRUE(object);
    EXPECT_EQ(text.fontSize, 30);
    EXPECT_EQ(text.color.a, 1);

    world.time().setTimeScale(0.5f);
    // At half speed each frame takes 0.01 off alpha, so ten frames leave 0.9.
    step(10);
    EXPECT_EQ(text.fontSize, 30) << "growth is whole points per frame, none below time scale 1";
    EXPECT_NEAR(text.color.a, 0.9f, 1e-5f);
}

// ---------------------------------------------------------------- GetAmmoSound

class GetAmmoSoundTest : public GameScene {
  protected:
    std::vector<eng::AudioClipRef> clips;
    // The function reads the clips member when it runs, not when the template is built, so a test
    // has to fill clips before it clones.
    eng::Template sound{"pickupSound", [this](eng::GameObject& root) {
                            root.addComponent<eng::AudioSource>();
                            root.addComponent<game::GetAmmoSound>().clips = clips;
                        }};
};

TEST_F(GetAmmoSoundTest, SingleClipIsAlwaysThePickAndItPlaysFromTheCamera) {
    clips = {clipNamed("only")};
    eng::Camera& camera = addCamera();
    camera.transform().setPosition({0.5f, 1, -10});
    prefs().setInt(game::prefs::kSoundOn, 0);
    for (int k = 0; k < 5; ++k) {
        eng::GameObject& o = clone(sound, {3, 3, 0});
        auto& source = *o.getComponent<eng::AudioSource>();
        // The clip is already chosen before any frame has run; the move to the camera, depth
        // included, and the playback come with the step below.
        EXPECT_EQ(source.clip, clips[0]);
        step();
        EXPECT_EQ(o.transform().position(), (eng::Vec3{0.5f, 1, -10}));
        EXPECT_EQ(source.playCount(), 1) << "the sound switch is the template's business";
        EXPECT_FALSE(o.isDestroyed());
    }
}

TEST_F(GetAmmoSoundTest, PicksEachOfSeveralClips) {
    clips = {clipNamed("a"), clipNamed("b"), clipNamed("c")};
    addCamera();
    std::set<std::string> picked;
    // No step is needed because the pick is made at creation. If the three clips are equally
    // likely, the chance that 60 clones miss one is about 3 × (2/3)^60, below one in a billion.
    for (int k = 0; k < 60; ++k)
        picked.insert(clone(sound).getComponent<eng::AudioSource>()->clip->name);
    EXPECT_EQ(picked, (std::set<std::string>{"a", "b", "c"}));
}

// ---------------------------------------------------------------- AmmoBoxSound

class AmmoBoxSoundTest : public GameScene {
  protected:
    eng::AudioSource* boxSource = nullptr;
    // The tagged parent and its named child have to exist before box() is called, because the
    // component already holds the source when it is checked right after creation.
    AmmoBoxSoundTest() {
        eng::GameObject& music = world.create("MusicPlayer");
        music.setTag(game::tags::kBgm);
        boxSource = &world.create(game::children::kAmmoSound, &music.transform())
                         .addComponent<eng::AudioSource>();
        boxSource->clip = clipNamed("box");
    }
    game::AmmoBoxSound& box() { return world.create("AmmoBox").addComponent<game::AmmoBoxSound>(); }
};

TEST_F(AmmoBoxSoundTest, FindsTheSourceUnderTheMusicPlayerAndPlaysItWhenSoundIsOn) {
    struct Case {
        std::optional<int> soundOn;
        int plays;
    };
    // A stored 2 stays silent here, unlike in the DestroySelf cases, where it counts as on. One
    // component serves every row, so the preference must be read at each call.
    const Case cases[] = {{std::nullopt, 1}, {1, 1}, {0, 0}, {2, 0}};
    auto& b = box();
    EXPECT_EQ(b.bulletBoxSound.get(), boxSource);
    // playCount() keeps rising over the rows, so each row compares the difference.
    int before = 0;
    for (const Case& c : cases) {
        if (c.soundOn)
            prefs().setInt(game::prefs::kSoundOn, *c.soundOn);
        else
            prefs().deleteAll();
        b.AmmBoxSound();
        EXPECT_EQ(boxSource->playCount() - before, c.plays)
            << "SoundOn " << (c.soundOn ? std::to_string(*c.soundOn) : "absent");
        before = boxSource->playCount();
    }
}

} // namespace
