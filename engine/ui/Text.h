#pragma once
// A text label drawn with the game's font, Latin, traditional Chinese and Japanese alike.
// The rendered text is cached by (text, size, style, face): a label that does not change costs
// nothing per frame. "\n" breaks lines. A text wider or taller than its rectangle is drawn at the
// largest size that fits (a side of 0 or less does not bound it). The label does not catch the
// pointer unless told to.
#include "engine/ui/Graphic.h"

#include <string>

namespace eng {

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text final : public Graphic {
  public:
    Text() { raycastTarget = false; }
    std::string text;
    int fontSize = 32;
    TextAlign alignment = TextAlign::MiddleCenter;
    bool bold = false;
    Color outline{0, 0, 0, 0}; // alpha 0: no outline
    // BCP-47 tag of the text's language ("en", "zh-TW", "ja"): shared Han characters are drawn in
    // that region's forms. Empty: the base font.
    std::string language;
};

} // namespace eng
