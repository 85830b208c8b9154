// The colour scene: the six paint schemes as cards, each showing the tank in its tints, whether it
// is unlocked, what unlocks it and, on the one in use, an "in use" badge; a tap on a card chooses it.
#include "content/FrontArt.h"
#include "content/FrontPieces.h"
#include "content/Kit.h"
#include "content/PlayPieces.h"
#include "content/Scenes.h"
#include "game/frontend/ColorSceneManager.h"
#include "game/tank/PaintSchemes.h"

namespace content {
namespace {

namespace colors = kit::colors;

// What unlocks each scheme, in scheme order: stage wins for 1 and 2, survive waves for 3 to 5.
constexpr Say kUnlockHints[game::kPaintSchemeCount] = {Say::UnlockFromStart, Say::UnlockStage20,
                                                       Say::UnlockStage30,   Say::UnlockWave50,
                                                       Say::UnlockWave100,   Say::UnlockWave200};

eng::Color tint(const float (&rgb)[3]) {
    return {rgb[0], rgb[1], rgb[2], 1};
}

void schemeCard(eng::World& world, eng::Transform* ui, game::ColorSceneManager& manager, int k) {
    const float x = k % 2 == 0 ? 185.0f : 535.0f;
    const float y = 950.0f - 315.0f * static_cast<float>(k / 2);
    auto card = kit::button(world, ui, "Scheme" + std::to_string(k + 1),
                            {.at = {x, y}, .size = {330, 295}, .color = colors::kPanel});
    card.button.onClick.push_back(
        kit::call(manager, [k](game::ColorSceneManager& m) { m.WannaChoiceColor(k); }));
    eng::Transform* c = &card.object.transform();
    const game::PaintScheme& scheme = game::kPaintSchemes[k];
    art::tankPicture(world, c, {0, 12}, 115, tint(scheme.body), tint(scheme.barrel));

    const size_t slot = static_cast<size_t>(k);
    manager.lockText[slot] =
        &kit::labelAt(world, c, "LockText", {0, -72}, {.fontSize = 28, .box = {300, 40}, .bold = true});
    kit::sayAt(world, c, "UnlockHint", {0, -112}, kUnlockHints[k],
               {.fontSize = 21, .color = colors::kInkDim, .box = {310, 36}});

    eng::GameObject& badge = kit::uiNode(world, "UsingText", c, {0, 118});
    kit::image(badge, {.size = {160, 40}, .color = colors::kGreen, .corner = 20});
    kit::sayAt(world, &badge.transform(), "Label", {0, 0}, Say::InUse,
               {.fontSize = 24, .color = colors::kInkOnGreen, .box = {150, 34}, .bold = true});
    manager.usingText[slot] = badge.handle();
}

} // namespace

void buildColorModeScene(eng::World& world) {
    eng::GameObject& ui = buildFrontCanvas(world);
    eng::Transform* u = &ui.transform();
    buildTitle(world, u, Say::TankColor);
    auto& manager = world.create("ColorSceneManager").addComponent<game::ColorSceneManager>();
    for (int k = 0; k < game::kPaintSchemeCount; ++k)
        schemeCard(world, u, manager, k);
    buildBackButton(world, u);
    addButtonClicks(world, ui);
}

} // namespace content
