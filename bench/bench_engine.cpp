// Micro-benchmarks of the engine core alone: look-ups by tag and object churn. Prints one line
// per figure; the median of repeated runs keeps one slow run from setting the number.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Times each call of body separately. An even count yields the upper of the two middle values: for
// 200 runs, index 100 in sorted order. runs must be at least 1.
template <class F> double medianMs(int runs, F&& body) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = Clock::now();
        body();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    std::nth_element(ms.begin(), ms.begin() + runs / 2, ms.end());
    return ms[static_cast<size_t>(runs / 2)];
}

void frame(eng::World& world) {
    world.runFrame();
    world.time().advance();
}

// Gives every cloned shell an update that does some work, so the timed frame covers more than
// creation and removal.
struct Spin : eng::Component {
    void update() override { transform().rotate(1); }
};

} // namespace

int main() {
    eng::log::setEcho(false);
    {
        eng::World world;
        for (int i = 0; i < 10000; ++i)
            world.create("block").setTag("Blocks");
        // Objects under another tag, which the look-ups must leave out of their result.
        for (int i = 0; i < 1000; ++i)
            world.create("tuft").setTag("Grass");
        // Summing the results keeps the look-ups from being optimised away, and a zero total makes
        // the benchmark fail.
        size_t found = 0;
        const double ms = medianMs(200, [&] { found += world.findAllWithTag("Blocks").size(); });
        std::printf("find-by-tag: all 10000 tagged of 11000 objects: %.4f ms (median of 200)\n", ms);
        const double one = medianMs(200, [&] { found += world.findWithTag("Blocks") != nullptr; });
        std::printf("find-by-tag: first of 10000 tagged: %.6f ms (median of 200)\n", one);
        if (found == 0) return 1;
    }
    {
        eng::World world;
        eng::Template recipe{"shell", [](eng::GameObject& root) {
                                 root.setTag("Bullet");
                                 root.addComponent<Spin>();
                                 root.world().create("sprite", &root.transform());
                             }};
        std::vector<eng::GameObject*> live;
        const double ms = medianMs(100, [&] {
            // Each run destroys the previous run's 1000 clones before making its own. The first
            // has none to destroy, which the median absorbs. The list is cleared before the frame
            // runs, so no pointer to a destroyed object is used again.
            for (eng::GameObject* o : live)
                world.destroy(*o);
            live.clear();
            // Clones repeat over 50 places along x, from 0 to 4.9: number 73 lands at 2.3.
            for (int i = 0; i < 1000; ++i)
                live.push_back(&world.instantiate(recipe, {static_cast<float>(i % 50) * 0.1f, 0, 0}, 0));
            // Running the frame inside the timed body charges the updates, and any work put off
            // until the frame, to the figure.
            frame(world);
        });
        std::printf("clone+destroy: 1000 objects (2 each) per frame: %.3f ms/frame (median of 100)\n", ms);
    }
    return 0;
}
