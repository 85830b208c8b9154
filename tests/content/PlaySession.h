#pragma once
// A game driven like a player drives it: taps on the on-screen controls by their object names,
// frames stepped one by one, headless, on the real scene content. It opens on the survive scene
// unless told another.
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
    explicit PlaySession(std::filesystem::path dataDir = {}, uint64_t seed = 3,
                         std::string_view scene = "SurviveModeScene")
        : PlaySession(std::move(dataDir), seed, Opening{.scene = scene, .records = {}}) {}
    PlaySession(std::filesystem::path dataDir, uint64_t seed, Opening opening) {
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
    // The screen point of a named object of the interface; the origin when it is not shown.
    eng::Vec2 at(std::string_view name) {
        eng::GameObject* o = world().find(name);
        EXPECT_NE(o, nullptr) << "no shown object named " << name;
        return o ? o->transform().position().xy() : eng::Vec2{};
    }
    // Presses and releases the pointer (the mouse, or a finger by number) over a named object, one
    // frame each.
    void tap(std::string_view name, eng::PointerId pointer = eng::kMousePointer) {
        const eng::Vec2 p = at(name);
        engine->input().pointerDown(p, pointer);
        frames(1);
        engine->input().pointerUp(p, pointer);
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
        if (auto* t = o->getComponent<eng::Text>()) return t->text;
        // A translated label: the text is on the version of the saved language, the one shown.
        for (eng::Transform* version : o->transform().children())
            if (version->gameObject().activeInHierarchy())
                if (auto* t = version->gameObject().getComponent<eng::Text>()) return t->text;
        return "<no label>";
    }
    bool shown(std::string_view name) { return world().find(name) != nullptr; }
    // Presses a key for one frame and lets it go in the next.
    void press(eng::Key key) {
        engine->input().setKey(key, true);
        frames(1);
        engine->input().setKey(key, false);
        frames(1);
    }
    float timeScale() { return world().time().timeScale(); }

    std::unique_ptr<eng::Engine> engine;
    eng::ScriptedAdClient* ads = nullptr;
};

} // namespace test
