#pragma once
// Proves the stages can be won: plays each stage headless on the real scene, through the tank's
// own operations and the real rules, choosing each shot by trying the candidates, and prints
//   STAGE n won=yes|no shots=S allowance=A frames=F
// Only the stage's allowance is spent: ammunition paid out by gold blocks is never used, so no
// payout roll decides a stage.
#include <optional>

namespace app {

// Solves one stage, or all thirty; returns the exit code (1 when some stage was not won).
int runStageSolver(std::optional<int> stage);

} // namespace app
