/*
 * Blocks in the engine's own loop, then runs finish before the engine is destroyed.
 */
#include "engine/runtime/MainLoop.h"

namespace eng {

int runMainLoop(std::unique_ptr<Engine> engine, long frameLimit, std::function<int(Engine&)> finish) {
    engine->runWindowed(frameLimit);
    return finish(*engine);
}

} // namespace eng
