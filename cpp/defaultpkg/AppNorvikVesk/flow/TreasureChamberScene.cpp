#include "cpp/defaultpkg/AppNorvikVesk/flow/TreasureChamberScene.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SaveRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/SceneHighlights.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/EffectPool.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlaySprites.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/TreasureShower.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"

namespace {

// The treasure sprite is drawn by its middle: this far down it stands on the fraction's line.
constexpr int32_t kTreasureDrop = 31;

// A fraction of the screen (x 65536) of a side in pixels.
int32_t fractionOf(int32_t side, int32_t fraction) {
    return static_cast<int32_t>(static_cast<int64_t>(side) * fraction >> 16);
}

}  // namespace

void paintTreasureShower() {
    const Ref<Graphics> g = frameGraphics();
    const EffectPool::Statics& pool = EffectPool::statics();
    if (!g || !pool.effectX || !pool.effectY) return;
    const int32_t location = saveRecord().progress.currentLocation;
    for (int32_t i = TreasureShower::treasureCount() - 1; i >= 0; --i) {
        const int32_t y = (*pool.effectY)[i];
        if (y > TreasureShower::SCREEN_FRACTION) continue;
        drawPlaySprite(g, SceneHighlights::TREASURE_SPRITE,
                       fractionOf(layoutMetrics.screenWidth, (*pool.effectX)[i]),
                       fractionOf(layoutMetrics.screenHeight, y) + kTreasureDrop, location);
    }
}
