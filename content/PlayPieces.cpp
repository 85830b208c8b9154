#include "content/PlayPieces.h"

#include "content/Kit.h"
#include "content/Templates.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "engine/runtime/Services.h"
#include "engine/ui/Animator.h"
#include "game/ads/ADplayer.h"
#include "game/ads/ADtext.h"
#include "game/arena/SpringField.h"
#include "game/blocks/BlockManager.h"
#include "game/contracts/Contracts.h"
#include "game/shells/AmmoBoxSound.h"
#include "game/tank/FireLine.h"
#include "game/tank/PlayerController.h"
#include "game/tank/TankAnimation.h"
#include "game/tank/TouchController.h"
#include "game/tank/TouchPanelA.h"
#include "game/tank/TouchPanelB.h"
#include "game/tank/UIButtonPress.h"

namespace content {

using eng::Color;
using eng::GameObject;
using eng::Vec2;
using eng::Vec3;
using game::PlayerController;
namespace colors = kit::colors;

namespace {
constexpr float kSpawnRowY = 4.3f;
constexpr float kTankY = -2.5f;

// An on-screen control: the button object named for its action, and under it the object with
// UIButtonPress. The icon is the press state's image: white when released, grey while held.
void controlButton(eng::World& world, eng::Transform* parent, std::string_view name, Vec2 at, float size,
                   Color color, const char* icon) {
    auto parts = kit::button(world, std::string(name), parent, at, {size, size}, color, "button_round");
    GameObject& press = kit::uiNode(world, "Press", &parts.object.transform(), {0, 0});
    auto& glyph = kit::image(press, {size * 0.58f, size * 0.58f}, {1, 1, 1, 1}, icon);
    auto& handler = press.addComponent<game::UIButtonPress>();
    handler.thisImage = &glyph;
    parts.button.onPress.push_back(kit::call(handler, [](game::UIButtonPress& h) { h.PressButton(true); }));
    parts.button.onRelease.push_back(
        kit::call(handler, [](game::UIButtonPress& h) { h.PressButton(false); }));
    parts.button.onClick.push_back(kit::call(handler, [](game::UIButtonPress& h) { h.ClickButton(); }));
}

constexpr const char* kKindIcons[4] = {"icon_ap", "icon_apg", "icon_he", "icon_heg"};
constexpr Say kKindNames[4] = {Say::KindAP, Say::KindAPG, Say::KindHE, Say::KindHEG};
constexpr Say kKindInfo[4] = {Say::KindAPInfo, Say::KindAPGInfo, Say::KindHEInfo, Say::KindHEGInfo};
constexpr std::string_view kCounterNames[4] = {game::names::kTextAP, game::names::kTextAP_G,
                                               game::names::kTextHE, game::names::kTextHE_G};

} // namespace

void buildArena(eng::World& world, const ArenaOptions& options) {
    GameObject& back = world.create("Background");
    kit::sprite(back, "background", {5.7f, 10.2f}, {1, 1, 1, 1}, order::kBackground);

    for (float side : {-1.0f, 1.0f}) {
        GameObject& wall =
            kit::node(world, side < 0 ? "SideWallLeft" : "SideWallRight", nullptr, {2.8f * side, 1.5f, 0});
        wall.setTag(std::string(game::tags::kSideWall));
        wall.setLayer(layer::kWalls);
        wall.addComponent<eng::BoxCollider>().size = {0.1f, 9};
        kit::sprite(wall, "wall", {0.1f, 9}, {0.45f, 0.55f, 0.7f, 1}, order::kWall);
    }
    if (options.loseLine) {
        GameObject& lose = kit::node(world, "LoseLine", nullptr, {0, game::BlockManager::kLoseLine, 0});
        kit::sprite(lose, "lose_line", {5.5f, 0.08f}, {1, 0.35f, 0.35f, 0.85f}, order::kLoseLine);
    }

    GameObject& grass = world.create("GrassField");
    grass.addComponent<game::SpringField>().Grass = &templates().grass;
}

void buildBlockField(eng::World& world, eng::ObjectHandle dieBoard) {
    GameObject& field = world.create(std::string(game::names::kBlockManager));
    auto& manager = field.addComponent<game::BlockManager>();
    manager.blockOBJ = &templates().spawner;
    manager.DieBoard = dieBoard;
    for (int i = 0; i < 5; ++i)
        kit::node(world, std::string(game::children::kSpawnA[i]), &field.transform(),
                  {-2.0f + static_cast<float>(i), kSpawnRowY, 0});
    for (int i = 0; i < 4; ++i)
        kit::node(world, std::string(game::children::kSpawnB[i]), &field.transform(),
                  {-1.5f + static_cast<float>(i), kSpawnRowY, 0});
}

TankParts buildTank(eng::World& world, bool developerMode) {
    GameObject& tank = kit::node(world, "Tank", nullptr, {0, kTankY, 0});
    tank.setTag(std::string(game::tags::kPlayer));
    GameObject& body =
        kit::node(world, std::string(game::children::kTankBody), &tank.transform(), {0, -0.1f, 0});
    kit::sprite(body, "tank_body", {0.66f, 0.56f}, {1, 1, 1, 1}, order::kTank);
    GameObject& turret = kit::node(world, std::string(game::children::kTurret), &tank.transform());
    kit::sprite(turret, "tank_turret", {0.36f, 0.36f}, {1, 1, 1, 1}, order::kTank + 2);
    GameObject& barrel =
        kit::node(world, std::string(game::children::kBarrel), &turret.transform(), {0, 0.24f, 0});
    kit::sprite(barrel, "tank_barrel", {0.13f, 0.44f}, {1, 1, 1, 1}, order::kTank + 1);
    auto& recoil = barrel.addComponent<eng::Animator>();
    recoil.triggerMotions.push_back({game::anim::kAttack, {0, -0.08f, 0}, 0.15f});
    GameObject& muzzle = kit::node(world, "FirePos", &turret.transform(), {0, 0.5f, 0});

    auto& controller = tank.addComponent<PlayerController>();
    controller.開發者模式 = developerMode;
    controller.firePos = muzzle.handle();
    controller.cannonOBJ = &templates().shell;
    return {controller, turret};
}

void buildAimLine(eng::World& world, GameObject& turret) {
    GameObject& a = kit::node(world, "AimA", &turret.transform(), {0, 0.46f, 0});
    GameObject& b = kit::node(world, "AimB", &turret.transform(), {0, 0.9f, 0});
    GameObject& c = kit::node(world, "AimC", &turret.transform(), {0, 8.0f, 0});
    GameObject& line = world.create("FireLine");
    auto makeLine = [&](const char* name, float alpha) -> eng::LineRenderer& {
        auto& r = kit::node(world, name, &line.transform()).addComponent<eng::LineRenderer>();
        r.width = 0.035f;
        r.color = {1, 1, 1, alpha};
        r.dashed = true;
        r.sortingOrder = order::kAimLine;
        return r;
    };
    auto& fire = line.addComponent<game::FireLine>();
    fire.lineRendererA = &makeLine("LineA", 0.55f);
    fire.lineRendererB = &makeLine("LineB", 0.3f);
    fire.transformA = a.handle();
    fire.transformB = b.handle();
    fire.transformC = c.handle();
    GameObject& bend = kit::node(world, "AimBend", &line.transform());
    kit::sprite(bend, "ring", {0.16f, 0.16f}, {1, 1, 1, 0.6f}, order::kAimLine);
    GameObject& end = kit::node(world, "AimEnd", &line.transform());
    kit::sprite(end, "ring", {0.12f, 0.12f}, {1, 1, 1, 0.35f}, order::kAimLine);
    fire.pos1 = bend.handle();
    fire.pos2 = end.handle();
}

GameObject& fullScreenDim(eng::World& world, std::string name, eng::Transform* ui) {
    GameObject& dim = kit::uiNode(world, std::move(name), ui, {360, 640});
    kit::image(dim, {720, 1280}, colors::kDim, {}, 0, true);
    return dim;
}

void buildTouchPanels(eng::World& world, eng::Transform* ui) {
    GameObject& panels = kit::uiNode(world, "TouchPanels", ui, {0, 0});
    auto& touch = panels.addComponent<game::TouchController>();
    // Out of sight above the field until the first aim moves it to the finger.
    GameObject& target = kit::node(world, "AimTarget", &panels.transform(), {0, 5000, 0});
    kit::sprite(target, "marker", {0.34f, 0.34f}, {1, 1, 1, 0.7f}, order::kAimLine);
    touch.temp = target.handle();

    GameObject& aim = kit::uiNode(world, "AimPanel", &panels.transform(), {360, 790});
    kit::image(aim, {720, 840}, colors::kClear, {}, 0, true);
    aim.addComponent<game::TouchPanelA>();
    GameObject& drive = kit::uiNode(world, "DrivePanel", &panels.transform(), {360, 315});
    kit::image(drive, {720, 110}, {1, 1, 1, 0.05f}, {}, 0, true);
    drive.addComponent<game::TouchPanelB>();
}

void buildDeck(eng::World& world, eng::Transform* ui, PlayerController& tank) {
    GameObject& deck = kit::uiNode(world, "ControlDeck", ui, {360, 130});
    kit::image(deck, {720, 260}, colors::kDeck, {}, 24, true);
    eng::Transform* d = &deck.transform();
    controlButton(world, d, game::children::kButtonML, {-290, -55}, 104, colors::kButton, "icon_left");
    controlButton(world, d, game::children::kButtonMR, {-170, -55}, 104, colors::kButton, "icon_right");
    controlButton(world, d, game::children::kButtonRL, {-290, 60}, 104, colors::kButton, "icon_turn_left");
    controlButton(world, d, game::children::kButtonRR, {-170, 60}, 104, colors::kButton, "icon_turn_right");
    controlButton(world, d, game::children::kButtonAmmo, {160, 0}, 104, {0.25f, 0.45f, 0.35f, 1},
                  "icon_ammo");
    controlButton(world, d, game::children::kButtonFire, {280, 0}, 140, {0.8f, 0.25f, 0.22f, 1}, "icon_fire");

    // The loaded kind: one icon per kind, only the loaded one shown, and its count.
    GameObject& now = kit::uiNode(world, "LoadedKind", d, {10, 0});
    kit::image(now, {170, 150}, {0.16f, 0.19f, 0.26f, 1}, {}, 24);
    for (int k = 0; k < 4; ++k) {
        GameObject& icon =
            kit::uiNode(world, std::string(game::names::kAmmoIcons[k]), &now.transform(), {-40, 0});
        kit::image(icon, {70, 70}, {1, 1, 1, 1}, kKindIcons[k]);
        tank.AmmoNowPic[static_cast<size_t>(k)] = icon.handle();
    }
    GameObject& count =
        kit::uiNode(world, std::string(game::names::kNowAmmoNumber), &now.transform(), {35, 0});
    tank.textNow = &kit::label(count, "–", 44, colors::kInk, {90, 70}, eng::TextAlign::MiddleCenter, true);
}

void buildAmmoBox(eng::World& world, eng::Transform* ui, PlayerController& tank) {
    GameObject& box = kit::uiNode(world, std::string(game::names::kAmmoBox), ui, {360, 520});
    kit::image(box, {700, 230}, colors::kPanel, {}, 24, true);
    GameObject& title = kit::uiNode(world, "Title", &box.transform(), {0, 88});
    kit::label(title, say(world, Say::ChooseShell), 26, colors::kInkDim, {600, 40});
    const float xs[4] = {-255, -85, 85, 255};
    for (int k = 0; k < 4; ++k) {
        auto choice = kit::button(world, "Choice" + std::to_string(k + 1), &box.transform(), {xs[k], -18},
                                  {158, 170}, k % 2 ? Color{0.35f, 0.3f, 0.16f, 1} : colors::kButton, {});
        choice.button.onClick.push_back(
            kit::call(tank, [k](PlayerController& p) { p.Button_LoadBullet(k + 1); }));
        eng::Transform* c = &choice.object.transform();
        kit::image(kit::uiNode(world, "Icon", c, {0, 38}), {64, 64}, {1, 1, 1, 1}, kKindIcons[k]);
        kit::label(kit::uiNode(world, "Name", c, {0, -10}), say(world, kKindNames[k]), 24,
                   k % 2 ? colors::kGold : colors::kInk, {150, 30}, eng::TextAlign::MiddleCenter, true);
        kit::label(kit::uiNode(world, "Info", c, {0, -38}), say(world, kKindInfo[k]), 15, colors::kInkDim,
                   {150, 26});
        GameObject& counter = kit::uiNode(world, std::string(kCounterNames[k]), c, {0, -66});
        auto& label =
            kit::label(counter, "", 26, colors::kInk, {150, 30}, eng::TextAlign::MiddleCenter, true);
        eng::Ref<eng::Text>* fields[4] = {&tank.textAP, &tank.textAP_G, &tank.textHE, &tank.textHE_G};
        *fields[k] = &label;
    }
    auto& sound = box.addComponent<game::AmmoBoxSound>();
    auto& animator = box.addComponent<eng::Animator>();
    eng::Animator::BoolMotion open;
    open.parameter = game::anim::kIsOpen;
    open.offPosition = {360, -140, 0};
    open.onPosition = {360, 520, 0};
    open.offAlpha = 0;
    open.onAlpha = 1;
    open.seconds = 0.2f;
    open.onArrive = kit::call(sound, [](game::AmmoBoxSound& s) { s.AmmBoxSound(); });
    animator.boolMotions.push_back(std::move(open));
    tank.bulletBox = &animator;
}

void buildStartPanel(eng::World& world, eng::Transform* ui, PlayerController& tank,
                     const StartPanelOptions& options) {
    GameObject& panel = fullScreenDim(world, std::string(game::names::kGameStartPanel), ui);
    auto start = [](PlayerController& p) {
        p.SetPause(false);
        p.DestroyGameStart();
    };
    panel.addComponent<eng::Button>().onClick.push_back(kit::call(tank, start));
    eng::Transform* p = &panel.transform();
    kit::label(kit::uiNode(world, "Title", p, {0, 400}), say(world, Say::Title), 76, colors::kInk, {700, 110},
               eng::TextAlign::MiddleCenter, true)
        .outline = {0, 0, 0, 0.6f};
    kit::label(kit::uiNode(world, "Mode", p, {0, 320}), say(world, options.mode), 36, colors::kAccent,
               {600, 50}, eng::TextAlign::MiddleCenter, true);
    auto button =
        kit::button(world, "StartButton", p, {0, 95}, {400, 120}, colors::kGreen, {}, "icon_play", {60, 60});
    button.object.transform().find("Icon")->setLocalPosition({-140, 0, 0});
    kit::label(kit::uiNode(world, "Label", &button.object.transform(), {30, 0}), say(world, Say::TapToStart),
               34, {0.05f, 0.12f, 0.06f, 1}, {300, 60}, eng::TextAlign::MiddleCenter, true);
    button.button.onClick.push_back(kit::call(tank, start));
    kit::label(kit::uiNode(world, "Hint", p, {0, 215}), say(world, Say::StartHint), 24, colors::kInkDim,
               {640, 90});
}

// A pause control in the score bar, and the panel it opens: the game stands still (time scale 0)
// until the player resumes.
void buildPause(eng::World& world, eng::Transform* ui, GameObject& hud, PlayerController& tank) {
    GameObject& panel = fullScreenDim(world, "PausePanel", ui);
    GameObject& card = kit::uiNode(world, "Card", &panel.transform(), {0, 230});
    kit::image(card, {520, 300}, colors::kPanel, {}, 24);
    kit::label(kit::uiNode(world, "Title", &card.transform(), {0, 80}), say(world, Say::Paused), 56,
               colors::kInk, {480, 80}, eng::TextAlign::MiddleCenter, true);
    auto resume = kit::button(world, "ResumeButton", &card.transform(), {0, -50}, {300, 100}, colors::kGreen,
                              {}, "icon_play", {50, 50});
    resume.object.transform().find("Icon")->setLocalPosition({-95, 0, 0});
    kit::label(kit::uiNode(world, "Label", &resume.object.transform(), {25, 0}), say(world, Say::Resume), 32,
               {0.05f, 0.12f, 0.06f, 1}, {200, 60}, eng::TextAlign::MiddleCenter, true);
    const eng::ObjectHandle panelHandle = panel.handle();
    resume.button.onClick.push_back(kit::call(tank, [panelHandle](PlayerController& p) {
        p.SetPause(false);
        if (GameObject* shown = panelHandle.get()) shown->setActive(false);
    }));
    panel.setActive(false);

    auto pause = kit::button(world, "PauseButton", &hud.transform(), {-30, 0}, {56, 56}, colors::kButton,
                             "button_round");
    for (float x : {-8.0f, 8.0f})
        kit::image(kit::uiNode(world, "Bar", &pause.object.transform(), {x, 0}), {9, 26}, colors::kInk, {},
                   3);
    pause.button.onClick.push_back(kit::call(tank, [panelHandle](PlayerController& p) {
        p.SetPause(true);
        if (GameObject* hidden = panelHandle.get()) hidden->setActive(true);
    }));
}

void buildAdBoard(eng::World& world, eng::Transform* ui, PlayerController& tank) {
    GameObject& manager = kit::uiNode(world, "ADManager", ui, {0, 0});
    auto& ads = manager.addComponent<game::ADplayer>();

    GameObject& board = fullScreenDim(world, std::string(game::names::kAdBoard), ui);
    eng::Transform* b = &board.transform();
    GameObject& card = kit::uiNode(world, "Card", b, {0, 100});
    kit::image(card, {620, 450}, colors::kPanel, {}, 24);
    eng::Transform* c = &card.transform();
    kit::label(kit::uiNode(world, "Title", c, {0, 150}), say(world, Say::OutOfShells), 52, colors::kDanger,
               {580, 80}, eng::TextAlign::MiddleCenter, true);
    GameObject& pulse = kit::uiNode(world, "Pulse", c, {0, 55});
    kit::label(pulse, say(world, Say::WatchForShells), 30, colors::kInk, {580, 70},
               eng::TextAlign::MiddleCenter, true);
    auto& pulseText = pulse.addComponent<game::ADtext>();
    pulseText.numA = 30;
    pulseText.numB = 36;
    kit::label(kit::uiNode(world, "Reward", c, {0, -10}), say(world, Say::VideoReward), 22, colors::kGold,
               {580, 40});
    auto watch = kit::button(world, "WatchButton", c, {0, -130}, {340, 110}, colors::kGreen, {}, "icon_video",
                             {60, 60});
    watch.object.transform().find("Icon")->setLocalPosition({-110, 0, 0});
    kit::label(kit::uiNode(world, "Label", &watch.object.transform(), {30, 0}), say(world, Say::WatchVideo),
               36, {0.05f, 0.12f, 0.06f, 1}, {220, 60}, eng::TextAlign::MiddleCenter, true);
    watch.button.onClick.push_back(kit::call(ads, [](game::ADplayer& a) { a.ADClick(); }));
    // Players with another kind in stock can close the board and switch kinds instead of watching.
    auto close = kit::button(world, "CloseButton", c, {265, 180}, {70, 70}, colors::kButton, "button_round",
                             "icon_back", {40, 40});
    close.button.onClick.push_back(kit::call(tank, [](PlayerController& p) { p.ADBoardClose(); }));

    board.setActive(false);
    tank.ADBoard = board.handle();
}

// Every button of the interface clicks when pressed, unless sound effects are switched off.
void addButtonClicks(eng::World& world, GameObject& ui) {
    GameObject& clicker = kit::uiNode(world, "ButtonSound", &ui.transform(), {0, 0});
    auto& sound = clicker.addComponent<eng::AudioSource>();
    if (auto* audio = world.service<eng::AudioSystem>()) sound.clip = audio->clip("button");
    sound.volume = 0.6f;
    auto click = kit::call(sound, [](eng::AudioSource& s) {
        if (eng::prefs(s.world()).getInt(game::prefs::kSoundOn, 1) == 1) s.play();
    });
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
