// The start-up actions and conditions that the application answers itself: the shared short delay,
// the sound switches with their unsaved-settings condition, the once-only start-up marker and the
// language question.
#include <gtest/gtest.h>

#include <set>

#include "GameNames.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStores.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/StartupStages.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenFlow.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenHookActions.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenHookConditions.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScreenHookState.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/LanguageSelector.h"
#include "cpp/defaultpkg/MIDletEnvironment.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/SoundManager.h"
#include "tests/game/hooks/HookFixture.h"

namespace {

// These must match the channels that the two toggle actions switch, since the sound test checks
// both that one channel changes and that the other does not.
constexpr int32_t kMusicChannel = 1;
constexpr int32_t kEffectsChannel = 0;

class StartupActionsTest : public hook_test::HookTest {
protected:
    bool condition(int32_t id) { return test(id); }
};

// The three actions share one rule: the timeout key is posted once more than 150 ms have passed
// since the screen started. With a start at 1000, a clock of 1150 gives exactly 150 and posts
// nothing, while 1151 gives 151 and posts.
TEST_F(StartupActionsTest, TheSharedDelayPostsTheTimeoutKeyOnlyAfter150Ms) {
    MainStatics& s = mainStatics();
    s.screenStartTime = 1000;
    s.screenDeadline = ScreenFlow::NO_DEADLINE;
    for (int32_t action : {56, 57, 108}) {
        SCOPED_TRACE(action);
        // Reset for each action, because the key posted by the one before would still be there.
        s.postedCommand = ScreenFlow::NO_COMMAND;
        s.flowClock->time = 1150;
        run(action);
        EXPECT_EQ(s.postedCommand, ScreenFlow::NO_COMMAND);
        s.flowClock->time = 1151;
        run(action);
        EXPECT_EQ(s.postedCommand, ScreenFlow::TIMEOUT_KEY);
    }
    // A screen whose deadline comes first counts its time only up to the deadline.
    s.postedCommand = ScreenFlow::NO_COMMAND;
    // The time counted is the smaller of clock and deadline, less the start: 1100 - 1000 = 100.
    // That stays below the limit however late the clock is, here 5000.
    s.screenDeadline = 1100;
    s.flowClock->time = 5000;
    run(56);
    EXPECT_EQ(s.postedCommand, ScreenFlow::NO_COMMAND);
}

TEST_F(StartupActionsTest, SoundTogglesSwitchTheirOwnChannelAndMarkTheSettingsUnsaved) {
    EXPECT_EQ(condition(ConditionId::settingsChanged), false);
    // The starting states are read instead of assumed, so the test holds whether the channels
    // begin on or off.
    const bool musicBefore = SoundManager::isChannelEnabled(kMusicChannel);
    const bool effectsBefore = SoundManager::isChannelEnabled(kEffectsChannel);

    run(ActionId::toggleMusic);
    EXPECT_NE(SoundManager::isChannelEnabled(kMusicChannel), musicBefore);
    EXPECT_EQ(SoundManager::isChannelEnabled(kEffectsChannel), effectsBefore);
    EXPECT_EQ(condition(ConditionId::settingsChanged), true);
    EXPECT_NE(mainStatics().fullRepaintPending, 0);

    // With the mark taken away, the effects switch has to set it again by itself; otherwise the
    // music switch's mark would hide a missing one.
    GameStores::statics().soundSettingsChanged = false;  // as a written game record leaves it
    run(ActionId::toggleEffects);
    EXPECT_NE(SoundManager::isChannelEnabled(kEffectsChannel), effectsBefore);
    EXPECT_EQ(condition(ConditionId::settingsChanged), true);

    // A second toggle brings the channel back to its first state, so the action flips the setting
    // and does not just turn it off.
    run(ActionId::toggleMusic);
    EXPECT_EQ(SoundManager::isChannelEnabled(kMusicChannel), musicBefore);
}

TEST_F(StartupActionsTest, TheStartupMarkerEndsTheStartupPendingCondition) {
    // The condition holds until the marker action runs, so start-up counts as pending without any
    // set-up beyond the fixture's.
    EXPECT_EQ(condition(ConditionId::isStartupPending), true);
    run(ActionId::markStartupDone);
    EXPECT_EQ(condition(ConditionId::isStartupPending), false);
    EXPECT_TRUE(screenHookState().startupDone);
}

// The question is asked only when the start language was guessed. The condition reads the flag at
// each call, so its answer changes as soon as the flag does; the test sets both values itself and
// does not depend on what was there before.
TEST_F(StartupActionsTest, TheLanguageQuestionFollowsHowTheStartLanguageWasFound) {
    StartupStages::statics().startLanguageGuessed = true;
    EXPECT_EQ(condition(ConditionId::needsLanguageChoice), true);
    StartupStages::statics().startLanguageGuessed = false;
    EXPECT_EQ(condition(ConditionId::needsLanguageChoice), false);
}

}  // namespace
