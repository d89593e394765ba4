#include "cpp/defaultpkg/AppNorvikVesk/flow/ResultHooks.h"

#include <algorithm>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/PendingOperations.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenCommands.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenFlow.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayUpdate.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ResultStage.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScreenHookState.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FontTable.h"
#include "cpp/defaultpkg/MainApplication.h"

namespace ResultHooks {

namespace {

constexpr int32_t kStageBelowWhichTheTallyRuns = 5;
// Fonts of the high-score rows: rank and score of a normal row, and the row of the new entry.
constexpr int32_t kRankFont = 0;
constexpr int32_t kScoreFont = 4;
constexpr int32_t kNewEntryFont = 11;

int32_t flowTime() {
    return mainStatics().flowClock ? mainStatics().flowClock->time : 0;
}

// The height of the high-score list with `rows` normal rows above the new entry's row.
int32_t highScoreListHeight(int32_t rows) {
    const int32_t rowStep = lineHeight(kRankFont) + lineHeight(kScoreFont) + 6;
    return rows * rowStep + 2 * (lineHeight(kNewEntryFont) + 3);
}

// The tally runs on the flow clock: a stage set here is stamped with its time.
void setTallyStage(int32_t stage) {
    resultStage().stage = stage;
    resultStage().start = flowTime();
}

}  // namespace

int32_t beginLevelResult(HookContext&) {
    setTallyStage(FIRST_TALLY_STAGE);
    playLevelEndMusic();
    return 0;
}

int32_t playPendingCues(HookContext&) {
    playSoundCues();
    if (resultStage().stage == LAST_TALLY_STAGE) mainStatics().postedCommand = ScreenFlow::TIMEOUT_KEY;
    return 0;
}

int32_t skipToResultEnd(HookContext&) {
    setTallyStage(LAST_TALLY_STAGE);
    return 0;
}

int32_t resetHighScoreReveal(HookContext&) {
    startHighScoreReveal();
    return 0;
}

void startHighScoreReveal() {
    pendingOperations().setHighScoreReveal(0);
}

int32_t updateHighScoreReveal(HookContext&) {
    PendingOperations& pending = pendingOperations();
    if (pending.highScoreReveal() < 0) return 0;
    const int32_t rows = pending.newEntryIndex();
    if (rows >= 1 && highScoreListHeight(rows) >= layoutMetrics.highScoreTableHeight) {
        pending.setHighScoreReveal(0);
        const int32_t shown = screenElapsedMs();
        if (shown < REVEAL_DELAY_MS) return 0;
        const int32_t late = shown - REVEAL_DELAY_MS;
        const int32_t duration = rows * REVEAL_MS_PER_ROW;
        if (late > duration) {
            pending.setHighScoreReveal(REVEAL_DONE);
            ScreenFlow::refreshCommandsIfChanged();
        } else {
            pending.setHighScoreReveal(std::min(late * REVEAL_DONE / duration, REVEAL_DONE));
        }
        return 0;
    }
    pending.setHighScoreReveal(REVEAL_NOT_NEEDED);
    if (mainStatics().screenChangeRunning == 0 && ScreenFlow::commandsChanged()) {
        ScreenFlow::clearCommands();
        ScreenFlow::refreshCommands();
        ScreenFlow::requestRepaint(true);
    }
    return 0;
}

bool isResultStageBelow5(HookContext&) {
    return resultStage().stage < kStageBelowWhichTheTallyRuns;
}

bool isHighScoreRevealDone(HookContext&) {
    const int32_t reveal = pendingOperations().highScoreReveal();
    return reveal == REVEAL_NOT_NEEDED || reveal == REVEAL_DONE;
}

}  // namespace ResultHooks
