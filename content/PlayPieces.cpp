// World layout, in world units (the camera shows x about -2.81 to 2.81 and y -5 to 5):
//   y  4.30      spawn rows
//   y -2.00      lose line
//   y -2.50      tank line, x from -2 to 2
//   y < -3.0     the control deck (UI)
// The UI is laid out in reference pixels, 128 per world unit vertically, origin bottom left.
#include "content/PlayPieces.h"

#include "content/Kit.h"
#include "content/ShellLooks.h"
#include "content/Templates.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "engine/runtime/Services.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "game/ads/ADplayer.h"
#include "game/ads/ADtext.h"
#include "game/arena/SpringField.h"
#include "game/blocks/BlockManager.h"
#include "game/blocks/HitPointSwitch.h"
#include "game/contracts/Contracts.h"
#include "game/modes/PauseControl.h"
#include "game/modes/SoundSwitches.h"
#include "game/shells/AmmoBoxSound.h"
#include "game/tank/FireLine.h"
#include "game/tank/KeyboardPlay.h"
#include "game/tank/PlayerController.h"
#include "game/tank/TankAnimation.h"
#include "game/tank/TouchController.h"
#include "game/tank/TouchPanelA.h"
#include "game/tank/TouchPanelB.h"
#include "game/tank/UIButtonPress.h"

#include <array>
#include <functional>

namespace content {
namespace {

using eng::Color;
using eng::GameObject;
using eng::Vec2;
using game::PlayerController;
namespace colors = kit::colors;

// The three marks hang from the turret, so turning it carries them along: A sits at the barrel's
// tip (0.46), B a little further out, and C 8 units ahead to give the direction. The line object
// has no parent, so its renderers and rings do not inherit the turret's rotation.
void buildAimLine(eng::World& world, GameObject& turret) {
    GameObject& a = kit::node(world, "AimA", &turret.transform(), {0, 0.46f, 0});
    GameObject& b = kit::node(world, "AimB", &turret.transform(), {0, 0.9f, 0});
    GameObject& c = kit::node(world, "AimC", &turret.transform(), {0, 8.0f, 0});
    GameObject& line = world.create("FireLine");
    // Each renderer gets a child object of its own under the line object. The lambda captures by
    // reference, so it may only be used inside this function.
    auto makeLine = [&](const char* name, float alpha) -> eng::LineRenderer& {
        auto& r = kit::node(world, name, &line.transform()).addComponent<eng::LineRenderer>();
        r.width = 0.035f;
        r.color = {1, 1, 1, alpha};
        r.dashed = true;
        r.sortingOrder = order::kAimLine;
        return r;
    };
    // FireLine is handed its parts one by one while more objects are created, so this reference
    // has to stay valid until the last assignment. The nearer segment is the stronger one, alpha
    // 0.55 against 0.3.
    auto& fire = line.addComponent<game::FireLine>();
    fire.lineRendererA = &makeLine("LineA", 0.55f);
    fire.lineRendererB = &makeLine("LineB", 0.3f);
    fire.transformA = a.handle();
    fire.transformB = b.handle();
    fire.transformC = c.handle();
    GameObject& bend = kit::node(world, "AimBend", &line.transform());
    kit::sprite(
        bend, {.sprite = "ring", .size = {0.16f, 0.16f}, .color = {1, 1, 1, 0.6f}, .order = order::kAimLine});
    GameObject& end = kit::node(world, "AimEnd", &line.transform());
    kit::sprite(
        end, {.sprite = "ring", .size = {0.12f, 0.12f}, .color = {1, 1, 1, 0.35f}, .order = order::kAimLine});
    // pos1 takes the larger, brighter ring at the bend and pos2 the smaller, fainter one at the
    // end. Swapping them would exchange the two looks on screen.
    fire.pos1 = bend.handle();
    fire.pos2 = end.handle();
}

// Positions are centres in reference pixels, so the aiming panel covers y 370 to 1210 (790 ± 420)
// and the driving panel y 260 to 370 (315 ± 55). With the deck below at 0 to 260 the three meet
// without overlapping; changing one height means moving its neighbours too.
void buildTouchPanels(eng::World& world, eng::Transform* ui) {
    GameObject& panels = kit::uiNode(world, "TouchPanels", ui, {0, 0});
    auto& touch = panels.addComponent<game::TouchController>();
    // Out of sight above the field until the first aim moves it to the finger.
    GameObject& target = kit::node(world, "AimTarget", &panels.transform(), {0, 5000, 0});
    kit::sprite(
        target,
        {.sprite = "marker", .size = {0.34f, 0.34f}, .color = {1, 1, 1, 0.7f}, .order = order::kAimLine});
    touch.temp = target.handle();

    GameObject& aim = kit::uiNode(world, "AimPanel", &panels.transform(), {360, 790});
    kit::image(aim, {.size = {720, 840}, .color = colors::kClear, .catchesPointer = true});
    aim.addComponent<game::TouchPanelA>();
    // The tank line lies inside this strip: world y -2.5 is (5 - 2.5) * 128 = 320 reference
    // pixels, between 260 and 370. A finger driving the tank is therefore at the tank's own
    // height.
    GameObject& drive = kit::uiNode(world, "DrivePanel", &panels.transform(), {360, 315});
    kit::image(drive, {.size = {720, 110}, .color = {1, 1, 1, 0.05f}, .catchesPointer = true});
    drive.addComponent<game::TouchPanelB>();
}

// An on-screen control: the button object named for its action, and under it the object with
// UIButtonPress. The icon is the press state's image: white when released, grey while held.
struct ControlLook {
    std::string_view name;
    // Offset from the parent's centre, not a screen position: {-290, -55} on a deck centred at
    // {360, 130} lands at {70, 75}.
    Vec2 at;
    // Both width and height of the button. The icon is scaled from it by 0.58, so a 104 pixel
    // button carries an icon of about 60 pixels.
    float size;
    Color color;
    std::string_view icon;
};

// Three events of the button are forwarded to the UIButtonPress on its child: press and release as
// PressButton(true) and PressButton(false), and a completed click as ClickButton. The press and
// release pair must stay together, or a held control would not be told that the finger has gone.
void controlButton(eng::World& world, eng::Transform* parent, const ControlLook& look) {
    auto parts = kit::button(
        world, parent, look.name,
        {.at = look.at, .size = {look.size, look.size}, .color = look.color, .back = "button_round"});
    GameObject& press = kit::uiNode(world, "Press", &parts.object.transform(), {0, 0});
    auto& glyph = kit::image(press, {.size = {look.size * 0.58f, look.size * 0.58f}, .sprite = look.icon});
    auto& handler = press.addComponent<game::UIButtonPress>();
    handler.thisImage = &glyph;
    parts.button.onPress.push_back(kit::call(handler, [](game::UIButtonPress& h) { h.PressButton(true); }));
    parts.button.onRelease.push_back(
        kit::call(handler, [](game::UIButtonPress& h) { h.PressButton(false); }));
    parts.button.onClick.push_back(kit::call(handler, [](game::UIButtonPress& h) { h.ClickButton(); }));
}

constexpr Color kAmmoGreen{0.25f, 0.45f, 0.35f, 1};
constexpr Color kFireRed{0.8f, 0.25f, 0.22f, 1};
// The drive and turn buttons form a two by two block at the left, 120 pixels apart across and 115
// down. The gap between that block and the ammunition button, from about -118 to 108, is where the
// loaded-kind readout fits (170 wide, centred at 10).
const ControlLook kDeckControls[] = {
    {game::children::kButtonML, {-290, -55}, 104, colors::kButton, "icon_left"},
    {game::children::kButtonMR, {-170, -55}, 104, colors::kButton, "icon_right"},
    {game::children::kButtonRL, {-290, 60}, 104, colors::kButton, "icon_turn_left"},
    {game::children::kButtonRR, {-170, 60}, 104, colors::kButton, "icon_turn_right"},
    {game::children::kButtonAmmo, {160, 0}, 104, kAmmoGreen, "icon_ammo"},
    {game::children::kButtonFire, {280, 0}, 140, kFireRed, "icon_fire"},
};

// The tank's label field for each kind's count in the ammunition box, in the kinds table's order.
constexpr std::array<eng::Ref<eng::Text> PlayerController::*, game::shells::kKindCount> kCounterFields = {
    &PlayerController::textAP, &PlayerController::textAP_G, &PlayerController::textHE,
    &PlayerController::textHE_G};

// Besides drawing the deck this fills AmmoNowPic and textNow on the tank, so the tank has to exist
// first.
void buildDeck(eng::World& world, eng::Transform* ui, PlayerController& tank) {
    GameObject& deck = kit::uiNode(world, "ControlDeck", ui, {360, 130});
    // The deck catches the pointer itself, so a touch that lands between two buttons ends on the
    // deck.
    kit::image(deck, {.size = {720, 260}, .color = colors::kDeck, .corner = 24, .catchesPointer = true});
    eng::Transform* d = &deck.transform();
    for (const ControlLook& control : kDeckControls)
        controlButton(world, d, control);

    // The loaded kind: one icon per kind, only the loaded one shown, and its count.
    GameObject& now = kit::uiNode(world, "LoadedKind", d, {10, 0});
    kit::image(now, {.size = {170, 150}, .color = {0.16f, 0.19f, 0.26f, 1}, .corner = 24});
    // One index serves kShellLooks, kKinds and AmmoNowPic, so all of them must list the kinds in
    // the same order. The icons are stacked on the same spot and none is hidden here; the handles
    // are what lets the tank choose between them.
    for (size_t k = 0; k < kShellLooks.size(); ++k) {
        GameObject& icon = kit::uiNode(world, game::shells::kKinds[k].loadedIcon, &now.transform(), {-40, 0});
        kit::image(icon, {.size = {70, 70}, .sprite = kShellLooks[k].icon});
        tank.AmmoNowPic[k] = icon.handle();
    }
    tank.textNow = &kit::labelAt(world, &now.transform(), game::names::kNowAmmoNumber, {35, 0},
                                 {.text = "–", .fontSize = 44, .box = {90, 70}, .bold = true});
}

// The open box's bottom edge stays just above the lose line.
constexpr float kAmmoBoxOpenY = 540;

// With its centre at 540 and a height of 270 the open box spans y 405 to 675. The lose line at
// world y -2 is (5 - 2) * 128 = 384 in the same pixels, which leaves 21 pixels between them. A
// taller box needs a higher kAmmoBoxOpenY.
void buildAmmoBox(eng::World& world, eng::Transform* ui, PlayerController& tank) {
    GameObject& box = kit::uiNode(world, game::names::kAmmoBox, ui, {360, kAmmoBoxOpenY});
    kit::image(box, {.size = {700, 270}, .color = colors::kPanel, .corner = 24, .catchesPointer = true});
    kit::sayAt(world, &box.transform(), "Title", {0, 110}, Say::ChooseShell,
               {.fontSize = 26, .color = colors::kInkDim, .box = {600, 40}});
    // Column centres are 170 apart and the buttons 158 wide, leaving gaps of 12. The loop below
    // indexes this array with k, so there may be at most four looks; a fifth needs another column
    // and narrower buttons.
    const float xs[4] = {-255, -85, 85, 255};
    for (size_t k = 0; k < kShellLooks.size(); ++k) {
        const ShellLook& look = kShellLooks[k];
        const game::shells::KindRow& kind = game::shells::kKinds[k];
        // The code passed to Button_LoadBullet comes from codeOf and need not equal the table
        // index k. The button's name is built from the same code, so the two agree.
        const int loadType = game::shells::codeOf(k);
        auto choice = kit::button(world, &box.transform(), "Choice" + std::to_string(loadType),
                                  {.at = {xs[k], -22},
                                   .size = {158, 212},
                                   .color = kind.gold ? Color{0.35f, 0.3f, 0.16f, 1} : colors::kButton});
        // loadType is captured by value because the handler runs long after the loop's variable is
        // gone.
        choice.button.onClick.push_back(
            kit::call(tank, [loadType](PlayerController& p) { p.Button_LoadBullet(loadType); }));
        // Offsets below count from the button's centre, whose half height is 106. The rows from
        // top to bottom are icon (32 to 96), name (-1 to 29), description (-58 to -6) and count
        // (-97 to -67), so a taller description would run into the count.
        eng::Transform* c = &choice.object.transform();
        kit::image(kit::uiNode(world, "Icon", c, {0, 64}), {.size = {64, 64}, .sprite = look.icon});
        kit::sayAt(world, c, "Name", {0, 14}, look.name,
                   {.fontSize = 24,
                    .color = kind.gold ? colors::kGold : colors::kInk,
                    .box = {150, 30},
                    .bold = true});
        // Two lines at most: the longer descriptions carry their own line break.
        kit::sayAt(world, c, "Info", {0, -32}, look.info,
                   {.fontSize = 20, .color = colors::kInkDim, .box = {150, 52}});
        // The member pointer picks the tank's field for this kind: k = 0 stores the label in
        // textAP, k = 1 in textAP_G. If a kind is added without an entry in kCounterFields, the
        // array's last element becomes a null member pointer and this assignment is undefined.
        tank.*kCounterFields[k] = &kit::labelAt(world, c, kind.counterLabel, {0, -82},
                                                {.text = "", .fontSize = 26, .box = {150, 30}, .bold = true});
    }
    auto& sound = box.addComponent<game::AmmoBoxSound>();
    auto& animator = box.addComponent<eng::Animator>();
    // The box is moved by the kIsOpen parameter instead of being switched on and off. Closed, its
    // centre is at -140, so its top edge is at -140 + 135 = -5, just below the screen, and it is
    // fully transparent as well.
    eng::Animator::BoolMotion open;
    open.parameter = game::anim::kIsOpen;
    open.offPosition = {360, -140, 0};
    open.onPosition = {360, kAmmoBoxOpenY, 0};
    open.offAlpha = 0;
    open.onAlpha = 1;
    open.seconds = 0.2f;
    open.onArrive = kit::call(sound, [](game::AmmoBoxSound& s) { s.AmmBoxSound(); });
    // The motion is moved into the list, so every field has to be set before this point; later
    // changes to the local would not reach the animator.
    animator.boolMotions.push_back(std::move(open));
    tank.bulletBox = &animator;
}

} // namespace

// The background, 5.7 by 10.2, is slightly larger than the camera's view of about 5.62 by 10, so
// no bare edge shows.
void buildPlayfield(eng::World& world, const PlayfieldLook& look) {
    GameObject& back = world.create("Background");
    kit::sprite(back, {.sprite = "background", .size = {5.7f, 10.2f}, .order = order::kBackground});

    // The factor mirrors one wall to x -2.8 and 2.8. At 0.1 wide their inner faces are at ±2.75,
    // and at 9 high around y 1.5 they reach from -3, the top of the deck, to 6, one unit above the
    // view.
    for (float side : {-1.0f, 1.0f}) {
        GameObject& wall =
            kit::node(world, side < 0 ? "SideWallLeft" : "SideWallRight", nullptr, {2.8f * side, 1.5f, 0});
        wall.setTag(game::tags::kSideWall);
        wall.setLayer(layer::kWalls);
        // The collider and the sprite have the same size, so what a shell meets is what the player
        // sees. Change both together.
        wall.addComponent<eng::BoxCollider>().size = {0.1f, 9};
        kit::sprite(
            wall,
            {.sprite = "wall", .size = {0.1f, 9}, .color = {0.45f, 0.55f, 0.7f, 1}, .order = order::kWall});
    }
    // Leaving the line out only skips the drawing. Its height comes from BlockManager's own
    // constant, so the picture follows if that value changes.
    if (look.loseLine) {
        GameObject& lose = kit::node(world, "LoseLine", nullptr, {0, game::BlockManager::kLoseLine, 0});
        kit::sprite(lose, {.sprite = "lose_line",
                           .size = {5.5f, 0.08f},
                           .color = {1, 0.35f, 0.35f, 0.85f},
                           .order = order::kLoseLine});
    }

    GameObject& grass = world.create("GrassField");
    // Only the template's address is stored, so the template has to outlive the field.
    grass.addComponent<game::SpringField>().Grass = &templates().grass;
}

// Barrel and muzzle are children of the turret and turn with it, while the body stays put. The
// returned controller is what the deck, ammunition box, start panel and advert board builders
// need, so this runs before them.
PlayerController& buildTank(eng::World& world, const Settings& settings) {
    GameObject& tank = kit::node(world, "Tank", nullptr, {0, kTankY, 0});
    tank.setTag(game::tags::kPlayer);
    GameObject& body = kit::node(world, game::children::kTankBody, &tank.transform(), {0, -0.1f, 0});
    kit::sprite(body, {.sprite = "tank_body", .size = {0.66f, 0.56f}, .order = order::kTank});
    GameObject& turret = kit::node(world, game::children::kTurret, &tank.transform());
    // The turret is drawn above the barrel (+2 against +1), which hides the barrel's inner end.
    kit::sprite(turret, {.sprite = "tank_turret", .size = {0.36f, 0.36f}, .order = order::kTank + 2});
    GameObject& barrel = kit::node(world, game::children::kBarrel, &turret.transform(), {0, 0.24f, 0});
    kit::sprite(barrel, {.sprite = "tank_barrel", .size = {0.13f, 0.44f}, .order = order::kTank + 1});
    auto& recoil = barrel.addComponent<eng::Animator>();
    // The attack trigger shifts the barrel 0.08 back along its own axis, over 0.15 seconds.
    recoil.triggerMotions.push_back({game::anim::kAttack, {0, -0.08f, 0}, 0.15f});
    // The muzzle hangs from the turret and not from the barrel, so the recoil does not shift the
    // point shells leave from. The barrel ends at 0.24 + 0.22 = 0.46, and this sits just past it.
    GameObject& muzzle = kit::node(world, "FirePos", &turret.transform(), {0, 0.5f, 0});

    auto& controller = tank.addComponent<PlayerController>();
    controller.開發者模式 = settings.developerMode;
    controller.firePos = muzzle.handle();
    controller.cannonOBJ = &templates().shell;
    tank.addComponent<game::KeyboardPlay>();
    buildAimLine(world, turret);
    return controller;
}

// The two rows share a height but are offset by half a step: five points at x -2, -1, 0, 1, 2 and
// four at -1.5, -0.5, 0.5, 1.5. Both loop limits must match the number of names in kSpawnA and
// kSpawnB.
void buildBlockField(eng::World& world, eng::ObjectHandle dieBoard) {
    GameObject& field = world.create(game::names::kBlockManager);
    auto& manager = field.addComponent<game::BlockManager>();
    manager.blockOBJ = &templates().spawner;
    manager.DieBoard = dieBoard;
    for (int i = 0; i < 5; ++i)
        kit::node(world, game::children::kSpawnA[i], &field.transform(),
                  {-2.0f + static_cast<float>(i), kSpawnRowY, 0});
    for (int i = 0; i < 4; ++i)
        kit::node(world, game::children::kSpawnB[i], &field.transform(),
                  {-1.5f + static_cast<float>(i), kSpawnRowY, 0});
}

GameObject& buildPlayCanvas(eng::World& world) {
    GameObject& ui = world.create(game::names::kGameUI);
    ui.addComponent<eng::Canvas>();
    return ui;
}

GameObject& buildBoardsCanvas(eng::World& world) {
    GameObject& boards = world.create("BoardsUI");
    boards.addComponent<eng::Canvas>().sortingOrder = 1;
    return boards;
}

GameObject& buildScoreBar(eng::World& world, eng::Transform* ui) {
    // Slim and flush with the top edge, so the newest spawn row, shields pulsing, stays clear of it.
    GameObject& bar = kit::uiNode(world, "HUD", ui, {360, 1280 - kScoreBarHeight / 2});
    kit::image(bar, {.size = {720, kScoreBarHeight}, .color = {0.05f, 0.06f, 0.09f, 0.75f}});
    return bar;
}

void buildControls(eng::World& world, eng::Transform* ui, PlayerController& tank) {
    buildTouchPanels(world, ui);
    buildDeck(world, ui, tank);
    buildAmmoBox(world, ui, tank);
}

void buildStartPanel(eng::World& world, eng::Transform* ui, PlayerController& tank, Say mode) {
    GameObject& panel = kit::dim(world, ui, game::names::kGameStartPanel);
    // Shared by the full-screen panel and the green button, so a tap on either starts the game. It
    // lifts the pause first and then removes the start panel.
    auto start = [](PlayerController& p) {
        p.SetPause(false);
        p.DestroyGameStart();
    };
    panel.addComponent<eng::Button>().onClick.push_back(kit::call(tank, start));
    eng::Transform* p = &panel.transform();
    kit::sayAt(world, p, "Title", {0, 400}, Say::Title,
               {.fontSize = 76, .box = {700, 110}, .bold = true, .outline = {0, 0, 0, 0.6f}});
    kit::sayAt(world, p, "Mode", {0, 320}, mode,
               {.fontSize = 36, .color = colors::kAccent, .box = {600, 50}, .bold = true});
    auto button = kit::button(world, p, "StartButton",
                              {.at = {0, 95},
                               .size = {480, 120},
                               .color = colors::kGreen,
                               .icon = "icon_play",
                               .iconSize = {60, 60},
                               .captionSay = Say::TapToStart,
                               .captionSize = 34,
                               .captionColor = colors::kInkOnGreen});
    button.button.onClick.push_back(kit::call(tank, start));
    kit::sayAt(world, p, "Hint", {0, 215}, Say::StartHint,
               {.fontSize = 24, .color = colors::kInkDim, .box = {640, 90}});
}

namespace {

// A wide switch of the pause panel, its caption the label a SoundSwitches keeps up to date.
eng::Text* panelSwitch(eng::World& world, eng::Transform* card, std::string_view name, float y,
                       std::function<void()> onClick) {
    // The caption is followed without a check on return, so the button must be made with one; the
    // single space only holds the place until the returned label is given its text.
    auto parts =
        kit::button(world, card, name, {.at = {0, y}, .size = {380, 84}, .caption = " ", .captionSize = 30});
    parts.button.onClick.push_back(std::move(onClick));
    return parts.caption->getComponent<eng::Text>();
}

} // namespace

// The game stands still (time scale 0) under the pause panel until the player resumes.
game::PauseControl& buildPause(eng::World& world, eng::Transform* boards, GameObject& scoreBar) {
    GameObject& panel = kit::dim(world, boards, "PausePanel");
    GameObject& card = kit::card(world, &panel.transform(), {0, 60}, {520, 700});
    eng::Transform* c = &card.transform();
    kit::sayAt(world, c, "Title", {0, 270}, Say::Paused, {.fontSize = 56, .box = {480, 80}, .bold = true});

    // The control lives beside the panel and not inside it, so it stays active while the panel is
    // hidden and can still receive Pause().
    auto& control = kit::uiNode(world, "PauseControl", boards, {0, 0}).addComponent<game::PauseControl>();
    control.panel = panel.handle();
    auto resume = kit::button(world, c, "ResumeButton",
                              {.at = {0, 150},
                               .size = {380, 100},
                               .color = colors::kGreen,
                               .icon = "icon_play",
                               .iconSize = {50, 50},
                               .captionSay = Say::Resume,
                               .captionSize = 32,
                               .captionColor = colors::kInkOnGreen});
    resume.button.onClick.push_back(kit::call(control, [](game::PauseControl& p) { p.Resume(); }));

    // The wiring runs both ways: the buttons call this component and it writes to their labels. It
    // therefore has to exist before the buttons are made, and it gets its label pointers
    // afterwards.
    auto& switches = card.addComponent<game::SoundSwitches>();
    switches.musicText = panelSwitch(world, c, "MusicButton", 30,
                                     kit::call(switches, [](game::SoundSwitches& s) { s.MusicSwitch(); }));
    switches.soundText = panelSwitch(world, c, "SoundButton", -70,
                                     kit::call(switches, [](game::SoundSwitches& s) { s.SoundSwitch(); }));

    // Both captions sit on the same spot and the switch holds a handle to each. Handles to the
    // whole caption objects are used because a caption holds a separate text for each language.
    auto hitPoints = kit::button(world, c, "HitPointsButton", {.at = {0, -170}, .size = {380, 84}});
    auto& hitPointSwitch = hitPoints.object.addComponent<game::HitPointSwitch>();
    const kit::LabelLook switchLook{.fontSize = 28, .box = {350, 60}, .bold = true};
    hitPointSwitch.onLabel =
        kit::sayAt(world, &hitPoints.object.transform(), "On", {0, 0}, Say::HitPointsOn, switchLook)
            .object.handle();
    hitPointSwitch.offLabel =
        kit::sayAt(world, &hitPoints.object.transform(), "Off", {0, 0}, Say::HitPointsOff, switchLook)
            .object.handle();
    hitPoints.button.onClick.push_back(
        kit::call(hitPointSwitch, [](game::HitPointSwitch& h) { h.Switch(); }));

    auto menu = kit::button(world, c, "PauseMenuButton",
                            {.at = {0, -270},
                             .size = {380, 90},
                             .icon = "icon_back",
                             .iconSize = {46, 46},
                             .captionSay = Say::Menu});
    menu.button.onClick.push_back(kit::call(control, [](game::PauseControl& p) { p.BackToMenu(); }));
    // Hidden only after its contents are built and wired. The pause button below belongs to the
    // score bar, so it stays visible while this panel is closed.
    panel.setActive(false);

    auto pause = kit::button(world, &scoreBar.transform(), "PauseButton",
                             {.at = {-30, 0}, .size = {48, 48}, .back = "button_round"});
    // The pause sign is two plain bars, 8 wide at x -7 and 7, which leaves a gap of 6 between
    // them.
    for (float x : {-7.0f, 7.0f})
        kit::image(kit::uiNode(world, "Bar", &pause.object.transform(), {x, 0}),
                   {.size = {8, 22}, .color = colors::kInk, .corner = 3});
    pause.button.onClick.push_back(kit::call(control, [](game::PauseControl& p) { p.Pause(); }));
    return control;
}

void buildAdBoard(eng::World& world, eng::Transform* ui, PlayerController& tank) {
    // The advert player has its own object outside the board, so hiding the board does not
    // deactivate it.
    GameObject& manager = kit::uiNode(world, "ADManager", ui, {0, 0});
    auto& ads = manager.addComponent<game::ADplayer>();

    GameObject& board = kit::dim(world, ui, game::names::kAdBoard);
    eng::Transform* c = &kit::card(world, &board.transform(), {0, 100}, {620, 500}).transform();
    kit::sayAt(world, c, "Title", {0, 175}, Say::OutOfShells,
               {.fontSize = 52, .color = colors::kDanger, .box = {580, 80}, .bold = true});
    // The offer pulses: every language's version carries its own pulse, only the shown one runs.
    auto pulse = kit::sayAt(world, c, "Pulse", {0, 85}, Say::WatchForShells,
                            {.fontSize = 30, .box = {580, 70}, .bold = true});
    for (eng::Text* version : pulse.versions) {
        auto& pulseText = version->gameObject().addComponent<game::ADtext>();
        // The lower number equals the label's font size of 30; keep them equal when changing
        // either.
        pulseText.numA = 30;
        pulseText.numB = 36;
    }
    kit::sayAt(world, c, "Reward", {0, 25}, Say::VideoReward,
               {.fontSize = 22, .color = colors::kGold, .box = {580, 40}});
    // The rewarded video pays only when watched to the end; players should know before they start.
    kit::sayAt(world, c, "WatchHint", {0, -30}, Say::WatchToTheEnd,
               {.fontSize = 22, .color = colors::kInkDim, .box = {580, 40}});
    auto watch = kit::button(world, c, "WatchButton",
                             {.at = {0, -150},
                              .size = {340, 110},
                              .color = colors::kGreen,
                              .icon = "icon_video",
                              .iconSize = {60, 60},
                              .captionSay = Say::WatchVideo,
                              .captionSize = 36,
                              .captionColor = colors::kInkOnGreen});
    watch.button.onClick.push_back(kit::call(ads, [](game::ADplayer& a) { a.ADClick(); }));
    // Players with another kind in stock can close the board and switch kinds instead of watching.
    auto close = kit::button(world, c, "CloseButton",
                             {.at = {265, 205},
                              .size = {70, 70},
                              .back = "button_round",
                              .icon = "icon_back",
                              .iconSize = {40, 40}});
    close.button.onClick.push_back(kit::call(tank, [](PlayerController& p) { p.ADBoardClose(); }));

    // The board starts hidden, and the tank gets a handle to it.
    board.setActive(false);
    tank.ADBoard = board.handle();
}

// The walk covers only what is under `ui` at the moment of the call: buttons added later stay
// silent, and each canvas needs its own call. A second call on the same root would add a second
// click to every button. Nothing tests whether an object is active, so buttons on hidden panels
// are included.
void addButtonClicks(eng::World& world, GameObject& ui) {
    GameObject& clicker = kit::uiNode(world, "ButtonSound", &ui.transform(), {0, 0});
    auto& sound = clicker.addComponent<eng::AudioSource>();
    // Without an audio system the clip stays unset, but the buttons are still wired.
    if (auto* audio = world.service<eng::AudioSystem>()) sound.clip = audio->clip("button");
    sound.volume = 0.6f;
    // The setting is read at each press, so switching sound off takes effect with the next button;
    // a missing entry counts as on. Every button gets a copy of this callback, and all copies play
    // the same source.
    auto click = kit::call(sound, [](eng::AudioSource& s) {
        if (eng::prefs(s.world()).getInt(game::prefs::kSoundOn, 1) == 1) s.play();
    });
    // A stack of transforms replaces recursion. It starts with the root, and each object is taken
    // off once and its children put on, so every button receives exactly one click; the visiting
    // order does not matter.
    std::vector<eng::Transform*> open{&ui.transform()};
    while (!open.empty()) {
        eng::Transform* t = open.back();
        open.pop_back();
        if (auto* button = t->gameObject().getComponent<eng::Button>()) button->onPress.push_back(click);
        for (eng::Transform* child : t->children())
            open.push_back(child);
    }
}

} // namespace content
