// The key state: press and release edges across frames, game actions, the order in which a
// press is offered on, the soft keys and a paused game, direction queries, the menu step and the
// debug-code entry. The routes are replaced by recorders so that the order is visible.
#include "cpp/defaultpkg/AppNorvikVesk/core/KeyState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"

namespace {

// The answers a test scripts for the routes, next to the log of the calls they made. With the
// defaults nothing takes a press: each route that answers gives 0, no command list is open and a
// language is set.
struct Recorder {
    std::vector<std::string> calls;
    int32_t softKeyAnswer = 0;
    int32_t postedAnswer = 0;
    int32_t cursorMoves = false;
    int32_t actionAnswer = 0;
    int32_t anyKeyAnswer = 0;
    bool commandList = false;
    bool languageSet = true;
    int32_t time = 0;
};

// The routes below are lambdas without captures, so they reach the running test's recorder through
// this pointer. It is null outside a test, and a recording route called then would dereference
// null.
Recorder* recorder = nullptr;

void record(std::string call) {
    recorder->calls.push_back(std::move(call));
}

// Starts from the default routes and replaces them one by one, so a route not named here keeps its
// real behaviour.
KeyState::Routes recordingRoutes() {
    KeyState::Routes r = KeyState::defaultRoutes();
    r.softKeyHook = [](int32_t code) {
        record("soft " + std::to_string(code));
        return recorder->softKeyAnswer;
    };
    // One route serves two offers, told apart by the code. ANY_KEY is the last offer of a press;
    // any other code is a posted command. For a command the fake sets postedCommand back to -1
    // even when it answers 0, so a command that is not taken is still used up.
    r.handleScreenKey = [](int32_t code) {
        record("screen " + std::to_string(code));
        if (code == KeyState::ANY_KEY) return recorder->anyKeyAnswer;
        mainStatics().postedCommand = -1;
        return recorder->postedAnswer;
    };
    r.hasCommandList = [] { return recorder->commandList; };
    r.moveCommandCursor = [] {
        record("cursor");
        return recorder->cursorMoves != 0;
    };
    r.handleGameAction = [](int32_t action) {
        record("action " + std::to_string(action));
        return recorder->actionAnswer;
    };
    r.gameActionOfCanvas = [](int32_t code) {
        // A handset whose '5' is also fire, besides the direction and fire keys themselves.
        if (code == '5') return 8;
        return (code == 1 || code == 2 || code == 5 || code == 6 || code == 8) ? code : 0;
    };
    r.currentTime = [] { return recorder->time; };
    r.applyCheatCode = [](int32_t code) { record("cheat " + std::to_string(code)); };
    r.toggleTestOverlay = [] { record("overlay"); };
    r.hasLanguageCode = [] { return recorder->languageSet; };
    r.runTextFitCheck = [] { record("textfit"); };
    r.nextFontPreview = [] { record("preview"); };
    return r;
}

// Gives each test empty key maps and the recording routes. A map of 64 bytes has 512 bits, one for
// each code that the 511 mask can address.
class KeyStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        recorder = &recorder_;
        MainStatics& s = mainStatics();
        s.keyDownMap = makeRef<ByteArray>(64);
        s.keyPressedMap = makeRef<ByteArray>(64);
        s.keyReleasedMap = makeRef<ByteArray>(64);
        s.actionDownMask = s.actionPressedMask = s.actionReleasePending = 0;
        s.postedCommand = -1;
        s.debugCodeEntry = -1;
        s.fontPreviewFont = 0;
        KeyState::routes() = recordingRoutes();
    }
    void TearDown() override {
        // The default routes come back before the recorder pointer is cleared, so no recording
        // route stays installed with a null recorder.
        KeyState::routes() = KeyState::defaultRoutes();
        MainStatics& s = mainStatics();
        s.keyDownMap.clear();
        s.keyPressedMap.clear();
        s.keyReleasedMap.clear();
        recorder = nullptr;
    }
    // Presses and releases each character without ending a frame, so a whole code such as *737# is
    // typed within one tick. Entry therefore has to work on the presses themselves, not on the
    // state at the end of a frame.
    static void type(const std::string& keys) {
        for (char key : keys) {
            KeyState::keyPressed(key);
            KeyState::keyReleased(key);
        }
    }
    Recorder recorder_;
};

// A release in the same tick as its press must not clear the key at once, or a frame that looks
// only at the end of the tick would miss the tap. The key and its action stay set until endFrame
// drops them.
TEST_F(KeyStateTest, AQuickTapIsDownAndPressedForExactlyOneTick) {
    KeyState::keyPressed(6);
    KeyState::keyReleased(6);
    EXPECT_TRUE(KeyState::isKeyDown(6));
    EXPECT_TRUE(KeyState::wasKeyPressed(6));
    EXPECT_TRUE(KeyState::isActionBitSet(KeyState::ACTION_DOWN));
    EXPECT_TRUE(KeyState::isActionPressed(KeyState::ACTION_DOWN));
    KeyState::endFrame();
    EXPECT_FALSE(KeyState::isKeyDown(6));
    EXPECT_FALSE(KeyState::wasKeyPressed(6));
    EXPECT_FALSE(KeyState::isActionBitSet(KeyState::ACTION_DOWN));
}

// Here endFrame comes between press and release. It clears the press edge but leaves the key down,
// and the later release takes effect at once, without waiting for another endFrame.
TEST_F(KeyStateTest, AKeyHeldAcrossFramesComesUpAtItsRelease) {
    KeyState::keyPressed(2);
    KeyState::endFrame();
    EXPECT_TRUE(KeyState::isKeyDown(2));
    EXPECT_FALSE(KeyState::wasKeyPressed(2));
    EXPECT_TRUE(KeyState::isActionBitSet(KeyState::ACTION_LEFT));
    KeyState::keyReleased(2);
    EXPECT_FALSE(KeyState::isKeyDown(2));
    EXPECT_FALSE(KeyState::isActionBitSet(KeyState::ACTION_LEFT));
}

TEST_F(KeyStateTest, ActionsOfKeys) {
    struct Case {
        int32_t code;
        int32_t action;  // the action bit the press sets, 0 for none
    };
    const Case cases[] = {{1, 1},   {2, 2},   {5, 5},   {6, 6},   {8, 8},
                          {'5', 8}, {112, 0}, {113, 0}, {'7', 0}, {-300, 0}};
    for (const Case& c : cases) {
        KeyState::keyPressed(c.code);
        // The mask holds one bit per action number: '5' maps to action 8, so 1 << 8 = 256 is
        // expected. The shift is done in 64 bits.
        const int64_t expected = c.action == 0 ? 0 : int64_t{1} << c.action;
        EXPECT_EQ(mainStatics().actionDownMask, expected) << c.code;
        // Both calls are needed: the release alone leaves the bit set until the frame ends, and
        // the next case compares the whole mask.
        KeyState::keyReleased(c.code);
        KeyState::endFrame();
        EXPECT_EQ(mainStatics().actionDownMask, 0) << c.code;
    }
}

TEST_F(KeyStateTest, CodesOutsideTheMapsLeaveThemAlone) {
    KeyState::keyPressed(-255);
    EXPECT_TRUE(KeyState::isKeyDown(-255));
    // 256 has no place in the map, yet the press still counts as the last key: the final check
    // finds 256 in lastKeyCode.
    KeyState::keyPressed(256);
    EXPECT_FALSE(KeyState::isKeyDown(256));
    EXPECT_FALSE(KeyState::isKeyDown(0));  // 256 & 511 would have been bit 256, not bit 0
    // Code 0 is turned away before it is recorded: the answer is 0 and lastKeyCode keeps the 256
    // of the press before.
    EXPECT_EQ(KeyState::keyPressed(0), 0);
    EXPECT_EQ(mainStatics().lastKeyCode, 256);
}

// A press goes to the soft-key hook, then to a posted command, the command cursor, the game action
// and last to the screen as ANY_KEY. The first answer other than 0 ends the chain and is returned;
// a cursor that moved answers 1. In "posted command not taken" the hook gives 0, the screen gives
// 0 for command 30, there is no command list, the action gives 0, and ANY_KEY gives the final 3.
TEST_F(KeyStateTest, PressIsOfferedInOrderUntilSomethingTakesIt) {
    struct Case {
        const char* name;
        int32_t softKey, posted, cursor, action, anyKey;
        bool postedCommand, commandList;
        std::vector<std::string> calls;
        int32_t answer;
    };
    const Case cases[] = {
        {"nothing takes it", 0, 0, 0, 0, 0, false, false, {"soft 6", "action 6", "screen 55"}, 0},
        {"soft key or pause", 7, 0, 0, 0, 0, true, true, {"soft 6"}, 7},
        {"posted command", 0, 1, 0, 0, 0, true, true, {"soft 6", "screen 30"}, 1},
        {"posted command not taken",
         0,
         0,
         0,
         0,
         3,
         true,
         false,
         {"soft 6", "screen 30", "action 6", "screen 55"},
         3},
        {"command cursor", 0, 0, 1, 0, 0, false, true, {"soft 6", "cursor"}, 1},
        {"cursor did not move", 0, 0, 0, 4, 0, false, true, {"soft 6", "cursor", "action 6"}, 4},
        {"game action", 0, 0, 0, 2, 0, false, false, {"soft 6", "action 6"}, 2},
    };
    for (const Case& c : cases) {
        // Assigning to the member keeps its address, so the global pointer still reaches it while
        // the log and the answers start afresh.
        recorder_ = Recorder{};
        recorder_.softKeyAnswer = c.softKey;
        recorder_.postedAnswer = c.posted;
        recorder_.cursorMoves = c.cursor;
        recorder_.actionAnswer = c.action;
        recorder_.anyKeyAnswer = c.anyKey;
        recorder_.commandList = c.commandList;
        // -1 means that no command is posted; 30 is what the screen route then logs as "screen
        // 30".
        mainStatics().postedCommand = c.postedCommand ? 30 : -1;
        EXPECT_EQ(KeyState::keyPressed(6), c.answer) << c.name;
        EXPECT_EQ(recorder_.calls, c.calls) << c.name;
        KeyState::keyReleased(6);
        KeyState::endFrame();
    }
}

// The two 55s differ in meaning: the first is the character code of '7', the second is ANY_KEY,
// which has the same value. No "action" entry appears because '7' maps to action 0.
TEST_F(KeyStateTest, AKeyWithoutActionReachesTheScreenAsAnyKey) {
    recorder_.anyKeyAnswer = 1;
    EXPECT_EQ(KeyState::keyPressed('7'), 1);
    EXPECT_EQ(recorder_.calls, (std::vector<std::string>{"soft 55", "screen 55"}));
}

TEST_F(KeyStateTest, AConsumedPressIsStillRecordedButSetsNoAction) {
    // While the game is paused the soft-key hook consumes every key.
    recorder_.softKeyAnswer = 1;
    recorder_.time = 1234;
    KeyState::keyPressed(8);
    EXPECT_TRUE(KeyState::isKeyDown(8));
    EXPECT_EQ(mainStatics().lastKeyTime, 1234);
    EXPECT_EQ(mainStatics().actionDownMask, 0);
    // One press of 8 and five typed characters make six "soft" entries. If the debug entry had
    // seen the code, "cheat 1847" and "overlay" would have been logged too.
    type("*737#");
    EXPECT_EQ(recorder_.calls.size(), 1u + 5u);  // only the hook saw the keys
}

// Arguments 0 and 2 ask for directions and 1 and 3 for fire. Up counts 1 and left 8, so holding
// both gives 1 + 8 = 9, while key 5 alone gives 2. Fire is reported apart as 1: with up, left and
// '5' held, directionBits(3) is still 1.
TEST_F(KeyStateTest, DirectionQueries) {
    KeyState::keyPressed(1);
    KeyState::keyPressed(2);
    EXPECT_EQ(KeyState::directionBits(0), 9);
    EXPECT_EQ(KeyState::directionBits(2), 9);
    EXPECT_EQ(KeyState::directionBits(1), 0);
    KeyState::keyPressed('5');
    EXPECT_EQ(KeyState::directionBits(1), 1);
    EXPECT_EQ(KeyState::directionBits(3), 1);
    EXPECT_EQ(KeyState::directionBitsOfKey(5, 0), 2);
    EXPECT_EQ(KeyState::directionBitsOfKey(0, 1), 1);  // key code 0 is fire
    EXPECT_TRUE(KeyState::keyMatchesAction('5', KeyState::DIRECTION_FIRE));
    // Consuming an action takes it out of the held state although its key was never released. The
    // answer is 0 even though up was held, and 9 becomes 8 because left stays.
    EXPECT_EQ(KeyState::consumeAction(KeyState::DIRECTION_UP), 0);
    EXPECT_FALSE(KeyState::isActionDown(KeyState::DIRECTION_UP));
    EXPECT_EQ(KeyState::directionBits(0), 8);
}

// In a menu of five, up from 0 goes to 4 and down from 4 goes to 0. A step also clears the held
// direction, so a key kept down does not move the index again on the next call. Up and down
// together cancel out: the index stays at 2 and nothing is cleared.
TEST_F(KeyStateTest, MenuIndexWrapsAndMovesOncePerHold) {
    struct Case {
        std::vector<int32_t> held;
        int32_t index;
        int32_t expected;
        bool cleared;
    };
    const Case cases[] = {{{1}, 0, 4, true},     {{6}, 4, 0, true}, {{6}, 1, 2, true},
                          {{1, 6}, 2, 2, false}, {{}, 3, 3, false}, {{1}, 3, 2, true}};
    for (const Case& c : cases) {
        for (int32_t key : c.held)
            KeyState::keyPressed(key);
        EXPECT_EQ(stepMenuIndex(c.index, 5), c.expected);
        // With no key held the bits are 0 without any clearing, so the empty case has to be
        // allowed for here.
        EXPECT_EQ(KeyState::directionBits(0) == 0, c.cleared || c.held.empty());
        // No releases are sent in this loop. Without this the up and down keys of the cancelling
        // case would still be held in the next one.
        KeyState::clearHeld();
        KeyState::endFrame();
    }
}

TEST_F(KeyStateTest, DebugEntryHandsTheCodeToTheCheatEntryFirst) {
    type("*4321#");
    // Digits are taken in as hexadecimal, four bits each, so *4321# gives 0x4321 = 17185. This
    // code has no action of its own here but reaches the cheat route all the same.
    EXPECT_NE(std::find(recorder_.calls.begin(), recorder_.calls.end(), "cheat " + std::to_string(0x4321)),
              recorder_.calls.end());
    EXPECT_EQ(mainStatics().debugCodeEntry, -1);

    recorder_.calls.clear();
    type("*737#*838#*939#*7171#*7171#*7272#");
    // Keeps only what the '#' set off, since each typed key also leaves "soft" entries and may
    // leave "action" or "screen" ones. Each code shows up as a cheat first and then as its own
    // action: 0x737 = 1847, then "overlay".
    std::vector<std::string> debug;
    for (const std::string& call : recorder_.calls)
        if (call.rfind("screen", 0) != 0 && call.rfind("soft", 0) != 0 && call.rfind("action", 0) != 0)
            debug.push_back(call);
    EXPECT_EQ(debug, (std::vector<std::string>{"cheat 1847", "overlay", "cheat 2104", "textfit", "cheat 2361",
                                               "preview", "cheat 29041", "cheat 29041", "cheat 29298"}));
    // The *7171# and *7272# entries call no further route; their effect shows only in this field,
    // which began at 0.
    EXPECT_EQ(mainStatics().fontPreviewFont, 1);
}

TEST_F(KeyStateTest, DebugEntryEdgeCases) {
    recorder_.languageSet = false;
    type("*838#");  // the text-fit check needs a language
    type("737#");   // digits after a '#' build on -1 and match nothing
    type("*#");     // nothing entered: nothing runs
    int cheats = 0;
    for (const std::string& call : recorder_.calls) {
        EXPECT_NE(call, "textfit");
        EXPECT_NE(call, "overlay");
        if (call.rfind("cheat", 0) == 0) ++cheats;
    }
    // *838# and 737# each hand over one code; *# hands over none.
    EXPECT_EQ(cheats, 2);
    // A very long entry wraps in 32 bits instead of overflowing.
    type("*99999999999999999999");
    // Each digit shifts the entry by four bits, so only the last eight of the twenty nines remain.
    // No '#' was typed, so the entry stays open until the next SetUp sets it to -1.
    EXPECT_EQ(mainStatics().debugCodeEntry, static_cast<int32_t>(0x99999999u));
}

}  // namespace
