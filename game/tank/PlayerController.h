#pragma once
// The player tank: the one object tagged "Player" in a play scene.
//
// It drives along the bottom line, turns its turret "Conon" between two limits, keeps and shows
// the stock of the four shell kinds, loads one kind at a time and fires it. A fire order for an
// empty kind shows the advert board and pauses the game; the advert reward refills the stock and
// closes the board again.
//
// Ammunition is credited only through BulletAmountGet and set only through the BulletAmountSet
// overloads; each ends by clamping and redrawing the labels, so the stock on screen is never stale.
//
// Owns nothing but its counters: every object it refers to belongs to the scene. The turret and the
// sprites "B" and "C" are looked up by child name at every use. The touch panels, the on-screen
// buttons, gold blocks, the stage set-up and the advert all call it on the main thread, never at
// the same time.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "game/contracts/Contracts.h"
#include "game/contracts/Roles.h"

#include <vector>

namespace eng {
class Animator;
class Text;
} // namespace eng

namespace game {

class PlayerController : public eng::Component, public AmmoStock {
  public:
    // Enables the keyboard shortcuts; the score keeper reads it too.
    bool 開發者模式 = false;
    // The tank of the running scene; empty once that tank is destroyed.
    static eng::Ref<PlayerController> _ins;

    // Muzzle point: new shells take its world position and world rotation.
    eng::ObjectHandle firePos;
    // Shell template, carrying a CannonBullet.
    eng::TemplateRef cannonOBJ = nullptr;

    // 0 nothing loaded, 1 AP, 2 AP_G, 3 HE, 4 HE_G.
    int loadType = 0;
    int bulletAP = 60;
    int bulletAP_G = 3;
    int bulletHE = 60;
    int bulletHE_G = 3;

    // Counter labels and the loaded-kind count; filled by name at creation when the scene left them empty.
    eng::Ref<eng::Text> textAP;
    eng::Ref<eng::Text> textAP_G;
    eng::Ref<eng::Text> textHE;
    eng::Ref<eng::Text> textHE_G;
    eng::Ref<eng::Text> textNow;
    // Loaded-kind icons, slot = load type - 1. A list set by the scene must keep at least 4 slots.
    std::vector<eng::ObjectHandle> AmmoNowPic = std::vector<eng::ObjectHandle>(kShellKindCount);
    eng::ObjectHandle ADBoard;
    // The ammunition box; its bool "isOpen" shows it open for choosing a kind.
    eng::Ref<eng::Animator> bulletBox;

    ~PlayerController() override;

    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;

    // One drive or turn step each; held controls call them once per frame.
    void MoveLeft();
    void MoveRight();
    void TurnLeft();
    void TurnRight();

    void CannonFire();
    // Loads kind i and closes the box; any integer is taken as it is.
    void Button_LoadBullet(int i);

    // Each: nothing loaded, stock written, box open, labels redrawn.
    void BulletAmountSet();
    void BulletAmountSet(int normalBullet, int goldBullet);
    void BulletAmountSet(int AP, int AP_G, int HE, int HE_G);
    // Credits the four amounts; the load and the box stay as they are.
    void BulletAmountGet(int AP, int AP_G, int HE, int HE_G) override;
    void CheckAmmoAmout();

    void ADBoardClose();
    void SetPause(bool v);
    void DestroyGameStart();

  private:
    // The tank _ins was last set to. A world torn down makes no destroy calls, so the destructor
    // empties _ins itself rather than leave it naming an object of a world that is gone.
    static PlayerController* current_;

    void Bullet_UIRefresh();
    void AmmoNow();
    void setBoxOpen(bool open);
    void developerKeys();
};

} // namespace game
