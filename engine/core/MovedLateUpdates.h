#pragma once
// Late updates that only have work after a move. A component type that declares
// `static constexpr bool kLateUpdateWhenMoved = true;` gets lateUpdate on the frames in which its
// object's transform changed in the world (moved, turned, scaled, re-parented, or a parent did)
// since its last late update, and on the first frame it is started, instead of on every frame: a
// field of thousands of blocks that keep themselves upright costs nothing while none is knocked.
//
// These late updates run after the every-frame ones. A component that cannot take its call yet
// (not started, disabled, or its object hidden) keeps its object listed until it can.
#include "engine/core/Handle.h"

#include <vector>

namespace eng {

class Component;
class GameObject;

class MovedLateUpdates {
  public:
    // The object's transform changed, or it just got a component that listens.
    void moved(GameObject& object);
    // Delivers the late updates due. A change made by one of them is seen at the next frame's.
    void run();

  private:
    std::vector<ObjectHandle> due_;
    std::vector<ObjectHandle> running_;
};

} // namespace eng
