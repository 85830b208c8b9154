// One physics pass over a dense field, as the field-soak workload loads it at K = 10000: still
// 0.4 x 0.4 blocks and movers, each moved 0.2 per frame and bounced off the field's edges: 0.1-radius
// shells, or piercing strikes (capsules 0.4 wide and 0.75 long, turned along their heading). Layers are set
// as the game sets them: blocks never test blocks, shells never test shells. Only PhysicsSystem::step is
// timed; the first step, which finds the field's pairs from scratch, is not.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <utility>
#include <vector>

namespace {

constexpr int kBlockLayer = 9;
constexpr int kShellLayer = 11;
constexpr float kMinX = -2.5f, kMaxX = 2.5f, kMinY = -1.5f, kMaxY = 4.5f;
constexpr float kShellSpeed = 0.2f;

struct Shell {
    eng::Transform* transform;
    float vx, vy;
};

void move(Shell& s) {
    eng::Vec3 p = s.transform->position();
    p.x += s.vx;
    p.y += s.vy;
    if (p.x < kMinX || p.x > kMaxX) s.vx = -s.vx;
    if (p.y < kMinY || p.y > kMaxY) s.vy = -s.vy;
    s.transform->setPosition({std::clamp(p.x, kMinX, kMaxX), std::clamp(p.y, kMinY, kMaxY), 0});
}

struct Result {
    double medianMs;
    size_t contacts; // touching pairs after the last step, to show how much work a step had
};

enum class Mover { Shell, Strike };

Result medianStep(int still, int moving, Mover kind, int steps, uint32_t seed) {
    eng::World world(seed);
    eng::PhysicsSystem physics(world);
    world.setService<eng::PhysicsSystem>(&physics);
    physics.setLayersMeet(kBlockLayer, kBlockLayer, false);
    physics.setLayersMeet(kShellLayer, kShellLayer, false);

    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> x(kMinX, kMaxX), y(kMinY, kMaxY), heading(0, 6.2831853f);
    for (int i = 0; i < still; ++i) {
        eng::GameObject& block = world.create("block");
        block.setLayer(kBlockLayer);
        block.transform().setPosition({x(rng), y(rng), 0});
        block.addComponent<eng::BoxCollider>().size = {0.4f, 0.4f};
    }
    std::vector<Shell> shells;
    for (int i = 0; i < moving; ++i) {
        eng::GameObject& mover = world.create(kind == Mover::Shell ? "shell" : "strike");
        mover.setLayer(kShellLayer);
        mover.transform().setPosition({x(rng), y(rng), 0});
        const float a = heading(rng);
        if (kind == Mover::Shell) {
            mover.addComponent<eng::CircleCollider>().radius = 0.1f;
        } else {
            mover.transform().setRotation(a / 6.2831853f * 360 - 90);
            mover.addComponent<eng::CapsuleCollider>().size = {0.4f, 0.75f};
        }
        shells.push_back({&mover.transform(), kShellSpeed * std::cos(a), kShellSpeed * std::sin(a)});
    }
    physics.step();

    std::vector<double> times;
    times.reserve(static_cast<size_t>(steps));
    for (int i = 0; i < steps; ++i) {
        for (Shell& s : shells)
            move(s);
        const auto t0 = std::chrono::steady_clock::now();
        physics.step();
        const auto t1 = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    std::nth_element(times.begin(), times.begin() + steps / 2, times.end());
    return {times[static_cast<size_t>(steps / 2)], physics.contactCount()};
}

} // namespace

int main() {
    constexpr int kStill = 10000, kSteps = 200;
    const std::pair<Mover, const char*> kinds[] = {{Mover::Shell, "shells"}, {Mover::Strike, "strikes"}};
    for (const auto& [kind, name] : kinds) {
        for (const int moving : {10, 500}) {
            const Result r = medianStep(kStill, moving, kind, kSteps, 1);
            std::printf(
                "physics: %d still + %d moving %s: %.3f ms/step (median of %d steps; %zu touching pairs)\n",
                kStill, moving, name, r.medianMs, kSteps, r.contacts);
        }
    }
    return 0;
}
