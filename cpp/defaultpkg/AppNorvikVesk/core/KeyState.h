// Where every key press and release of the game lands. It keeps which keys are down, which went
// down and which came up during the current frame, and the same for the five game actions; it
// offers a press in a fixed order to the soft-key and pause hook, the posted command, the command
// cursor, the screen's game-action handling and finally the screen's binding for any other key;
// it answers the direction queries with which screens and gameplay poll the keys; and it carries
// the debug-code entry typed on the hidden keypad as '*', digits, '#'.
//
// Key maps: 512 bits over codes -255..255 (bit c & 511); other codes leave the maps alone. The
// action masks have bit n for game action n (UP 1, LEFT 2, RIGHT 5, DOWN 6, FIRE 8).
#pragma once

#include <cstdint>

namespace KeyState {

inline constexpr int32_t ANY_KEY = 55;
inline constexpr int32_t LEFT_SOFT_KEY = 112;
inline constexpr int32_t RIGHT_SOFT_KEY = 113;

// Direction ids of the queries.
inline constexpr int32_t DIRECTION_UP = 0;
inline constexpr int32_t DIRECTION_DOWN = 1;
inline constexpr int32_t DIRECTION_LEFT = 2;
inline constexpr int32_t DIRECTION_RIGHT = 3;
inline constexpr int32_t DIRECTION_FIRE = 4;

// Game actions (equal to the key codes of those keys).
inline constexpr int32_t ACTION_UP = 1;
inline constexpr int32_t ACTION_LEFT = 2;
inline constexpr int32_t ACTION_RIGHT = 5;
inline constexpr int32_t ACTION_DOWN = 6;
inline constexpr int32_t ACTION_FIRE = 8;

// The debug codes, typed as '*', the digits shown and '#'; each digit is one 4-bit place.
inline constexpr int32_t DEBUG_TEST_OVERLAY = 0x737;
inline constexpr int32_t DEBUG_TEXT_FIT_CHECK = 0x838;
inline constexpr int32_t DEBUG_FONT_PREVIEW = 0x939;
inline constexpr int32_t DEBUG_PREVIEW_NEXT = 0x7171;
inline constexpr int32_t DEBUG_PREVIEW_PREVIOUS = 0x7272;

// Where a press goes after it is recorded. Each route answers non-zero when it handled the key.
// The defaults reach the application's hooks, the screen engine and the quality tools; tests and
// the screen flow may put their own in place (a null route handles nothing).
struct Routes {
    int32_t (*softKeyHook)(int32_t code);  // the application's soft-key and pause hook
    int32_t (*handleScreenKey)(int32_t code);
    bool (*hasCommandList)();
    bool (*moveCommandCursor)();
    int32_t (*handleGameAction)(int32_t action);
    int32_t (*gameActionOfCanvas)(int32_t code);  // Canvas::getGameAction of the main canvas
    int32_t (*currentTime)();                     // the flow clock's time
    void (*applyCheatCode)(int32_t code);
    void (*toggleTestOverlay)();
    bool (*hasLanguageCode)();
    void (*runTextFitCheck)();
    void (*nextFontPreview)();
};

// The routes in use, and the defaults.
Routes& routes();
Routes defaultRoutes();

// Records the press and offers it on; answers what handled it (0 when nothing did). Code 0 does
// nothing.
int32_t keyPressed(int32_t keyCode);
// Records the release; a key that went down in this same frame stays down until its end.
// Answers 0.
int32_t keyReleased(int32_t keyCode);
// Ends the frame: keys and actions released during it come up, the edges are cleared.
void endFrame();
// Empties the held keys and actions (pause, resume, a menu step).
void clearHeld();

// 0 is FIRE, the soft keys have none, any other code as the main canvas maps it.
int32_t gameActionOf(int32_t keyCode);
bool isActionBitSet(int32_t action);
// Whether the direction's action or the direction's own key is down.
bool isActionDown(int32_t direction);
bool keyMatchesAction(int32_t keyCode, int32_t direction);
// Modes 0 and 2: the MoveDirection bits (1 up, 2 right, 4 down, 8 left) of the held directions;
// modes 1 and 3: 1 when fire is held.
int32_t directionBits(int32_t mode);
// The same for one key code.
int32_t directionBitsOfKey(int32_t keyCode, int32_t mode);
// Lets the direction go (its action bit and its key's down bit); answers 0.
int32_t consumeAction(int32_t direction);
// Whether the key's bit is set in the down map.
bool isKeyDown(int32_t keyCode);
bool wasKeyPressed(int32_t keyCode);
bool isActionPressed(int32_t action);

// The debug-code entry, run for every press.
void handleDebugKey(int32_t keyCode);

}  // namespace KeyState

// Moves a list index by the held up and down keys, wrapping at both ends; a move clears the held
// keys so that a held key moves once. Both or neither held: the index unchanged.
int32_t stepMenuIndex(int32_t index, int32_t count);
