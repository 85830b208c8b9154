#pragma once
// Who drives a windowed game's frames. On the desktop the game's own loop runs until the game
// quits, and this returns when it has. A browser page may not block: the page calls back once per
// animation frame, so this hands the engine to that loop and returns at once (status 0); when the
// game quits there, finish runs, the engine closes (the records committed and kept), and the page
// shows that the game has ended.
#include "engine/runtime/Engine.h"

#include <functional>
#include <memory>

namespace eng {

// Runs until the game quits, or frameLimit frames have run when above 0. finish then sees the
// engine one last time; its result is the exit status.
int runMainLoop(std::unique_ptr<Engine> engine, long frameLimit, std::function<int(Engine&)> finish);

} // namespace eng
