#include "cpp/defaultpkg/AppNorvikVesk/flow/KeyGemHooks.h"

#include <iterator>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SaveRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/AdventureRoomHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/PendingOperations.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenFlow.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScreenHookState.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/SoundManager.h"

namespace KeyGemHooks {

namespace {

constexpr int32_t kKeyGemViewHint = 0;
// High-score tables 2 to 4 are the adventure's locations 0 to 2.
constexpr int32_t kFirstLocationTable = 2;

void postStageDone() {
    mainStatics().postedCommand = ScreenFlow::STAGE_DONE_KEY;
}

// Scores and treasure come from the game record; a damaged record must not make the sum undefined.
int32_t wrappingSum(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

int32_t regionTreasure(int32_t size) {
    constexpr int32_t largest = static_cast<int32_t>(std::size(REGION_TREASURE)) - 1;
    if (size < 0) return 0;
    if (size <= largest) return REGION_TREASURE[size];
    return REGION_TREASURE[largest] + (size - largest) * TREASURE_PER_EXTRA_GEM;
}

int32_t beginKeyGemView(HookContext&) {
    if (!enterSetUpOnce()) return 0;
    PendingOperations& pending = pendingOperations();
    pending.stopHeroAnimation();
    pending.requestHint(kKeyGemViewHint);
    pending.startResultSequence();
    return 0;
}

int32_t waitKeyGemSequence(HookContext&) {
    ScreenFlow::requestRepaint(true);
    if (pendingOperations().isKeyGemSequenceDone()) postStageDone();
    return 0;
}

int32_t restartResultSequence(HookContext&) {
    markSetUpDone();
    pendingOperations().stopHeroAnimation();
    pendingOperations().startResultSequence();
    return 0;
}

int32_t waitKeyGemPlaced(HookContext&) {
    ScreenFlow::requestRepaint(true);
    if (pendingOperations().isKeyGemPlaced()) postStageDone();
    return 0;
}

int32_t beginKeyGemScoring(HookContext&) {
    if (!enterSetUpOnce()) return 0;
    saveRecord().progress.adventurePhase = AdventureRoomHooks::GEMS_SCORED;
    pendingOperations().labelGemRegions();
    pendingOperations().startKeyGemScoring();
    queueStopAll();
    SoundManager::playMusic(HookSound::KEY_GEM_MUSIC);
    return 0;
}

int32_t updateKeyGemSequence(HookContext&) {
    const int32_t result = pendingOperations().updateKeyGemSequence();
    ScreenFlow::requestRepaint(true);
    return result;
}

// Region 0 is always scored; the scoring stops at the last labelled region, and in any case after
// the board's 25 cells, the most regions a board can have.
int32_t scoreGemRegions(HookContext&) {
    PendingOperations& pending = pendingOperations();
    int32_t& treasure = saveRecord().progress.adventureTreasure;
    for (int32_t region = 0; region < KEY_GEM_CELLS; ++region) {
        pending.setScoredGemRegion(region);
        treasure = wrappingSum(treasure, regionTreasure(pending.gemRegionSize(region)));
        if (pending.isLastGemRegion()) break;
    }
    return 0;
}

int32_t startTreasureShower(HookContext&) {
    markSetUpDone();
    pendingOperations().startTreasureShower();
    return 0;
}

int32_t updateTreasureShower(HookContext&) {
    if (pendingOperations().updateTreasureShower() != 0) postStageDone();
    return 0;
}

int32_t recordAdventureResult(HookContext&) {
    PendingOperations& pending = pendingOperations();
    resumePlayClock();
    pending.setResultStage(0);
    pending.computeTreasureBonus();
    const SaveRecord& record = saveRecord();
    pending.insertHighScore(record.progress.currentLocation + kFirstLocationTable,
                            wrappingSum(record.highScores.adventureScore, pending.treasureBonus()));
    return 0;
}

int32_t advanceResultStage(HookContext&) {
    if (pendingOperations().advanceResultStage()) postStageDone();
    return 0;
}

int32_t addAdventureBonus(HookContext&) {
    pausePlayClock();
    int32_t& score = saveRecord().highScores.adventureScore;
    score = wrappingSum(score, pendingOperations().treasureBonus());
    return 0;
}

}  // namespace KeyGemHooks
