#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenFlow.h"

#include <algorithm>

#include "GameNames.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameData.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/KeyState.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/MainCanvas.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/ResourceGroups.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/FlowHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/FlowState.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/HeldKeys.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenCommands.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenContent.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/TextScreenBridge.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScreenHookState.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextTable.h"
#include "cpp/defaultpkg/interfaces/ScreenHooks.h"
#include "platform/Windows.h"

namespace ScreenFlow {

namespace {

constexpr int32_t LOAD_MENU_SCREEN = 64;
constexpr int32_t FIRST_STATIC_SCREEN_TEXT = 199;
constexpr int32_t NO_WORKER = 0xFF;
// Macros chain to macros and the list-command target dispatches a command that takes a
// transition again; tables that loop that way are cut off here instead of exhausting the stack.
constexpr int32_t TRANSITION_DEPTH_LIMIT = 32;

int32_t transitionDepth = 0;

int32_t byteOf(int32_t value, int32_t index) {
    return static_cast<int32_t>((static_cast<uint32_t>(value) >> (8 * index)) & 0xFF);
}

bool isScreenIndex(int32_t screen) {
    return screen >= 0 && screen < SCREEN_LIMIT;
}

int32_t& backLink(int32_t screen) {
    return (*mainStatics().backChain)[screen];
}

int32_t flowTimeNow() {
    MainStatics& s = mainStatics();
    if (!s.flowClock) return 0;
    s.flowClock->update();
    return s.flowClock->time;
}

// Runs an action byte of the current screen's row (0 and ids above 109 do nothing).
void runRowAction(int32_t column, int32_t byteIndex) {
    runAction(byteOf(screenCell(mainStatics().currentScreen, column), byteIndex));
}

// Forward switches remember where a screen was first entered from; entering a screen again from
// further down its chain unwinds the links in between.
void updateBackChain(int32_t screen, int32_t old, bool back) {
    if (back) {
        backLink(old) = 0;
        return;
    }
    if (backLink(screen) == 0) {
        backLink(screen) = old;
        return;
    }
    if (screen == old) return;
    for (int32_t x = old; x != 0;) {
        const int32_t link = backLink(x);
        backLink(x) = 0;
        if (link == screen || !isScreenIndex(link)) break;
        x = link;
    }
}

void setUpTextContent(int32_t row) {
    MainStatics& s = mainStatics();
    const int32_t index = byteOf(row, 1);
    ObjectRef textScreen;
    if (s.textScreens && index < s.textScreens->length()) textScreen = (*s.textScreens)[index];
    setTextScreen(textScreen);
    const int32_t staticText = byteOf(row, 2);
    StringRef text =
        staticText != 0 ? getText(FIRST_STATIC_SCREEN_TEXT + staticText) : flowHooks().dynamicScreenText();
    TextScreenBridge* bridge = textScreenBridge();
    if (bridge != nullptr && s.currentTextScreen) bridge->setText(*s.currentTextScreen, std::move(text));
}

// A model list takes its count and selection from its model; the selection is kept inside the list.
// A command list is set up once its commands are placed (keepCommandListRow).
void setUpListContent() {
    if (!isModelListScreen(mainStatics().currentScreen)) return;
    FlowState& f = flowState();
    f.listCount = getListCount();
    f.listCursor = getListSelection();
    if (f.listCursor >= f.listCount) {
        f.listCursor = f.listCount - 1;
        setListSelection(f.listCount - 1);
    }
}

// A command list keeps the row it had when it was last shown (the menu remembers its row), kept
// inside the commands offered now; row 0 on a first visit.
void keepCommandListRow() {
    MainStatics& s = mainStatics();
    if (isModelListScreen(s.currentScreen) || !s.listSelectionPerScreen) return;
    if (s.currentScreen >= s.listSelectionPerScreen->length()) return;
    int32_t& row = (*s.listSelectionPerScreen)[s.currentScreen];
    row = std::clamp(row, 0, std::max(s.commandListCount - 1, 0));
}

void loadingStep(int32_t row) {
    MainStatics& s = mainStatics();
    ByteArrayRef mask = ResourceGroups::maskOf(byteOf(row, 1));
    if (s.currentScreen == LOAD_MENU_SCREEN) mask = menuLoadingMask(std::move(mask));
    flowHooks().requestGroups(std::move(mask));
}

// The model-list cursor follows the held up and down keys before the code is looked up.
void stepModelListCursor() {
    FlowState& f = flowState();
    if (f.listCount <= 0 || !isModelListScreen(mainStatics().currentScreen)) return;
    const int32_t next = ::stepMenuIndex(f.listCursor, f.listCount);
    if (next == f.listCursor) return;
    f.listCursor = next;
    requestRepaint(false);
    setListSelection(next);
}

int32_t runMacro(int32_t macro) {
    int32_t row = gameDataCell(MACRO_START_TABLE, macro, 0);
    const int32_t rows = GameData::rowCount(MACRO_ROW_TABLE);
    // Past the last row a cell reads 0, an unconditional rule that does nothing: the scan ends.
    while (row < rows && !testCondition(gameDataCell(MACRO_ROW_TABLE, row, 0) & 0xFF))
        ++row;
    const int32_t rule = gameDataCell(MACRO_ROW_TABLE, row, 0);
    runAction(byteOf(rule, 1));
    takeTransition(static_cast<int32_t>(static_cast<uint32_t>(rule) >> 16));
    return 1;
}

int32_t performTransition(int32_t target);

}  // namespace

int32_t screenCell(int32_t screen, int32_t column) {
    return gameDataCell(SCREEN_TABLE, screen, column);
}

void initScreens(CountedRef<MainCanvas> canvas) {
    canvas.clear();
    // The key state offers every press to the menu cursor of the command-list screens.
    KeyState::routes().moveCommandCursor = moveCommandCursor;
    clearCommands();
    buildCommandMasks();
    goToScreen(FIRST_SCREEN, false);
}

void goToScreen(int32_t screen, bool back) {
    MainStatics& s = mainStatics();
    const int32_t old = s.currentScreen;
    if (!isScreenIndex(screen) || !isScreenIndex(old) || !s.backChain) return;
    updateBackChain(screen, old, back);
    s.screenChangeRunning = 1;
    leaveScreen();
    s.currentScreen = screen;
    enterScreen();
    s.screenChangeRunning = 0;
    flowHooks().onStateChange();
    requestRepaint(screen != old);
}

void leaveScreen() {
    MainStatics& s = mainStatics();
    FlowState& f = flowState();
    if (!f.firstPaintActionDone) {
        f.firstPaintActionDone = true;
        runRowAction(0, 3);
    }
    runRowAction(0, 1);
    if (s.currentTextScreen) {
        if (TextScreenBridge* bridge = textScreenBridge()) bridge->releaseSharedText();
    }
    s.currentTextScreen.clear();
    f.listCount = 0;
    f.listCursor = 0;
    clearCommands();
    // A key held across the switch must not auto-repeat into the next screen.
    s.lastKeyTime = 0;
    s.lastReleaseTime = 0;
}

void enterScreen() {
    MainStatics& s = mainStatics();
    FlowState& f = flowState();
    f.firstPaintActionDone = false;
    f.paintedSinceEntry = false;
    f.workerStarted = false;
    runRowAction(0, 2);
    const int32_t content = screenCell(s.currentScreen, 2);
    switch (byteOf(content, 0)) {
        case CONTENT_TEXT:
            setUpTextContent(content);
            break;
        case CONTENT_LIST:
            setUpListContent();
            break;
        default:
            break;
    }
    refreshCommands();
    if (byteOf(content, 0) == CONTENT_LIST) keepCommandListRow();
    armScreenTimeout();
}

void armScreenTimeout() {
    MainStatics& s = mainStatics();
    s.screenStartTime = flowTimeNow();
    if (!testCondition(lookupKeyBinding(TIMEOUT_KEY) & 0xFF)) return;
    const uint32_t timing = static_cast<uint32_t>(screenCell(s.currentScreen, 1));
    if (timing < 0x10000u) {
        s.screenDeadline = NO_DEADLINE;
        return;
    }
    s.screenDeadline = static_cast<int32_t>(static_cast<uint32_t>(s.screenStartTime) + (timing >> 16));
}

void updateCurrentScreen() {
    MainStatics& s = mainStatics();
    FlowState& f = flowState();
    if (f.flowTimeSample >= s.screenDeadline) handleScreenKey(TIMEOUT_KEY);
    runRowAction(0, 0);
    if (f.paintedSinceEntry) {
        if (!f.firstPaintActionDone) {
            f.firstPaintActionDone = true;
            runRowAction(0, 3);
        }
        if (!f.workerStarted) {
            f.workerStarted = true;
            const int32_t worker = byteOf(screenCell(s.currentScreen, 1), 1);
            if (worker != NO_WORKER) flowHooks().startWorker(worker);
        }
    }
    const int32_t content = screenCell(s.currentScreen, 2);
    if (byteOf(content, 0) == CONTENT_LOADING) loadingStep(content);
    if (s.currentTextScreen) {
        if (TextScreenBridge* bridge = textScreenBridge()) {
            ObjectRef shown = s.currentTextScreen;
            bridge->update(*shown);
        }
        syncTextScreenCommand();
    }
}

void paintCurrentScreen(Ref<Graphics> graphics) {
    MainStatics& s = mainStatics();
    FlowState& f = flowState();
    f.flowTimeSample = s.flowClock ? s.flowClock->time : 0;
    const bool animated = byteOf(screenCell(s.currentScreen, 1), 0) != 0;
    if (!animated && s.repaintPending == 0 && s.GameState != GameStates::PAUSED) return;
    s.repaintPending = 0;
    s.fullRepaintThisPaint = s.fullRepaintPending;
    s.fullRepaintPending = 0;
    beginFrame(graphics);
    if (s.currentScreen >= 1 && s.currentScreen <= ScreenHooks::SCREEN_COUNT)
        flowHooks().paintScreen(s.currentScreen, std::move(graphics));
    endFrame();
    s.fullRepaintThisPaint = 0;
    f.paintedSinceEntry = true;
}

int32_t handleScreenKey(int32_t code) {
    MainStatics& s = mainStatics();
    s.postedCommand = NO_COMMAND;
    stepModelListCursor();
    if (s.currentTextScreen) {
        TextScreenBridge* bridge = textScreenBridge();
        ObjectRef shown = s.currentTextScreen;
        if (bridge != nullptr && bridge->getCommand(*shown) == code) {
            bridge->nextPage(*shown);
            syncTextScreenCommand();
            return 1;
        }
    }
    const int32_t rule = lookupKeyBinding(code);
    const int32_t screen = s.currentScreen;
    if (!testCondition(rule & 0xFF)) return 0;
    runAction(byteOf(rule, 1));
    // The action has moved the flow on by itself: the key is spent, the binding's transition
    // belonged to the screen that is gone.
    if (s.currentScreen != screen) return 1;
    return takeTransition(static_cast<int16_t>(static_cast<uint32_t>(rule) >> 16));
}

int32_t handleGameAction(int32_t action) {
    if (action == FIRE_ACTION) {
        const int32_t command = commandInSlot(FIRE_SLOT);
        if (command == EMPTY_COMMAND_SLOT) return handleScreenKey(-FIRE_ACTION);
        handleScreenKey(command);
        clearKeyDownMap();
        return 1;
    }
    if (action == 0) {
        if (const int32_t ran = runSlotCommand(ACTION_ZERO_SLOT); ran != 0) return ran;
        return handleScreenKey(0);
    }
    return handleScreenKey(-action);
}

int32_t runSlotCommand(int32_t slot) {
    const int32_t command = commandInSlot(slot);
    if (command == EMPTY_COMMAND_SLOT) return 0;
    handleScreenKey(command);
    clearKeyDownMap();
    return 1;
}

namespace {

// A binding without condition or action whose transition goes to `target`.
int32_t bindingTo(int32_t target) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint16_t>(target)) << 16);
}

// Without the key-binding table (a start-up that found the content pack missing or damaged reads
// nothing from it) the flow still knows the two rows that lead out of a failed start, as the
// pack's own table has them: a posted initialisation failure goes to the failure screen, and any
// key there quits.
int32_t bindingWithoutTables(int32_t code) {
    if (code == INIT_FAILED_KEY) return bindingTo(ScreenId::InitializationFailed);
    if (code == ANY_KEY && mainStatics().currentScreen == ScreenId::InitializationFailed)
        return bindingTo(TARGET_QUIT);
    return 0;
}

}  // namespace

int32_t lookupKeyBinding(int32_t code) {
    // Without a screen (before the first one, after the quit) nothing is bound.
    if (mainStatics().currentScreen == 0) return 0;
    if (!GameData::isLoaded(KEY_BINDING_TABLE)) return bindingWithoutTables(code);
    const uint32_t key =
        static_cast<uint32_t>(mainStatics().currentScreen) | (static_cast<uint32_t>(code) << 16);
    const int32_t rows = GameData::rowCount(KEY_BINDING_TABLE);
    for (int32_t row = 0; row < rows; ++row) {
        if (static_cast<uint32_t>(gameDataCell(KEY_BINDING_TABLE, row, 0)) == key)
            return gameDataCell(KEY_BINDING_TABLE, row, 1);
    }
    return 0;
}

bool testCondition(int32_t conditionByte) {
    const int32_t id = conditionByte & 0x7F;
    bool result = true;
    if (id >= 1 && id <= ScreenHooks::CONDITION_COUNT) result = flowHooks().testCondition(id);
    return (conditionByte & 0x80) != 0 ? !result : result;
}

int32_t runAction(int32_t action) {
    if (action < 1 || action > ScreenHooks::ACTION_COUNT) return action;
    return flowHooks().runAction(action);
}

int32_t takeTransition(int32_t target) {
    if (transitionDepth >= TRANSITION_DEPTH_LIMIT) return 1;
    ++transitionDepth;
    const int32_t result = performTransition(target);
    --transitionDepth;
    return result;
}

namespace {

int32_t performTransition(int32_t target) {
    MainStatics& s = mainStatics();
    switch (target) {
        case TARGET_NONE:
            return 0;
        case TARGET_STAY:
            return 1;
        case TARGET_LIST_COMMAND: {
            // Without a valid row there is no command to run.
            const int32_t command = listCommandAt(commandListCursor());
            if (command != EMPTY_COMMAND_SLOT) handleScreenKey(command);
            return 1;
        }
        case TARGET_QUIT:
            s.currentScreen = 0;
            clearCommands();
            flowHooks().quitApplication();
            return 1;
        case TARGET_BACK: {
            // With nowhere to go back to, the flow stays on the screen.
            const int32_t previous = isScreenIndex(s.currentScreen) ? backLink(s.currentScreen) : 0;
            if (previous != 0) goToScreen(previous, true);
            return 1;
        }
        default:
            break;
    }
    if (target >= FIRST_MACRO_TARGET) return runMacro(target - FIRST_MACRO_TARGET);
    goToScreen(target, false);
    return 1;
}

}  // namespace

void requestRepaint(bool full) {
    MainStatics& s = mainStatics();
    s.repaintPending = 1;
    if (full) s.fullRepaintPending = 1;
}

void setTextScreen(ObjectRef textScreen) {
    mainStatics().currentTextScreen = std::move(textScreen);
}

void quitAndOpenUrl(StringRef url) {
    mainStatics().pendingExitUrl = std::move(url);
    PostQuitMessage(0);
}

}  // namespace ScreenFlow

void updateFlowClock() {
    if (GameClockRef clock = mainStatics().flowClock) clock->update();
}
