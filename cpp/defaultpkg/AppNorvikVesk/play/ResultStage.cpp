/*
 * Steps the adventure result through timed stages, held as one pair of stage and start time.
 * advanceResultStage compares the play clock with the start and lets setResultStage stamp the next
 * stage; startTally fills the same pair from the flow clock, so a start is comparable only with
 * the clock that stamped it.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/ResultStage.h"

#include <array>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayRuleHooks.h"

namespace {

constexpr std::array<int32_t, ADVENTURE_RESULT_STAGES> kAdventureResultDurations = {1000, 1000, 1000,
                                                                                    1000, 500,  1000};

int32_t playClockTime() {
    const GameClockRef& clock = mainStatics().playClock;
    return clock ? clock->time : 0;
}

}  // namespace

ResultStage& resultStage() {
    static ResultStage instance;
    return instance;
}

void startTally() {
    const GameClockRef& clock = mainStatics().flowClock;
    resultStage() = {TALLY_FIRST_STAGE, clock ? clock->time : 0};
}

void setResultStage(int32_t stage) {
    resultStage() = {stage, playClockTime()};
    playRuleHooks().refreshCommandsIfChanged();
}

int32_t resultStageDuration() {
    const int32_t stage = resultStage().stage;
    // The shared pair can also hold another sequence's stage, which would index past the six
    // durations.
    if (stage < 0 || stage >= ADVENTURE_RESULT_STAGES) return 1;
    return kAdventureResultDurations[static_cast<size_t>(stage)];
}

bool advanceResultStage() {
    // Nothing else advances the play clock while the adventure result shows; without this the
    // stages would never run out.
    if (const GameClockRef& clock = mainStatics().playClock) clock->update();
    const int32_t elapsed = playClockTime() - resultStage().start;
    playRuleHooks().requestRepaint(true);
    if (elapsed < resultStageDuration()) return false;
    if (resultStage().stage >= ADVENTURE_RESULT_LAST_STAGE) return true;
    // The new stage counts from now, not from the old one's due time: a 500 ms stage noticed at
    // 530 delays the rest by 30 ms.
    setResultStage(resultStage().stage + 1);
    return false;
}
