/*
 * Writes two goal types and two gem kinds for an adventure room into the saved progress; the
 * second of each pair is redrawn until it differs from the first, with a limit on the goal draws.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/RoomOffers.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/SaveRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PickGoalType.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FixedMath.h"

namespace {

constexpr int32_t kFirstLocationGemKinds = 4;
constexpr int32_t kGemKinds = 5;

int32_t nextTypeAfter(int32_t goalType) {
    for (int32_t step = 1; step <= GoalTypes::COUNT; ++step) {
        // Adding COUNT before the second remainder keeps the result within 0 to COUNT - 1 even for
        // a negative goal type.
        const int32_t candidate =
            ((goalType + step) % GoalTypes::COUNT + GoalTypes::COUNT) % GoalTypes::COUNT;
        if (candidate != goalType && goalTypeWeight(candidate) > 0) return candidate;
    }
    return ((goalType + 1) % GoalTypes::COUNT + GoalTypes::COUNT) % GoalTypes::COUNT;
}

int32_t otherGoalType(int32_t first) {
    for (int32_t draw = 0; draw < RoomOffers::MAX_GOAL_REDRAWS; ++draw) {
        const int32_t type = pickGoalType();
        if (type != first) return type;
    }
    return nextTypeAfter(first);
}

}  // namespace

void rollPuzzleChoices() {
    ProgressBlock& progress = saveRecord().progress;
    progress.offerGoalTypeA = pickGoalType();
    progress.offerGoalTypeB = otherGoalType(progress.offerGoalTypeA);
    const int32_t kinds = progress.currentLocation == 0 ? kFirstLocationGemKinds : kGemKinds;
    progress.offerGemKindA = randomBelow(kinds) + 1;
    // With at least four kinds to draw from, a different one is always available, so this loop can
    // end.
    do {
        progress.offerGemKindB = randomBelow(kinds) + 1;
    } while (progress.offerGemKindB == progress.offerGemKindA);
}
