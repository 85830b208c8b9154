// Kept apart from UiSystem.cpp so that programs which never open a Renderer (tools, UI tests on
// their own surfaces) do not pull the renderer in.
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"

namespace eng {

void UiSystem::attachTo(Renderer& renderer) {
    renderer.addOverlayPass([this, &renderer](SDL_Renderer* sdl) { draw(sdl, &renderer.sprites()); });
}

} // namespace eng
