// The event script of the headless backend: a plain text file, one event per line.
//
//   # a comment runs to the end of the line; blank lines are skipped
//   TIME COMMAND ARGUMENTS...
//
// TIME is milliseconds on the virtual clock (which starts at 0), or +N for N milliseconds after the
// previous line's time. Lines may come in any order of time; events of one time keep their order.
// Commands:
//   key down KEY | key up KEY       a key goes down / up
//   key press KEY [HOLD]            down now, up HOLD ms later (default 100)
//   tap X Y [HOLD]                  stylus down at X,Y and up HOLD ms later (default 50)
//   drag X1 Y1 X2 Y2 TIME [STEPS]   stylus down at X1,Y1, STEPS moves (default 8) evenly spread
//                                   over TIME ms to X2,Y2, and up there
//   stylus down|move|up X Y         single stylus events
//   focus gained | focus lost       the window gains / loses the focus
//   power suspend|on|idle|FLAGS     a power transition to that state (FLAGS: a number)
//   phone STATUS                    the phone status value changes (0x10000: incoming call)
//   resize W H                      the screen takes a new size
//   shot NAME                       the last frame shown is written to the frames folder as NAME.png
//   close                           the window is asked to close
//   end                             the run ends (the window is asked to close)
//   kill                            the process ends at once, as a killed process would: no
//                                   shut-down runs, nothing more is written (exit code 137)
// KEY is a name (up, down, left, right, fire, enter, soft1, soft2, f1 to f12, end, home, app,
// delete, star, hash, space, back, escape), a single letter or digit, or a number such as 0x41.
// After the last line the run ends, so a script never leaves the program waiting.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/WinTypes.h"

namespace platform {

struct ScriptEvent {
    enum class Kind {
        KeyDown,
        KeyUp,
        StylusDown,
        StylusMove,
        StylusUp,
        FocusGained,
        FocusLost,
        Power,
        Phone,
        Resize,
        Shot,
        Close,
        End,
        Kill
    };
    DWORD time = 0;
    Kind kind = Kind::End;
    // Key: the virtual key; stylus and resize: x/width, y/height; power: the state flags;
    // phone: the status value.
    int64_t first = 0;
    int64_t second = 0;
    std::string name;  // shot
    int line = 0;
};

struct HeadlessScript {
    std::vector<ScriptEvent> events;  // in time order
};

// What reading a script answers: Read, or why its first bad line (or the file) was refused.
enum class ScriptStatus {
    Read,                   // every line was read
    Unreadable,             // the file cannot be opened
    BadTime,                // the time is not a number of milliseconds or +N
    TimeOutOfRange,         // the time lies past the 32-bit virtual clock
    MissingCommand,         // a time with no command after it
    UnknownCommand,         // the command is none of the list above
    WrongArgumentCount,     // too few or too many words after the command
    BadNumber,              // an argument is not a number or outside its range
    UnknownKey,             // a key name that names no key
    UnknownKeyAction,       // 'key' is followed by neither down, up nor press
    HoldTimeNotAfterPress,  // a hold time after 'key down' or 'key up'
    UnknownStylusAction,    // 'stylus' is followed by neither down, move nor up
    UnknownFocusChange,     // 'focus' is followed by neither gained nor lost
    ShotNameNotPlain,       // a shot name with a folder in it, or "." or ".."
};

// One line naming the cause; a refused line's `error` is "line N: " and this text, followed by the
// offending word in quotes where there is one.
const char* describe(ScriptStatus status);

// Parses script text; on the first bad line the answer says why and `error` says where.
ScriptStatus parseHeadlessScript(const std::string& text, HeadlessScript& script, std::string& error);
ScriptStatus loadHeadlessScript(const std::string& path, HeadlessScript& script, std::string& error);

// The virtual key of a key name (see above); 0 when the name is unknown.
UINT virtualKeyFromName(const std::string& name);

// Power-state flags of a power transition.
constexpr DWORD POWER_STATE_ON = 0x00010000;
constexpr DWORD POWER_STATE_OFF = 0x00020000;
constexpr DWORD POWER_STATE_CRITICAL = 0x00040000;
constexpr DWORD POWER_STATE_BOOT = 0x00080000;
constexpr DWORD POWER_STATE_IDLE = 0x00100000;
constexpr DWORD POWER_STATE_SUSPEND = 0x00200000;
constexpr DWORD POWER_STATE_RESET = 0x00800000;

}  // namespace platform
