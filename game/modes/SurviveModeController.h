#pragma once
// Survive mode's wave timer and wave schedule, on the object named "SurviveModeController".
//
// While isActive, a wave starts each time spawnTime seconds of game time have passed: it sets the
// block field's hard mode, asks it for a number of rows, and may change the interval, turn gold
// blocks on or unlock a paint scheme. A check once a second ("Check") starts the next wave at once
// when fewer than 10 blocks are left. The scene starts paused; the tank's pause switch resumes it.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"

#include <optional>
#include <string_view>

namespace game {

class BlockManager;

class SurviveModeController : public eng::Component {
  public:
    static constexpr int kMaxWave = 999;

    // One row of the wave schedule, for the waves first..last whose distance from first is a
    // multiple of every.
    struct Wave {
        int first, last, every;
        int hardMode;
        int rows;
        int nextInterval; // seconds until the following wave; 0 keeps the current interval
        bool goldOn;
        std::string_view unlockKey; // preference set to 1 when the wave starts; empty for none
    };
    // The schedule row that holds wave number n; none for a wave before the first.
    static std::optional<Wave> WaveFor(int n);

    bool isActive = false;
    int spawnTimes = 0;   // waves started so far: the number of the next wave; at most 999
    int spawnTime = 5;    // seconds from one wave to the next
    float spawnTimer = 0; // seconds counted since the last wave
    // Cloned as each wave that brings blocks arrives: the wave's sound; may be empty.
    eng::TemplateRef waveSound = nullptr;

    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;

  private:
    void Try();
    void Check();

    eng::Ref<BlockManager> blockManager;
    int i = 0; // block count of the last check
};

} // namespace game
