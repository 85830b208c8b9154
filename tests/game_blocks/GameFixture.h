#pragma once
// Small scenes for the game's shell, block and mode tests: an engine with no display and a
// memory-only preference store, and recipes for the objects those components meet (blocks with
// their shield and gold mark, a score keeper, a tank with its labels, a camera).
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Services.h"
#include "engine/ui/Text.h"
#include "game/blocks/BlockHP.h"
#include "game/blocks/BlockShield.h"
#include "game/contracts/Contracts.h"
#include "game/modes/ScoreManager.h"
#include "game/tank/PlayerController.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace gametest {

// Block hit points and gold flag as a block template carries them.
struct BlockValues {
    int hp = 1;
    bool gold = false;
    eng::TemplateRef pickup = nullptr;
    float size = 0.4f;
};

// A block as the scene content builds one: tag "Blocks", a box trigger, BlockHP, the shield child
// "Block_OutSide" (sprite + BlockShield) and the gold mark child "cannonHE" (sprite).
// The nine spawn points of a block field, at the top as the survive scene has them.
inline void addSpawnPoints(eng::GameObject& field) {
    eng::World& w = field.world();
    for (int k = 0; k < 5; ++k)
        w.create(game::children::kSpawnA[k], &field.transform())
            .transform()
            .setLocalPosition({static_cast<float>(k) - 2, 4, 0});
    for (int k = 0; k < 4; ++k)
        w.create(game::children::kSpawnB[k], &field.transform())
            .transform()
            .setLocalPosition({static_cast<float>(k) - 1.5f, 4, 0});
}

inline eng::Template blockTemplate(std::string name, BlockValues values = {}) {
    return {std::move(name), [values](eng::GameObject& root) {
                eng::World& w = root.world();
                root.setTag(game::tags::kBlocks);
                root.addComponent<eng::BoxCollider>().size = {values.size, values.size};
                auto& hp = root.addComponent<game::BlockHP>();
                hp.blockHP = values.hp;
                hp.isG = values.gold;
                hp.ammoGetText = values.pickup;
                eng::GameObject& shield = w.create(game::children::kShield, &root.transform());
                shield.addComponent<eng::SpriteRenderer>();
                shield.addComponent<game::BlockShield>();
                w.create(game::children::kGoldMark, &root.transform()).addComponent<eng::SpriteRenderer>();
            }};
}

// An object with only a tag and a trigger: walls, grass tufts.
inline eng::Template taggedBox(std::string name, std::string_view tag, eng::Vec2 size) {
    return {std::move(name), [tag = std::string(tag), size](eng::GameObject& root) {
                root.setTag(tag);
                root.addComponent<eng::BoxCollider>().size = size;
            }};
}

// A marker object with nothing on it, standing for impact and effect templates.
inline eng::Template marker(std::string name) {
    return {std::move(name), [](eng::GameObject&) {}};
}

class GameScene : public ::testing::Test {
  protected:
    GameScene() { eng::log::clearCapture(); }

    eng::Engine engine{eng::Engine::Options{}};
    eng::World& world = engine.world();

    void step(int frames = 1) {
        for (int k = 0; k < frames; ++k)
            engine.step(false);
    }

    eng::GameObject& clone(const eng::Template& t, eng::Vec3 at = {}, float rotation = 0) {
        return world.instantiate(t, at, rotation);
    }

    // Live (not destroyed) objects with this name, shown or hidden.
    int count(std::string_view name) const {
        int n = 0;
        for (const eng::GameObject* o : world.objects())
            if (o->name() == name) ++n;
        return n;
    }
    eng::GameObject* firstNamed(std::string_view name) const {
        for (eng::GameObject* o : world.objects())
            if (o->name() == name) return o;
        return nullptr;
    }

    static eng::SpriteRenderer& sprite(eng::GameObject& parent, std::string_view child) {
        return *parent.transform().find(child)->gameObject().getComponent<eng::SpriteRenderer>();
    }

    // The score keeper, named "ScoreManager", with its score text. Make it before the blocks: they
    // look it up at creation.
    game::ScoreManager& addScoreKeeper() {
        eng::GameObject& o = world.create(game::names::kScoreManager);
        auto& label = o.addComponent<eng::Text>();
        auto& keeper = o.addComponent<game::ScoreManager>();
        keeper.scTEXT = &label;
        return keeper;
    }

    // The tank tagged "Player" with its four counter labels, the count label, the loaded-kind icons,
    // the advert board and the body and turret parts.
    game::PlayerController& addTank() {
        for (std::string_view name : {game::names::kTextAP, game::names::kTextAP_G, game::names::kTextHE,
                                      game::names::kTextHE_G, game::names::kNowAmmoNumber})
            world.create(std::string(name)).addComponent<eng::Text>();
        for (std::string_view name : game::names::kAmmoIcons)
            world.create(std::string(name));
        eng::GameObject& board = world.create(game::names::kAdBoard);
        eng::Template tank{
            "Tank", [](eng::GameObject& root) {
                eng::World& w = root.world();
                root.setTag(game::tags::kPlayer);
                w.create(game::children::kTankBody, &root.transform()).addComponent<eng::SpriteRenderer>();
                eng::GameObject& turret = w.create(game::children::kTurret, &root.transform());
                w.create(game::children::kBarrel, &turret.transform()).addComponent<eng::SpriteRenderer>();
                root.addComponent<game::PlayerController>();
            }};
        auto& controller = *world.instantiate(tank, {0, -2.5f, 0}, 0).getComponent<game::PlayerController>();
        board.setActive(false); // found by name at creation, hidden while playing
        return controller;
    }

    eng::Camera& addCamera() {
        eng::GameObject& o = world.create("Main Camera");
        o.setTag(game::tags::kMainCamera);
        return o.addComponent<eng::Camera>();
    }

    eng::PreferenceStore& prefs() { return eng::prefs(world); }
};

} // namespace gametest
