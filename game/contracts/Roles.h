#pragma once
// The narrow faces through which one subsystem of the game calls another without knowing its
// class: shells and impacts damage whatever is Damageable (the blocks), the blocks write the score
// through the ScoreBoard (the score keeper) and pay gold into the AmmoStock (the tank). Each is
// found on a scene object at run time, as every other link between components is.
namespace game {

class Damageable {
  public:
    // One hit of `damage` points, as a shell's blast or piercing strike deals it.
    virtual void Damaged(int damage) = 0;

  protected:
    ~Damageable() = default;
};

class ScoreBoard {
  public:
    // Adds to the current score (a negative amount takes away).
    virtual void AddScore(int points) = 0;
    // Raises the high score to the current score when the current one is higher.
    virtual void KeepHighScore() = 0;

  protected:
    ~ScoreBoard() = default;
};

class AmmoStock {
  public:
    // Credits shells of the four kinds, in the kinds' order; the stock clamps and redraws.
    virtual void BulletAmountGet(int AP, int AP_G, int HE, int HE_G) = 0;

  protected:
    ~AmmoStock() = default;
};

} // namespace game
