// The screen hooks of the adventure's key gems and results: the key gem view, scoring the key
// gem regions into treasure, the treasure chamber's shower, and the adventure result with its
// high-score entry.
#pragma once

#include <cstdint>

#include "cpp/defaultpkg/AppNorvikVesk/flow/HookContext.h"

namespace KeyGemHooks {

int32_t beginKeyGemView(HookContext& context);        // 27
int32_t waitKeyGemSequence(HookContext& context);     // 28
int32_t restartResultSequence(HookContext& context);  // 29
int32_t waitKeyGemPlaced(HookContext& context);       // 30
int32_t beginKeyGemScoring(HookContext& context);     // 41
int32_t updateKeyGemSequence(HookContext& context);   // 42
int32_t scoreGemRegions(HookContext& context);        // 43
int32_t startTreasureShower(HookContext& context);    // 44
int32_t updateTreasureShower(HookContext& context);   // 45
int32_t recordAdventureResult(HookContext& context);  // 46
int32_t advanceResultStage(HookContext& context);     // 47
int32_t addAdventureBonus(HookContext& context);      // 48

}  // namespace KeyGemHooks
