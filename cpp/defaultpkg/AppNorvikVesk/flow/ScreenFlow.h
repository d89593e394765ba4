// The screen engine: one table-driven state machine over the screens 1 to 98. A screen's row of
// the screen table names its enter, leave, frame and first-paint actions, its worker slot, its
// timeout and its content; its key bindings say, per command, pseudo key and game action, which
// condition must hold, which action runs and where the flow goes; macros are small decision lists
// that a binding can jump to. Actions, conditions and paints are the application's screen hooks,
// reached through FlowHooks.
//
// Tables of the game database: 0 screens (row = screen), 1 commands (row = command, column 0 =
// slot), 2 macro starts (row = macro, column 0 = first row in table 3), 3 macro rows (column 0 =
// rule), 4 key bindings (column 0 = screen | code << 16, column 1 = rule). A rule holds the
// condition byte (bits 0..6 the condition, bit 7 inverts), the action (bits 8..15) and the
// transition target (bits 16..31).
#pragma once

#include <cstdint>

#include "cpp/defaultpkg/AppNorvikVesk/flow/FlowCodes.h"
#include "host/graphics/Graphics.h"
#include "runtime/lang/Object.h"
#include "runtime/lang/String.h"

class MainCanvas;

namespace ScreenFlow {

inline constexpr int32_t NO_COMMAND = -1;
inline constexpr int32_t EMPTY_COMMAND_SLOT = -128;
inline constexpr int32_t NO_DEADLINE = 0x7FFFFFFF;

// Tables of the game database.
inline constexpr int32_t SCREEN_TABLE = 0;
inline constexpr int32_t COMMAND_TABLE = 1;
inline constexpr int32_t MACRO_START_TABLE = 2;
inline constexpr int32_t MACRO_ROW_TABLE = 3;
inline constexpr int32_t KEY_BINDING_TABLE = 4;

// The pseudo keys, transition targets and content types (shared with the content compiler).
using namespace FlowCodes;

// The game action of the fire key.
inline constexpr int32_t FIRE_ACTION = 8;

// Clears the command slots, builds the command masks and enters the first screen. The canvas
// reference is released before return.
void initScreens(CountedRef<MainCanvas> canvas);
// Leaves the current screen and enters another (the same one runs leave and enter again). A back
// switch clears the old screen's back link; a forward switch records or unwinds the back chain.
// Screens outside 0 to 98 are ignored.
void goToScreen(int32_t screen, bool back);
// The two halves of a switch; only goToScreen calls them.
void leaveScreen();
void enterScreen();
// Stamps the screen start and sets the deadline from the timeout binding and the screen's timeout.
void armScreenTimeout();

// The per-frame step of the current screen: timeout, frame action, first-paint work, loading step,
// text screen.
void updateCurrentScreen();
// Paints the current screen when it is animated, a repaint is pending or the game is paused.
// Releases graphics.
void paintCurrentScreen(Ref<Graphics> graphics);

// Dispatches a command id, pseudo key or negated game action to the current screen; first clears
// the posted command. Answers 1 when the code was consumed (a transition ran, the text screen
// turned its page, or the binding's action switched screens), else 0.
int32_t handleScreenKey(int32_t code);
// Entry of a game action from a key press: fire runs the fire slot's command when there is one,
// action 0 the command of slot 4; otherwise the negated action goes to handleScreenKey.
int32_t handleGameAction(int32_t action);
// Runs the command of a command slot and clears the held keys; 0 when the slot is empty.
int32_t runSlotCommand(int32_t slot);
// The rule of the current screen's binding for the code; 0 when there is none or no screen is current.
int32_t lookupKeyBinding(int32_t code);
// Tests a condition byte: ids 1 to 54 ask the hooks, others hold; bit 7 inverts.
bool testCondition(int32_t conditionByte);
// Runs action 1 to 109 and answers its result; any other id answers itself and runs nothing.
int32_t runAction(int32_t action);
// Performs a transition target; answers 0 for target 0, else 1.
int32_t takeTransition(int32_t target);

// Asks for a repaint at the next paint; a full one when `full` (a pending full request stays).
void requestRepaint(bool full);
// Sets the text screen that the current screen shows (null allowed); the old one is released.
void setTextScreen(ObjectRef textScreen);
// Stores the web address to open at shut-down (null allowed) and posts the quit message.
void quitAndOpenUrl(StringRef url);

// A column of the screen's row of the screen table (0 for screens outside the table).
int32_t screenCell(int32_t screen, int32_t column);

}  // namespace ScreenFlow

// Brings the flow clock up to date; once per tick.
void updateFlowClock();
