// The start-up actions and conditions that the application answers itself: the shared short delay,
// the sound switches with their unsaved-settings condition, the once-only start-up marker, the
// language question and the numbers that always or never hold.
#include "cpp/defaultpkg/AppNorvikVesk/flow/StartupActions.h"

#include <gtest/gtest.h>

#include <set>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStores.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/StartupStages.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenFlow.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/StartupConditions.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/LanguageSelector.h"
#include "cpp/defaultpkg/MIDletEnvironment.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/SoundManager.h"

namespace {

constexpr int32_t kMusicChannel = 1;
constexpr int32_t kEffectsChannel = 0;

// A language interface with the defaults of the text toolkit.
class PlainLanguages : public LanguageSelector {
public:
    bool instanceOf(TypeId id) override { return id == TypeIds::Object; }
    void* castTo(TypeId id) override { return id == TypeIds::Object ? static_cast<Object*>(this) : nullptr; }
};

class StartupActionsTest : public ::testing::Test {
protected:
    void SetUp() override { initAllStatics(); }
    void TearDown() override { releaseAllStatics(); }

    std::optional<bool> condition(int32_t id) {
        return StartupConditions::testStartupCondition(id, languages);
    }
    bool run(int32_t action) { return StartupActions::runStartupAction(action, languages); }

    PlainLanguages languages;
};

TEST_F(StartupActionsTest, TheSharedDelayPostsTheTimeoutKeyOnlyAfter150Ms) {
    MainStatics& s = mainStatics();
    s.screenStartTime = 1000;
    s.screenDeadline = ScreenFlow::NO_DEADLINE;
    for (int32_t action : {56, 57, 108}) {
        SCOPED_TRACE(action);
        s.postedCommand = ScreenFlow::NO_COMMAND;
        s.flowClock->time = 1150;
        EXPECT_TRUE(run(action));
        EXPECT_EQ(s.postedCommand, ScreenFlow::NO_COMMAND);
        s.flowClock->time = 1151;
        run(action);
        EXPECT_EQ(s.postedCommand, ScreenFlow::TIMEOUT_KEY);
    }
    // A screen whose deadline comes first counts its time only up to the deadline.
    s.postedCommand = ScreenFlow::NO_COMMAND;
    s.screenDeadline = 1100;
    s.flowClock->time = 5000;
    run(56);
    EXPECT_EQ(s.postedCommand, ScreenFlow::NO_COMMAND);
}

TEST_F(StartupActionsTest, SoundTogglesSwitchTheirOwnChannelAndMarkTheSettingsUnsaved) {
    EXPECT_EQ(condition(StartupConditions::SETTINGS_CHANGED), false);
    const bool musicBefore = SoundManager::isChannelEnabled(kMusicChannel);
    const bool effectsBefore = SoundManager::isChannelEnabled(kEffectsChannel);

    EXPECT_TRUE(run(StartupActions::TOGGLE_MUSIC));
    EXPECT_NE(SoundManager::isChannelEnabled(kMusicChannel), musicBefore);
    EXPECT_EQ(SoundManager::isChannelEnabled(kEffectsChannel), effectsBefore);
    EXPECT_EQ(condition(StartupConditions::SETTINGS_CHANGED), true);
    EXPECT_NE(mainStatics().fullRepaintPending, 0);

    GameStores::statics().soundSettingsChanged = false;  // as a written game record leaves it
    EXPECT_TRUE(run(StartupActions::TOGGLE_EFFECTS));
    EXPECT_NE(SoundManager::isChannelEnabled(kEffectsChannel), effectsBefore);
    EXPECT_EQ(condition(StartupConditions::SETTINGS_CHANGED), true);

    run(StartupActions::TOGGLE_MUSIC);
    EXPECT_EQ(SoundManager::isChannelEnabled(kMusicChannel), musicBefore);
}

TEST_F(StartupActionsTest, TheStartupMarkerEndsTheStartupPendingCondition) {
    EXPECT_EQ(condition(StartupConditions::IS_STARTUP_PENDING), true);
    EXPECT_TRUE(run(StartupActions::MARK_STARTUP_DONE));
    EXPECT_EQ(condition(StartupConditions::IS_STARTUP_PENDING), false);
    EXPECT_NE(mainStatics().startupDoneFlag, 0);
}

TEST_F(StartupActionsTest, TheLanguageQuestionFollowsHowTheStartLanguageWasFound) {
    StartupStages::statics().startLanguageGuessed = true;
    EXPECT_EQ(condition(StartupConditions::NEEDS_LANGUAGE_CHOICE), true);
    StartupStages::statics().startLanguageGuessed = false;
    EXPECT_EQ(condition(StartupConditions::NEEDS_LANGUAGE_CHOICE), false);
}

TEST_F(StartupActionsTest, FixedConditionsAndUnknownNumbers) {
    const std::set<int32_t> alwaysTrue = {5, 19, 32, 33, 39, 41, 42, 45, 46, 49};
    const std::set<int32_t> alwaysFalse = {1, 2, 3, 44, 50};
    for (int32_t id = 1; id <= 54; ++id) {
        SCOPED_TRACE(id);
        const std::optional<bool> answer = StartupConditions::fixedAnswer(id);
        if (alwaysTrue.count(id) != 0)
            EXPECT_EQ(answer, true);
        else if (alwaysFalse.count(id) != 0)
            EXPECT_EQ(answer, false);
        else
            EXPECT_FALSE(answer.has_value());
    }
    // Conditions of other parts of the game are not answered here.
    EXPECT_FALSE(condition(40).has_value());
    EXPECT_FALSE(condition(10).has_value());
    // Nor are the splash and sound-question actions, which belong to the start-up screens.
    for (int32_t action : {0, 78, 79, 80, 92, 93, 110})
        EXPECT_FALSE(run(action)) << action;
}

}  // namespace
