#include "app/DrawBench.h"

#include "content/Content.h"
#include "content/sound/GameSound.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/DrawCalls.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "game/contracts/Contracts.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <sys/resource.h>
#include <vector>

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t rank = static_cast<size_t>(std::max(1.0, std::ceil(p * static_cast<double>(v.size()))));
    return v[std::min(rank, v.size()) - 1];
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// Plays the opening of a game as a player would: start, load armour-piercing shells, fire every
// few frames while the waves come in, then open the ammunition box with shells still flying.
class Player {
  public:
    explicit Player(eng::Engine& engine) : engine_(engine) {}

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine_.step(false);
    }
    void tap(std::string_view name) {
        eng::GameObject* o = engine_.world().find(name);
        if (!o) {
            eng::log::warn(std::string("draw bench: nothing named ") + std::string(name) + " to tap");
            return;
        }
        const eng::Vec2 p = o->transform().position().xy();
        engine_.input().pointerDown(p, eng::kMousePointer);
        frames(1);
        engine_.input().pointerUp(p, eng::kMousePointer);
        frames(1);
    }
    void play() {
        tap("StartButton");
        frames(1);
        tap("Choice1");
        frames(15);
        for (int volley = 0; volley < 40; ++volley) {
            tap("ButtonFire");
            frames(6);
        }
        tap("ButtonFire");
        frames(3);
        tap("ButtonAmmo");
        frames(20);
    }

  private:
    eng::Engine& engine_;
};

void runOne(eng::Engine::Options::Display display, const char* name, const DrawOptions& options) {
    const auto bootStart = Clock::now();
    eng::Engine::Options engineOptions;
    engineOptions.seed = options.seed;
    engineOptions.display = display;
    engineOptions.windowTitle = "Tank Blocks";
    // Timed as fast as it draws, not held at the display's refresh.
    engineOptions.vsync = false;
    content::sound::prepareSound();
    eng::Engine engine(engineOptions);
    if (!engine.renderer()) {
        std::printf("DRAW renderer=%s unavailable\n", name);
        return;
    }
    eng::World& world = engine.world();
    content::registerScenes(world, {});
    world.loadSceneNow(game::scenes::kSurviveMode);
    engine.step(true);
    const double startupMs = msSince(bootStart);

    Player(engine).play();
    // The state stays as it is: the same frame is drawn over and over, batched as a player sees it,
    // then one call a sprite, which is what the batching saves.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(engine.renderer()->sdl(), &info);
    for (const bool batching : {true, false}) {
        engine.renderer()->setSpriteBatching(batching);
        engine.renderer()->draw();
        std::vector<double> frameMs;
        frameMs.reserve(static_cast<size_t>(options.frames));
        long calls = 0;
        for (long i = 0; i < options.frames; ++i) {
            const auto t0 = Clock::now();
            engine.renderer()->draw();
            frameMs.push_back(msSince(t0));
            calls = eng::drawcalls::count();
        }
        std::printf("DRAW renderer=%s sdl=%s F=%ld p50_ms=%.3f p99_ms=%.3f draw_calls=%ld objects=%zu "
                    "startup_ms=%.1f peak_mb=%.1f batching=%s\n",
                    name, info.name ? info.name : "?", options.frames, percentile(frameMs, 0.5),
                    percentile(frameMs, 0.99), calls, world.objects().size(), startupMs, peakMegabytes(),
                    batching ? "on" : "off");
    }
}

} // namespace

int runDrawBench(const DrawOptions& options) {
    eng::log::setEcho(false);
    runOne(eng::Engine::Options::Display::Window, "accelerated", options);
    runOne(eng::Engine::Options::Display::Offscreen, "software", options);
    return 0;
}

} // namespace app
