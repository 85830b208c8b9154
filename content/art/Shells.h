#pragma once
// The four shells, shared by the field sprites and their user-interface icons.
#include "engine/render/art/Canvas.h"

namespace content::art {

struct ShellLook {
    eng::art::Rgba light, mid, dark; // the casing, lit side to shadow side
    eng::art::Rgba band;             // the driving band near the base
    eng::art::Rgba tip;              // a painted nose; alpha 0 for none
    float width;                     // casing width as a share of the length
    bool blunt;                      // a rounded high-explosive nose rather than a piercing point
};

extern const ShellLook kShellAp, kShellApGold, kShellHe, kShellHeGold;

// Paints a shell pointing up, its nose at top, centred on x, length pixels long.
void paintShell(eng::art::Canvas& c, const ShellLook& look, float x, float top, float length);

} // namespace content::art
