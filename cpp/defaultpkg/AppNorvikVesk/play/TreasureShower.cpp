/*
 * Animates treasures falling down the screen, borrowing the effect pool's arrays for position and
 * speed. The start function must seed them before the first update, and nothing else may use those
 * entries meanwhile. Updates count frames, not time.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/TreasureShower.h"

#include <algorithm>

#include "cpp/defaultpkg/AppNorvikVesk/core/SaveRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/EffectPool.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayRuleHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FixedMath.h"

namespace TreasureShower {

int32_t treasureCount() {
    return std::clamp(saveRecord().progress.adventureTreasure, 0, MAX_TREASURES);
}

}  // namespace TreasureShower

void startTreasureShower() {
    EffectPool::Statics& pool = EffectPool::statics();
    // Starting heights lie between one eighth and five eighths of a screen above the top edge.
    for (int32_t i = TreasureShower::treasureCount() - 1; i >= 0; --i) {
        (*pool.effectX)[i] = randomBelow(TreasureShower::SCREEN_FRACTION);
        (*pool.effectY)[i] = -8192 - randomBelow(32768);
        (*pool.particleData)[i] = randomBelow(4096);
    }
}

bool updateTreasureShower() {
    playRuleHooks().requestRepaint(true);
    EffectPool::Statics& pool = EffectPool::statics();
    IntArray& y = *pool.effectY;
    IntArray& speed = *pool.particleData;
    bool allFallen = true;
    for (int32_t i = 0; i < TreasureShower::treasureCount(); ++i) {
        // Speed grows before it is applied: from rest, three frames move a treasure 120 + 240 +
        // 360 = 720 units.
        speed[i] += TreasureShower::FALL_ACCELERATION;
        y[i] += speed[i];
        if (y[i] < TreasureShower::SCREEN_FRACTION) allFallen = false;
    }
    return allFallen;
}
