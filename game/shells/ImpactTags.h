#pragma once
// The tags a shell or an impact asks of everything it touches, interned once so the question
// compares ids.
#include "engine/core/Name.h"
#include "game/contracts/Contracts.h"

namespace game {

struct ImpactTags {
    eng::Name blocks = eng::Name::of(tags::kBlocks);
    eng::Name grass = eng::Name::of(tags::kGrass);
    eng::Name freeWall = eng::Name::of(tags::kFreeWall);
    eng::Name sideWall = eng::Name::of(tags::kSideWall);
};

inline const ImpactTags& impactTags() {
    static const ImpactTags interned;
    return interned;
}

} // namespace game
