// The five high-score tables (0 and 1 for the scored modes, 2 to 4 for the adventure's locations)
// and the texts of their rows. The tables and the running adventure score are stored in the game
// record's HighScoreBlock; this module keeps where the last score entered, how far the list of a
// high-score screen has scrolled into view, and the buffer in which a row's text is built.
#pragma once

#include <cstdint>

#include "runtime/lang/String.h"
#include "runtime/lang/StringBuffer.h"

namespace HighScores {

inline constexpr int32_t TABLE_COUNT = 5;
inline constexpr int32_t ENTRY_COUNT = 6;
// The row of a score that did not enter; shown as a seventh row.
inline constexpr int32_t NOT_ENTERED = ENTRY_COUNT;
// Scores above this unlock the high-score experience.
inline constexpr int32_t EXPERIENCE_SCORE_LIMIT = 399999;
// The list's scroll progress: no scrolling needed, and fully scrolled.
inline constexpr int32_t REVEAL_NOT_NEEDED = -1;
inline constexpr int32_t REVEAL_DONE = 1024;

struct Statics {
    int32_t newEntryIndex = NOT_ENTERED;  // the row where the last inserted score went
    int32_t highScoreReveal = 0;          // -1, or the list's scroll progress 0..1024
    Ref<StringBuffer> rowBuffer;          // the row texts are built here, not in the TextBuffer
};

Statics& statics();
void resetStatics();

// Enters a score: it goes above the first entry that is lower (equal scores stay above it) and
// the last entry drops out. Answers whether it entered; outside the tutorial a score above
// 399999 that entered unlocks the high-score experience. A table outside 0..4 takes nothing.
bool insertHighScore(int32_t table, int32_t score);
// Whether insertHighScore would take the score now; changes nothing.
bool wouldEnter(int32_t table, int32_t score);
// The table the screens after a game show: the scored mode's, or the adventure location's.
int32_t currentTable();
// The reveal has nothing left to do (no scrolling needed, or scrolled fully).
bool isRevealDone();

// "1." to "6." for rows 0..5; "..." for the seventh row (the score that did not enter).
StringRef highScoreRankText(int32_t table, int32_t row);
// The entry of rows 0..5; the seventh row shows the adventure score in the adventure and the
// running game's score otherwise. Null for a table outside 0..4.
StringRef highScoreScoreText(int32_t table, int32_t row);
// The row as one marked-up text: the rank and the score (in the heading font) on centred lines.
StringRef highScoreRowText(int32_t table, int32_t row);

}  // namespace HighScores
