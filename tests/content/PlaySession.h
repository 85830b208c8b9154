#pragma once
// A game driven like a player drives it: taps on the on-screen controls by their object names,
// frames stepped one by one, headless, on the real scene content. It opens on the survive scene
// unless told another.
//
// The session listens to the log: an "error" or "warning" line it did not expect fails the test
// when the session ends, and so does an expected one that never came.
#include "content/Content.h"
#include "content/MusicPlayer.h"
#include "engine/ads/ScriptedAdClient.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Text.h"
#include "game/tank/PlayerController.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace test {

// The scene a session opens, and records to write before it opens (as the menu writes them). A
// player reaches every scene through the menu, which has made the music player by then.
struct Opening {
    std::string_view scene = "SurviveModeScene";
    std::function<void(eng::PreferenceStore&)> records;
    bool musicPlayer = true;
    // Off for a test that acts in the scene's very first frame, before any of its starts has run.
    bool runFirstFrame = true;
};

class PlaySession {
  public:
    explicit PlaySession(std::filesystem::path dataDir = {}, uint64_t seed = 3,
                         std::string_view scene = "SurviveModeScene")
        : PlaySession(std::move(dataDir), seed, Opening{.scene = scene, .records = {}, .musicPlayer = true}) {
    }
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
        if (opening.musicPlayer)
            engine->world().keepAcrossLoads(engine->world().instantiate(content::musicPlayer(), {}, 0));
        engine->world().loadSceneNow(opening.scene);
        if (opening.runFirstFrame) frames(1);
    }
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;
    ~PlaySession() {
        engine.reset(); // shutting down may log too
        for (const std::string& line : eng::log::captured())
            if (isProblem(line) && std::find(expected_.begin(), expected_.end(), line) == expected_.end())
                ADD_FAILURE() << "unexpected log line: " << line;
        for (const std::string& line : expected_)
            if (!eng::log::contains(line)) ADD_FAILURE() << "the expected log line never came: " << line;
    }

    // A test that expects an error or warning line names it here, whole.
    void expectLogLine(std::string line) { expected_.push_back(std::move(line)); }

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

  private:
    static bool isProblem(std::string_view line) {
        return line.starts_with("error: ") || line.starts_with("warning: ");
    }
    std::vector<std::string> expected_;
};

} // namespace test
