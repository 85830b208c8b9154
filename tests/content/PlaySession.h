#pragma once
// A survive game driven like a player drives it: taps on the on-screen controls by their object
// names, frames stepped one by one, headless, on the real scene content.
#include "content/Content.h"
#include "engine/ads/ScriptedAdClient.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Text.h"
#include "game/tank/PlayerController.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace test {

// The scene a session opens, and records to write before it opens (as the menu writes them).
struct Opening {
    std::string_view scene = "SurviveModeScene";
    std::function<void(eng::PreferenceStore&)> records;
};

class PlaySession {
  public:
    explicit PlaySession(std::filesystem::path dataDir = {}, uint64_t seed = 3, Opening opening = {}) {
        eng::log::setEcho(false);
        eng::log::clearCapture();
        eng::Engine::Options options;
        options.seed = seed;
        options.dataDir = std::move(dataDir);
        engine = std::make_unique<eng::Engine>(options);
        auto client = std::make_unique<eng::ScriptedAdClient>(true);
        ads = client.get();
        engine->setAdClient(std::move(client));
        content::registerScenes(engine->world(), {});
        if (opening.records) opening.records(engine->prefs());
        engine->world().loadSceneNow(opening.scene);
        frames(1);
    }

    eng::World& world() { return engine->world(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->step(false);
    }
    // Presses and releases the pointer over a named object, one frame each.
    void tap(std::string_view name) {
        eng::GameObject* o = world().find(name);
        ASSERT_NE(o, nullptr) << "no shown object named " << name;
        const eng::Vec2 at = o->transform().position().xy();
        engine->input().pointerDown(at);
        frames(1);
        engine->input().pointerUp(at);
        frames(1);
    }
    void start() {
        tap("StartButton");
        frames(1);
    }
    // Picks kind 1 to 4 in the open ammunition box and waits until the box has slid away.
    void load(int kind) {
        tap("Choice" + std::to_string(kind));
        frames(15);
    }
    game::PlayerController& tank() { return *game::PlayerController::_ins; }
    std::string text(std::string_view name) {
        eng::GameObject* o = world().find(name);
        if (!o) return "<missing " + std::string(name) + ">";
        auto* t = o->getComponent<eng::Text>();
        return t ? t->text : "<no label>";
    }
    bool shown(std::string_view name) { return world().find(name) != nullptr; }
    float timeScale() { return world().time().timeScale(); }

    std::unique_ptr<eng::Engine> engine;
    eng::ScriptedAdClient* ads = nullptr;
};

} // namespace test
