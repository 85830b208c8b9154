#pragma once
// A count of the drawing calls handed to SDL (copies, geometry, fills), so the cost of a drawn
// frame can be told apart from the number of calls it took. The renderer restarts it at every frame.
namespace eng::drawcalls {

void add(int calls = 1);
void restart();
// Calls since the last restart.
long count();

} // namespace eng::drawcalls
