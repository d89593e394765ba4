/*
 * Keeps timed flashes in fixed slots: spawning stamps a slot with a start time, and each update
 * turns the clock into progress, paints the flash or frees the slot. initEffectPool must run
 * first, since until then spawning fails and updating does nothing. liveEffects must match the
 * number of taken slots, because the update uses it to stop its search early.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/EffectPool.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/StaticTables.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/GraphicsHelpers.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/SineTable.h"

namespace EffectPool {

Statics& statics() {
    static Statics instance;
    return instance;
}

void resetStatics() {
    Statics& s = statics();
    s.effectType.clear();
    s.effectStart.clear();
    s.effectX.clear();
    s.effectY.clear();
    s.particleData.clear();
    s.liveEffects = 0;
}

int32_t frameClockMs() {
    return static_cast<int32_t>(static_cast<uint32_t>(mainStatics().frameCounter) * 60u);
}

int64_t flashProgress(int32_t start, int32_t now) {
    // The unsigned difference stays right when the clock wraps between start and now. Start 600
    // and now 840 give 240 ms, which is progress 491.
    const int32_t elapsed = static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(start));
    if (elapsed < 0) return -1;
    return static_cast<int64_t>(elapsed) * 1024 / FLASH_MS;
}

}  // namespace EffectPool

using namespace EffectPool;

void initEffectPool() {
    Statics& s = statics();
    // effectType stands for all five arrays, which are created and dropped together.
    if (!s.effectType) {
        s.effectType = zeroBytes(SLOT_COUNT);
        s.effectStart = zeroInts(SLOT_COUNT);
        s.effectX = zeroInts(SLOT_COUNT);
        s.effectY = zeroInts(SLOT_COUNT);
        s.particleData = zeroInts(SLOT_COUNT);
    }
    // A zeroed type equals FLASH, so without this call every new slot would count as taken.
    clearEffects();
}

int32_t spawnEffect(int32_t /*kind*/, int32_t x, int32_t y, int32_t delayFrames) {
    Statics& s = statics();
    if (!s.effectType) return -1;
    ByteArray& type = *s.effectType;
    for (int32_t slot = SLOT_COUNT - 1; slot >= 0; --slot) {
        if (type[slot] >= 0) continue;
        type[slot] = FLASH;
        (*s.effectX)[slot] = x;
        (*s.effectY)[slot] = y;
        // Computed the same way as frameClockMs, so start and clock wrap alike. A delay of 2
        // frames puts the start 120 ms ahead.
        const uint32_t startFrame =
            static_cast<uint32_t>(mainStatics().frameCounter) + static_cast<uint32_t>(delayFrames);
        (*s.effectStart)[slot] = static_cast<int32_t>(startFrame * 60u);
        ++s.liveEffects;
        return slot;
    }
    return -1;
}

void clearEffects() {
    Statics& s = statics();
    if (s.effectType) {
        ByteArray& type = *s.effectType;
        for (int32_t slot = 0; slot < SLOT_COUNT; ++slot)
            type[slot] = FREE;
    }
    s.liveEffects = 0;
}

void updateEffects(const Ref<Graphics>& g) {
    Statics& s = statics();
    if (s.liveEffects < 1 || !s.effectType) return;
    const int32_t now = frameClockMs();
    ByteArray& type = *s.effectType;
    // The count is taken before the loop because freeing lowers liveEffects: with two flashes,
    // freeing the first would otherwise end the search before the second.
    const int32_t live = s.liveEffects;
    int32_t visited = 0;
    for (int32_t slot = SLOT_COUNT - 1; slot >= 0 && visited < live; --slot) {
        if (type[slot] < 0) continue;
        ++visited;
        const int64_t progress = flashProgress((*s.effectStart)[slot], now);
        if (progress < 0) continue;  // delayed: its start has not come
        // On the 60 ms clock an undelayed flash is last painted at 480 ms (progress 983) and freed
        // at 540 ms.
        if (progress > 1023) {
            type[slot] = FREE;
            --s.liveEffects;
        } else {
            paintEffect(g, static_cast<int32_t>(progress), slot);
        }
    }
}

void paintEffect(const Ref<Graphics>& g, int32_t progress, int32_t slot) {
    const Statics& s = statics();
    if (!s.effectType || slot < 0 || slot >= SLOT_COUNT || (*s.effectType)[slot] != FLASH) return;
    paintFlashCross(g, (*s.effectX)[slot], (*s.effectY)[slot], progress);
}

void paintFlashCross(const Ref<Graphics>& g, int32_t x, int32_t y, int32_t progress) {
    // Progress 0..1023 covers half a turn of the sine, so the diagonals are longest at 512.
    const int32_t d = mulSin(progress / 4, 96);
    setDrawColor(g, 0xFFFFFF);
    fillEllipse(g, x - 32, y - 32, 64, 64);
    drawVLine(g, x, 0, layoutMetrics.screenHeight);
    drawHLine(g, 0, y, layoutMetrics.screenWidth);
    drawLineSegment(g, x - d, y - d, x + d, y + d);
    drawLineSegment(g, x - d, y + d, x + d, y - d);
}
