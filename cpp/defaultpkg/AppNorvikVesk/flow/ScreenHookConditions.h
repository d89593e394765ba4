// The screen conditions by number: every condition 1 to 54 that the screen data name has its row
// here, with its name and its body. Each is a pure test of the game's state. The numbers that
// always hold share one body, and so do those that never hold.
#pragma once

#include <cstdint>

#include "cpp/defaultpkg/AppNorvikVesk/flow/HookContext.h"

namespace ScreenHookConditions {

inline constexpr int32_t CONDITION_COUNT = 54;

struct Row {
    int32_t number;
    const char* name;
    ConditionBody body;
};

// The row of condition 1 to 54; null for any other number.
const Row* row(int32_t condition);
// Tests condition 1 to 54; any other number does not hold.
bool test(int32_t condition, HookContext& context);

bool alwaysTrue(HookContext& context);
bool alwaysFalse(HookContext& context);

}  // namespace ScreenHookConditions
