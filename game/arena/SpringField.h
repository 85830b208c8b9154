#pragma once
// The grass field: at creation it scatters 100 to 149 grass tufts, each at a random point of a
// rectangle fixed in the world and at a random size, as children of its own object (so removing
// the field removes them). Blasts and piercing strikes remove the tufts they touch by their tag
// "Grass". It does nothing after creation.
#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace game {

class SpringField : public eng::Component {
  public:
    eng::TemplateRef Grass = nullptr; // one tuft
    // The rectangle's edges in tenths of a world unit: x = -y/10 .. x/10, y = -l/10 .. h/10.
    float x = 29; // right
    float y = 28; // left
    float h = 51; // top
    float l = 30; // bottom

    void awake() override;
};

} // namespace game
