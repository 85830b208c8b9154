/*
 * Fills in the clear marks from the saved wins each time the board is enabled, so a win recorded
 * just before it appears is included.
 */
#include "game/modes/StageClearBoard.h"

#include "engine/core/World.h"
#include "engine/runtime/Services.h"
#include "engine/ui/Text.h"
#include "game/contracts/Contracts.h"

namespace game {

namespace {
// The order must match marks, as one index serves both.
constexpr std::string_view kClearKeys[3] = {prefs::kStage10Clear, prefs::kStage20Clear, prefs::kStage30Clear};
}

void StageClearBoard::onEnable() {
    for (size_t k = 0; k < marks.size(); ++k) {
        eng::Text* mark = marks[k].get();
        if (!mark) continue;
        const bool cleared = eng::prefs(world()).getInt(kClearKeys[k], 0) == 1;
        mark->text = cleared ? clearedText : openText;
        mark->color = cleared ? clearedColor : openColor;
    }
}

} // namespace game
