// Whether a puzzle record read from its store holds a puzzle the rules could have left: its fields
// are each in range already (the block readers see to that); this looks at how they fit together
// before the puzzle is resumed. A record that fails is a damaged store: it is kept aside and the
// player is told the saved game could not be loaded, instead of playing on a board no level makes.
#pragma once

#include <optional>
#include <string>

#include "cpp/defaultpkg/AppNorvikVesk/core/PuzzleRecord.h"

namespace PuzzleRecordCheck {

// A record whose board was never set up (no rows): the three puzzle stores all receive the running
// puzzle when a new game is saved, which is this blank one when no level was played yet.
bool isBlank(const PuzzleRecord& record);

// What does not fit together in the record, as a sentence part ("the figure stands outside the
// board"), or nothing when the puzzle can be played on. A blank record fits only when no level is
// to be resumed from it (levelNeeded false: an adventure between its rooms keeps its puzzle store
// without playing it), and a record that is not played on needs nothing more than its ranges.
std::optional<std::string> findInconsistency(const PuzzleRecord& record, bool levelNeeded);

// Whether continuing a saved game of the mode plays on the puzzle of its store: always in the scored
// modes, and in the adventure while a room's puzzle runs.
bool resumesLevel(int32_t gameMode);

}  // namespace PuzzleRecordCheck
