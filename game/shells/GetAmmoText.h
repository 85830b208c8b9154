#pragma once
// The pickup text shown over a destroyed gold block. The block clones it under the user-interface
// root at the block's screen point; from then on it owns itself: it starts the pickup sound, grows
// one point per frame and fades out at time scale 1, and removes itself once fully transparent.
// While the game is paused it neither grows nor fades.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/ui/Text.h"

namespace game {

class GetAmmoText : public eng::Component {
  public:
    eng::Ref<eng::Text> text;             // the label on the same object, found at creation
    eng::TemplateRef ammoSound = nullptr; // pickup sound, cloned at start; may be empty

    void awake() override;
    void start() override;
    void update() override;
};

} // namespace game
