// The background of the adventure result and the high scores after it: the location's picture, a
// fade from white, and the staged count of the location's score: the score, the treasure found,
// the treasure bonus counted into the score while the treasure runs down to zero, and the
// location's best score. The stages are the shared result stage on the play clock.
#pragma once

#include <cstdint>

namespace AdventureResultScene {
inline constexpr int32_t PICTURE_SPRITE = 84;  // + location
inline constexpr int32_t PICTURE_SIZE = 640;
inline constexpr int32_t SCORE_HEADING_TEXT = 163;
inline constexpr int32_t BEST_SCORE_HEADING_TEXT = 166;
inline constexpr int32_t HEADING_FONT = 4;
inline constexpr int32_t NUMBER_FONT = 11;
// High-score tables 2 to 4 hold the best scores of locations 0 to 2.
inline constexpr int32_t FIRST_LOCATION_TABLE = 2;
}  // namespace AdventureResultScene

// The whole scene at the progress of the current stage.
void paintAdventureResultScene();
// The location's fill colour, a sky band above the picture on screens taller than it, and the
// picture twice: at the left edge and at the right edge (on narrow screens the right part shows).
void paintResultBackdrop();
// White over the current box, opaque at progress 0 and almost gone at 1023.
void paintFadeOverlay(int32_t progress);
