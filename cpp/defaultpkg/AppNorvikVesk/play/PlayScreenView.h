// The play screen of a level: the scenery frame around the board (background colour, header
// picture, side pillars), the board, the bottom edge that hides what hangs below the board's
// frame, and on top the head-up display or the level's tally, the dark overlay while play is
// suspended, the flashes of the effect pool, the sparks when time runs low and the notice while
// the game waits to pause.
#pragma once

#include <cstdint>

#include "host/graphics/Graphics.h"

// decorations: the static scenery (what the background cache keeps); live: everything drawn from
// the running state each frame.
void paintPlayScreen(bool decorations, bool live);

// The background colour of a scenery set (0..2; other sets read as the nearest).
int32_t sceneryColour(int32_t scenerySet);

// The colour (black with an alpha) of the overlay over suspended play: fading in over the pause
// screen's first 150 ms, out over the resume screen's, else at alpha 170.
int32_t suspendOverlayAlpha();
// Black with alpha value x max / range (toward zero), or 0 when that is not positive.
int32_t progressAlpha(int32_t value, int32_t range, int32_t max);

// Sparks falling down the content area when time runs low: one at 14350 ms left, more as the time
// runs out, twenty below 2 s. `timeLeft` also drives the adventure scene's sparks.
void paintTimeSparks(const Ref<Graphics>& g, int32_t timeLeft);

// The width of the board's frame (its front row, the widest).
int32_t boardFrameWidth();
// The width of the scenery's header over the board between its two side pillars, centred over the
// board: as wide as the distance from the board's left edge to the right pillar.
int32_t boardHeaderWidth();

// Whether the chain banner took the message bar's place in the last paint.
bool chainBannerShown();
