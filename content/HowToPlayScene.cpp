// The how-to-play scene: five tip pages, each a picture made of the game's own sprites over a few
// lines of text, leafed through under an "n / 5" label; and the record reset, which asks first.
#include "content/FrontArt.h"
#include "content/FrontPieces.h"
#include "content/Kit.h"
#include "content/PlayPieces.h"
#include "content/Scenes.h"
#include "content/ShellLooks.h"
#include "game/frontend/HowToPlayManager.h"

#include <array>
#include <functional>

namespace content {
namespace {

namespace colors = kit::colors;
using Picture = void (*)(eng::World&, eng::Transform*);

constexpr eng::Color kAimDots{1, 1, 1, 0.75f};
constexpr eng::Color kWallTint{0.45f, 0.55f, 0.7f, 1};
constexpr eng::Color kLoseLineTint{1, 0.35f, 0.35f, 0.85f};
constexpr eng::Color kTankBody{0, 0.8784314f, 0, 1};
constexpr eng::Color kTankBarrel{0, 0.627451f, 0, 1};

// The length runs along the wall's own vertical axis: a turn of 0 stands it upright, and 80
// degrees lays it almost flat.
void wall(eng::World& world, eng::Transform* p, eng::Vec2 at, float length, float turn) {
    eng::GameObject& w = kit::uiNode(world, "Wall", p, at);
    w.transform().setLocalRotation(turn);
    kit::image(w, {.size = {12, length}, .color = kWallTint, .sprite = "wall"});
}

// The coordinates here, as in the other picture functions, are relative to the picture's node,
// which tipPage places 140 above the card's centre.
void drivePicture(eng::World& world, eng::Transform* p) {
    // Centred at 270 and 12 thick, the wall has its inner face at 264, the x at which the dotted
    // line bends. Move one and the other must follow.
    wall(world, p, {270, 0}, 280, 0);
    // The turret turned 60 degrees right: the line runs to the wall and bends back.
    art::dottedPath(world, p, {{41, -66}, {264, 63}, {140, 135}}, kAimDots);
    kit::image(kit::uiNode(world, "AimEnd", p, {140, 135}),
               {.size = {30, 30}, .color = kAimDots, .sprite = "marker"});
    // The dots start 41 right of and 24 above this centre, which is the 60 degree heading of the
    // turret, so a change of position or turn here needs new points for the line as well.
    art::tankPicture(world, p, {0, -90}, 110, kTankBody, kTankBarrel, -60);
    kit::image(kit::uiNode(world, "Left", p, {-150, -100}),
               {.size = {64, 64}, .color = colors::kInkDim, .sprite = "icon_left"});
    kit::image(kit::uiNode(world, "Right", p, {-70, -100}),
               {.size = {64, 64}, .color = colors::kInkDim, .sprite = "icon_right"});
}

// Draws one column per entry of the shell table, 150 apart from -225. Four entries land on -225,
// -75, 75 and 225, centred on the card; a fifth would sit at 375, past the card's half width of
// 340.
void shellsPicture(eng::World& world, eng::Transform* p) {
    for (size_t k = 0; k < kShellLooks.size(); ++k) {
        const ShellLook& look = kShellLooks[k];
        eng::GameObject& column = kit::uiNode(world, "Kind", p, {-225 + 150.0f * static_cast<float>(k), 0});
        eng::Transform* c = &column.transform();
        kit::image(kit::uiNode(world, "Shell", c, {0, 95}), {.size = {26, 64}, .sprite = look.shellSprite});
        kit::image(kit::uiNode(world, "Icon", c, {0, 5}), {.size = {88, 88}, .sprite = look.icon});
        // The name's colour follows the position in the table: the second and fourth entries are
        // gold, so reordering the table moves the highlight.
        kit::sayAt(world, c, "Name", {0, -80}, look.name,
                   {.fontSize = 26,
                    .color = k % 2 == 1 ? colors::kGold : colors::kInk,
                    .box = {140, 40},
                    .bold = true});
    }
}

void goldPicture(eng::World& world, eng::Transform* p) {
    art::blockPicture(world, p, {-190, 10}, 120, 3, true);
    constexpr std::string_view icons[] = {"icon_ap", "icon_apg", "icon_he", "icon_heg"};
    // Fills a two by two grid: k % 2 picks the column and the integer division k / 2 the row. Icon
    // 0 goes to (-30, 40), icon 1 to (30, 40), icon 2 to (-30, -20) and icon 3 to (30, -20).
    for (int k = 0; k < 4; ++k)
        kit::image(
            kit::uiNode(world, "Pay", p,
                        {-30 + 60.0f * static_cast<float>(k % 2), 40 - 60.0f * static_cast<float>(k / 2)}),
            {.size = {54, 54}, .sprite = icons[k]});
    kit::image(kit::uiNode(world, "Video", p, {190, 10}),
               {.size = {120, 120}, .color = colors::kGold, .sprite = "icon_video"});
}

void wallsPicture(eng::World& world, eng::Transform* p) {
    wall(world, p, {-270, 0}, 280, 0);
    wall(world, p, {270, 0}, 280, 0);
    wall(world, p, {-120, 20}, 170, 80);
    // Three blocks at x -200, -130 and -60 with 2, 3 and 4 hit points, so each shows the shield
    // tint of a different strength.
    for (int k = 0; k < 3; ++k)
        art::blockPicture(world, p, {-200 + 70.0f * static_cast<float>(k), 105}, 52, 2 + k);
    // The line starts at the shell's own position and bends at 264, the inner face of the
    // right-hand wall.
    art::dottedPath(world, p, {{0, -120}, {264, 78}, {170, 140}}, kAimDots);
    kit::image(kit::uiNode(world, "Shell", p, {0, -120}), {.size = {20, 50}, .sprite = "shell_ap"});
}

void wavesPicture(eng::World& world, eng::Transform* p) {
    // The upper row's hit points run 1, 2, 3, 4 and wrap to 1; only the fourth block is gold.
    for (int k = 0; k < 5; ++k)
        art::blockPicture(world, p, {-240 + 120.0f * static_cast<float>(k), 115}, 56, 1 + k % 4, k == 3);
    // Starting at -180 instead of -240 shifts this row by half the 120 spacing, so its blocks sit
    // under the gaps of the row above. Hit points run 2, 3, 4, 2.
    for (int k = 0; k < 4; ++k)
        art::blockPicture(world, p, {-180 + 120.0f * static_cast<float>(k), 45}, 56, 2 + k % 3);
    kit::image(kit::uiNode(world, "LoseLine", p, {0, -30}),
               {.size = {600, 8}, .color = kLoseLineTint, .sprite = "lose_line"});
    art::tankPicture(world, p, {0, -105}, 100, kTankBody, kTankBarrel);
}

// One row of the page table. The picture is a plain function pointer, which lets the whole table
// be constexpr.
struct Page {
    Say title;
    Say body;
    Picture picture;
};
// The order here is the page order. The manager's kLastPage sets the size: too many rows fail to
// compile, while a missing one would leave a null picture for tipPage to call.
constexpr std::array<Page, game::HowToPlayManager::kLastPage> kPages = {{
    {Say::TipDriveTitle, Say::TipDrive, drivePicture},
    {Say::TipShellsTitle, Say::TipShells, shellsPicture},
    {Say::TipGoldTitle, Say::TipGold, goldPicture},
    {Say::TipWallsTitle, Say::TipWalls, wallsPicture},
    {Say::TipWavesTitle, Say::TipWaves, wavesPicture},
}};

// A page on the card: title, picture, text; the band along the bottom is kept for a line about
// keyboard keys.
eng::GameObject& tipPage(eng::World& world, eng::Transform* card, int k) {
    // k counts from 0, while the object names count from 1: k = 0 builds "TipPage1".
    const Page& page = kPages[static_cast<size_t>(k)];
    eng::GameObject& o = kit::uiNode(world, "TipPage" + std::to_string(k + 1), card, {0, 0});
    eng::Transform* t = &o.transform();
    kit::sayAt(world, t, "Title", {0, 335}, page.title,
               {.fontSize = 40, .color = colors::kGold, .box = {600, 60}, .bold = true});
    page.picture(world, &kit::uiNode(world, "Picture", t, {0, 140}).transform());
    kit::sayAt(world, t, "Text", {0, -170}, page.body,
               {.fontSize = 27, .box = {620, 290}, .align = eng::TextAlign::UpperCenter});
    return o;
}

// Builds the question as a card on a full-screen veil. The veil is the root, so switching that one
// object shows or hides the card and both its buttons together.
void buildResetConfirm(eng::World& world, eng::Transform* ui, game::HowToPlayManager& manager,
                       kit::ButtonParts& resetButton) {
    eng::GameObject& panel = kit::dim(world, ui, "ResetPanel");
    eng::Transform* c = &kit::card(world, &panel.transform(), {0, 0}, {620, 520}).transform();
    kit::sayAt(world, c, "Title", {0, 190}, Say::ResetRecords,
               {.fontSize = 44, .color = colors::kDanger, .box = {560, 70}, .bold = true});
    kit::sayAt(world, c, "Question", {0, 30}, Say::ResetQuestion, {.fontSize = 30, .box = {560, 220}});
    auto cancel = kit::button(world, c, "CancelButton",
                              {.at = {-145, -180}, .size = {250, 100}, .captionSay = Say::Cancel});
    auto confirm = kit::button(
        world, c, "DeleteButton",
        {.at = {145, -180}, .size = {250, 100}, .color = colors::kDanger, .captionSay = Say::ResetConfirm});
    // The click handlers keep a handle, not a reference, and look the panel up at each click, so a
    // click after the panel is gone does nothing.
    const eng::ObjectHandle handle = panel.handle();
    // Makes a handler for either direction: show(true) opens the panel from the reset button,
    // show(false) closes it from cancel.
    auto show = [handle](bool on) {
        return [handle, on] {
            if (eng::GameObject* o = handle.get()) o->setActive(on);
        };
    };
    resetButton.button.onClick.push_back(show(true));
    cancel.button.onClick.push_back(show(false));
    // Unlike cancel, this handler leaves the panel's state alone and only calls ClearRecord.
    confirm.button.onClick.push_back(kit::call(manager, [](game::HowToPlayManager& m) { m.ClearRecord(); }));
    panel.setActive(false);
}

} // namespace

// Creates the manager before the pages and controls, since each of them is either stored in it or
// calls it when clicked.
void buildHowToPlayScene(eng::World& world) {
    eng::GameObject& ui = buildFrontCanvas(world);
    eng::Transform* u = &ui.transform();
    buildTitle(world, u, Say::HowToPlay);
    auto& manager = world.create("HowToPlayManager").addComponent<game::HowToPlayManager>();
    eng::Transform* card = &kit::card(world, u, {360, 715}, {680, 790}, "PageCard").transform();
    // Pushed in table order, so index k of the manager's list holds page k + 1.
    for (int k = 0; k < game::HowToPlayManager::kLastPage; ++k)
        manager.tipPage.push_back(tipPage(world, card, k).handle());

    auto previous =
        kit::button(world, u, "PageUpButton", {.at = {130, 240}, .size = {180, 96}, .icon = "icon_left"});
    previous.button.onClick.push_back(kit::call(manager, [](game::HowToPlayManager& m) { m.PageUp(); }));
    // Created without text; the manager gets the pointer so that it can fill in the page number.
    manager.pageText =
        &kit::labelAt(world, u, "PageText", {360, 240}, {.fontSize = 40, .box = {200, 80}, .bold = true});
    auto next =
        kit::button(world, u, "PageDownButton", {.at = {590, 240}, .size = {180, 96}, .icon = "icon_right"});
    next.button.onClick.push_back(kit::call(manager, [](game::HowToPlayManager& m) { m.PageDown(); }));

    buildBackButton(world, u);
    auto reset = kit::button(world, u, "ResetButton",
                             {.at = {500, 80},
                              .size = {380, 96},
                              .color = {0.45f, 0.16f, 0.16f, 1},
                              .captionSay = Say::ResetRecords});
    // Needs the finished reset button, because it adds the opening handler to it.
    buildResetConfirm(world, u, manager, reset);
    // Comes after all the buttons exist, those of the hidden reset dialog included.
    addButtonClicks(world, ui);
}

} // namespace content
