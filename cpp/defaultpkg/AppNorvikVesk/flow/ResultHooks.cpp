#include "cpp/defaultpkg/AppNorvikVesk/flow/ResultHooks.h"

#include <algorithm>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenCommands.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenFlow.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/GameModes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/HighScorePainter.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/HighScores.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayUpdate.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ResultStage.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScreenHookState.h"
#include "cpp/defaultpkg/MainApplication.h"

namespace ResultHooks {

namespace {

constexpr int32_t kStageBelowWhichTheTallyRuns = 5;

int32_t flowTime() {
    return mainStatics().flowClock ? mainStatics().flowClock->time : 0;
}

// The height of the high-score list with `rows` normal rows above the new entry's row.
int32_t highScoreListHeight(int32_t rows) {
    return rows * HighScorePainter::normalRowStep() + HighScorePainter::newRowStep();
}

int32_t& reveal() {
    return HighScores::statics().highScoreReveal;
}

// The tally runs on the flow clock: a stage set here is stamped with its time.
void setTallyStage(int32_t stage) {
    resultStage().stage = stage;
    resultStage().start = flowTime();
}

}  // namespace

int32_t beginLevelResult(HookContext&) {
    setTallyStage(FIRST_TALLY_STAGE);
    GameModes::noteLevelResult();
    playLevelEndMusic();
    return 0;
}

int32_t playPendingCues(HookContext&) {
    playSoundCues();
    if (resultStage().stage == LAST_TALLY_STAGE) mainStatics().postedCommand = ScreenFlow::TIMEOUT_KEY;
    return 0;
}

int32_t skipToResultEnd(HookContext&) {
    // On the adventure result, Skip ends the score count at its last stage, where the final score
    // and the location's best are shown, rather than leaving the screen before they are.
    if (mainStatics().currentScreen == ScreenId::AdventureResult) {
        setResultStage(ADVENTURE_RESULT_LAST_STAGE);
        return 0;
    }
    setTallyStage(LAST_TALLY_STAGE);
    return 0;
}

int32_t resetHighScoreReveal(HookContext&) {
    startHighScoreReveal();
    return 0;
}

void startHighScoreReveal() {
    reveal() = 0;
}

int32_t updateHighScoreReveal(HookContext&) {
    if (reveal() < 0) return 0;
    const int32_t rows = HighScores::statics().newEntryIndex;
    if (rows >= 1 && highScoreListHeight(rows) >= layoutMetrics.highScoreTableHeight) {
        reveal() = 0;
        const int32_t shown = screenElapsedMs();
        if (shown < REVEAL_DELAY_MS) return 0;
        const int32_t late = shown - REVEAL_DELAY_MS;
        const int32_t duration = rows * REVEAL_MS_PER_ROW;
        if (late > duration) {
            reveal() = HighScores::REVEAL_DONE;
            ScreenFlow::refreshCommandsIfChanged();
        } else {
            reveal() = std::min(late * HighScores::REVEAL_DONE / duration, HighScores::REVEAL_DONE);
        }
        return 0;
    }
    reveal() = HighScores::REVEAL_NOT_NEEDED;
    // The OK offered now is told to the state listeners too (the screen trace), as after a reveal.
    ScreenFlow::refreshCommandsIfChanged();
    return 0;
}

bool isResultStageBelow5(HookContext&) {
    return resultStage().stage < kStageBelowWhichTheTallyRuns;
}

bool isHighScoreRevealDone(HookContext&) {
    return HighScores::isRevealDone();
}

}  // namespace ResultHooks
