/*
 * Draws a goal type by walking the running sum of the type weights up to one random number.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/PickGoalType.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameData.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FixedMath.h"

namespace {

constexpr int32_t kModeWithoutGoals = 0;
constexpr int32_t kTutorialMode = 3;
constexpr int32_t kPercent = 100;

}  // namespace

int32_t goalTypeWeight(int32_t goalType) {
    return gameDataCell(GoalTypes::WEIGHT_TABLE, goalType, 0);
}

int32_t pickGoalType() {
    const int32_t mode = mainStatics().GameMode;
    if (mode == kModeWithoutGoals || mode == kTutorialMode) return GoalTypes::NONE;
    const int32_t r = randomBelow(kPercent);
    int32_t sum = 0;
    for (int32_t type = 0; type < GoalTypes::COUNT; ++type) {
        sum += goalTypeWeight(type);
        // With weights 30 and 20 for types 0 and 1, r = 29 picks type 0 and r = 30 picks type 1.
        if (sum > r) return type;
    }
    // Reached when the weights add up to no more than r.
    return GoalTypes::LAST;
}
