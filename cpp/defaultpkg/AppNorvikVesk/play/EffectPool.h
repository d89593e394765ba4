// The pool of short timed flashes that the board rules start (a bonus item placed, a cell of a
// removal) and that the play screen advances and paints every frame. 128 slots in parallel arrays;
// a slot is free while its type is negative. A flash lasts 500 ms of the frame clock (frame counter
// x 60 ms), counted from its start, which may lie a few frames ahead.
//
// The x and y arrays and one more int array (particleData) are lent as particle storage to the
// treasure shower and the adventure's event scene, which write their first entries while no flash
// runs; clearEffects hands the pool back empty.
#pragma once

#include <cstdint>

#include "host/graphics/Graphics.h"
#include "runtime/lang/Array.h"

namespace EffectPool {

inline constexpr int32_t SLOT_COUNT = 128;
inline constexpr int32_t FLASH_MS = 500;
inline constexpr int8_t FREE = -1;
inline constexpr int8_t FLASH = 0;  // the only type that is ever started

struct Statics {
    Ref<ByteArray> effectType;  // FREE or FLASH per slot
    Ref<IntArray> effectStart;  // start on the frame clock, ms
    Ref<IntArray> effectX;      // screen position
    Ref<IntArray> effectY;
    Ref<IntArray> particleData;  // not used by the pool: the lent particle storage
    int32_t liveEffects = 0;     // slots in use
};

Statics& statics();

// No arrays and no live slot, as at start-up and after shut-down: the pool is usable once
// initEffectPool has run.
void resetStatics();

// The frame clock: frame counter x 60 ms, wrapping at 32 bits.
int32_t frameClockMs();

// Progress 0..1023 (or more once over) of a flash started at `start`, at `now` on the frame clock;
// negative while the start has not come. Taken in 64 bits, so a long run never turns it negative.
int64_t flashProgress(int32_t start, int32_t now);

}  // namespace EffectPool

// Allocates the five arrays of 128 (once; later calls keep them) and frees all slots.
void initEffectPool();

// Takes the highest free slot for a flash at (x, y) that starts delayFrames frames from now; the
// kind is not used. Answers the slot, or -1 when every slot is in use (or the pool is not set up).
int32_t spawnEffect(int32_t kind, int32_t x, int32_t y, int32_t delayFrames);

// Frees every slot.
void clearEffects();

// Advances the live flashes and paints those that have started; frees a flash whose 500 ms are
// over. Nothing when no slot is live.
void updateEffects(const Ref<Graphics>& g);

// Paints the flash of a slot at its progress 0..1023.
void paintEffect(const Ref<Graphics>& g, int32_t progress, int32_t slot);

// A white flash at (x, y): a 64 px disc, a vertical and a horizontal line across the whole screen,
// and two diagonals that grow to 96 px and shrink back over the progress 0..1023.
void paintFlashCross(const Ref<Graphics>& g, int32_t x, int32_t y, int32_t progress);
