#pragma once
// Whether work may go to another thread. The desktop runs long jobs (the music's synthesis) beside
// the main thread; the browser page has no threads to give (they need cross-origin isolation, which
// a plain static server does not provide), so the same jobs run on the main thread when waited for.
#include <future>

namespace eng {

// The launch policy for work that is worth a thread of its own.
std::launch backgroundLaunch();

} // namespace eng
