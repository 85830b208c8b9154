#pragma once
// How each shell kind looks and reads, in the order of the game's kinds table: the sprite of the
// shell in flight, its icon on the deck and in the ammunition box, and its name and one-line
// description. The impact each kind leaves is tuned in ShellTuning.h.
#include "content/Texts.h"
#include "game/shells/ShellKinds.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace content {

struct ShellLook {
    std::string_view shellSprite;
    std::string_view icon;
    Say name;
    Say info;
};

inline constexpr std::array<ShellLook, game::shells::kKindCount> kShellLooks = {{
    {"shell_ap", "icon_ap", Say::KindAP, Say::KindAPInfo},
    {"shell_apg", "icon_apg", Say::KindAPG, Say::KindAPGInfo},
    {"shell_he", "icon_he", Say::KindHE, Say::KindHEInfo},
    {"shell_heg", "icon_heg", Say::KindHEG, Say::KindHEGInfo},
}};
// A kind added to the game's table without its look would get an empty row here.
static_assert(std::none_of(kShellLooks.begin(), kShellLooks.end(),
                           [](const ShellLook& l) { return l.shellSprite.empty(); }),
              "every shell kind needs its look");

} // namespace content
