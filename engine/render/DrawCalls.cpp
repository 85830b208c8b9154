#include "engine/render/DrawCalls.h"

namespace eng::drawcalls {
namespace {
// Drawing happens on the one thread that owns the renderer.
long calls = 0;
} // namespace

void add(int n) {
    calls += n;
}

void restart() {
    calls = 0;
}

long count() {
    return calls;
}

} // namespace eng::drawcalls
