// The screen hooks of a level's result and of the high-score lists: the result stages with the
// level-end music and the painters' sound cues, and the reveal that scrolls a high-score table
// taller than its box into view.
#pragma once

#include <cstdint>

#include "cpp/defaultpkg/AppNorvikVesk/flow/HookContext.h"

namespace ResultHooks {

inline constexpr int32_t FIRST_TALLY_STAGE = 2;
inline constexpr int32_t LAST_TALLY_STAGE = 10;
inline constexpr int32_t REVEAL_DELAY_MS = 400;
inline constexpr int32_t REVEAL_MS_PER_ROW = 200;

// Action 71: the tally starts at its stage 2 with the level's result noted for it (the level
// reached, and whether a failed game's total enters the high scores), and the level-end music
// plays.
int32_t beginLevelResult(HookContext& context);
// Action 72, every frame of the result: the raised cues play; at the last stage the result leaves
// through its timeout binding.
int32_t playPendingCues(HookContext& context);
// Action 73: the tally jumps to its last stage.
int32_t skipToResultEnd(HookContext& context);
// Action 76: the reveal starts again (also asked for by the puzzle rules when the high-score view
// after a game is laid out again).
int32_t resetHighScoreReveal(HookContext& context);
void startHighScoreReveal();
// Action 77, every frame of a high-score list: a table that fits its box needs no reveal (-1);
// a taller one scrolls 200 ms per row, starting 400 ms after the screen was shown. The commands
// that wait for the reveal are refreshed once it is done.
int32_t updateHighScoreReveal(HookContext& context);

// Condition 23: the result's stage is below 5.
bool isResultStageBelow5(HookContext& context);
// Condition 38: the reveal is done or was not needed.
bool isHighScoreRevealDone(HookContext& context);

}  // namespace ResultHooks
