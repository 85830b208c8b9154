#pragma once
// The list of objects a shell or an impact has already struck, so that it strikes each at most
// once. Entries are only ever added; an entry whose object has since been destroyed stays and
// matches nothing, because handles compare by object id.
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

#include <algorithm>
#include <vector>

namespace game {

using HitList = std::vector<eng::ObjectHandle>;

// Searched from the newest entry back: a piercing strike asks again about the blocks it is still
// touching on every contact stay, and those are the ones it met last.
inline bool hitListHas(const HitList& list, const eng::GameObject& object) {
    const eng::ObjectHandle h = object.handle();
    return std::find(list.rbegin(), list.rend(), h) != list.rend();
}

} // namespace game
