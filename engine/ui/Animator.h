#pragma once
// An animation controller with bool parameters and triggers. The game only sets parameters; the
// scene content gives each parameter its motion:
//   - a bool motion moves the object's local position between an "off" and an "on" point and fades
//     the object's graphics between two alphas, easing over `seconds` of real frames (it runs while
//     the game is paused, as menus must);
//   - a trigger motion kicks the object's local position by `kick` and eases back over `seconds`.
// onArrive runs once each time a bool motion reaches its "on" end (an animation event).
//
// Motions ease out (fast start, gentle stop); reversing half way eases from where the object is.
// A bool motion moves the object only when its two points differ, so a fade-only motion leaves the
// position to the game. Alphas multiply the alpha each graphic had when the animator first saw it.
// Every update adds one fixed frame (1/60 s) whatever the time scale; start snaps every bool motion
// to its current value. Between motions the animator writes nothing, so the game may move the object.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class Graphic;

class Animator final : public Component {
  public:
    struct BoolMotion {
        std::string parameter;
        Vec3 offPosition{}, onPosition{};
        float offAlpha = 1, onAlpha = 1;
        float seconds = 0.25f;
        std::function<void()> onArrive;
    };
    struct TriggerMotion {
        std::string trigger;
        Vec3 kick{};
        float seconds = 0.15f;
    };
    std::vector<BoolMotion> boolMotions;
    std::vector<TriggerMotion> triggerMotions;

    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;
    void setTrigger(const std::string& name);
    // Where the running motions will leave the object, in its parent's space; nullopt while nothing
    // moves it. The UI catches the pointer there, so a closing panel never takes the taps meant
    // for what it uncovers.
    std::optional<Vec3> settlingLocalPosition() const;

    void start() override;
    void update() override;

  private:
    struct BoolState {
        std::string name;
        bool value = false;
        float progress = 0; // 0 off .. 1 on, as shown (eased)
        bool arrived = false;
        float from = 0;  // progress when the value last changed
        int frames = -1; // frames since then; negative when at rest
    };
    struct TriggerState {
        std::string name;
        float age = -1; // seconds since fired; negative when idle
    };
    struct FadedGraphic {
        Ref<Graphic> graphic;
        float baseAlpha = 1;
    };
    BoolState& boolState(const std::string& name);
    const BoolMotion* motionFor(const std::string& name) const;
    const TriggerMotion* triggerMotionFor(const std::string& name) const;
    void apply();
    void gatherGraphics();
    std::vector<BoolState> bools_;
    std::vector<TriggerState> triggers_;
    std::vector<FadedGraphic> graphics_;
    Vec3 restPosition_{}; // where trigger kicks return to
    bool haveRest_ = false;
};

} // namespace eng
