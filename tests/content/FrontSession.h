#pragma once
// A front-end scene driven like a player drives it: the saved keys set first, taps on controls by
// object name, keys held and pressed, frames stepped headless on the real scene content. The menu
// is a bare stand-in, so the tests see where the front-end scenes lead without building it.
#include "content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "game/contracts/Contracts.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string_view>

namespace test {

class FrontSession {
  public:
    FrontSession() {
        eng::log::setEcho(false);
        eng::log::clearCapture();
        engine = std::make_unique<eng::Engine>(eng::Engine::Options{});
        content::registerScenes(engine->world(), {});
        if (!world().hasScene(game::scenes::kMenu))
            world().registerScene(game::scenes::kMenu, [](eng::World&) {});
    }
    void open(std::string_view scene) {
        world().loadSceneNow(scene);
        frames(1);
    }
    eng::World& world() { return engine->world(); }
    eng::PreferenceStore& prefs() { return engine->prefs(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->step(false);
    }
    void tap(std::string_view name) {
        eng::GameObject* o = world().find(name);
        ASSERT_NE(o, nullptr) << "no shown object named " << name;
        const eng::Vec2 p = o->transform().position().xy();
        engine->input().pointerDown(p);
        frames(1);
        engine->input().pointerUp(p);
        frames(1);
    }
    // Holds `held` (if any) while `key` goes down for one frame, then lets both go.
    void press(eng::Key key, std::optional<eng::Key> held = std::nullopt) {
        if (held) engine->input().setKey(*held, true);
        engine->input().setKey(key, true);
        frames(1);
        engine->input().setKey(key, false);
        if (held) engine->input().setKey(*held, false);
        frames(1);
    }
    bool shown(std::string_view name) { return world().find(name) != nullptr; }
    const std::string& scene() { return world().activeSceneName(); }

    std::unique_ptr<eng::Engine> engine;
};

} // namespace test
