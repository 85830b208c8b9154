#pragma once
// A small play scene for the tank's tests: the tank with its body, turret, barrel and muzzle, the
// board, box, icons and labels it finds by name, a shell template and the main camera. Built
// through a scene builder so that fields set by a test are in place before the creation calls.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"
#include "game/contracts/Contracts.h"
#include "game/shells/CannonBullet.h"
#include "game/tank/PlayerController.h"

#include <array>
#include <functional>
#include <string>

namespace tanktest {

// The tank stands at x = 0 on its line; the turret's pivot sits 0.25 above, at a point that the
// camera maps to whole pixels, so pointer round trips land exactly.
constexpr float kTankY = -2.5f;
constexpr float kTurretLift = 0.25f;

struct Tank {
    eng::GameObject* root = nullptr;
    game::PlayerController* controller = nullptr;
    eng::Transform* turret = nullptr;
    eng::SpriteRenderer* bodySprite = nullptr;
    eng::SpriteRenderer* barrelSprite = nullptr;
    eng::GameObject* body = nullptr;
    eng::GameObject* firePos = nullptr;
    eng::GameObject* adBoard = nullptr;
    eng::Animator* ammoBox = nullptr;
    std::array<eng::GameObject*, 4> icons{};
    std::array<eng::Text*, 4> counters{};
    eng::Text* nowCount = nullptr;

    bool boxOpen() const { return ammoBox->getBool("isOpen"); }
    int shownIcons() const {
        int n = 0;
        for (auto* i : icons)
            n += i->activeSelf() ? 1 : 0;
        return n;
    }
    std::array<std::string, 4> labels() const {
        return {counters[0]->text, counters[1]->text, counters[2]->text, counters[3]->text};
    }
};

// A shell with the four kind sprites a CannonBullet expects.
inline const eng::Template& shellTemplate() {
    static const eng::Template shell{
        "Cannon", [](eng::GameObject& root) {
            root.setTag(game::tags::kBullet);
            root.addComponent<game::CannonBullet>();
            for (auto name : game::children::kShellSprites)
                root.world().create(std::string(name), &root.transform()).addComponent<eng::SpriteRenderer>();
        }};
    return shell;
}

inline eng::GameObject& child(eng::World& w, eng::GameObject& parent, std::string_view name) {
    return w.create(std::string(name), &parent.transform());
}

// Builds the tank and what it looks up; call from inside a scene builder.
inline Tank buildTank(eng::World& w) {
    Tank t;
    w.create("Main Camera").addComponent<eng::Camera>();

    t.adBoard = &w.create(game::names::kAdBoard);
    t.ammoBox = &w.create(game::names::kAmmoBox).addComponent<eng::Animator>();
    for (size_t i = 0; i < 4; ++i)
        t.icons[i] = &w.create(game::names::kAmmoIcons[i]);
    const std::string_view counterNames[4] = {game::names::kTextAP, game::names::kTextAP_G,
                                              game::names::kTextHE, game::names::kTextHE_G};
    for (size_t i = 0; i < 4; ++i)
        t.counters[i] = &w.create(std::string(counterNames[i])).addComponent<eng::Text>();
    t.nowCount = &w.create(game::names::kNowAmmoNumber).addComponent<eng::Text>();

    t.root = &w.create("Tank");
    t.root->setTag(game::tags::kPlayer);
    t.root->transform().setPosition({0, kTankY, 0});
    t.body = &child(w, *t.root, game::children::kTankBody);
    t.bodySprite = &t.body->addComponent<eng::SpriteRenderer>();
    eng::GameObject& turret = child(w, *t.root, game::children::kTurret);
    turret.transform().setLocalPosition({0, kTurretLift, 0});
    t.turret = &turret.transform();
    eng::GameObject& barrel = child(w, turret, game::children::kBarrel);
    barrel.transform().setLocalPosition({0, 0.25f, 0});
    t.barrelSprite = &barrel.addComponent<eng::SpriteRenderer>();
    barrel.addComponent<eng::Animator>();
    t.firePos = &child(w, barrel, "FirePos");
    t.firePos->transform().setLocalPosition({0, 0.25f, 0});

    t.controller = &t.root->addComponent<game::PlayerController>();
    t.controller->firePos = t.firePos->handle();
    t.controller->cannonOBJ = &shellTemplate();
    return t;
}

// The engine with the tank scene loaded. `extra` runs inside the scene builder after the tank is
// built, to add objects or set fields before the creation calls.
class TankScene {
  public:
    using Extra = std::function<void(eng::World&, Tank&)>;

    TankScene() {
        eng::log::setEcho(false);
        eng::log::clearCapture();
    }

    void load(Extra extra = {}) {
        world().registerScene("TankTest", [this, extra](eng::World& w) {
            tank = buildTank(w);
            if (extra) extra(w, tank);
        });
        world().loadSceneNow("TankTest");
        // The board is scene content that waits hidden while playing.
        tank.adBoard->setActive(false);
    }

    eng::World& world() { return engine.world(); }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine.step(false);
    }
    size_t shellCount() { return world().findAllWithTag(game::tags::kBullet).size(); }
    void setTimeScale(float s) { world().time().setTimeScale(s); }

    eng::Engine engine{eng::Engine::Options{}};
    Tank tank;
};

} // namespace tanktest
