// The commands of a screen: visibility by binding condition, slots and the command list, the menu
// cursor, the list-command transition, the fire and soft-key slots, the text screen's command and
// the soft-key labels.
#include "FlowFixture.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/SoftKeyLabels.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextTable.h"

namespace {

using namespace ScreenFlow;
using Log = std::vector<std::string>;
using Commands = std::vector<int32_t>;

constexpr int32_t E = EMPTY_COMMAND_SLOT;
constexpr int32_t RESET_CONFIRM = 15;     // commands 3 and 4
constexpr int32_t ADVENTURE_RESULT = 37;  // commands 0 and 10
constexpr int32_t MAIN_MENU = 1;          // list commands 6, 9, 26 .. 31, 33, 35, 36
constexpr int32_t LANGUAGE_CHOICE = 44;   // commands 43 and 44
constexpr int32_t TUTORIAL_MESSAGE = 18;  // command 0

class CommandsTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        // Puts the main menu's commands in the list slot for all tests here. Commands not named
        // keep slot 0 unless a test moves them.
        for (int command : {6, 9, 26, 27, 28, 29, 30, 31, 33, 35, 36})
            tables.commandSlots[command] = LIST_COMMAND_SLOT;
    }
    // Refers straight into the per-screen selections, so tests can both read and set the
    // remembered row.
    int32_t& menuCursor() { return (*mainStatics().listSelectionPerScreen)[MAIN_MENU]; }
};

TEST_F(CommandsTest, ACommandWhoseConditionFailsIsOfferedOnceItHolds) {
    tables.commandSlots[3] = 0;
    tables.commandSlots[4] = 1;
    // Command 4 depends on condition 20, which fails until the test adds it to the set.
    tables.bind(RESET_CONFIRM, 4, 20, 0, 0);
    install();
    goToScreen(RESET_CONFIRM, false);
    EXPECT_EQ(slot(0), 3);
    EXPECT_EQ(slot(1), E);
    EXPECT_FALSE(commandsChanged());

    hooks.trueConditions.insert(20);
    // Clears the flags left by entering the screen, so the full repaint checked at the end must
    // come from the refresh.
    mainStatics().repaintPending = mainStatics().fullRepaintPending = 0;
    const int changesBefore = hooks.stateChanges;
    mainStatics().screenChangeRunning = 1;  // a switch is under way: nothing yet
    refreshCommandsIfChanged();
    EXPECT_EQ(slot(1), E);
    mainStatics().screenChangeRunning = 0;
    refreshCommandsIfChanged();
    EXPECT_EQ(slot(0), 3);
    EXPECT_EQ(slot(1), 4);
    // The refresh reports a single state change, and the earlier call during the switch reported
    // none.
    EXPECT_EQ(hooks.stateChanges, changesBefore + 1);
    EXPECT_EQ(mainStatics().fullRepaintPending, 1);
}

TEST_F(CommandsTest, TwoVisibleCommandsOfOneSlotLeaveTheHigherIdThere) {
    tables.commandSlots[0] = 0;
    tables.commandSlots[10] = 0;
    install();
    goToScreen(ADVENTURE_RESULT, false);
    // Both commands want slot 0 and are placed in id order, so 10 replaces 0.
    EXPECT_EQ(slot(0), 10);
    tables.bind(ADVENTURE_RESULT, 10, 0x80, 0, 0);  // 10 never offered
    // The new binding is not seen until the tables are encoded and loaded again.
    install();
    goToScreen(ADVENTURE_RESULT, false);
    EXPECT_EQ(slot(0), 0);
}

TEST_F(CommandsTest, SoftKeysFallBackToTheirSecondSlotsAndShowTheCommandsLabels) {
    tables.commandSlots[43] = FIRE_SLOT;
    tables.commandSlots[44] = RIGHT_FALLBACK_SLOT;
    install();
    goToScreen(LANGUAGE_CHOICE, false);
    // The first slots of both soft keys are empty here, so the left key takes the fire slot's
    // command and the right key its fallback slot's.
    EXPECT_EQ(leftSoftKeyCommand(), 43);
    EXPECT_EQ(rightSoftKeyCommand(), 44);
    ASSERT_TRUE(getUiText(43));
    EXPECT_TRUE(leftSoftKeyLabel()->equalsString(getUiText(43)));
    EXPECT_TRUE(rightSoftKeyLabel()->equalsString(getUiText(44)));
    // Screen 10 offers no commands: the keys answer the empty marker and the labels are null.
    goToScreen(10, false);
    EXPECT_EQ(leftSoftKeyCommand(), E);
    EXPECT_FALSE(leftSoftKeyLabel());
    EXPECT_FALSE(rightSoftKeyLabel());
    EXPECT_FALSE(listCommandLabel(0));
}

TEST_F(CommandsTest, TheFireKeyRunsTheFireSlotsCommandAndActionZeroTheFourthSlots) {
    tables.commandSlots[43] = FIRE_SLOT;
    tables.commandSlots[44] = ACTION_ZERO_SLOT;
    tables.bind(LANGUAGE_CHOICE, 43, 0, 1, TARGET_STAY);
    tables.bind(LANGUAGE_CHOICE, 44, 0, 2, TARGET_STAY);
    // Game actions are bound under their negated number. This binding is a fallback that counts
    // only while the fire slot is empty.
    tables.bind(LANGUAGE_CHOICE, -FIRE_ACTION, 0, 3, TARGET_STAY);
    install();
    goToScreen(LANGUAGE_CHOICE, false);
    takeLog();
    holdKey(8);
    EXPECT_EQ(handleGameAction(FIRE_ACTION), 1);
    // Key 8 is held in entry 1 of the map, and handling the fire action clears it.
    EXPECT_EQ((*mainStatics().keyDownMap)[1], 0);
    EXPECT_EQ(handleGameAction(0), 1);
    EXPECT_EQ(handleGameAction(2), 0);  // no binding for LEFT
    EXPECT_EQ(takeLog(), (Log{"action 1", "action 2"}));
    // With command 43 gone from the fire slot, the same key press reaches the binding of the
    // action itself and runs action 3.
    removeCommand(43);
    EXPECT_EQ(handleGameAction(FIRE_ACTION), 1);
    EXPECT_EQ(takeLog(), (Log{"action 3"}));
    EXPECT_EQ(runSlotCommand(RIGHT_SOFT_KEY_SLOT), 0);
}

TEST_F(CommandsTest, TheCommandListHoldsTheVisibleListCommandsInIdOrder) {
    tables.bind(MAIN_MENU, 9, 21, 0, 0);
    install();
    goToScreen(MAIN_MENU, false);
    EXPECT_EQ(commandList(), (Commands{6, 26, 27, 28, 29, 30, 31, 33, 35, 36}));
    EXPECT_TRUE(isCommandPlaced(27));
    EXPECT_FALSE(isCommandPlaced(9));
    removeCommand(28);
    EXPECT_EQ(commandList(), (Commands{6, 26, 27, 29, 30, 31, 33, 35, 36}));
    // Removing a command that was not placed, or the empty marker, leaves the list as it is.
    removeCommand(9);
    removeCommand(E);
    EXPECT_EQ(commandList(), (Commands{6, 26, 27, 29, 30, 31, 33, 35, 36}));
    // Command 28 was removed while it is still visible, so what is placed no longer agrees with
    // what the conditions allow.
    EXPECT_TRUE(commandsChanged());
    EXPECT_EQ(listCommandAt(-1), E);
    // Nine commands are left in rows 0 to 8, so 9 is the first row past the end.
    EXPECT_EQ(listCommandAt(9), E);
}

TEST_F(CommandsTest, AShrunkenListPutsTheRememberedCursorOnItsLastRow) {
    for (int command : {26, 27, 28, 29, 30, 31, 33, 35, 36})
        tables.bind(MAIN_MENU, command, 22, 0, 0);
    install();
    // Row 8 was valid in the full menu. Condition 22 now hides all but commands 6 and 9, so the
    // cursor is brought back to row 1.
    menuCursor() = 8;
    goToScreen(MAIN_MENU, false);
    EXPECT_EQ(commandList(), (Commands{6, 9}));
    EXPECT_EQ(menuCursor(), 1);

    for (int command : {6, 9})
        tables.bind(MAIN_MENU, command, 22, 0, 0);
    install();
    menuCursor() = 0;
    // The menu is already the current screen, so the flow goes by way of another one to enter it
    // afresh.
    goToScreen(10, false);
    goToScreen(MAIN_MENU, false);
    EXPECT_EQ(commandList(), Commands{});
    // An empty list leaves the cursor on 0, not on -1.
    EXPECT_EQ(menuCursor(), 0);
}

TEST_F(CommandsTest, TheMenuCursorFollowsUpAndDownAndWraps) {
    install();
    goToScreen(MAIN_MENU, false);
    const int32_t count = mainStatics().commandListCount;
    menuCursor() = 0;
    EXPECT_FALSE(moveCommandCursor());
    holdKey(6);  // down
    EXPECT_TRUE(moveCommandCursor());
    EXPECT_EQ(menuCursor(), 1);
    EXPECT_FALSE(moveCommandCursor());  // the move cleared the held key
    menuCursor() = 0;
    holdKey(1);  // up
    EXPECT_TRUE(moveCommandCursor());
    // Up from row 0 wraps to the last row; the Down that follows wraps from there back to 0.
    EXPECT_EQ(menuCursor(), count - 1);
    holdKey(6);
    EXPECT_TRUE(moveCommandCursor());
    EXPECT_EQ(menuCursor(), 0);
    holdKey(1);
    holdKey(6);
    EXPECT_FALSE(moveCommandCursor());  // both held: no move
    // This screen has no list commands, so there is nothing to move through.
    goToScreen(RESET_CONFIRM, false);
    EXPECT_FALSE(moveCommandCursor());
}

TEST_F(CommandsTest, TheListCommandTransitionRunsTheRowUnderTheCursorOrNothing) {
    tables.bind(MAIN_MENU, 26, 0, 5, 40);
    tables.bind(MAIN_MENU, 0, 0, 0, TARGET_LIST_COMMAND);
    install();
    goToScreen(MAIN_MENU, false);
    takeLog();
    // Rows -1 and 99 lie outside the list. The key still counts as handled, but no action runs and
    // the screen stays.
    menuCursor() = -1;
    EXPECT_EQ(handleScreenKey(0), 1);
    EXPECT_EQ(mainStatics().currentScreen, MAIN_MENU);
    EXPECT_EQ(takeLog(), Log{});
    menuCursor() = 99;
    EXPECT_EQ(handleScreenKey(0), 1);
    EXPECT_EQ(takeLog(), Log{});
    // Row 2 holds command 26, whose own binding then supplies action 5 and target 40.
    menuCursor() = 2;  // 6, 9, 26
    EXPECT_EQ(handleScreenKey(0), 1);
    EXPECT_EQ(mainStatics().currentScreen, 40);
    EXPECT_EQ(takeLog(), (Log{"action 5"}));
}

TEST_F(CommandsTest, TheTextScreensCommandTakesTheLeftSoftKeyWhileItIsOffered) {
    // Commands 0 and 11 share slot 0, so the text screen's command and the screen's own command
    // compete for the same key.
    tables.commandSlots[0] = 0;
    tables.commandSlots[11] = 0;
    // Content index 3 selects entry 3 of the text screens, where the fake is put below. Without a
    // static text number the text comes from the hooks.
    tables.screens[TUTORIAL_MESSAGE] = {.contentType = CONTENT_TEXT, .contentIndex = 3};
    tables.bind(TUTORIAL_MESSAGE, 0, 0, 2, 30);
    install();
    CountedRef<FakeTextScreen> text = makeRef<FakeTextScreen>();
    (*mainStatics().textScreens)[3] = text;
    hooks.dynamicText = makeRef<String>(u"the tutorial says");
    // Set before the screen is entered, because the slot is already expected to hold it on entry.
    text->command = 11;  // the page goes on
    goToScreen(TUTORIAL_MESSAGE, false);
    ASSERT_TRUE(text->text);
    EXPECT_TRUE(text->text->equalsString(hooks.dynamicText));
    EXPECT_EQ(slot(0), 11);
    EXPECT_EQ(mainStatics().textScreenCommand, 11);

    takeLog();
    // Command 11 has no binding in these tables; it turns the page and stays on the screen.
    EXPECT_EQ(handleScreenKey(11), 1);
    EXPECT_EQ(text->pagesTurned, 1);
    text->command = E;  // the last page
    // The update in this frame asks the text screen for its command again. It offers none now, so
    // slot 0 goes back to command 0.
    frame();
    EXPECT_EQ(text->updates, 1);
    EXPECT_EQ(slot(0), 0);
    EXPECT_EQ(mainStatics().textScreenCommand, E);
    EXPECT_EQ(handleScreenKey(0), 1);
    EXPECT_EQ(mainStatics().currentScreen, 30);
    // Leaving the text screen releases the shared text once and drops the reference to the current
    // screen.
    EXPECT_EQ(textBridge.sharedTextReleases, 1);
    EXPECT_FALSE(mainStatics().currentTextScreen);
}

TEST_F(CommandsTest, AStaticTextScreenTakesItsTextByNumber) {
    // Static text number 5 is looked up as text 204.
    tables.screens[TUTORIAL_MESSAGE] = {.contentType = CONTENT_TEXT, .contentIndex = 0, .staticText = 5};
    install();
    CountedRef<FakeTextScreen> text = makeRef<FakeTextScreen>();
    // Starts with a text of its own, so the null expected at the end can only come from the engine
    // setting it.
    text->text = makeRef<String>(u"old");
    (*mainStatics().textScreens)[0] = text;
    hooks.dynamicText = makeRef<String>(u"dynamic");
    goToScreen(TUTORIAL_MESSAGE, false);
    EXPECT_EQ(mainStatics().currentTextScreen.get(), static_cast<Object*>(text.get()));
    EXPECT_EQ(text->text.get(), getText(204).get());  // no text pack loaded: both null
}

}  // namespace
