/*
 * Plays one stage on a real engine by working the tank's controls and advancing frame by frame.
 * The constructor loads the scene, unpauses it and steps until the stage shows. A caller then
 * pairs approach with fire, which ends in settle, so hit points are read once the impact is over.
 * These frames go through step, which counts them; the constructor's own are not counted.
 */
#include "app/StagePlay.h"

#include "content/Content.h"
#include "content/StageLayouts.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Services.h"
#include "game/blocks/BlockHP.h"
#include "game/contracts/Contracts.h"
#include "game/shells/Explosion.h"
#include "game/shells/Puncture.h"
#include "game/tank/PlayerController.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace app {
namespace {

constexpr int kShowFrames = 8;    // the start control, then 0.1 s until the stage shows
constexpr int kSettleLimit = 240; // more than a shell's life and its impact's
constexpr float kDriveTolerance = 0.026f;
constexpr float kSkyMargin = 0.5f;

// Brings a turret rotation into the signed degrees a Shot uses: 290 becomes -70, 70 stays 70.
int signedAngle(float degrees) {
    const int a = static_cast<int>(std::lround(degrees)) % 360;
    return a > 180 ? a - 360 : a;
}

// Shells only ever climb (side walls mirror them, keeping their climb), so one above everything
// the stage holds can no longer strike anything.
bool impactsLeft(const eng::World& world, float sky) {
    for (const eng::GameObject* shell : world.findAllWithTag(game::tags::kBullet))
        if (shell->transform().position().y < sky) return true;
    // A puncture or explosion keeps settle waiting after its shell is gone; objects already marked
    // destroyed do not.
    for (const eng::GameObject* o : world.objects())
        if (!o->isDestroyed() && (o->getComponent<game::Puncture>() || o->getComponent<game::Explosion>()))
            return true;
    return false;
}

} // namespace

StagePlay::StagePlay(int stage, bool draw) : stage_(stage) {
    if (auto it = content::stageLayouts().find(stage); it != content::stageLayouts().end()) {
        // The larger extent is added whole, whichever way the wall lies: y 4, length 3 and high 1
        // give 7.5. sky_ never drops below its initial 5.
        for (const content::StageWall& w : it->second.walls)
            sky_ = std::max(sky_, w.y + std::max(w.length, w.high) + kSkyMargin);
    }
    eng::Engine::Options options;
    options.display = draw ? eng::Engine::Options::Display::Offscreen : eng::Engine::Options::Display::None;
    options.windowWidth = 720;
    options.windowHeight = 1280;
    engine_ = std::make_unique<eng::Engine>(options);
    content::registerScenes(engine_->world(), {});
    engine_->prefs().setInt(game::prefs::kStageModeIndex, stage);
    engine_->world().loadSceneNow(game::scenes::kStageMode);
    engine_->step(false);
    tank().SetPause(false);
    tank().DestroyGameStart();
    // Gives up quietly after kShowFrames, so callers check shown() before playing.
    for (int k = 0; k < kShowFrames && !shown(); ++k)
        engine_->step(false);
}

StagePlay::~StagePlay() = default;

game::PlayerController& StagePlay::tank() {
    return *game::PlayerController::_ins;
}

bool StagePlay::shown() const {
    return engine_->world().find(fmt::format("Stage{:02}", stage_)) != nullptr;
}

// Also true when no stage came up, so it means a win only after shown() has held.
bool StagePlay::won() const {
    return engine_->world().countWithTag(game::tags::kBlocks) == 0;
}

int StagePlay::hitPointsLeft() const {
    int sum = 0;
    // Clamping at zero keeps an overkilled block from hiding others' points: 3 and -2 sum to 3,
    // not 1.
    for (const eng::GameObject* block : engine_->world().findAllWithTag(game::tags::kBlocks))
        if (const auto* hp = block->getComponent<game::BlockHP>()) sum += std::max(hp->blockHP, 0);
    return sum;
}

void StagePlay::step(int n) {
    for (int k = 0; k < n; ++k) {
        engine_->step(false);
        ++frames_;
    }
}

void StagePlay::approach(const Shot& shot) {
    game::PlayerController& t = tank();
    eng::Transform& turret = *t.transform().find(game::children::kTurret);
    // There is no frame limit, so the place and angle must be within the tank's reach. The angle
    // has to match to the whole degree, the place only within kDriveTolerance.
    for (;;) {
        const float dx = shot.x - t.transform().position().x;
        const int da = shot.angle - signedAngle(turret.localRotation());
        if (std::fabs(dx) < kDriveTolerance && da == 0) return;
        if (dx <= -kDriveTolerance) t.MoveLeft();
        if (dx >= kDriveTolerance) t.MoveRight();
        if (da > 0) t.TurnLeft();
        if (da < 0) t.TurnRight();
        step();
    }
}

void StagePlay::fire(const Shot& shot) {
    step(shot.wait);
    if (tank().loadType != shot.kind) tank().Button_LoadBullet(shot.kind);
    tank().CannonFire();
    settle();
}

// One frame always runs before the first check, so a shot settles in 1 to 241 frames.
void StagePlay::settle() {
    step();
    for (int k = 0; k < kSettleLimit && impactsLeft(engine_->world(), sky_); ++k)
        step();
}

} // namespace app
