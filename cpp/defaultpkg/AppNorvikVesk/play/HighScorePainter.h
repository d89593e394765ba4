// Paints the high-score list of the screens after a game: the table of the mode (or of the
// adventure location) with the newly entered score in the large digits font, scrolled into view as
// the reveal progresses, and blinking for a moment once it is in view.
#pragma once

#include <cstdint>

namespace HighScorePainter {

// Row steps in pixels: a normal row, and the row of the new score.
int32_t normalRowStep();
int32_t newRowStep();
// The first row's y: eased from 0 to minus the overhang of the list as the reveal runs from 0 to
// 1024; 0 while no reveal runs.
int32_t firstRowY();
// Whether the new row is drawn now: always while the reveal runs; once it is done, hidden until
// 200 ms per row above it plus 400 ms have passed on the screen, then blinking (300 ms period)
// for 900 ms, then steady.
bool isNewRowVisible(int32_t screenMs);

// Paints the list into the layout's high-score list box. `kind` is the ScreenKind of the calling
// template, which chooses the list's frame; the layout gives the list no frame of its own, so the
// template's panel is the frame.
void paintHighScores(int32_t kind);

}  // namespace HighScorePainter
