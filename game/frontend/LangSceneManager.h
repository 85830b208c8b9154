#pragma once
// The language scene: three toggles (English, traditional Chinese, Japanese) and a confirm button
// that saves the chosen language and opens the menu. The toggles form a group in the scene, so one
// is on; should none be, the saved language stays as it was.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Toggle.h"

namespace game {

class LangSceneManager : public eng::Component {
  public:
    eng::Ref<eng::Toggle> toggle1; // English
    eng::Ref<eng::Toggle> toggle2; // traditional Chinese
    eng::Ref<eng::Toggle> toggle3; // Japanese

    // Turns on the toggle of the saved language (English for a value out of range).
    void awake() override;
    // Bound to the confirm button: the first toggle that is on is written to "LangSet", then the
    // menu loads.
    void GoPlay();
};

} // namespace game
