/*
 * Builds the frame of a front-end scene in a 720 x 1280 pixel space. buildFrontCanvas comes first,
 * because the title and the back button are attached to the transform of the canvas it returns.
 */
#include "content/FrontPieces.h"

#include "content/Kit.h"
#include "content/Scenes.h"
#include "engine/ui/Canvas.h"
#include "game/contracts/Contracts.h"
#include "game/frontend/BackToMenu.h"

namespace content {

namespace colors = kit::colors;

eng::GameObject& buildFrontCanvas(eng::World& world) {
    buildCamera(world);
    eng::GameObject& ui = world.create(game::names::kGameUI);
    ui.addComponent<eng::Canvas>();
    kit::image(kit::uiNode(world, "Backdrop", &ui.transform(), {360, 640}),
               {.size = {720, 1280}, .color = {0.07f, 0.09f, 0.13f, 1}});
    return ui;
}

void buildTitle(eng::World& world, eng::Transform* ui, Say title) {
    // Centred at 1210 and 140 high, the bar spans 1140 to 1280, flush with the top edge.
    eng::GameObject& bar = kit::uiNode(world, "TitleBar", ui, {360, 1210});
    kit::image(bar, {.size = {720, 140}, .color = {0.05f, 0.06f, 0.09f, 0.85f}});
    kit::sayAt(world, &bar.transform(), "Title", {0, 0}, title,
               {.fontSize = 52, .color = colors::kAccent, .box = {660, 100}, .bold = true});
}

void buildBackButton(eng::World& world, eng::Transform* ui) {
    // The component sits on a node of its own, apart from the button; the click reaches it through
    // kit::call and does nothing once that node is gone.
    auto& back = kit::uiNode(world, "BackToMenu", ui, {0, 0}).addComponent<game::BackToMenu>();
    auto parts = kit::button(world, ui, "BackButton",
                             {.at = {150, 80},
                              .size = {240, 96},
                              .icon = "icon_back",
                              .iconSize = {48, 48},
                              .captionSay = Say::Back});
    parts.button.onClick.push_back(kit::call(back, [](game::BackToMenu& b) { b.BackMenu(); }));
}

} // namespace content
