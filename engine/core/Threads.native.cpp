/*
 * Background jobs start on their own thread, not when waited for.
 */
#include "engine/core/Threads.h"

namespace eng {

std::launch backgroundLaunch() {
    return std::launch::async;
}

} // namespace eng
