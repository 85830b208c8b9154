#include "engine/ui/SystemFonts.h"

namespace eng {

// The page embeds the two fonts the game reads well with, cut to the characters the game uses
// (web/cut-fonts.py), in the order the desktop prefers them.
SystemFonts systemFonts(std::u32string_view) {
    return {{{"/fonts/wqy-microhei.ttf", 0, "the page's fonts"},
             {"/fonts/noto-sans-cjk-tc.otf", 0, "the page's fonts"}},
            {}};
}

} // namespace eng
