// The incremental step (only changed colliders queried, unchanged pairs carried over) against a
// brute-force answer worked out here with plain geometry, over many frames of random moves, size
// changes, hiding, disabling, layer and matrix changes, destruction and replacement.
#include "tests/physics/PhysicsTestSupport.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <random>
#include <set>

namespace {
using physics_test::Scene;
using physics_test::Shape;

// Keeps the set of (self, other) contacts that enter and exit calls describe, and flags calls that
// do not fit it: an enter for a pair already touching, a stay or exit for one that is not.
class Tracker : public eng::Component {
  public:
    using Pairs = std::set<std::pair<eng::Collider*, eng::Collider*>>;
    Tracker(Pairs& touching, std::vector<std::string>& faults) : touching_(touching), faults_(faults) {}
    void onContactEnter(eng::Collider& other) override {
        if (!touching_.insert({mine(), &other}).second) fault("second enter", other);
    }
    void onContactStay(eng::Collider& other) override {
        if (!touching_.count({mine(), &other})) fault("stay without enter", other);
    }
    void onContactExit(eng::Collider& other) override {
        if (!touching_.erase({mine(), &other})) fault("exit without enter", other);
    }

  private:
    eng::Collider* mine() const { return gameObject().getComponent<eng::Collider>(); }
    void fault(const char* what, eng::Collider& other) {
        faults_.push_back(std::string(what) + ": " + gameObject().name() + " / " + other.gameObject().name());
    }
    Pairs& touching_;
    std::vector<std::string>& faults_;
};

// Axis-aligned boxes and circles only, so the reference needs no polygon code.
struct Body {
    eng::GameObject* object;
    eng::Collider* collider;
};

double gapBetween(const Body& a, const Body& b) {
    auto centre = [](const Body& x) { return x.object->transform().position(); };
    const eng::Vec3 pa = centre(a), pb = centre(b);
    const bool circleA = a.collider->shape() == eng::Collider::Shape::Circle;
    const bool circleB = b.collider->shape() == eng::Collider::Shape::Circle;
    auto radius = [](const Body& x) { return double(static_cast<eng::CircleCollider*>(x.collider)->radius); };
    auto half = [](const Body& x) {
        const eng::Vec2 s = static_cast<eng::BoxCollider*>(x.collider)->size;
        return std::pair<double, double>{s.x / 2.0, s.y / 2.0};
    };
    const double dx = double(pa.x) - pb.x, dy = double(pa.y) - pb.y;
    if (circleA && circleB) return std::hypot(dx, dy) - radius(a) - radius(b);
    if (!circleA && !circleB) {
        const auto [ax, ay] = half(a);
        const auto [bx, by] = half(b);
        return std::max(std::fabs(dx) - ax - bx, std::fabs(dy) - ay - by);
    }
    const Body& circle = circleA ? a : b;
    const Body& box = circleA ? b : a;
    const auto [hx, hy] = half(box);
    const double ox = std::fabs(dx) - hx, oy = std::fabs(dy) - hy;
    const double outside = std::hypot(std::max(ox, 0.0), std::max(oy, 0.0));
    const double inside = std::min(std::max(ox, oy), 0.0);
    return outside + inside - radius(circle);
}

// Each frame, with the given chance, destroys that many colliders and puts as many new ones in their
// place, then compares every frame's contacts with the brute-force answer.
void expectAgreement(double replaceChance, int replaced) {
    constexpr int kStill = 1, kMoving = 2, kOther = 3;
    Scene s;
    s.physics.setLayersMeet(kStill, kStill, false);
    s.physics.setLayersMeet(kMoving, kOther, false);
    Tracker::Pairs touching;
    std::vector<std::string> faults;
    std::mt19937 rng(7);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    auto chance = [&](double p) { return std::bernoulli_distribution(p)(rng); };

    std::vector<Body> bodies;
    int serial = 0;
    auto make = [&](bool moving) {
        eng::GameObject& o = s.world.create(fmt::format("{}{}", moving ? 'm' : 's', serial++));
        o.setLayer(moving ? kMoving : kStill);
        o.transform().setPosition({uniform(-2.5f, 2.5f), uniform(-1.5f, 4.5f), 0});
        o.addComponent<Tracker>(touching, faults);
        const Shape shape = chance(0.5) ? Shape::circle(uniform(0, 0.3f))
                                        : Shape::box(uniform(0.05f, 0.5f), uniform(0.05f, 0.5f));
        bodies.push_back({&o, &physics_test::addCollider(o, shape)});
    };
    for (int i = 0; i < 150; ++i)
        make(false);
    for (int i = 0; i < 40; ++i)
        make(true);

    int checkedPairs = 0;
    for (int frame = 0; frame < 200; ++frame) {
        s.frame([&] {
            // Compare with the state the step just saw, then change it for the next step.
            Tracker::Pairs expected;
            std::set<std::pair<eng::Collider*, eng::Collider*>> unsure;
            for (size_t i = 0; i < bodies.size(); ++i)
                for (size_t j = i + 1; j < bodies.size(); ++j) {
                    const Body& a = bodies[i];
                    const Body& b = bodies[j];
                    if (!a.collider->isActiveAndEnabled() || !b.collider->isActiveAndEnabled()) continue;
                    if (!s.physics.layersMeet(a.object->layer(), b.object->layer())) continue;
                    const double gap = gapBetween(a, b);
                    if (std::fabs(gap) < 1e-4) {
                        unsure.insert({a.collider, b.collider});
                        unsure.insert({b.collider, a.collider});
                    } else if (gap < 0) {
                        expected.insert({a.collider, b.collider});
                        expected.insert({b.collider, a.collider});
                    }
                }
            Tracker::Pairs seen;
            for (const auto& p : touching)
                if (!unsure.count(p)) seen.insert(p);
            ASSERT_EQ(seen, expected) << "frame " << frame;
            checkedPairs += static_cast<int>(expected.size());

            for (size_t i = 0; i < bodies.size(); ++i) {
                Body& b = bodies[i];
                const bool moving = b.object->name()[0] == 'm';
                if (moving && chance(0.7)) {
                    const eng::Vec3 p = b.object->transform().position();
                    const float step = chance(0.2) ? 1.5f : 0.2f;
                    b.object->transform().setPosition({std::clamp(p.x + uniform(-step, step), -2.5f, 2.5f),
                                                       std::clamp(p.y + uniform(-step, step), -1.5f, 4.5f),
                                                       0});
                }
                if (chance(0.01)) b.object->setActive(!b.object->activeSelf());
                if (chance(0.01)) b.collider->setEnabled(!b.collider->enabled());
                if (moving && chance(0.01))
                    b.object->setLayer(b.object->layer() == kMoving ? kOther : kMoving);
                if (chance(0.01) && b.collider->shape() == eng::Collider::Shape::Circle)
                    static_cast<eng::CircleCollider*>(b.collider)->radius = uniform(0, 0.3f);
            }
            for (int r = 0; r < replaced && chance(replaceChance); ++r) {
                // A destroyed object hears nothing more, so its own side of its pairs is dropped here.
                const size_t victim = std::uniform_int_distribution<size_t>(0, bodies.size() - 1)(rng);
                eng::Collider* gone = bodies[victim].collider;
                std::erase_if(touching, [&](const auto& p) { return p.first == gone; });
                const bool moving = bodies[victim].object->name()[0] == 'm';
                s.world.destroy(*bodies[victim].object);
                bodies.erase(bodies.begin() + static_cast<std::ptrdiff_t>(victim));
                make(moving);
            }
            if (frame % 50 == 25)
                s.physics.setLayersMeet(kStill, kOther, !s.physics.layersMeet(kStill, kOther));
        });
        ASSERT_TRUE(faults.empty()) << faults.front();
    }
    EXPECT_GT(checkedPairs, 2000) << "the scene should keep plenty of pairs touching";
}

TEST(BroadPhaseAgreement, IncrementalContactsMatchABruteForceAnswerFrameByFrame) {
    expectAgreement(0.05, 1);
}

// Several newcomers a frame, in freed slots below and above the movers': they meet one another,
// movers and standing colliders in the step they arrive, and move or stand in the next.
TEST(BroadPhaseAgreement, NewcomersSeveralAFrameMatchABruteForceAnswer) {
    expectAgreement(0.9, 5);
}

} // namespace
