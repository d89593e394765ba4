/*
 * Turns raw key codes into per-frame key state and passes presses on through a table of
 * replaceable routes. keyPressed and keyReleased write the bit maps and action masks held in
 * mainStatics, the query functions read them, and endFrame settles them, so it belongs after the
 * frame's polling. The same input is kept in two forms side by side, maps indexed by key code and
 * masks indexed by game action, and the direction queries look at both.
 */
#include "cpp/defaultpkg/AppNorvikVesk/core/KeyState.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/MainCanvas.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenCommands.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenFlow.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TestOverlay.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextFitCheck.h"
#include "cpp/defaultpkg/MainApplication.h"

namespace KeyState {

namespace {

constexpr int32_t MAP_BYTES = 64;
constexpr int32_t DIRECTION_COUNT = 5;
// Per direction id: its game action, which is also its own key code.
constexpr int32_t DIRECTION_ACTIONS[DIRECTION_COUNT] = {ACTION_UP, ACTION_DOWN, ACTION_LEFT, ACTION_RIGHT,
                                                        ACTION_FIRE};
// Per direction id: its MoveDirection bit (fire has none).
constexpr int32_t DIRECTION_MOVE_BITS[DIRECTION_COUNT] = {1, 4, 8, 2, 0};

// Inside this range no two codes share a bit: 255 takes bit 255 and -255 takes bit 257.
bool hasMapBit(int32_t code) {
    return code >= -255 && code <= 255;
}
// For -1 the shift gives -1 and the mask 63, the last byte; with bit 7 from mapMask that is bit
// 511.
int32_t mapByte(int32_t code) {
    return (code >> 3) & 63;
}
// A code ending in 7 gives 128, which the signed byte holds as -128, so tests must compare with !=
// 0 and not with > 0.
int8_t mapMask(int32_t code) {
    return static_cast<int8_t>(1 << (code & 7));
}
bool mapBitSet(const ByteArrayRef& map, int32_t code) {
    return map && hasMapBit(code) && ((*map)[mapByte(code)] & mapMask(code)) != 0;
}
// Nothing is checked here: the caller has made sure that the map exists and that hasMapBit accepts
// the code.
void setMapBit(const ByteArrayRef& map, int32_t code) {
    (*map)[mapByte(code)] |= mapMask(code);
}
void clearMapBit(const ByteArrayRef& map, int32_t code) {
    (*map)[mapByte(code)] &= static_cast<int8_t>(~mapMask(code));
}
// An action outside 0 to 63 yields no bit, so setting or clearing it changes nothing, testing it
// is false, and the shift stays in range.
uint64_t actionBit(int32_t action) {
    return action >= 0 && action < 64 ? uint64_t{1} << action : 0;
}
bool maskHas(int64_t mask, int32_t action) {
    return (static_cast<uint64_t>(mask) & actionBit(action)) != 0;
}
void setMaskBit(int64_t& mask, int32_t action) {
    mask = static_cast<int64_t>(static_cast<uint64_t>(mask) | actionBit(action));
}
void clearMaskBit(int64_t& mask, int32_t action) {
    mask = static_cast<int64_t>(static_cast<uint64_t>(mask) & ~actionBit(action));
}
// A press or release updates the three maps together or not at all, so they cannot disagree.
bool mapsReady() {
    const MainStatics& s = mainStatics();
    return s.keyDownMap && s.keyPressedMap && s.keyReleasedMap;
}

// Default routes.
int32_t applicationSoftKeyHook(int32_t code) {
    VirtualRef<MainApplication> application = mainObject();
    return application ? application->onKeyPressed(code) : 0;
}
bool commandListNotEmpty() {
    return mainStatics().commandListCount > 0;
}
int32_t canvasGameAction(int32_t code) {
    // Without a canvas the five action codes stand for themselves and other codes have no action.
    if (MainCanvas* canvas = mainStatics().mainCanvas.get()) return canvas->getGameAction(code);
    switch (code) {
        case ACTION_UP:
        case ACTION_LEFT:
        case ACTION_RIGHT:
        case ACTION_DOWN:
        case ACTION_FIRE:
            return code;
        default:
            return 0;
    }
}
int32_t flowClockTime() {
    const MainStatics& s = mainStatics();
    return s.flowClock ? s.flowClock->time : 0;
}
void applicationCheatCode(int32_t code) {
    if (VirtualRef<MainApplication> application = mainObject()) application->applyCheatCodeSlot(code);
}
bool languageCodeSet() {
    VirtualRef<MainApplication> application = mainObject();
    return application && application->getLanguageCode();
}

// The action of a pressed or released key: FIRE through the fire test, otherwise the key's game
// action with FIRE dropped (so fire counts only through the first test).
int32_t actionOfPress(int32_t code) {
    if (directionBitsOfKey(code, 1) != 0) return ACTION_FIRE;
    const int32_t action = gameActionOf(code);
    return action == ACTION_FIRE ? 0 : action;
}
// Soft keys skip the canvas just as in gameActionOf, so a release resolves to the same action as
// its press and finds that action's bits in the masks.
int32_t actionOfRelease(int32_t code) {
    int32_t action = 0;
    if (code != LEFT_SOFT_KEY && code != RIGHT_SOFT_KEY) {
        action = routes().gameActionOfCanvas ? routes().gameActionOfCanvas(code) : 0;
        if (action == ACTION_FIRE) action = 0;
    }
    if (directionBitsOfKey(code, 1) != 0) action = ACTION_FIRE;
    return action;
}

void runDebugCode(int32_t code) {
    const Routes& r = routes();
    MainStatics& s = mainStatics();
    switch (code) {
        case DEBUG_TEST_OVERLAY:
            if (r.toggleTestOverlay) r.toggleTestOverlay();
            break;
        case DEBUG_TEXT_FIT_CHECK:
            if (r.runTextFitCheck && r.hasLanguageCode && r.hasLanguageCode()) r.runTextFitCheck();
            break;
        case DEBUG_FONT_PREVIEW:
            if (r.nextFontPreview) r.nextFontPreview();
            break;
        case DEBUG_PREVIEW_NEXT:
            s.fontPreviewFont += 1;
            break;
        case DEBUG_PREVIEW_PREVIOUS:
            s.fontPreviewFont -= 1;
            break;
        default:
            break;
    }
}

}  // namespace

Routes defaultRoutes() {
    // The entries are matched by position, so they must follow the field order of Routes; two with
    // the same signature, such as commandListNotEmpty and languageCodeSet, could be swapped
    // without a compile error.
    return Routes{applicationSoftKeyHook,
                  ScreenFlow::handleScreenKey,
                  commandListNotEmpty,
                  ScreenFlow::moveCommandCursor,
                  ScreenFlow::handleGameAction,
                  canvasGameAction,
                  flowClockTime,
                  applicationCheatCode,
                  ::toggleTestOverlay,
                  languageCodeSet,
                  ::runTextFitCheck,
                  ::nextFontPreview};
}

// The table is filled on the first call. The result is a reference, so assigning through it
// changes where later presses go.
Routes& routes() {
    static Routes current = defaultRoutes();
    return current;
}

int32_t keyPressed(int32_t keyCode) {
    if (keyCode == 0) return 0;
    MainStatics& s = mainStatics();
    const Routes& r = routes();
    s.lastKeyCode = keyCode;
    s.lastKeyTime = r.currentTime ? r.currentTime() : 0;
    if (hasMapBit(keyCode) && mapsReady()) {
        setMapBit(s.keyPressedMap, keyCode);
        setMapBit(s.keyDownMap, keyCode);
        // Withdraws a release from earlier in the same frame: after press, release, press the key
        // must still be down once endFrame has run.
        clearMapBit(s.keyReleasedMap, keyCode);
    }
    // The hook runs after the maps are written but before the masks: a key it consumes shows in
    // isKeyDown, yet sets no action bit and does not reach the debug entry.
    if (r.softKeyHook) {
        if (const int32_t consumed = r.softKeyHook(keyCode); consumed != 0) return consumed;
    }
    const int32_t action = actionOfPress(keyCode);
    if (action != 0) {
        setMaskBit(s.actionPressedMask, action);
        setMaskBit(s.actionDownMask, action);
        clearMaskBit(s.actionReleasePending, action);
    }
    handleDebugKey(keyCode);
    if (s.postedCommand != ScreenFlow::NO_COMMAND && r.handleScreenKey) {
        if (const int32_t handled = r.handleScreenKey(s.postedCommand); handled != 0) return handled;
    }
    if (r.hasCommandList && r.hasCommandList() && r.moveCommandCursor && r.moveCommandCursor()) return 1;
    if (action != 0 && r.handleGameAction) {
        if (const int32_t handled = r.handleGameAction(action); handled != 0) return handled;
    }
    return r.handleScreenKey ? r.handleScreenKey(ANY_KEY) : 0;
}

int32_t keyReleased(int32_t keyCode) {
    if (keyCode == 0) return 0;
    MainStatics& s = mainStatics();
    const Routes& r = routes();
    s.lastReleaseTime = r.currentTime ? r.currentTime() : 0;
    if (hasMapBit(keyCode) && mapsReady()) {
        // A tap that starts and ends between two polls would otherwise go unseen; the release is
        // only noted here, and endFrame takes the key out of the down map.
        if (mapBitSet(s.keyPressedMap, keyCode))
            setMapBit(s.keyReleasedMap, keyCode);
        else
            clearMapBit(s.keyDownMap, keyCode);
    }
    const int32_t action = actionOfRelease(keyCode);
    if (action == 0) return 0;
    if (maskHas(s.actionPressedMask, action))
        setMaskBit(s.actionReleasePending, action);
    else
        clearMaskBit(s.actionDownMask, action);
    return 0;
}

void endFrame() {
    MainStatics& s = mainStatics();
    // Pending releases must leave the down mask before they are zeroed. The masks are settled
    // ahead of the map check, so actions work even while the maps do not exist.
    s.actionDownMask &= ~s.actionReleasePending;
    s.actionReleasePending = 0;
    s.actionPressedMask = 0;
    if (!mapsReady()) return;
    for (int32_t i = 0; i < MAP_BYTES; ++i) {
        (*s.keyDownMap)[i] &= static_cast<int8_t>(~(*s.keyReleasedMap)[i]);
        (*s.keyReleasedMap)[i] = 0;
        (*s.keyPressedMap)[i] = 0;
    }
}

// Only the down state is emptied; the pressed and released edges of this frame remain until
// endFrame.
void clearHeld() {
    MainStatics& s = mainStatics();
    s.actionDownMask = 0;
    if (!s.keyDownMap) return;
    for (int32_t i = 0; i < MAP_BYTES; ++i)
        (*s.keyDownMap)[i] = 0;
}

int32_t gameActionOf(int32_t keyCode) {
    if (keyCode == 0) return ACTION_FIRE;
    if (keyCode == LEFT_SOFT_KEY || keyCode == RIGHT_SOFT_KEY) return 0;
    return routes().gameActionOfCanvas ? routes().gameActionOfCanvas(keyCode) : 0;
}

bool isActionBitSet(int32_t action) {
    return maskHas(mainStatics().actionDownMask, action);
}

bool isActionDown(int32_t direction) {
    if (direction < 0 || direction >= DIRECTION_COUNT) return false;
    const int32_t action = DIRECTION_ACTIONS[direction];
    // The map test also catches a key whose press set no action bit, for example code 1 consumed
    // by the soft-key hook, which still counts as up.
    return isActionBitSet(action) || mapBitSet(mainStatics().keyDownMap, action);
}

bool keyMatchesAction(int32_t keyCode, int32_t direction) {
    if (direction < 0 || direction >= DIRECTION_COUNT) return false;
    const int32_t action = DIRECTION_ACTIONS[direction];
    return gameActionOf(keyCode) == action || keyCode == action;
}

namespace {

// Shared by the held-state query and the single-key query, which differ only in the predicate. Up
// and right together give 1 | 2 = 3; fire is left out of the loop because it has no move bit.
template <typename Held>
int32_t bitsOf(int32_t mode, Held held) {
    if (mode == 1 || mode == 3) return held(DIRECTION_FIRE) ? 1 : 0;
    int32_t bits = 0;
    for (int32_t direction = 0; direction < DIRECTION_FIRE; ++direction)
        if (held(direction)) bits |= DIRECTION_MOVE_BITS[direction];
    return bits;
}

}  // namespace

int32_t directionBits(int32_t mode) {
    return bitsOf(mode, [](int32_t direction) { return isActionDown(direction); });
}

int32_t directionBitsOfKey(int32_t keyCode, int32_t mode) {
    return bitsOf(mode, [keyCode](int32_t direction) { return keyMatchesAction(keyCode, direction); });
}

// Both places that isActionDown looks at are cleared, so the direction reads as up until another
// press. The pressed edge stays, and so does the down bit of a different key that the canvas maps
// to this action.
int32_t consumeAction(int32_t direction) {
    if (direction < 0 || direction >= DIRECTION_COUNT) return 0;
    MainStatics& s = mainStatics();
    const int32_t action = DIRECTION_ACTIONS[direction];
    clearMaskBit(s.actionDownMask, action);
    if (s.keyDownMap) clearMapBit(s.keyDownMap, action);
    return 0;
}

bool isKeyDown(int32_t keyCode) {
    return mapBitSet(mainStatics().keyDownMap, keyCode);
}

bool wasKeyPressed(int32_t keyCode) {
    return mapBitSet(mainStatics().keyPressedMap, keyCode);
}

bool isActionPressed(int32_t action) {
    return maskHas(mainStatics().actionPressedMask, action);
}

// Typing *737# takes the entry from 0 through 7 and 0x73 to 0x737, which is why the debug codes
// are written in hexadecimal.
void handleDebugKey(int32_t keyCode) {
    MainStatics& s = mainStatics();
    if (keyCode == '*') {
        s.debugCodeEntry = 0;
    } else if (keyCode >= '0' && keyCode <= '9') {
        // Digits are 4-bit places; a long entry wraps instead of overflowing.
        const uint32_t entry =
            static_cast<uint32_t>(s.debugCodeEntry) * 16u + static_cast<uint32_t>(keyCode - '0');
        s.debugCodeEntry = static_cast<int32_t>(entry);
    } else if (keyCode == '#') {
        // An entry of zero, as after * followed directly by #, runs nothing. Any other code goes
        // to the cheat route first and then to the debug switch.
        if (s.debugCodeEntry == 0) return;
        const int32_t code = s.debugCodeEntry;
        if (routes().applyCheatCode) routes().applyCheatCode(code);
        runDebugCode(code);
        s.debugCodeEntry = -1;
    }
}

}  // namespace KeyState

int32_t stepMenuIndex(int32_t index, int32_t count) {
    const int32_t bits = KeyState::directionBits(0);
    // Bit 4 is down and bit 1 is up, so holding both gives 1 - 1 = 0 and no step.
    const int32_t step = ((bits & 4) != 0 ? 1 : 0) - ((bits & 1) != 0 ? 1 : 0);
    if (step == 0) return index;
    int32_t next = index + step;
    // With five entries, a step down from 4 gives 5 and wraps to 0, and a step up from 0 gives -1
    // and wraps to 4. The count has to be at least 1.
    if (next < 0)
        next = count - 1;
    else if (next > count - 1)
        next = 0;
    KeyState::clearHeld();
    return next;
}
