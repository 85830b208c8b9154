#pragma once
// The four kinds of shell. A kind's code, 1 to 4 in the order of this table (0: nothing loaded),
// is both the tank's load type and a fired shell's kind. Everything the game's rules know of a
// kind is in its row; the scene content keeps each kind's look (art, texts, impact tuning) in a
// table of the same length.
#include "engine/core/Name.h"
#include "game/contracts/Contracts.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace game::shells {

inline constexpr int kKindCount = kShellKindCount;
inline constexpr int kNothingLoaded = 0;

struct KindRow {
    std::string_view name;         // as the game writes it: "AP", "AP_G", "HE", "HE_G"
    std::string_view spriteChild;  // the shell's child that draws a shell of this kind
    std::string_view counterLabel; // the ammunition box's count of this kind
    std::string_view loadedIcon;   // the loaded-kind readout's icon of this kind
    int cap;                       // a stock of this kind never holds more
    int defaultStock;              // what a new game loads
    bool blast;                    // bursts into a blast (and at a side wall); else a piercing strike
    bool gold;                     // a gold kind: rarer, stronger, paid back by gold blocks
};

inline constexpr std::array<KindRow, kKindCount> kKinds = {{
    {"AP", children::kShellSprites[0], names::kTextAP, names::kAmmoIcons[0], 99, 60, false, false},
    {"AP_G", children::kShellSprites[1], names::kTextAP_G, names::kAmmoIcons[1], 9, 3, false, true},
    {"HE", children::kShellSprites[2], names::kTextHE, names::kAmmoIcons[2], 99, 60, true, false},
    {"HE_G", children::kShellSprites[3], names::kTextHE_G, names::kAmmoIcons[3], 9, 3, true, true},
}};
// Raising the count without adding a row would leave an empty kind.
static_assert(std::none_of(kKinds.begin(), kKinds.end(),
                           [](const KindRow& k) { return k.name.empty() || k.cap <= 0; }),
              "every shell kind needs its row");

constexpr bool isKind(int code) {
    return code >= 1 && code <= kKindCount;
}
// The row of a kind's code; the code must pass isKind().
constexpr const KindRow& kind(int code) {
    return kKinds[static_cast<size_t>(code - 1)];
}
// A row's index in kKinds and in every table of the same length.
constexpr size_t slot(int code) {
    return static_cast<size_t>(code - 1);
}
constexpr int codeOf(size_t slot) {
    return static_cast<int>(slot) + 1;
}
// The kinds' sprite child names by slot, interned once: every shell made names its children by
// them and looks them up again when it is loaded.
inline const std::array<eng::Name::Spelling, kKindCount>& spriteChildNames() {
    static const std::array<eng::Name::Spelling, kKindCount> interned = [] {
        std::array<eng::Name::Spelling, kKindCount> spelled{};
        for (size_t k = 0; k < spelled.size(); ++k)
            spelled[k] = eng::Name::spell(kKinds[k].spriteChild);
        return spelled;
    }();
    return interned;
}

} // namespace game::shells
