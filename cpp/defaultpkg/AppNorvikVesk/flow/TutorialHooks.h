// The screen hooks of the tutorial and the hints: closing a hint or tutorial screen (which moves
// the tutorial on or records what was seen), switching the adventure hints on or off, and
// recording an adventure hint as seen. The rules themselves are the tutorial module's.
#pragma once

#include <cstdint>

#include "cpp/defaultpkg/AppNorvikVesk/flow/HookContext.h"

namespace TutorialHooks {

// Action 7: a hint or tutorial screen closed. The play clock resumes. After a goal explanation
// (modes 1 and 2) its goal type counts as explained; after a tutorial step (modes 0 and 3) the
// tutorial moves to its next step; after a hint screen that hint counts as seen.
int32_t advanceTutorial(HookContext& context);
// Actions 14 and 15: the adventure hints on or off, none of them seen, none pending.
int32_t enableTutorial(HookContext& context);
int32_t disableTutorial(HookContext& context);
// Action 104: the pending adventure hint counts as seen.
int32_t finishTutorialStep(HookContext& context);

// Condition 25: no adventure hint is pending (or the adventure hints are off).
bool noTutorialStepPending(HookContext& context);

}  // namespace TutorialHooks
