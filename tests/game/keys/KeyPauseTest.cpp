// Key presses through the application's soft-key hook: while the game is paused every key is
// recorded and consumed and only the left soft key acts, resuming the game; while it runs the
// soft keys run their command slots and set no game action.
#include <gtest/gtest.h>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/KeyState.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/MainCanvas.h"
#include "tests/game/app/AppFixture.h"

namespace {

using app_test::AppTest;

class KeyPauseTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        mainStatics().applicationObject = application;
    }
    void TearDown() override {
        mainStatics().applicationObject.clear();
        AppTest::TearDown();
    }
};

TEST_F(KeyPauseTest, APausedGameConsumesEveryKeyUntilTheLeftSoftKey) {
    MainStatics& s = mainStatics();
    s.GameState = GameStates::PAUSED;
    for (int32_t key : std::initializer_list<int32_t>{113, 8, 1, '5', '*', -6}) {
        EXPECT_EQ(KeyState::keyPressed(key), 1) << key;
        EXPECT_EQ(s.lastKeyCode, key);
        EXPECT_TRUE(KeyState::isKeyDown(key)) << key;
        EXPECT_EQ(s.actionDownMask, 0) << key;
        EXPECT_EQ(s.GameState, GameStates::PAUSED);
    }
    EXPECT_EQ(s.debugCodeEntry, -1);  // the '*' went no further than the hook
    EXPECT_EQ(KeyState::keyPressed(112), 1);
    EXPECT_EQ(s.GameState, GameStates::RUNNING);
    EXPECT_EQ(application->resumes, 1);
    EXPECT_EQ(s.actionDownMask, 0);
}

TEST_F(KeyPauseTest, SoftKeysWithCommandsAreTakenAndSetNoAction) {
    MainStatics& s = mainStatics();
    s.GameState = GameStates::RUNNING;
    for (int32_t i = 0; i < 6; ++i)
        (*s.commandSlots)[i] = -128;
    (*s.commandSlots)[0] = 20;
    (*s.commandSlots)[1] = 21;
    for (int32_t key : {112, 113}) {
        EXPECT_EQ(KeyState::keyPressed(key), 1) << key;
        KeyState::keyReleased(key);
        EXPECT_EQ(s.actionDownMask, 0) << key;
        EXPECT_EQ(s.actionPressedMask, 0) << key;
    }
}

}  // namespace
