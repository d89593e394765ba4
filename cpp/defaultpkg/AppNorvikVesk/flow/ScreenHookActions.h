// The screen actions by number: every action 1 to 109 that the screen data name has its row here,
// with its name and its body. Rows that do nothing say so by sharing one empty body; the numbers
// of one operation in several slots share that operation's body.
#pragma once

#include <cstdint>

#include "cpp/defaultpkg/AppNorvikVesk/flow/HookContext.h"

namespace ScreenHookActions {

inline constexpr int32_t ACTION_COUNT = 109;

struct Row {
    int32_t number;
    const char* name;
    ActionBody body;
};

// The row of action 1 to 109; null for any other number.
const Row* row(int32_t action);
// Runs action 1 to 109 and answers its result; any other number runs nothing and answers 0.
int32_t run(int32_t action, HookContext& context);

// The empty body of the rows that have no effect; answers 0.
int32_t noAction(HookContext& context);
// Action 98's body: nothing, answering its own number.
int32_t doNothing(HookContext& context);

}  // namespace ScreenHookActions
