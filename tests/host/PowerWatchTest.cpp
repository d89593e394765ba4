// Which power notifications make the power-watch thread ask the window to pause.
#include <gtest/gtest.h>

#include "host/PowerWatch.h"
#include "platform/HeadlessScript.h"
#include "platform/Power.h"

namespace {

// Feeds a table of notification kinds and flag words to powerTransitionPauses and compares each
// answer with the expected one. In these cases a pause takes both the transition kind and a flag
// word without the on or idle bit.
TEST(PowerWatchTest, OnlyTransitionsToStatesOtherThanOnAndIdlePause) {
    struct Case {
        DWORD kind;
        DWORD flags;
        bool pauses;
    };
    for (const Case& entry : {
             // Flags of 0 still pause, since neither bit is there, while on combined with suspend
             // does not: the on bit outweighs the other.
             Case{PBT_TRANSITION, platform::POWER_STATE_SUSPEND, true},
             Case{PBT_TRANSITION, platform::POWER_STATE_OFF, true},
             Case{PBT_TRANSITION, platform::POWER_STATE_CRITICAL, true},
             Case{PBT_TRANSITION, 0, true},
             Case{PBT_TRANSITION, platform::POWER_STATE_ON, false},
             Case{PBT_TRANSITION, platform::POWER_STATE_IDLE, false},
             Case{PBT_TRANSITION, platform::POWER_STATE_ON | platform::POWER_STATE_SUSPEND, false},
             Case{PBT_RESUME, platform::POWER_STATE_SUSPEND, false},
             Case{PBT_POWERSTATUSCHANGE, 0, false},
         }) {
        SCOPED_TRACE(testing::Message() << entry.kind << " " << std::hex << entry.flags);
        EXPECT_EQ(powerTransitionPauses(entry.kind, entry.flags), entry.pauses);
    }
}

}  // namespace
