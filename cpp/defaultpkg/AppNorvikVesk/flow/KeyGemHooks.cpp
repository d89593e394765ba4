/*
 * Connects the screen engine to the key gem, treasure and result modules. Begin and start hooks
 * set a sequence going, while the polling hooks post the stage-done key once their module reports
 * the end. The closing hooks share the treasure bonus: recordAdventureResult computes it and
 * enters score plus bonus in the high scores, and addAdventureBonus adds the stored bonus to the
 * saved score. Adding it first would make the recorded entry count the bonus twice.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/KeyGemHooks.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SaveRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/AdventureRoomHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenFlow.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/AdventureProgress.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/GemRegions.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/HeroWalk.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/HighScores.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/KeyGemSequence.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ResultStage.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScreenHookState.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/TreasureShower.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/TutorialSteps.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/SoundManager.h"

namespace KeyGemHooks {

namespace {

// High-score tables 2 to 4 are the adventure's locations 0 to 2.
constexpr int32_t kFirstLocationTable = 2;

void postStageDone() {
    // There is one slot for a posted command, so this replaces a value still waiting there.
    mainStatics().postedCommand = ScreenFlow::STAGE_DONE_KEY;
}

// Scores and treasure come from the game record; a damaged record must not make the sum undefined.
int32_t wrappingSum(int32_t a, int32_t b) {
    // Signed overflow is undefined in C++, whereas unsigned addition wraps: 2147483647 + 1 becomes
    // -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

int32_t beginKeyGemView(HookContext&) {
    // Nothing below runs when the guard answers false, so the sequence is not started again by
    // that call.
    if (!enterSetUpOnce()) return 0;
    stopHeroAnimation();
    TutorialSteps::requestHint(TutorialSteps::AdventureHint::KEY_GEM_VIEW);
    ::startResultSequence();
    return 0;
}

int32_t waitKeyGemSequence(HookContext&) {
    ScreenFlow::requestRepaint(true);
    if (isKeyGemSequenceDone()) postStageDone();
    return 0;
}

int32_t restartResultSequence(HookContext&) {
    // Unlike beginKeyGemView this asks no guard: each call marks the set-up as done and starts the
    // sequence again.
    markSetUpDone();
    stopHeroAnimation();
    ::startResultSequence();
    return 0;
}

int32_t waitKeyGemPlaced(HookContext&) {
    ScreenFlow::requestRepaint(true);
    if (isKeyGemPlaced()) postStageDone();
    return 0;
}

int32_t beginKeyGemScoring(HookContext&) {
    if (!enterSetUpOnce()) return 0;
    saveRecord().progress.adventurePhase = AdventureRoomHooks::GEMS_SCORED;
    // The board painter compares each cell's region label with the scored region, so the labels
    // must be ready before the scoring stages are painted.
    GemRegions::labelGemRegions();
    ::startKeyGemScoring();
    queueStopAll();
    SoundManager::playMusic(HookSound::KEY_GEM_MUSIC);
    return 0;
}

int32_t updateKeyGemSequence(HookContext&) {
    // The leading :: reaches the global function; inside this namespace the plain name finds the
    // hook itself, which needs a context. The answer is passed on instead of the usual 0.
    const int32_t result = ::updateKeyGemSequence();
    ScreenFlow::requestRepaint(true);
    return result;
}

int32_t scoreGemRegions(HookContext&) {
    GemRegions::scoreGemRegions();
    return 0;
}

int32_t startTreasureShower(HookContext&) {
    markSetUpDone();
    ::startTreasureShower();
    return 0;
}

int32_t updateTreasureShower(HookContext&) {
    if (::updateTreasureShower()) postStageDone();
    return 0;
}

int32_t recordAdventureResult(HookContext&) {
    resumePlayClock();
    setResultStage(0);
    AdventureProgress::computeTreasureBonus();
    const SaveRecord& record = saveRecord();
    // The table follows the current location: location 1 enters table 1 + 2 = 3. The saved score
    // itself is left unchanged here.
    HighScores::insertHighScore(
        record.progress.currentLocation + kFirstLocationTable,
        wrappingSum(record.highScores.adventureScore, AdventureProgress::statics().treasureBonus));
    return 0;
}

int32_t advanceResultStage(HookContext&) {
    if (::advanceResultStage()) postStageDone();
    return 0;
}

int32_t addAdventureBonus(HookContext&) {
    pausePlayClock();
    int32_t& score = saveRecord().highScores.adventureScore;
    score = wrappingSum(score, AdventureProgress::statics().treasureBonus);
    return 0;
}

}  // namespace KeyGemHooks
