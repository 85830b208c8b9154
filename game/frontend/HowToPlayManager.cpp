/*
 * Leafs through the tip pages and resets the saved records. The page buttons clamp pageIndex and
 * leave the drawing to PageUpdate, which hides all pages before showing one.
 */
#include "game/frontend/HowToPlayManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/runtime/Services.h"
#include "game/contracts/Contracts.h"

#include <algorithm>
#include <fmt/format.h>

namespace game {

void HowToPlayManager::start() {
    PageUpdate();
}

void HowToPlayManager::PageUp() {
    // Stops at the first page instead of wrapping round.
    pageIndex = std::max(pageIndex - 1, 1);
    PageUpdate();
}

void HowToPlayManager::PageDown() {
    pageIndex = std::min(pageIndex + 1, kLastPage);
    PageUpdate();
}

void HowToPlayManager::PageUpdate() {
    if (eng::Text* label = pageText.get()) label->text = fmt::format("{} / {}", pageIndex, tipPage.size());
    for (eng::ObjectHandle& page : tipPage)
        if (eng::GameObject* o = page.get()) o->setActive(false);
    // An index below 1 wraps to a huge unsigned value, so the single comparison rejects both ends.
    const size_t shown = static_cast<size_t>(pageIndex - 1);
    if (shown < tipPage.size())
        if (eng::GameObject* o = tipPage[shown].get()) o->setActive(true);
}

void HowToPlayManager::ClearRecord() {
    eng::prefs(world()).deleteAll();
    eng::log::line("all saved preferences were cleared");
    // The music object survives scene loads, so loading the language scene alone would not remove
    // it.
    if (eng::GameObject* music = world().findWithTag(tags::kBgm)) world().destroy(*music);
    world().loadScene(scenes::kLang);
}

} // namespace game
