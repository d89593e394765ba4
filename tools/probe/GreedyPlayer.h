// A simple greedy player for `vesk-probe greedy`: it makes one move a second, always the move
// that extends or finishes the longest chain, and plays a level set up by the game to its end
// with the game's own rule code, frame by frame as the play screen runs it.
#pragma once

#include <cstdint>

namespace GreedyPlayer {

enum class Outcome { Won, Failed, Unfinished };

struct LevelResult {
    Outcome outcome = Outcome::Unfinished;
    int32_t timeLimitMs = 0;  // the limit the level started with
    int32_t playedMs = 0;     // play-clock time from the first move to the level's end
    int32_t timeLeftMs = 0;   // the level time left at the end
    int32_t moves = 0;
};

// Starts the play of the board that the level start has set up (as the play screen's start does)
// and plays it to its end, a move at most once a second of play-clock time. Hint screens the level
// asks for are read and closed at once; the play clock stands still while they show. A level still
// running after 15 minutes of play is given up as unfinished (the tutorial's time runs out
// without ending it).
LevelResult playLevel();

}  // namespace GreedyPlayer
