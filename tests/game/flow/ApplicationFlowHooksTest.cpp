// The screen engine driving the real application object through the standard hooks: the first
// screen's enter action, a condition, the paint of the current screen, and the quit that marks the
// application as ended.
#include <gtest/gtest.h>

#include "cpp/defaultpkg/AppNorvikVesk/core/KeyState.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/WorkerSlots.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenCommands.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenFlow.h"
#include "tests/game/app/AppFixture.h"
#include "tests/game/flow/FlowFixture.h"

namespace {

using namespace ScreenFlow;

// Replaces three hooks of the recording application and leaves the others as inherited. All three
// write to one list, so a test can check their order across kinds.
class HookedApplication : public app_test::RecordingApplication {
public:
    std::vector<std::string> calls;
    int32_t runAction(int32_t action) override {
        calls.push_back("action " + std::to_string(action));
        return 0;
    }
    bool testCondition(int32_t condition) override {
        calls.push_back("condition " + std::to_string(condition));
        // Holds for any condition, so a rule with a condition always goes on to its action here.
        return true;
    }
    void paintScreen(int32_t screen, Ref<Graphics>) override {
        calls.push_back("paint " + std::to_string(screen));
    }
};

class ApplicationFlowHooksTest : public app_test::AppTest {
protected:
    void SetUp() override {
        app_test::AppTest::SetUp();
        // The base fixture's application is dropped before the hooked one is made.
        application.clear();
        hooked = makeRef<HookedApplication>();
    }
    void TearDown() override {
        // The reference is null if set-up stopped early. The frame task is stopped before the base
        // fixture tears down, and the application itself is let go last.
        if (hooked) hooked->stopFrameTask();
        app_test::AppTest::TearDown();
        hooked.clear();
    }

    MemoryResources resources;
    FlowTables tables;
    CountedRef<HookedApplication> hooked;
};

TEST_F(ApplicationFlowHooksTest, TheEngineReachesTheApplicationsHooksAndItsQuitEndsIt) {
    tables.screens[FIRST_SCREEN] = {.enterAction = 12, .worker = 2};
    // Any key on the first screen tests condition 40, runs action 13 and then quits.
    tables.bind(FIRST_SCREEN, ANY_KEY, 40, 13, TARGET_QUIT);
    // Must come before startGame, which loads these tables and enters the first screen.
    putDatabase(resources, tables.database());
    hooked->startGame();
    ASSERT_EQ(mainStatics().currentScreen, FIRST_SCREEN);
    EXPECT_EQ(KeyState::routes().moveCommandCursor, &ScreenFlow::moveCommandCursor);
    paintCurrentScreen(nullptr);
    // The enter action runs while the screen is entered, so it stands before the first paint.
    EXPECT_EQ(hooked->calls, (std::vector<std::string>{"action 12", "paint 83"}));
    hooked->calls.clear();
    EXPECT_FALSE(WorkerSlots::isOtherThread(2));
    updateCurrentScreen();  // the first update after the paint starts the worker slot
    EXPECT_TRUE(WorkerSlots::isOtherThread(2));
    EXPECT_FALSE(WorkerSlots::isOtherThread(1));
    EXPECT_FALSE(hooked->quitRequested);
    // Answers 1 for a handled key. The condition is asked before the action runs, and the quit
    // then sets quitRequested and leaves screen 0 as the current one.
    EXPECT_EQ(handleScreenKey(ANY_KEY), 1);
    EXPECT_EQ(hooked->calls, (std::vector<std::string>{"condition 40", "action 13"}));
    EXPECT_TRUE(hooked->quitRequested);
    EXPECT_EQ(mainStatics().currentScreen, 0);
}

}  // namespace
