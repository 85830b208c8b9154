#pragma once
// Removes its object time seconds after its start, and silences the object's sound when sound
// effects are switched off. Put on effect templates that should vanish by themselves.
#include "engine/core/Component.h"

namespace game {

class DestroySelf : public eng::Component {
  public:
    float time = 0; // seconds from start until the object is destroyed

    void awake() override;
    void start() override;
};

} // namespace game
