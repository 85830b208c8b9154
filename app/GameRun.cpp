/*
 * Picks one way to run from the parsed command line and returns its exit code. Benchmarks, the
 * stage solver and the contact sheet branch off before the engine here is built. Otherwise runGame
 * prepares the input script, engine, scene and recorder in that order, then runs a fixed number of
 * frames or hands the engine to the main loop. Both ways end in finishRun, which writes the files
 * asked for. Setup failures return 2, and output that finishRun cannot write gives 1.
 */
#include "app/GameRun.h"

#include "app/ContactSheet.h"
#include "app/DrawBench.h"
#include "app/Snapshot.h"
#include "app/SoakBench.h"
#include "app/StageSolver.h"
#include "content/Content.h"
#include "content/sound/GameSound.h"
#include "engine/core/Excerpt.h"
#include "engine/core/Log.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/MainLoop.h"
#include "engine/runtime/Services.h"
#include "game/contracts/Contracts.h"

#include <SDL.h>
#include <cstdlib>
#include <fmt/format.h>
#include <fstream>
#include <memory>
#include <optional>
#include <string_view>

namespace app {
namespace {

constexpr long kDefaultHeadlessFrames = 600;

// SDL allocates the returned string, so it is copied into dir before SDL_free. When SDL has no
// folder to offer, the result is an empty path.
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

// What a run leaves behind once its last frame has run: the screenshot and the snapshot asked for.
// A session's input, written in the --input format once the run ends.
struct Recording {
    std::ofstream file;
    // Empty until the engine exists, because the recorder's callback needs it. The engine is given
    // a pointer to this object, so the Recording must stay in place while it is attached.
    std::optional<eng::InputRecorder> recorder;
};

// Each output is tried even if an earlier one failed, and one failure is enough to make the status
// 1. recording is null when --record was not given.
int finishRun(eng::Engine& engine, const CommandLine& cl, Recording* recording) {
    int status = 0;
    if (recording) {
        engine.setRecorder(nullptr);
        recording->file << recording->recorder->text();
        // Closing flushes what is still buffered, so the test below also catches a write that
        // fails only at that point, such as on a full disk.
        recording->file.close();
        if (!recording->file) {
            eng::log::error(fmt::format("cannot write the recording to {}", *cl.record));
            status = 1;
        }
    }
    // Without a renderer there is nothing to save, and a requested screenshot then counts as
    // failed.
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

} // namespace

int runGame(const CommandLine& cl) {
    // This test must come before the general one below, which would send "draw" to the soak
    // benchmark. Without --seed both benchmarks use 7 rather than the command line's default of 1.
    if (cl.bench == "draw") return runDrawBench({cl.frames.value_or(600), cl.seedGiven ? cl.seed : 7});
    if (cl.bench) return runSoakBench({cl.benchBlocks, cl.benchFrames, cl.seedGiven ? cl.seed : 7});
    if (cl.solveStages) return runStageSolver(cl.stage);
    if (cl.contactSheet) {
        // SDL reads this variable when its video system starts, so it must be set before an engine
        // is created. A driver already chosen in the environment is kept.
        if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        return writeContactSheet(*cl.contactSheet);
    }

    // Shared with the frame loop, which may outlive this call (MainLoop.h).
    std::shared_ptr<const eng::InputScript> script;
    // Loaded before the engine is built, so an unreadable script ends the run before a window
    // opens.
    if (cl.input) {
        std::string error;
        auto loaded = eng::InputScript::load(*cl.input, error);
        if (!loaded) return fail(error);
        script = std::make_shared<const eng::InputScript>(std::move(*loaded));
    }
    const bool headless = cl.headless;
    if (headless && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 0);

    eng::Engine::Options options;
    options.seed = cl.seed;
    options.dataDir = cl.dataDir ? std::filesystem::path(*cl.dataDir) : defaultDataDir();
    // A headless run gets a drawing surface only when a screenshot needs one. With None a missing
    // renderer is expected, which is why the check after construction leaves that case out.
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

    content::sound::prepareSound();
    auto engine = std::make_unique<eng::Engine>(options);
    if (options.display != eng::Engine::Options::Display::None && !engine->renderer())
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
    content::registerScenes(engine->world(), {cl.dev});
    // The difficulty chosen on the command line, as the menu's stage buttons choose it.
    if (cl.stage) eng::prefs(engine->world()).setInt(game::prefs::kStageModeIndex, *cl.stage);
    // An explicit --scene wins even beside --stage. Otherwise --stage selects the stage scene, and
    // with neither the content's first scene is used.
    const std::string scene = cl.scene.value_or(
        std::string(cl.stage ? game::scenes::kStageMode : content::firstScene(engine->world())));
    if (!engine->world().hasScene(scene))
        return fail(fmt::format("unknown scene {} (known scenes: {})", eng::quotedExcerpt(scene),
                                knownScenes(engine->world())));
    engine->world().loadSceneNow(scene);
    // The engine receives a plain pointer here. The copy of script captured by the main loop's
    // closure keeps the object alive after this function returns.
    if (script) engine->setInputScript(script.get());
    // Opened before the first frame, so a path that cannot be written stops the run at once.
    std::shared_ptr<Recording> recording;
    if (cl.record) {
        recording = std::make_shared<Recording>();
        recording->file.open(*cl.record, std::ios::binary | std::ios::trunc);
        if (!recording->file) return fail(fmt::format("cannot write the recording to {}", *cl.record));
        // Moving the unique_ptr into the main loop later does not move the Engine itself, so this
        // pointer stays valid inside the callback.
        eng::Engine* recorded = engine.get();
        recording->recorder.emplace(
            [recorded](eng::Vec2 screen) { return recorded->screenToScriptPoint(screen); });
        engine->setRecorder(&*recording->recorder);
    }

    if (headless) {
        engine->runFrames(cl.frames.value_or(kDefaultHeadlessFrames), cl.screenshot.has_value());
        // The engine is still owned here, so the files are written before it is destroyed.
        return finishRun(*engine, cl, recording.get());
    }
    // The closure takes copies of cl and the shared pointers, since references to locals could
    // dangle. It uses the engine passed to it because the local one has been moved away.
    return eng::runMainLoop(
        std::move(engine), cl.frames.value_or(0),
        [cl, script, recording](eng::Engine& e) { return finishRun(e, cl, recording.get()); });
}

} // namespace app
