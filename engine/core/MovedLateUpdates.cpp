#include "engine/core/MovedLateUpdates.h"

#include "engine/core/GameObject.h"

namespace eng {

void MovedLateUpdates::moved(GameObject& object) {
    if (object.lateUpdateDue_) return;
    object.lateUpdateDue_ = true;
    due_.push_back(object.handle());
}

void MovedLateUpdates::run() {
    running_.swap(due_);
    for (const ObjectHandle& handle : running_) {
        // Handles of destroyed objects read empty: nothing is called on them again.
        GameObject* object = handle.get();
        if (!object) continue;
        object->lateUpdateDue_ = false;
        bool waiting = false;
        // Index loop over the count at the start: a call may add components to its own object.
        const size_t count = object->components_.size();
        for (size_t k = 0; k < count && !object->isDestroyed(); ++k) {
            Component& c = *object->components_[k];
            if (!c.lateUpdateWhenMoved_ || c.destroyed_) continue;
            if (c.started_ && c.enabled_ && object->activeInHierarchy())
                c.lateUpdate();
            else
                waiting = true;
        }
        if (waiting && !object->isDestroyed()) moved(*object);
    }
    running_.clear();
}

} // namespace eng
