// The script format of the headless backend.
#include <gtest/gtest.h>

#include "platform/HeadlessScript.h"
#include "platform/VirtualKeys.h"

namespace {

using platform::ScriptEvent;
using Kind = ScriptEvent::Kind;

// The parse check is an EXPECT because gtest's ASSERT macros return without a value and so cannot
// stand in a function that returns one. After a failed parse the caller still gets the script as
// the parser left it, and the parser's error text is in the test output.
platform::HeadlessScript parse(const std::string& text) {
    platform::HeadlessScript script;
    std::string error;
    EXPECT_EQ(platform::parseHeadlessScript(text, script, error), platform::ScriptStatus::Read) << error;
    return script;
}

// The script is deliberately not written in time order: the lines for 500 and 520 stand before
// those for 100 and 200, so the expected lists hold only if the parser sorts.
TEST(HeadlessScriptTest, ParsesEveryCommandInTimeOrder) {
    // The opening lines also cover a comment line, an empty line, a comment after a command and a
    // key name in capitals. A time with a plus counts from the line before it, so +20 after 500
    // becomes 520.
    platform::HeadlessScript script = parse(
        "# start\n"
        "\n"
        "500 key down fire   # the fire key\n"
        "+20 key up FIRE\n"
        "100 focus lost\n"
        "200 focus gained\n"
        "1000 power suspend\n"
        "1000 power 0x12345\n"
        "1100 phone 0x10000\n"
        "1200 resize 800 480\n"
        "1300 stylus down 1 2\n"
        "1300 stylus move 3 4\n"
        "1300 stylus up 5 6\n"
        "1400 shot title\n"
        "1500 close\n"
        "1600 end\n"
        "1700 kill\n");
    // Kinds and times are gathered into two lists with the same indexes. Comparing whole lists
    // also checks the number of events, 15 here, which the indexed reads further down depend on.
    std::vector<Kind> kinds;
    std::vector<DWORD> times;
    for (const ScriptEvent& event : script.events) {
        kinds.push_back(event.kind);
        times.push_back(event.time);
    }
    EXPECT_EQ(kinds,
              (std::vector<Kind>{Kind::FocusLost, Kind::FocusGained, Kind::KeyDown, Kind::KeyUp, Kind::Power,
                                 Kind::Power, Kind::Phone, Kind::Resize, Kind::StylusDown, Kind::StylusMove,
                                 Kind::StylusUp, Kind::Shot, Kind::Close, Kind::End, Kind::Kill}));
    EXPECT_EQ(times, (std::vector<DWORD>{100, 200, 500, 520, 1000, 1000, 1100, 1200, 1300, 1300, 1300, 1400,
                                         1500, 1600, 1700}));
    // Index 2 is the first command of the text, moved behind the two focus events by sorting.
    EXPECT_EQ(script.events[2].first, static_cast<int64_t>(VK_RETURN));
    // The power command takes a word or a number: "suspend" arrives as 0x200000, while 0x12345
    // passes through unchanged.
    EXPECT_EQ(script.events[4].first, 0x200000);
    EXPECT_EQ(script.events[5].first, 0x12345);
    EXPECT_EQ(script.events[6].first, 0x10000);
    // Two-number commands keep their operands in written order, so "resize 800 480" gives first
    // 800 and second 480.
    EXPECT_EQ(script.events[7].first, 800);
    EXPECT_EQ(script.events[7].second, 480);
    EXPECT_EQ(script.events[11].name, "title");
}

// One line can yield several events: the press gives 2, the tap 2, and the drag 6 (down, four
// moves, up). Further code sees only the single events, never a press, tap or drag.
TEST(HeadlessScriptTest, PressTapAndDragExpandIntoSingleEvents) {
    platform::HeadlessScript script = parse(
        "0 key press soft1 40\n"
        "100 tap 10 20\n"
        "200 drag 0 0 100 50 100 4\n");
    // This has to be an ASSERT, since the checks below read up to index 9 and would run past the
    // end of a shorter list.
    ASSERT_EQ(script.events.size(), 2u + 2u + 6u);
    EXPECT_EQ(script.events[0].kind, Kind::KeyDown);
    EXPECT_EQ(script.events[1].kind, Kind::KeyUp);
    // The key goes up at the start time plus the hold time, 0 + 40.
    EXPECT_EQ(script.events[1].time, 40u);
    EXPECT_EQ(script.events[1].first, static_cast<int64_t>(VK_F1));
    EXPECT_EQ(script.events[3].kind, Kind::StylusUp);
    EXPECT_EQ(script.events[3].time, 150u);  // default hold 50 ms
    // Drag: down, four moves at 25 ms steps ending at the target, up at the end.
    EXPECT_EQ(script.events[4].kind, Kind::StylusDown);
    // First of four moves: the time is 200 + 100 / 4 = 225 and x is 100 / 4 = 25. The exact y
    // would be 50 / 4 = 12.5, which is cut to 12.
    EXPECT_EQ(script.events[5].time, 225u);
    EXPECT_EQ(script.events[5].first, 25);
    EXPECT_EQ(script.events[5].second, 12);
    // The last move lands exactly on the target at 200 + 100 = 300. The up event has the same
    // time, so it must stay behind the move when events are ordered.
    EXPECT_EQ(script.events[8].time, 300u);
    EXPECT_EQ(script.events[8].first, 100);
    EXPECT_EQ(script.events[9].kind, Kind::StylusUp);
    EXPECT_EQ(script.events[9].time, 300u);
}

// Sorting must be stable. The event at 10 moves to the front, and the three at 50 stay as written:
// a, b, d.
TEST(HeadlessScriptTest, EventsOfOneTimeKeepTheirOrder) {
    platform::HeadlessScript script = parse("50 key down a\n50 key down b\n10 key down c\n50 key down d\n");
    // Letter keys have the character codes of their capitals, so each key number can be cast
    // straight to a readable letter.
    std::string keys;
    for (const ScriptEvent& event : script.events)
        keys += static_cast<char>(event.first);
    EXPECT_EQ(keys, "CABD");
}

// A name that stands for no key answers 0, which is why the last three cases expect it.
TEST(HeadlessScriptTest, KeyNames) {
    struct Case {
        const char* name;
        UINT key;
    };
    // A single digit names its key, so "7" gives 0x37, while the longer "44" is read as the number
    // 44. Letters give the capital's code in either case. The value 0x100 is refused because it
    // does not fit in one byte.
    for (const Case& c : {Case{"up", VK_UP},       Case{"down", VK_DOWN},   Case{"left", VK_LEFT},
                          Case{"right", VK_RIGHT}, Case{"fire", VK_RETURN}, Case{"enter", VK_RETURN},
                          Case{"soft1", VK_F1},    Case{"soft2", VK_F2},    Case{"end", VK_END},
                          Case{"f4", VK_F4},       Case{"home", VK_LWIN},   Case{"app", VK_APPLICATION1},
                          Case{"a", 0x41},         Case{"Z", 0x5A},         Case{"7", 0x37},
                          Case{"0x61", 0x61},      Case{"44", 44},          Case{"star", 0x77},
                          Case{"hash", 0x78},      Case{"f12", 0x7B},       Case{"nonsense", 0},
                          Case{"f13", 0},          Case{"0x100", 0}}) {
        EXPECT_EQ(platform::virtualKeyFromName(c.name), c.key) << c.name;
    }
}

// Both the status and the exact wording are compared, so a reworded message must be changed here
// too. Line numbers in the messages count from 1.
TEST(HeadlessScriptTest, BadLinesAreRefusedWithTheirReasonAndNumber) {
    using Status = platform::ScriptStatus;
    struct Case {
        const char* text;
        Status reason;
        const char* error;
    };
    // The time 4294967295 is the largest a 32-bit DWORD holds. It is accepted by itself, and the
    // following +1 must be refused instead of wrapping to 0. The case "key hold fire 5" fixes the
    // order of checks: the unknown action is reported before the hold time is looked at.
    for (const Case& c : {
             Case{"10 key down fire\nabc key down fire\n", Status::BadTime, "line 2: bad time 'abc'"},
             Case{"-5 end\n", Status::BadTime, "line 1: bad time '-5'"},
             Case{"10 end\n+ end\n", Status::BadTime, "line 2: bad time '+'"},
             Case{"99999999999 end\n", Status::TimeOutOfRange, "line 1: time out of range"},
             Case{"4294967295 end\n+1 end\n", Status::TimeOutOfRange, "line 2: time out of range"},
             Case{"10\n", Status::MissingCommand, "line 1: missing command"},
             Case{"10 jump\n", Status::UnknownCommand, "line 1: unknown command 'jump'"},
             Case{"10 key down\n", Status::WrongArgumentCount,
                  "line 1: wrong number of arguments for the command 'key'"},
             Case{"10 tap 1\n", Status::WrongArgumentCount,
                  "line 1: wrong number of arguments for the command 'tap'"},
             Case{"10 kill now\n", Status::WrongArgumentCount,
                  "line 1: wrong number of arguments for the command 'kill'"},
             Case{"10 tap x 1\n", Status::BadNumber, "line 1: bad number 'x'"},
             Case{"10 resize 0 480\n", Status::BadNumber, "line 1: bad number '0'"},
             Case{"10 drag 0 0 9 9 100 0\n", Status::BadNumber, "line 1: bad number '0'"},
             Case{"10 power asleep\n", Status::BadNumber, "line 1: bad number 'asleep'"},
             Case{"10 key down banana\n", Status::UnknownKey, "line 1: unknown key 'banana'"},
             Case{"10 key hold fire\n", Status::UnknownKeyAction,
                  "line 1: expected down, up or press after 'key'"},
             Case{"10 key hold fire 5\n", Status::UnknownKeyAction,
                  "line 1: expected down, up or press after 'key'"},
             Case{"10 key up fire 5\n", Status::HoldTimeNotAfterPress,
                  "line 1: only 'key press' takes a hold time"},
             Case{"10 stylus press 1 2\n", Status::UnknownStylusAction,
                  "line 1: expected down, move or up after 'stylus'"},
             Case{"10 focus maybe\n", Status::UnknownFocusChange,
                  "line 1: expected gained or lost after 'focus'"},
             Case{"10 shot ../escape\n", Status::ShotNameNotPlain,
                  "line 1: a shot name is a plain file name"},
             Case{"10 shot ..\n", Status::ShotNameNotPlain, "line 1: a shot name is a plain file name"},
         }) {
        // Each case starts with a new script and an empty error, so text left by an earlier case
        // cannot make a later one pass.
        platform::HeadlessScript script;
        std::string error;
        EXPECT_EQ(platform::parseHeadlessScript(c.text, script, error), c.reason) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

// The error carries no line number here, unlike the parse errors, because no line was ever read.
TEST(HeadlessScriptTest, MissingFileIsAClearFailure) {
    platform::HeadlessScript script;
    std::string error;
    EXPECT_EQ(platform::loadHeadlessScript("/nonexistent/script.txt", script, error),
              platform::ScriptStatus::Unreadable);
    EXPECT_EQ(error, "the script cannot be read");
}

}  // namespace
