#pragma once
// The music player template: the object tagged "BGM" that the menu clones on its first visit. It
// plays the menu music, looping, from the moment it is made, and carries the ammunition box's
// sound as its child "AmmoSound".
#include "engine/core/Template.h"

namespace content {

const eng::Template& musicPlayer();

} // namespace content
