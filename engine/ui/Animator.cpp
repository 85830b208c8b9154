/*
 * Turns parameter changes into per-frame writes of the object's local position and its graphics'
 * alphas. setBool and setTrigger only mark a state as running; update advances the running states,
 * and apply then rebuilds the whole pose from all motions, so several can overlap. Arrival
 * callbacks are collected during that pass and run last.
 */
#include "engine/ui/Animator.h"

#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
// Menus animate in real frames: the game may be paused (time scale 0) while they move.
constexpr float kFrame = static_cast<float>(kFixedStep);
constexpr float kFramesPerSecond = static_cast<float>(1.0 / kFixedStep);

// Cubic: t = 0.5 gives 1 - 0.125 = 0.875, so most of the way is covered early. The clamp holds a
// last frame that overshoots the duration at exactly 1.
float easeOut(float t) {
    const float u = 1 - std::clamp(t, 0.0f, 1.0f);
    return 1 - u * u * u;
}

Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

void collectGraphics(const Transform& t, std::vector<Graphic*>& out) {
    for (const auto& c : t.gameObject().components())
        if (auto* g = dynamic_cast<Graphic*>(c.get())) out.push_back(g);
    for (const Transform* child : t.children())
        collectGraphics(*child, out);
}
} // namespace

// Creates the state on first use, so a parameter without a motion still keeps its value. Adding a
// name may move the vector, so a returned reference holds only until the next new name.
Animator::BoolState& Animator::boolState(const std::string& name) {
    for (BoolState& s : bools_)
        if (s.name == name) return s;
    bools_.push_back({name});
    return bools_.back();
}

const Animator::BoolMotion* Animator::motionFor(const std::string& name) const {
    for (const BoolMotion& m : boolMotions)
        if (m.parameter == name) return &m;
    return nullptr;
}

const Animator::TriggerMotion* Animator::triggerMotionFor(const std::string& name) const {
    for (const TriggerMotion& m : triggerMotions)
        if (m.trigger == name) return &m;
    return nullptr;
}

void Animator::setBool(const std::string& name, bool value) {
    BoolState& s = boolState(name);
    // Setting the same value again must not restart the motion, so callers may repeat it every
    // frame.
    if (s.value == value) return;
    s.value = value;
    s.from = s.progress;
    s.frames = 0;
    // Only switching off re-arms the arrival, so each trip to the on end reports once.
    if (!value) s.arrived = false;
}

bool Animator::getBool(const std::string& name) const {
    for (const BoolState& s : bools_)
        if (s.name == name) return s.value;
    return false;
}

void Animator::setTrigger(const std::string& name) {
    auto it = std::find_if(triggers_.begin(), triggers_.end(),
                           [&](const TriggerState& t) { return t.name == name; });
    if (it == triggers_.end()) it = triggers_.insert(triggers_.end(), {name});
    // A trigger fired during another kick keeps the first rest position; reading it again would
    // take the displaced position as the place to return to.
    if (!haveRest_) {
        restPosition_ = transform().localPosition();
        haveRest_ = true;
    }
    it->age = 0;
}

std::optional<Vec3> Animator::settlingLocalPosition() const {
    const bool boolMoving =
        std::any_of(bools_.begin(), bools_.end(), [](const BoolState& s) { return s.frames >= 0; });
    const bool kicking =
        std::any_of(triggers_.begin(), triggers_.end(), [](const TriggerState& t) { return t.age >= 0; });
    if (!boolMoving && !kicking) return std::nullopt;
    std::optional<Vec3> settled;
    if (haveRest_) settled = restPosition_;
    // The last motion with differing points wins, as in apply, and outranks the rest position of a
    // kick.
    for (const BoolMotion& m : boolMotions)
        if (m.offPosition != m.onPosition) settled = getBool(m.parameter) ? m.onPosition : m.offPosition;
    return settled;
}

void Animator::start() {
    // Gives each motion a state before the snap below; values set before start are kept.
    for (const BoolMotion& m : boolMotions)
        boolState(m.parameter);
    for (BoolState& s : bools_) {
        s.progress = s.value ? 1.0f : 0.0f;
        s.frames = -1;
        s.arrived = s.value; // snapping is not an arrival
    }
    gatherGraphics();
    apply();
}

void Animator::update() {
    bool moving = false;
    std::vector<std::function<void()>> arrivals;
    for (BoolState& s : bools_) {
        if (s.frames < 0) continue;
        moving = true;
        const BoolMotion* motion = motionFor(s.name);
        const float target = s.value ? 1.0f : 0.0f;
        ++s.frames;
        // A reversal half way covers the remaining distance in the matching share of the time.
        // Counting whole frames makes a motion of 0.25 s arrive on exactly its 15th frame.
        const float duration = (motion ? motion->seconds : 0) * std::fabs(target - s.from) * kFramesPerSecond;
        // With 0.25 s reversed at progress 0.5, duration is 7.5 frames, so t passes 1 on the 8th.
        // A parameter without a motion has duration 0 and arrives at once.
        const float t = duration <= 0 ? 1 : static_cast<float>(s.frames) / duration;
        s.progress = lerp(s.from, target, easeOut(t));
        if (t < 1) continue;
        s.progress = target;
        s.frames = -1;
        if (s.value && !s.arrived) {
            s.arrived = true;
            // The callback is copied, so it stays valid even if an earlier arrival changes
            // boolMotions.
            if (motion && motion->onArrive) arrivals.push_back(motion->onArrive);
        }
    }
    bool kicking = false;
    for (TriggerState& t : triggers_) {
        if (t.age < 0) continue;
        moving = true;
        const TriggerMotion* motion = triggerMotionFor(t.name);
        t.age += kFrame;
        if (!motion || t.age >= motion->seconds)
            t.age = -1;
        else
            kicking = true;
    }
    if (moving) apply();
    // Cleared only after apply, which needs the rest position on a kick's final frame to put the
    // object back exactly.
    if (!kicking) haveRest_ = false;
    // After the object is in place: an arrival may start the next motion or hide the object.
    for (auto& f : arrivals)
        f();
}

void Animator::gatherGraphics() {
    std::erase_if(graphics_, [](const FadedGraphic& f) { return !f.graphic; });
    std::vector<Graphic*> found;
    collectGraphics(transform(), found);
    for (Graphic* g : found) {
        // The base alpha is taken once per graphic. Reading it again during a fade would take an
        // already faded value and compound the fade.
        const bool known = std::any_of(graphics_.begin(), graphics_.end(),
                                       [g](const FadedGraphic& f) { return f.graphic.get() == g; });
        if (!known) graphics_.push_back({Ref<Graphic>(g), g->color.a});
    }
}

void Animator::apply() {
    bool positioned = false, fading = false;
    Vec3 position = restPosition_;
    float alpha = 1;
    for (const BoolMotion& m : boolMotions) {
        const float p = boolState(m.parameter).progress;
        if (m.offPosition != m.onPosition) {
            position = lerp(m.offPosition, m.onPosition, p);
            positioned = true;
        }
        if (m.offAlpha != 1 || m.onAlpha != 1) {
            alpha *= lerp(m.offAlpha, m.onAlpha, p);
            fading = true;
        }
    }
    // Kicks add up. Half way through, a kick of 10 still contributes 10 * (1 - 0.875) = 1.25.
    Vec3 kick{};
    for (const TriggerState& t : triggers_) {
        const TriggerMotion* motion = triggerMotionFor(t.name);
        if (t.age >= 0 && motion && motion->seconds > 0)
            kick = kick + motion->kick * (1 - easeOut(t.age / motion->seconds));
    }
    // With neither a moving bool motion nor a kick, restPosition_ may be stale, so the position is
    // left alone.
    if (positioned || haveRest_) transform().setLocalPosition(position + kick);
    if (!fading) return;
    // Gathered again on each fading write, so graphics added since start fade too.
    gatherGraphics();
    for (FadedGraphic& f : graphics_)
        if (Graphic* g = f.graphic.get()) g->color.a = f.baseAlpha * alpha;
}

} // namespace eng
