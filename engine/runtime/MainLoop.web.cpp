#include "engine/runtime/MainLoop.h"

#include "engine/runtime/FramePacer.h"

#include <emscripten.h>
#include <emscripten/html5.h>

namespace eng {
namespace {

struct PageLoop {
    std::unique_ptr<Engine> engine;
    long frameLimit;
    std::function<int(Engine&)> finish;
    FramePacer pacer{60};
};

void end(PageLoop* loop) {
    emscripten_cancel_main_loop();
    loop->finish(*loop->engine);
    delete loop;
    EM_ASM(if (Module.tankGameEnded) Module.tankGameEnded(););
}

void turn(void* arg) {
    auto* loop = static_cast<PageLoop*>(arg);
    if (loop->engine->windowedTurn(loop->pacer, loop->frameLimit).stop) end(loop);
}

// A hidden page runs no frames at all (the pacer drops the time it was away, so the game resumes
// where it stopped) and is silent; SDL still reports the change as window events, so the game
// sees the same focus changes as on the desktop.
EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (event->hidden) {
        emscripten_pause_main_loop();
        EM_ASM(if (Module.SDL2 && Module.SDL2.audioContext) Module.SDL2.audioContext.suspend(););
    } else {
        emscripten_resume_main_loop();
        EM_ASM(if (Module.SDL2 && Module.SDL2.audioContext) Module.SDL2.audioContext.resume(););
    }
    return EM_FALSE;
}

} // namespace

int runMainLoop(std::unique_ptr<Engine> engine, long frameLimit, std::function<int(Engine&)> finish) {
    auto* loop = new PageLoop{std::move(engine), frameLimit, std::move(finish)};
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, visibilityChanged);
    // 0 frames per second: paced by the browser's animation frames. No simulated infinite loop, so
    // main() returns normally and nothing the loop uses lives on its stack.
    emscripten_set_main_loop_arg(turn, loop, 0, 0);
    return 0;
}

} // namespace eng
