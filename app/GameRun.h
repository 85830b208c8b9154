#pragma once
// Runs the game as the command line asks: a window, a headless run of N frames, or a benchmark.
#include "app/CommandLine.h"

namespace app {

// Returns the process exit code.
int runGame(const CommandLine& commandLine);

} // namespace app
