// The window procedure's message table: what each message does to the current Displayable and to
// the application, and what it answers.
#include <string>
#include <vector>

#include "host/HostTexts.h"
#include "host/HostWindowProc.h"
#include "platform/InputEvents.h"
#include "tests/host/HostFixture.h"

using host_test::hostLog;
using host_test::HostTest;

namespace {

using Log = std::vector<std::string>;

// One row of the table: a message with its two parameters, and the whole log it must leave. An
// empty expected log therefore demands that nothing was recorded at all, and the name is printed
// when the row fails.
struct MessageCase {
    const char* name;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    Log expected;
};

// Packs a stylus position or a size, x in the low word and y in the high word. Negative values
// wrap to 16 bits: -5 becomes 0xFFFB, and the drag row expects it back as -5, while an x of 65535
// must stay 65535 and not turn into -1.
LPARAM point(int x, int y) {
    return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
}

// Rows differ in pairs to pin down one condition each. For phone status, 0x10021 contains the bit
// 0x10000 and pauses, while 0x00020 lacks it and does nothing; with the bit set but 2 as lParam
// the message is ignored too. For a size, only the width counts: 480 by 700 is ignored although
// the height changed.
const std::vector<MessageCase>& messageCases() {
    static const std::vector<MessageCase> cases = {
        {"key down", WM_KEYDOWN, VK_UP, 1, {"down 38"}},
        {"key up", WM_KEYUP, VK_UP, 1, {"up 38"}},
        {"letter key down", WM_KEYDOWN, 0x41, 1, {"down 65"}},
        {"left soft key down", WM_KEYDOWN, VK_F1, 1, {"down 112"}},
        {"left soft key up: press and release", WM_KEYUP, VK_F1, 1, {"down 112", "up 112"}},
        {"right soft key up: press and release", WM_KEYUP, VK_F2, 1, {"down 113", "up 113"}},
        {"end key down does nothing", WM_KEYDOWN, VK_END, 1, {}},
        {"F4 down does nothing", WM_KEYDOWN, VK_F4, 1, {}},
        {"home key down pauses", WM_KEYDOWN, VK_LWIN, 1, {"pauseApp"}},
        {"home key up does nothing", WM_KEYUP, VK_LWIN, 1, {}},
        {"application key up pauses", WM_KEYUP, VK_APPLICATION1, 1, {"pauseApp"}},
        {"application key down is a key", WM_KEYDOWN, VK_APPLICATION1, 1, {"down 195"}},
        {"stylus down", WM_LBUTTONDOWN, MK_LBUTTON, point(10, 20), {"pressed 10,20"}},
        {"stylus drag: x unsigned, y signed",
         WM_MOUSEMOVE,
         MK_LBUTTON,
         point(65535, -5),
         {"dragged 65535,-5"}},
        {"stylus up", WM_LBUTTONUP, 0, point(479, 799), {"released 479,799"}},
        {"size with the same width does nothing", WM_SIZE, 0, point(480, 700), {}},
        {"size with a new width resizes, pauses, retakes",
         WM_SIZE,
         0,
         point(800, 480),
         {"resize 800,480", "pauseApp", "show"}},
        {"incoming call pauses", PHONE_STATUS_MESSAGE, 0x10000, 1, {"pauseApp"}},
        {"incoming call among other bits pauses", PHONE_STATUS_MESSAGE, 0x10021, 1, {"pauseApp"}},
        {"phone status without a call is ignored", PHONE_STATUS_MESSAGE, 0x00020, 1, {}},
        {"phone status with other user data is ignored", PHONE_STATUS_MESSAGE, 0x10000, 2, {}},
        {"power event at the screen width pauses and retakes",
         POWER_EVENT_MESSAGE,
         0,
         0,
         {"pauseApp", "show"}},
        {"focus lost pauses", WM_KILLFOCUS, 0, 0, {"pauseApp"}},
        {"focus gained shows", WM_SETFOCUS, 0, 0, {"show"}},
        {"activated shows", WM_ACTIVATE, WA_ACTIVE, 0, {"show"}},
        {"activated by a click shows", WM_ACTIVATE, WA_CLICKACTIVE, 0, {"show"}},
        {"deactivated does nothing", WM_ACTIVATE, WA_INACTIVE, 0, {}},
        {"paint does nothing", WM_PAINT, 0, 0, {}},
        {"cancel mode does nothing", WM_CANCELMODE, 0, 0, {}},
    };
    return cases;
}

class HostWindowProcTest : public HostTest {};

TEST_F(HostWindowProcTest, EachMessageActsAsTheTableSays) {
    // One host serves all rows, so each row must leave the state it found; startHost has already
    // emptied the log of start-up entries.
    startHost();
    for (const MessageCase& entry : messageCases()) {
        SCOPED_TRACE(entry.name);
        hostLog().clear();
        // The procedure is called directly, not through the queue, so that its answer can be
        // checked as well.
        EXPECT_EQ(hostWindowProc(window(), entry.message, entry.wParam, entry.lParam), 0);
        EXPECT_EQ(hostLog(), entry.expected);
        // Messages queued while a row was handled must not be carried over into the next one.
        platform::clearMessageQueue();
        // Undo a rotation so that every case starts from the same screen.
        if (Ref<Displayable> current = currentDisplayable()) current->setSize(480, 800);
    }
}

TEST_F(HostWindowProcTest, PowerEventAfterARotationResizesToTheScreenFirst) {
    startHost();
    // Only the canvas changes size here; the platform's screen stays 480 by 800, so the power
    // event finds a difference. Calling setSize directly records nothing, so the resize in the log
    // comes from the host.
    currentDisplayable()->setSize(800, 480);
    hostWindowProc(window(), POWER_EVENT_MESSAGE, 0, 0);
    EXPECT_EQ(hostLog(), (Log{"resize 480,800", "pauseApp", "show"}));
}

TEST_F(HostWindowProcTest, EndKeyUpPausesDropsTheWindowAndQuits) {
    for (WPARAM key : {static_cast<WPARAM>(VK_END), static_cast<WPARAM>(VK_F4)}) {
        SCOPED_TRACE(key);
        // The previous key destroyed the window and shut the host down, so each key needs a fresh
        // platform.
        startHeadless({});
        startHost();
        HWND mainWindow = window();
        EXPECT_EQ(hostWindowProc(mainWindow, WM_KEYUP, key, 1), 0);
        EXPECT_EQ(hostLog(), (Log{"pauseApp"}));
        EXPECT_FALSE(IsWindow(mainWindow));
        // A value of 0 means the quit arrived with that exit code; an empty optional would mean
        // the queue ran dry without one.
        EXPECT_EQ(runPassesWhileMessagesWait(), std::optional<WPARAM>(0));
        shutDownHost();
    }
}

TEST_F(HostWindowProcTest, CloseDestroysTheWindowAndQuits) {
    startHost();
    EXPECT_EQ(hostWindowProc(window(), WM_CLOSE, 0, 0), 0);
    EXPECT_FALSE(IsWindow(window()));
    EXPECT_EQ(runPassesWhileMessagesWait(), std::optional<WPARAM>(0));
}

TEST_F(HostWindowProcTest, NothingReachesADisplayableWhenNoneIsCurrent) {
    // Must come after SetUp, which resets the settings, and before startHost, whose startApp reads
    // them.
    host_test::testSettings().makeCanvasCurrent = false;
    startHost();
    // The size message carries a new width, which would pause the application if a canvas were
    // current; here even that pause must not happen.
    for (UINT message : {WM_KEYDOWN, WM_KEYUP, WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP, WM_SIZE}) {
        EXPECT_EQ(hostWindowProc(window(), message, VK_F1, point(800, 480)), 0);
    }
    EXPECT_TRUE(hostLog().empty());
}

TEST_F(HostWindowProcTest, FocusOperationsDoNothingWithoutAnApplication) {
    // Without startHost's startMidlet step no application is held.
    ASSERT_EQ(initHost(nullptr), S_OK);
    onActivate();
    pauseAndRetakeScreen();
    onDeactivate();
    moveToBackground();
    EXPECT_EQ(hostWindowProc(window(), WM_KEYDOWN, VK_UP, 1), 0);
    EXPECT_EQ(hostWindowProc(window(), POWER_EVENT_MESSAGE, 0, 0), 0);
    EXPECT_TRUE(hostLog().empty());
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(HostWindowProcTest, TakingTheScreenCapturesTheStylusAndGivingItUpReleasesIt) {
    startHost();
    EXPECT_EQ(GetCapture(), window());
    EXPECT_EQ(GetForegroundWindow(), window());
    onDeactivate();
    EXPECT_EQ(GetCapture(), nullptr);
    pauseAndRetakeScreen();
    EXPECT_EQ(GetCapture(), window());
    moveToBackground();
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_NE(GetForegroundWindow(), window());  // sent to the bottom: no longer in front
    // In order: onDeactivate pauses, pauseAndRetakeScreen pauses and shows, moveToBackground
    // pauses.
    EXPECT_EQ(hostLog(), (Log{"pauseApp", "pauseApp", "show", "pauseApp"}));
}

TEST_F(HostWindowProcTest, InputFromTheBackendReachesTheCanvasThroughTheMainLoop) {
    startHost();
    platform::inputKeyDown(VK_RIGHT);
    platform::inputKeyUp(VK_RIGHT);
    // F2 gets no key down, yet the canvas must see both 113 entries, made from the release alone.
    platform::inputKeyUp(VK_F2);
    platform::inputStylusDown(5, 6);
    platform::inputStylusMove(7, 8);
    platform::inputStylusUp(9, 10);
    platform::inputFocusLost();
    runPassesWhileMessagesWait();
    EXPECT_EQ(hostLog(), (Log{"down 39", "up 39", "down 113", "up 113", "pressed 5,6", "dragged 7,8",
                              "released 9,10", "pauseApp"}));
}

}  // namespace
