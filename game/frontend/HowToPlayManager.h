#pragma once
// The how-to-play scene: five tip pages leafed through with two buttons under a label such as
// "2 / 5", and the record reset, which forgets every saved key, stops the music by removing its
// player and sends the player to the language scene as on a first launch.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

#include <vector>

namespace game {

class HowToPlayManager : public eng::Component {
  public:
    static constexpr int kLastPage = 5;

    eng::Ref<eng::Text> pageText;
    int pageIndex = 1; // counted from 1
    std::vector<eng::ObjectHandle> tipPage;

    void start() override;
    // Bound to the previous-page button.
    void PageUp();
    // Bound to the next-page button.
    void PageDown();
    void PageUpdate();
    // Bound to the reset's confirm button.
    void ClearRecord();
};

} // namespace game
