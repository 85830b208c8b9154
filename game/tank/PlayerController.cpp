/*
 * Keeps the tank's position, turret angle and ammunition, and reflects each change in the scene's
 * labels, icons and animators. In awake the empty scene references are filled before the stock is
 * set, since setting it already draws the labels and opens the box. Loading stores a kind in
 * loadType, and CannonFire uses that kind to pick the counter, spend a round and configure the new
 * shell. Changes to the stock end in Bullet_UIRefresh, which clamps before it draws. The world's
 * time scale is shared state: it scales the drive and turn steps, and a shot without stock sets it
 * to 0 until ADBoardClose or SetPause restores it.
 */
#include "game/tank/PlayerController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Keys.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Services.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"
#include "game/contracts/Contracts.h"
#include "game/shells/CannonBullet.h"
#include "game/shells/ShellKinds.h"
#include "game/tank/PaintSchemes.h"
#include "game/tank/TankAnimation.h"

#include <fmt/format.h>

#include <array>
#include <string>

namespace game {

eng::Ref<PlayerController> PlayerController::_ins;
PlayerController* PlayerController::current_ = nullptr;

namespace {

constexpr float kLineY = -2.5f;
constexpr float kLeftLimit = -2.0f;
constexpr float kRightLimit = 2.0f;
// Moved per call, not per second: at time scale 1 the 4 units between the limits take about 80
// steps.
constexpr float kDriveStep = 0.05f;
constexpr float kTurnLeftLimit = 71.0f;
// The same lean as the left limit on the other side of upright, since 360 - 71 = 289.
constexpr float kTurnRightLimit = 289.0f;
constexpr float kBodyDrop = -0.1f;

// The tank's own fields of each kind, in the order of the kinds table.
struct AmmoFields {
    int PlayerController::*counter;
    eng::Ref<eng::Text> PlayerController::*label;
};
// Joined to the kinds table by slot, so the rows must keep its order: load type 3 is slot 2, which
// selects bulletHE and textHE.
constexpr std::array<AmmoFields, shells::kKindCount> kAmmoFields = {{
    {&PlayerController::bulletAP, &PlayerController::textAP},
    {&PlayerController::bulletAP_G, &PlayerController::textAP_G},
    {&PlayerController::bulletHE, &PlayerController::textHE},
    {&PlayerController::bulletHE_G, &PlayerController::textHE_G},
}};

// Paint keys, first match wins, in this order.
struct PaintKey {
    eng::Key key;
    int scheme;
};
constexpr PaintKey kPaintKeys[] = {{eng::Key::Num0, 0}, {eng::Key::Num9, 1}, {eng::Key::Num8, 2},
                                   {eng::Key::Num7, 3}, {eng::Key::Num6, 4}, {eng::Key::Num5, 5}};

// Load keys, first match wins; 1 and 2 are crossed as the game has always had them.
struct LoadKey {
    eng::Key key;
    int loadType;
};
constexpr LoadKey kLoadKeys[] = {
    {eng::Key::Num1, 2}, {eng::Key::Num2, 1}, {eng::Key::Num3, 3}, {eng::Key::Num4, 4}};

struct HeldKey {
    eng::Key key;
    void (PlayerController::*step)();
};
constexpr HeldKey kHeldKeys[] = {{eng::Key::Keypad4, &PlayerController::MoveLeft},
                                 {eng::Key::Keypad6, &PlayerController::MoveRight},
                                 {eng::Key::Keypad7, &PlayerController::TurnLeft},
                                 {eng::Key::Keypad9, &PlayerController::TurnRight}};

} // namespace

// Only the tank that _ins was last set to clears it. If another tank has woken in the meantime,
// destroying this one leaves the newer reference alone.
PlayerController::~PlayerController() {
    if (current_ != this) return;
    _ins.reset();
    current_ = nullptr;
}

void PlayerController::awake() {
    // A missing scene object leaves its field empty and is named in the log; the operations then
    // skip that object instead of failing the whole tank.
    auto named = [this](std::string_view name) -> eng::GameObject* {
        eng::GameObject* o = world().find(name);
        if (!o)
            eng::log::warn(fmt::format("PlayerController on \"{}\": no shown object named \"{}\"",
                                       gameObject().name(), name));
        return o;
    };
    auto label = [&](std::string_view name) -> eng::Text* {
        eng::GameObject* o = named(name);
        return o ? o->getComponent<eng::Text>() : nullptr;
    };

    // References already set by the scene win; only empty ones are looked up by name.
    if (!ADBoard) ADBoard = eng::ObjectHandle(named(names::kAdBoard));
    if (!bulletBox)
        if (eng::GameObject* box = named(names::kAmmoBox)) bulletBox = box->getComponent<eng::Animator>();
    // Growing to at least four slots keeps the indexing below in range, and taking the larger size
    // means that a longer list from the scene is not cut.
    AmmoNowPic.resize(std::max(AmmoNowPic.size(), shells::kKinds.size()));
    for (size_t i = 0; i < shells::kKinds.size(); ++i) {
        if (!AmmoNowPic[i]) AmmoNowPic[i] = eng::ObjectHandle(named(shells::kKinds[i].loadedIcon));
        if (!(this->*kAmmoFields[i].label))
            this->*kAmmoFields[i].label = label(shells::kKinds[i].counterLabel);
    }
    if (!textNow) textNow = label(names::kNowAmmoNumber);

    _ins = this;
    current_ = this;

    // Needs the labels and the box found above. It also replaces whatever counts the fields held
    // with the default stock of each kind.
    BulletAmountSet();

    // The saved tints are applied here, with a default for each channel that was never saved.
    // Alpha stays 1, as only red, green and blue are stored.
    const eng::PreferenceStore& store = eng::prefs(world());
    eng::Color body{1, 1, 1, 1};
    eng::Color barrel{1, 1, 1, 1};
    float* bodyChannels[3] = {&body.r, &body.g, &body.b};
    float* barrelChannels[3] = {&barrel.r, &barrel.g, &barrel.b};
    for (size_t c = 0; c < 3; ++c) {
        *bodyChannels[c] = store.getFloat(prefs::kTankBodyColor[c], prefs::kTankBodyColorDefault[c]);
        *barrelChannels[c] = store.getFloat(prefs::kTankConnonColor[c], prefs::kTankConnonColorDefault[c]);
    }
    eng::Transform* turret = transform().find(children::kTurret);
    // The barrel sits one level deeper than the body, under the turret, so without a turret there
    // is no barrel to tint either.
    eng::Transform* barrelPart = turret ? turret->find(children::kBarrel) : nullptr;
    eng::Transform* bodyPart = transform().find(children::kTankBody);
    if (!bodyPart || !barrelPart)
        eng::log::warn(
            fmt::format("PlayerController on \"{}\": the tank needs the children \"B\", \"Conon\" and "
                        "\"C\" under \"Conon\"",
                        gameObject().name()));
    if (bodyPart)
        if (auto* sprite = bodyPart->gameObject().getComponent<eng::SpriteRenderer>()) sprite->color = body;
    if (barrelPart)
        if (auto* sprite = barrelPart->gameObject().getComponent<eng::SpriteRenderer>())
            sprite->color = barrel;
}

void PlayerController::start() {
    loadType = 0;
    setBoxOpen(true);
    world().time().setTargetFrameRate(60);
}

void PlayerController::update() {
    developerKeys();
}

// Shortcuts that work only with the developer flag set and the clock running. Z comes before X, so
// pressing both in one frame restocks and unloads first, and the fire order then finds nothing
// loaded.
void PlayerController::developerKeys() {
    if (world().time().timeScale() == 0 || !開發者模式) return;
    const eng::Input& in = eng::input(world());

    for (const PaintKey& k : kPaintKeys) {
        if (!in.pressed(k.key)) continue;
        eng::PreferenceStore& store = eng::prefs(world());
        // Writes the preferences and leaves the sprites untouched; the tank reads these values in
        // awake, so a new scheme shows on the next tank created.
        const PaintScheme& scheme = kPaintSchemes[k.scheme];
        for (size_t c = 0; c < 3; ++c)
            store.setFloat(prefs::kTankBodyColor[c], scheme.body[c]);
        for (size_t c = 0; c < 3; ++c)
            store.setFloat(prefs::kTankConnonColor[c], scheme.barrel[c]);
        break;
    }

    if (in.pressed(eng::Key::Z)) BulletAmountSet();
    if (in.pressed(eng::Key::X)) CannonFire();
    if (in.pressed(eng::Key::C)) setBoxOpen(true);

    for (const LoadKey& k : kLoadKeys)
        if (in.pressed(k.key)) {
            Button_LoadBullet(k.loadType);
            break;
        }

    for (const HeldKey& k : kHeldKeys)
        if (in.held(k.key)) (this->*k.step)();
}

// Puts the body back upright and 0.1 below the tank's origin each frame, whatever the parent's
// rotation, so the sprite follows the drive without tilting.
void PlayerController::lateUpdate() {
    if (eng::Transform* body = transform().find(children::kTankBody)) {
        body->setRotation(0);
        body->setPosition(transform().position() + eng::Vec3{0, kBodyDrop, 0});
    }
}

void PlayerController::MoveLeft() {
    const float s = world().time().timeScale();
    const float x = transform().position().x;
    // The step may overshoot and the next line pulls it back: from -1.98 a full step gives -2.03,
    // which becomes -2. Each write also pins the tank to the bottom line, and at time scale 0 the
    // step is zero.
    if (x >= kLeftLimit) transform().setPosition({x - kDriveStep * s, kLineY, 0});
    if (transform().position().x < kLeftLimit) transform().setPosition({kLeftLimit, kLineY, 0});
}

void PlayerController::MoveRight() {
    const float s = world().time().timeScale();
    const float x = transform().position().x;
    if (x <= kRightLimit) transform().setPosition({x + kDriveStep * s, kLineY, 0});
    if (transform().position().x > kRightLimit) transform().setPosition({kRightLimit, kLineY, 0});
}

void PlayerController::TurnLeft() {
    eng::Transform* turret = transform().find(children::kTurret);
    if (!turret) return;
    const float s = world().time().timeScale();
    const float a = turret->localRotation();
    // The tests take the angle as 0 to 360, growing to the left, so values above 180 lean right
    // and may still turn left. At scale 1, 350 goes to 351, while 70.5 goes to 71.5 and on the
    // next call back to 70.5.
    eng::log::line(fmt::format("{}", a));
    // Past the left limit the step turns back, so a held control trembles about the limit.
    turret->rotate(a < kTurnLeftLimit || a > 180 ? s : -s);
}

void PlayerController::TurnRight() {
    eng::Transform* turret = transform().find(children::kTurret);
    if (!turret) return;
    const float s = world().time().timeScale();
    const float a = turret->localRotation();
    eng::log::line(fmt::format("{}", a));
    // Mirror image of TurnLeft: angles below 180 lean left and may turn right, passing from 0 to
    // 359. At the limit 289.5 steps to 288.5 and then back.
    turret->rotate(a > kTurnRightLimit || a < 180 ? -s : s);
}

// Ends in one of three ways: nothing loaded changes no stock, a round in stock is spent and fired,
// and an empty kind brings up the advert board and stops the clock. All three redraw the readouts.
void PlayerController::CannonFire() {
    eng::log::line("開火！");
    if (loadType == 0) {
        eng::log::line("未選擇砲彈");
        Bullet_UIRefresh();
        return;
    }
    // A pointer to the counter lets one path serve all four kinds. It is null for a code outside 1
    // to 4, which Button_LoadBullet accepts, and such a code is then handled like an empty stock.
    // The check must come first, because slot() does no range check of its own.
    int* stock = shells::isKind(loadType) ? &(this->*kAmmoFields[shells::slot(loadType)].counter) : nullptr;
    if (stock && *stock >= 1) {
        *stock -= 1;
        if (cannonOBJ && firePos) {
            const eng::Transform& muzzle = firePos->transform();
            eng::GameObject& shell = world().instantiate(*cannonOBJ, muzzle.position(), muzzle.rotation());
            // One template serves all kinds, so the shell learns its kind only here, after it has
            // been created.
            if (auto* bullet = shell.getComponent<CannonBullet>(); bullet && bullet->_ins)
                bullet->_ins->UpdateBullet(loadType);
        } else {
            eng::log::error(fmt::format("PlayerController on \"{}\": cannonOBJ or firePos is not set",
                                        gameObject().name()));
        }
        // Each link of the chain may be missing; then the shot simply has no barrel animation.
        if (eng::Transform* turret = transform().find(children::kTurret))
            if (eng::Transform* barrel = turret->find(children::kBarrel))
                if (auto* animator = barrel->gameObject().getComponent<eng::Animator>())
                    animator->setTrigger(anim::kAttack);
    } else {
        eng::log::line("該種砲彈已無殘彈");
        if (ADBoard) ADBoard->setActive(true);
        // Stops the game while the board is up. ADBoardClose sets the scale back to 1, so hiding
        // the board by other means would leave the game standing still.
        world().time().setTimeScale(0);
    }
    Bullet_UIRefresh();
}

// Does not look at the stock: an empty kind can be loaded, and the shortage comes to light when it
// is fired.
void PlayerController::Button_LoadBullet(int i) {
    eng::log::line(fmt::format("填裝彈藥 type= {}", i));
    loadType = i;
    setBoxOpen(false);
    AmmoNow();
}

void PlayerController::BulletAmountSet() {
    const auto& k = shells::kKinds;
    BulletAmountSet(k[0].defaultStock, k[1].defaultStock, k[2].defaultStock, k[3].defaultStock);
}

// The first amount goes to AP and HE, the second to both gold kinds: (30, 2) becomes 30, 2, 30, 2.
void PlayerController::BulletAmountSet(int normalBullet, int goldBullet) {
    BulletAmountSet(normalBullet, goldBullet, normalBullet, goldBullet);
}

// The other two overloads end up here. The amounts are stored as given and clamped by the refresh
// at the end, so 120 AP becomes 99 and 12 AP_G becomes 9. Clearing loadType before that refresh is
// what hides the loaded-kind icons.
void PlayerController::BulletAmountSet(int AP, int AP_G, int HE, int HE_G) {
    loadType = 0;
    bulletAP = AP;
    bulletAP_G = AP_G;
    bulletHE = HE;
    bulletHE_G = HE_G;
    setBoxOpen(true);
    Bullet_UIRefresh();
}

// Whatever exceeds a cap is lost in the refresh: 95 AP plus 10 ends at 99. A negative amount takes
// rounds away, down to 0.
void PlayerController::BulletAmountGet(int AP, int AP_G, int HE, int HE_G) {
    bulletAP += AP;
    bulletAP_G += AP_G;
    bulletHE += HE;
    bulletHE_G += HE_G;
    Bullet_UIRefresh();
}

// Brings each counter into the range from 0 to its own kind's cap, in place.
void PlayerController::CheckAmmoAmout() {
    for (size_t i = 0; i < shells::kKinds.size(); ++i) {
        int& n = this->*kAmmoFields[i].counter;
        if (n > shells::kKinds[i].cap)
            n = shells::kKinds[i].cap;
        else if (n < 0)
            n = 0;
    }
}

// Undoes what an empty shot did and opens the box for a new choice. The kind loaded before stays
// loaded.
void PlayerController::ADBoardClose() {
    if (ADBoard) ADBoard->setActive(false);
    setBoxOpen(true);
    world().time().setTimeScale(1);
}

// Sets the scale outright and remembers no earlier value, so pauses do not nest: a single false
// resumes the game, whoever stopped it.
void PlayerController::SetPause(bool v) {
    world().time().setTimeScale(v ? 0.0f : 1.0f);
}

void PlayerController::DestroyGameStart() {
    if (eng::GameObject* panel = world().find(names::kGameStartPanel)) world().destroy(*panel);
}

void PlayerController::Bullet_UIRefresh() {
    // Must precede the label loop, or a count above its cap would be shown before being cut.
    CheckAmmoAmout();
    for (const AmmoFields& k : kAmmoFields)
        if (eng::Text* t = (this->*k.label).get()) t->text = std::to_string(this->*k.counter);
    AmmoNow();
}

void PlayerController::AmmoNow() {
    // All icons go dark first, including extra slots supplied by the scene, so at most the one for
    // the current kind is lit afterwards. With nothing loaded they all stay dark.
    for (eng::ObjectHandle& icon : AmmoNowPic)
        if (icon) icon->setActive(false);
    if (!shells::isKind(loadType)) return;
    const size_t slot = shells::slot(loadType);
    if (textNow) textNow->text = std::to_string(this->*kAmmoFields[slot].counter);
    if (slot < AmmoNowPic.size() && AmmoNowPic[slot]) AmmoNowPic[slot]->setActive(true);
}

void PlayerController::setBoxOpen(bool open) {
    if (bulletBox) bulletBox->setBool(anim::kIsOpen, open);
}

} // namespace game
