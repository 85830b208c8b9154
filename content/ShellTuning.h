#pragma once
// What each shell kind leaves where it strikes: the one place its numbers live.
//
//  kind  impact            size                     damage  reach           feel
//  AP    piercing strike   0.30 wide                1       0.35 s (~4 u)   a needle down one column
//  AP_G  piercing strike   0.55 wide                2       0.60 s (~7 u)   a lance through everything
//  HE    blast             radius 0.55              1       grows in place  clears a small cluster
//  HE_G  blast             radius 1.00              2       grows in place  wipes out a whole patch
//
// Normal kinds come 60 to a stock, gold kinds 3: gold shells are the emergency tools, which is why
// gold blocks pay them back.
namespace content::tuning {

struct StrikeTuning {
    float width;
    float seconds;
    int damage;
};
struct BlastTuning {
    float radius;
    int damage;
};

inline constexpr StrikeTuning kAP{0.30f, 0.35f, 1};
inline constexpr StrikeTuning kAPG{0.55f, 0.60f, 2};
inline constexpr BlastTuning kHE{0.55f, 1};
inline constexpr BlastTuning kHEG{1.00f, 2};

} // namespace content::tuning
