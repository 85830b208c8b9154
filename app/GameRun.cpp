#include "app/GameRun.h"

#include "app/Snapshot.h"
#include "app/SoakBench.h"
#include "content/Content.h"
#include "engine/core/Excerpt.h"
#include "engine/core/Log.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"

#include <SDL.h>
#include <cstdlib>
#include <fmt/format.h>
#include <fstream>
#include <optional>
#include <string_view>

namespace app {
namespace {

constexpr long kDefaultHeadlessFrames = 600;

std::filesystem::path defaultDataDir() {
    char* path = SDL_GetPrefPath("tankgame", "tankgame");
    if (!path) return {};
    std::filesystem::path dir(path);
    SDL_free(path);
    return dir;
}

std::string knownScenes(const eng::World& world) {
    std::string names;
    for (const auto& n : world.sceneNames())
        names += (names.empty() ? "" : ", ") + n;
    return names;
}

int fail(const std::string& message) {
    std::fprintf(stderr, "tankgame: %s\n", message.c_str());
    return 2;
}

} // namespace

int runGame(const CommandLine& cl) {
    if (cl.bench) return runSoakBench({cl.benchBlocks, cl.benchFrames, cl.seedGiven ? cl.seed : 7});

    std::optional<eng::InputScript> script;
    if (cl.input) {
        std::string error;
        script = eng::InputScript::load(*cl.input, error);
        if (!script) return fail(error);
    }
    const bool headless = cl.headless;
    if (headless && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 0);

    eng::Engine::Options options;
    options.seed = cl.seed;
    options.dataDir = cl.dataDir ? std::filesystem::path(*cl.dataDir) : defaultDataDir();
    options.display = headless ? (cl.screenshot ? eng::Engine::Options::Display::Offscreen
                                                : eng::Engine::Options::Display::None)
                               : eng::Engine::Options::Display::Window;
    options.windowWidth = cl.windowWidth;
    options.windowHeight = cl.windowHeight;
    options.windowTitle = "Tank Blocks";
    options.logFileName = "tankgame.log";
    // TANK_AD_FAIL=1 makes every rewarded video fail, to try the game's failure path by hand.
    const char* failAds = std::getenv("TANK_AD_FAIL");
    options.failEveryAdvert = failAds && std::string_view(failAds) == "1";
    options.audio = !headless;

    eng::Engine engine(options);
    if (options.display != eng::Engine::Options::Display::None && !engine.renderer())
        return fail("cannot open a window or a drawing surface (see the log above)");
    if (!headless) {
        // Without a display SDL falls back to drivers whose windows nobody can see.
        const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if (driver == "offscreen" || driver == "dummy")
            eng::log::warn(
                fmt::format("no display: the window opened with SDL's \"{}\" video driver cannot be "
                            "seen; run with --headless (and --screenshot FILE), or under xvfb-run",
                            driver));
    }
    content::registerScenes(engine.world(), {cl.dev});
    const std::string scene = cl.scene.value_or(std::string(content::kFirstScene));
    if (!engine.world().hasScene(scene))
        return fail(fmt::format("unknown scene {} (known scenes: {})", eng::quotedExcerpt(scene),
                                knownScenes(engine.world())));
    engine.world().loadSceneNow(scene);
    if (script) engine.setInputScript(&*script);
    // Opened before the first frame, so a path that cannot be written stops the run at once.
    std::ofstream recordFile;
    std::optional<eng::InputRecorder> recorder;
    if (cl.record) {
        recordFile.open(*cl.record, std::ios::binary | std::ios::trunc);
        if (!recordFile) return fail(fmt::format("cannot write the recording to {}", *cl.record));
        recorder.emplace([&engine](eng::Vec2 screen) { return engine.screenToScriptPoint(screen); });
        engine.setRecorder(&*recorder);
    }

    if (headless) {
        engine.runFrames(cl.frames.value_or(kDefaultHeadlessFrames), cl.screenshot.has_value());
    } else {
        engine.runWindowed(cl.frames.value_or(0));
    }

    int status = 0;
    if (recorder) {
        engine.setRecorder(nullptr);
        recordFile << recorder->text();
        recordFile.close();
        if (!recordFile) {
            eng::log::error(fmt::format("cannot write the recording to {}", *cl.record));
            status = 1;
        }
    }
    if (cl.screenshot && (!engine.renderer() || !engine.renderer()->saveScreenshot(*cl.screenshot)))
        status = 1;
    if (cl.dump) {
        std::ofstream out(*cl.dump);
        out << snapshotText(engine) << '\n';
        if (!out) {
            eng::log::error(fmt::format("cannot write the snapshot to {}", *cl.dump));
            status = 1;
        }
    }
    return status;
}

} // namespace app
