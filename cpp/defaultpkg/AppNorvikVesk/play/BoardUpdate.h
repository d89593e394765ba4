// The board's update, once per frame of play: a pending hint screen holds the board; otherwise
// the sub-state runs (waiting for input, the figure's move, the removal animation, the level-end
// fade) and the score popups and messages age. When the level is over the board fades out; once
// the fade has run longer than 1600 ms of the play clock it posts STAGE_DONE_KEY, which the
// screen flow turns into the level result.
#pragma once

#include <cstdint>

namespace LevelEndFade {
inline constexpr int32_t DURATION_MS = 1600;
// Every cell fades from a random wait of 3 to 12 frames.
inline constexpr int32_t SHORTEST_WAIT = 3;
inline constexpr int32_t WAIT_RANGE = 10;
inline constexpr int32_t FADED = 127;
}  // namespace LevelEndFade

// One frame of the board (the play update calls it while the level is played).
void updateBoard();
// The board as its puzzle record stores it: a figure still moving lands, and a running removal is
// finished (its points shown unless they were), so that a record never holds a move or a removal
// half done and a restored board scores nothing twice. Run before the record is written.
void bringBoardToRest();
// The frames the figure's move of an animation kind takes: 1 standing, 6 a short move, 15 a long
// one.
int32_t moveFrames(int32_t animKind);

// The start of the level-end fade (the first input frame after the level ended): the cells get
// their waits, the result's first stage begins, the board enters the fade and the offered
// commands are brought up to date.
void startLevelEndFade();
// Every cell's fade wait: -3 to -12 frames; the figure's cell fades at once.
void startBoardFade();
// One frame of the fade: each cell counts up (one a frame while waiting, then 0, 1, 2, 8, 32, 127)
// and STAGE_DONE_KEY is posted once the fade has run its time.
void updateLevelEndFade();
