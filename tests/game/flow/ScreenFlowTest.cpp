// The screen engine over small tables: switches and back chains, per-entry actions, timeouts,
// conditions, bindings, macros, posted commands, quit and the paint step.
#include "FlowFixture.h"

namespace {

using namespace ScreenFlow;
using Log = std::vector<std::string>;

// Each forward switch stores the screen it came from as the link of the screen it enters. Going
// back follows that link and clears it on the screen being left, so 12 returns to 11 and link(12)
// becomes 0 while link(11) still says 10.
TEST_F(FlowTest, ForwardSwitchesBuildTheBackChainAndBackUnwindsIt) {
    install();
    goToScreen(9, false);
    goToScreen(10, false);
    goToScreen(11, false);
    goToScreen(12, false);
    EXPECT_EQ(link(11), 10);
    EXPECT_EQ(link(12), 11);

    // The tables are installed a second time so that the new row takes effect. The current screen
    // and the back chain survive this, as the key below is still handled on 12.
    tables.bind(12, 0, 0, 0, TARGET_BACK);
    install();
    EXPECT_EQ(handleScreenKey(0), 1);
    EXPECT_EQ(mainStatics().currentScreen, 11);
    EXPECT_EQ(link(12), 0);
    EXPECT_EQ(link(11), 10);

    // Straight from 12 to 10, which has a link of its own: 12's and 11's links go, 10's stays.
    goToScreen(12, false);
    EXPECT_EQ(link(12), 11);
    goToScreen(10, false);
    EXPECT_EQ(link(12), 0);
    EXPECT_EQ(link(11), 0);
    // Clearing stops at the target. Had 10 lost its link too, back from 10 would no longer lead to
    // 9.
    EXPECT_EQ(link(10), 9);
}

// A link of 0 means there is nowhere to go back to. The key still counts as handled (result 1),
// but no switch takes place, not even to the same screen: that would have logged leave action 7.
TEST_F(FlowTest, BackWithNoLinkStaysOnTheScreen) {
    tables.bind(20, 0, 0, 0, TARGET_BACK);
    tables.screens[20].leaveAction = 7;
    install();
    goToScreen(20, false);
    (*mainStatics().backChain)[20] = 0;
    takeLog();
    EXPECT_EQ(handleScreenKey(0), 1);
    EXPECT_EQ(mainStatics().currentScreen, 20);
    EXPECT_EQ(takeLog(), Log{});
}

TEST_F(FlowTest, SwitchRunsFirstPaintLeaveEnterInOrderAndSetsUpTheEntry) {
    tables.screens[10] = {.frameAction = 1, .leaveAction = 2, .enterAction = 3, .firstPaintAction = 4};
    tables.screens[11] = {.enterAction = 5, .worker = 2};
    install();
    goToScreen(10, false);
    EXPECT_EQ(takeLog(), (Log{"action 3"}));
    // Left before it was painted: the first-paint action still runs, once, before the leave action.
    goToScreen(11, false);
    // Actions 4 and 2 belong to the screen being left and 5 to the one entered, so the old screen
    // finishes before the new one starts.
    EXPECT_EQ(takeLog(), (Log{"action 4", "action 2", "action 5"}));
    EXPECT_EQ(mainStatics().repaintPending, 1);
    EXPECT_EQ(mainStatics().fullRepaintPending, 1);

    goToScreen(10, false);
    takeLog();
    frame();  // update before any paint: only the frame action; then the first paint
    EXPECT_EQ(takeLog(), (Log{"action 1", "paint 10 full"}));
    // The first-paint action waits for the update after the paint, so it comes one frame later
    // than the paint and behind the frame action. This frame paints nothing, since no repaint is
    // pending.
    frame();
    EXPECT_EQ(takeLog(), (Log{"action 1", "action 4"}));
    frame();
    EXPECT_EQ(takeLog(), (Log{"action 1"}));
    goToScreen(11, false);
    // Action 4 is absent this time: it already ran in the second frame of this visit, and leaving
    // makes up for it only if it has not.
    EXPECT_EQ(takeLog(), (Log{"action 2", "action 5"}));
    frame();
    frame();
    frame();
    // Three frames give a single worker entry, and it comes after the first paint.
    EXPECT_EQ(takeLog(), (Log{"paint 11 full", "worker 2"}));
}

TEST_F(FlowTest, SwitchToTheSameScreenRunsLeaveAndEnterButKeepsTheChainAndNoFullRepaint) {
    tables.screens[10] = {.leaveAction = 2, .enterAction = 3};
    install();
    goToScreen(9, false);
    goToScreen(10, false);
    frame();
    // Zeroed here so that a 1 further down could only come from the second switch to 10.
    mainStatics().fullRepaintPending = 0;
    takeLog();
    goToScreen(10, false);
    EXPECT_EQ(takeLog(), (Log{"action 2", "action 3"}));
    // Linking 10 to itself would trap the back key on this screen, so the link keeps naming 9.
    EXPECT_EQ(link(10), 9);
    EXPECT_EQ(mainStatics().fullRepaintPending, 0);
    EXPECT_EQ(mainStatics().repaintPending, 1);
}

// The deadline is the entry time plus the timeout, 1000 + 3000 = 4000. An update compares it with
// the time sampled by the previous paint step, so the timeout key arrives one frame after the
// clock reaches 4000. It then comes again in each frame, because TARGET_STAY leaves the screen and
// its deadline as they are.
TEST_F(FlowTest, TimeoutIsPresentedFromItsDeadlineInEveryFrame) {
    tables.screens[10] = {.timeoutMs = 3000};
    tables.screens[11] = {};
    tables.bind(10, TIMEOUT_KEY, 0, 9, TARGET_STAY);
    install();
    setTime(1000);
    goToScreen(11, false);
    EXPECT_EQ(mainStatics().screenDeadline, NO_DEADLINE);
    goToScreen(10, false);
    EXPECT_EQ(mainStatics().screenStartTime, 1000);
    EXPECT_EQ(mainStatics().screenDeadline, 4000);
    takeLog();
    setTime(3999);
    frame();  // the sample of this paint is 3999
    setTime(4000);
    frame();  // still the old sample in the update; this paint samples 4000
    EXPECT_EQ(takeLog(), (Log{"paint 10 full"}));
    // The frame before drew nothing, yet this update sees 4000: the paint step samples the clock
    // even when it has nothing to paint.
    frame();
    frame();
    EXPECT_EQ(takeLog(), (Log{"action 9", "action 9"}));
}

TEST_F(FlowTest, TimeoutWithAFalseConditionKeepsThePreviousDeadline) {
    tables.screens[10] = {.timeoutMs = 500};
    tables.screens[11] = {.timeoutMs = 9000};
    tables.bind(11, TIMEOUT_KEY, 12, 8, 10);
    install();
    setTime(0);
    goToScreen(10, false);
    EXPECT_EQ(mainStatics().screenDeadline, 500);
    goToScreen(11, false);
    // Condition 12 is false on entry, so the 9000 ms of screen 11 are not applied and the 500 set
    // by screen 10 stays in force. That is why the timeout key is already due at 600.
    EXPECT_EQ(mainStatics().screenDeadline, 500);
    setTime(600);
    frame();
    takeLog();
    frame();  // presented, but its condition is false
    EXPECT_EQ(mainStatics().currentScreen, 11);
    hooks.trueConditions.insert(12);
    frame();
    EXPECT_EQ(mainStatics().currentScreen, 10);
    // Action 8 runs once, in the frame where condition 12 holds, and the same frame already paints
    // the screen it leads to.
    EXPECT_EQ(takeLog(), (Log{"action 8", "paint 10 full"}));
}

TEST_F(FlowTest, ConditionBytesSelectNegateAndDefaultToTrue) {
    install();
    hooks.trueConditions = {5, 54};
    struct Case {
        int conditionByte;
        bool expected;
    };
    // The low seven bits select the condition and 0x80 negates the answer. 0x86 asks for condition
    // 6, which is false, and so gives true. Number 0 stands for no condition and holds, as do 55
    // (0x37) and 127 (0x7F), though neither is in the set; negating them gives false.
    const Case cases[] = {
        {0x00, true}, {0x80, false}, {0x05, true},  {0x85, false}, {0x06, false},
        {0x86, true}, {0x37, true},  {0xB7, false}, {0x7F, true},  {0x36, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(testCondition(c.conditionByte), c.expected) << "condition byte " << c.conditionByte;
}

TEST_F(FlowTest, ActionsOutsideTheirRangeAnswerTheirIdAndRunNothing) {
    install();
    EXPECT_EQ(runAction(0), 0);
    EXPECT_EQ(runAction(110), 110);
    EXPECT_EQ(runAction(255), 255);
    EXPECT_EQ(takeLog(), Log{});
    // 109 still reaches the hooks and 110 does not, which fixes the upper end of the range.
    runAction(109);
    EXPECT_EQ(takeLog(), (Log{"action 109"}));
}

TEST_F(FlowTest, TheFirstMatchingBindingWinsAndItsConditionGuardsIt) {
    tables.bind(10, -8, 0x83, 1, 20);  // fires only while condition 3 is false
    tables.bind(10, -8, 0, 2, 21);     // never reached: the first row matches the key
    tables.bind(11, -8, 0, 3, 22);
    install();
    goToScreen(10, false);
    hooks.trueConditions.insert(3);
    takeLog();
    // The fire action is looked up as key -8. Its first row fails on its condition, and the search
    // ends there with 0, although the second row has no condition and would have led to 21.
    EXPECT_EQ(handleGameAction(FIRE_ACTION), 0);
    EXPECT_EQ(mainStatics().currentScreen, 10);
    hooks.trueConditions.clear();
    EXPECT_EQ(handleGameAction(FIRE_ACTION), 1);
    EXPECT_EQ(mainStatics().currentScreen, 20);
    EXPECT_EQ(takeLog(), (Log{"action 1"}));
    EXPECT_EQ(handleScreenKey(77), 0);  // no binding: rule 0 holds but does nothing
}

TEST_F(FlowTest, ABindingWhoseActionSwitchedScreensSkipsItsTransitionAndConsumesTheKey) {
    tables.bind(10, ANY_KEY, 0, 4, 30);
    tables.bind(25, ANY_KEY, 0, 6, 31);  // must not see the key
    install();
    hooks.actionEffects[4] = [] { goToScreen(25, false); };
    goToScreen(10, false);
    takeLog();
    // The action has already moved to 25, so going on to target 30 would undo its choice. The
    // result 1 reports the key as used, which keeps it from the ANY_KEY row of screen 25.
    EXPECT_EQ(handleScreenKey(ANY_KEY), 1);
    EXPECT_EQ(mainStatics().currentScreen, 25);
    EXPECT_EQ(takeLog(), (Log{"action 4"}));
}

TEST_F(FlowTest, AMacroTakesItsFirstRowWhoseConditionHolds) {
    const int macro = tables.macro({flowRule(7, 1, 40), flowRule(0x87, 2, 41), flowRule(0, 3, 42)});
    // A macro row may name another macro as its target. Its own action 5 runs first, then the rows
    // of the second macro are tried from the top.
    const int chained = tables.macro({flowRule(0, 5, macro)});
    tables.bind(10, 0, 0, 0, chained);
    install();
    goToScreen(10, false);
    takeLog();
    EXPECT_EQ(handleScreenKey(0), 1);
    // With condition 7 false the first row fails and 0x87, its negation, holds, giving action 2
    // and screen 41. Once 7 is true the first row wins with action 1 and screen 40.
    EXPECT_EQ(mainStatics().currentScreen, 41);
    EXPECT_EQ(takeLog(), (Log{"action 5", "action 2"}));
    hooks.trueConditions.insert(7);
    goToScreen(10, false);
    takeLog();
    handleScreenKey(0);
    EXPECT_EQ(mainStatics().currentScreen, 40);
    EXPECT_EQ(takeLog(), (Log{"action 5", "action 1"}));
}

// Unlike a plain binding, a macro row does not check whether its action changed the screen. Action
// 4 goes from 10 to 25 and the row then goes on to 42, so the link of 42 is 25 and not 10.
TEST_F(FlowTest, AMacroRowTakesItsTransitionEvenWhenItsActionSwitchedScreens) {
    const int macro = tables.macro({flowRule(0, 4, 42)});
    tables.bind(10, 0, 0, 0, macro);
    install();
    hooks.actionEffects[4] = [] { goToScreen(25, false); };
    goToScreen(10, false);
    EXPECT_EQ(handleScreenKey(0), 1);
    EXPECT_EQ(mainStatics().currentScreen, 42);
    EXPECT_EQ(link(42), 25);
}

TEST_F(FlowTest, AMacroThatLoopsOnItselfEnds) {
    // The row's target has to be the number this first macro gets, otherwise it would not lead
    // back to itself.
    tables.macro({flowRule(0, 3, 99)});
    tables.bind(10, 0, 0, 0, 99);
    install();
    goToScreen(10, false);
    takeLog();
    EXPECT_EQ(handleScreenKey(0), 1);
    // More than one entry shows that the loop was followed, fewer than 100 that it was cut off.
    // The exact limit is left open.
    EXPECT_GT(hooks.log.size(), 1u);
    EXPECT_LT(hooks.log.size(), 100u);
}

TEST_F(FlowTest, APostedCommandIsDispatchedOnceAfterThePaint) {
    tables.screens[10] = {.frameAction = 1};
    tables.bind(10, 61, 0, 2, 11);
    install();
    hooks.actionEffects[1] = [] { mainStatics().postedCommand = 61; };
    goToScreen(10, false);
    takeLog();
    // Update and paint are called separately here, so that the state between them can be checked:
    // posting in the update only stores 61, and the switch waits until the command is handled as a
    // key.
    ScreenFlow::updateCurrentScreen();
    EXPECT_EQ(mainStatics().currentScreen, 10);
    ScreenFlow::paintCurrentScreen(nullptr);
    EXPECT_EQ(handleScreenKey(mainStatics().postedCommand), 1);
    EXPECT_EQ(mainStatics().postedCommand, NO_COMMAND);
    EXPECT_EQ(mainStatics().currentScreen, 11);
    EXPECT_EQ(takeLog(), (Log{"action 1", "paint 10 full", "action 2"}));
}

TEST_F(FlowTest, QuitLeavesNoScreenAndNothingIsDispatchedAfterIt) {
    tables.screens[10] = {.leaveAction = 3};
    tables.bind(10, 0, 0, 0, TARGET_QUIT);
    // This row has no condition, so it would log action 5 and enter screen 10 if keys were still
    // looked up after quitting, when the current screen is 0.
    tables.bind(0, TIMEOUT_KEY, 0, 5, 10);
    install();
    goToScreen(10, false);
    takeLog();
    EXPECT_EQ(handleScreenKey(0), 1);
    EXPECT_EQ(mainStatics().currentScreen, 0);
    EXPECT_EQ(takeLog(), (Log{"quit"}));  // the leave action does not run
    EXPECT_EQ(slot(0), EMPTY_COMMAND_SLOT);
    ScreenFlow::paintCurrentScreen(nullptr);
    EXPECT_EQ(handleScreenKey(TIMEOUT_KEY), 0);
    EXPECT_EQ(mainStatics().currentScreen, 0);
    EXPECT_EQ(takeLog(), Log{});
}

TEST_F(FlowTest, ALoadingScreenTakesOneLoadingStepPerFrame) {
    tables.screens[10] = {.contentType = CONTENT_LOADING, .contentIndex = 2};
    install();
    goToScreen(10, false);
    takeLog();
    frame();
    frame();
    // The loading step belongs to the update and so comes before the paint. It requests no repaint
    // itself, which leaves the second frame with a step only.
    EXPECT_EQ(takeLog(), (Log{"load", "paint 10 full", "load"}));
}

TEST_F(FlowTest, OnlyAnimatedOrPendingScreensArePaintedAndTheFullFlagLastsOnePaint) {
    tables.screens[10] = {};
    tables.screens[11] = {.animated = 1};
    install();
    goToScreen(10, false);
    takeLog();
    frame();
    frame();
    requestRepaint(false);
    frame();
    EXPECT_EQ(takeLog(), (Log{"paint 10 full", "paint 10"}));
    EXPECT_EQ(mainStatics().fullRepaintThisPaint, 0);
    goToScreen(11, false);
    frame();
    frame();
    EXPECT_EQ(takeLog(), (Log{"paint 11 full", "paint 11"}));
    // While paused, the second paint call draws as well, though screen 10 is not animated and
    // nothing has asked for a repaint.
    mainStatics().GameState = GameStates::PAUSED;
    goToScreen(10, false);
    ScreenFlow::paintCurrentScreen(nullptr);
    ScreenFlow::paintCurrentScreen(nullptr);
    EXPECT_EQ(takeLog(), (Log{"paint 10 full", "paint 10"}));
}

TEST_F(FlowTest, TheFirstScreenIsEnteredAtStart) {
    tables.screens[FIRST_SCREEN] = {.enterAction = 88};
    install();
    ScreenFlow::initScreens(nullptr);
    EXPECT_EQ(mainStatics().currentScreen, FIRST_SCREEN);
    EXPECT_EQ(takeLog(), (Log{"action 88"}));
    // The first screen is entered from no screen, so back has nowhere to lead from it.
    EXPECT_EQ(link(FIRST_SCREEN), 0);
    EXPECT_TRUE(hasCommandBit(1, 36));
    EXPECT_FALSE(hasCommandBit(83, 0));
}

TEST_F(FlowTest, LeavingAScreenStopsHeldKeysRepeatingIntoTheNext) {
    install();
    // Both times start out non-zero, so the zeros below can only come from the switch.
    mainStatics().lastKeyTime = 123;
    mainStatics().lastReleaseTime = 456;
    goToScreen(10, false);
    EXPECT_EQ(mainStatics().lastKeyTime, 0);
    EXPECT_EQ(mainStatics().lastReleaseTime, 0);
}

}  // namespace
