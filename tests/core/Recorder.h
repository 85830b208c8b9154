#pragma once
// A component that writes every lifecycle call it receives into a shared journal, so tests can
// compare the order of calls with the expected list.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <string>
#include <vector>

namespace test {

struct Journal {
    std::vector<std::string> lines;
    void add(const std::string& who, const char* what) { lines.push_back(who + "." + what); }
};

class Recorder : public eng::Component {
  public:
    Recorder(Journal& journal, std::string who) : journal_(journal), who_(std::move(who)) {}
    void awake() override { journal_.add(who_, "awake"); }
    void onEnable() override { journal_.add(who_, "onEnable"); }
    void start() override { journal_.add(who_, "start"); }
    void update() override {
        journal_.add(who_, "update");
        if (onUpdate) onUpdate();
    }
    void lateUpdate() override { journal_.add(who_, "lateUpdate"); }
    void onDisable() override { journal_.add(who_, "onDisable"); }
    void onDestroy() override { journal_.add(who_, "onDestroy"); }
    std::function<void()> onUpdate;

  private:
    Journal& journal_;
    std::string who_;
};

// The core steps of one frame, as the runtime runs them (without input, physics or drawing).
inline void frame(eng::World& world) {
    world.runFrame();
    world.time().advance();
}

} // namespace test
