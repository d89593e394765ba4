// The decorations that the play screen and the adventure scenes paint every frame: sparkles rising
// over a board cell, sparkles along the edges of a key gem, a burst of coloured pieces, sprites that
// hop out and fall, and glow discs with sparks and rays. Each draws from the shared EffectHash, so
// the same arguments draw the same picture in every frame, and none allocates.
#pragma once

#include <cstdint>

#include "host/graphics/Graphics.h"

// Ten sparkles (sprite 41, or 42 when `alternate`) rising through 96 px over a cell at (x, y),
// spread over 48 px, each at its own phase of the time (ms).
void paintRisingSparkles(const Ref<Graphics>& g, int32_t x, int32_t y, int32_t time, bool alternate);

// Ten sparkles (sprite 41) drifting away from one side of a key gem drawn at (x, y): side 1 top,
// 2 right, 4 bottom, 8 left; any other side scatters them over the gem.
void paintSparklesAround(const Ref<Graphics>& g, int32_t x, int32_t y, int32_t time, int32_t side);

// Eleven columns of colour around (x, y) that grow from 12 px discs (progress 0) into rising,
// scattering squares (progress 1023); the seed picks the colours and offsets.
void paintColourBurst(const Ref<Graphics>& g, int32_t x, int32_t y, int32_t seed, int32_t progress);

// Ten sprites (sprite 81) hopping out from (x, y) and falling to its line; stage counts frames since
// they were released, and each later sprite follows a few frames behind the one before.
void paintFallingSprites(const Ref<Graphics>& g, int32_t x, int32_t y, int32_t stage);

// Eight glow discs circling above (x, y), and while step (the frame counter) is positive, sparks
// (sprite 83) flying out and short light rays, to the right, or to the left when mirrored.
void paintGlowRays(const Ref<Graphics>& g, int32_t x, int32_t y, int32_t step, bool mirrored);
