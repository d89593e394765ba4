// The message queue and window calls as the host's main loop and window procedure rely on them.
#include <atomic>
#include <thread>

#include "platform/Clock.h"
#include "platform/InputEvents.h"
#include "platform/Utf8Codec.h"
#include "tests/platform/HeadlessFixture.h"

using platform_test::HeadlessTest;
using platform_test::received;

namespace {

// The fixture's SetUp gives each test an empty queue and an empty recorder. Messages reach the
// recorder only when they are dispatched to a window made by createWindow, which clears it once
// more so that creation itself leaves nothing behind.
class MessagesTest : public HeadlessTest {};

// The messages are taken but not dispatched, so this checks the queue alone, without the window
// procedure.
TEST_F(MessagesTest, MessagesComeOutInPostingOrderWithTheirParameters) {
    HWND window = createWindow();
    PostMessageW(window, WM_USER + 1, 10, 20);
    PostMessageW(window, WM_KEYDOWN, VK_UP, 1);
    PostMessageW(window, WM_APP + 1, 0x10000, 1);
    MSG message{};
    std::vector<MSG> taken;
    // A null window with the range 0 to 0 means no filter at all.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        taken.push_back(message);
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[0].message, WM_USER + 1u);
    EXPECT_EQ(taken[0].wParam, 10u);
    EXPECT_EQ(taken[0].lParam, 20);
    EXPECT_EQ(taken[0].hwnd, window);
    EXPECT_EQ(taken[1].message, WM_KEYDOWN);
    EXPECT_EQ(taken[2].message, WM_APP + 1u);
    EXPECT_EQ(taken[2].wParam, 0x10000u);
}

// The third peek must fail: it shows that looking at the message did not leave a second copy.
TEST_F(MessagesTest, PeekWithoutRemoveLeavesTheMessage) {
    HWND window = createWindow();
    PostMessageW(window, WM_USER, 0, 0);
    MSG message{};
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE));
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
}

// The quit keeps its place in posting order. When GetMessageW answers it, WM_USER + 2 is still
// waiting behind it. The exit code 7 travels in wParam.
TEST_F(MessagesTest, QuitComesOutOnlyAfterWhatWasPostedBeforeIt) {
    HWND window = createWindow();
    PostMessageW(window, WM_USER + 1, 0, 0);
    PostQuitMessage(7);
    PostMessageW(window, WM_USER + 2, 0, 0);
    MSG message{};
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_USER + 1u);
    ASSERT_EQ(GetMessageW(&message, nullptr, 0, 0), FALSE);  // GetMessageW answers 0 for WM_QUIT
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(message.wParam, 7u);
}

// The first drain must find exactly one WM_QUIT for two posts. A quit counts as waiting only until
// it is taken.
TEST_F(MessagesTest, ASecondQuitWhileOneWaitsAddsNothing) {
    // The host's close path destroys the window (WM_DESTROY posts a quit) and posts a quit itself.
    PostQuitMessage(0);
    PostQuitMessage(0);
    EXPECT_EQ(drainMessages(), (std::vector<UINT>{WM_QUIT}));
    // Once taken, a new quit can be posted again.
    PostQuitMessage(3);
    // The exit code 3 proves that this is the new quit and not one left over from the posts with
    // 0.
    MSG message{};
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(message.wParam, 3u);
}

// PeekMessageW answers TRUE for a quit as for other messages, so a loop built on it has to compare
// the message number itself. GetMessageW signals it by its return value.
TEST_F(MessagesTest, QuitIsTakenByPeekAsWellAsByGet) {
    PostQuitMessage(0);
    MSG message{};
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_QUIT);
}

TEST_F(MessagesTest, FiltersByWindowAndRange) {
    HWND window = createWindow();
    PostMessageW(nullptr, WM_USER + 5, 0, 0);
    PostMessageW(window, WM_KEYDOWN, 0, 0);
    PostMessageW(window, WM_USER + 6, 0, 0);
    MSG message{};
    // Both conditions must hold: WM_USER + 5 is in the range but has no window, and WM_KEYDOWN has
    // the window but lies below WM_USER. Only WM_USER + 6 is left.
    ASSERT_TRUE(PeekMessageW(&message, window, WM_USER, WM_USER + 10, PM_REMOVE));
    EXPECT_EQ(message.message, WM_USER + 6u);
    // The handle -1 selects messages that were posted without a window.
    ASSERT_TRUE(PeekMessageW(&message, reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1)), 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_USER + 5u);
}

// A queued message that does not match must neither be returned nor keep the wait from going on.
// The scripted key press at 100 ends the wait.
TEST_F(MessagesTest, FilteredGetMessageWaitsForAMatchWhileOthersAreQueued) {
    platform::HeadlessSettings settings;
    std::string error;
    ASSERT_EQ(platform::parseHeadlessScript("100 key down up\n", settings.script, error),
              platform::ScriptStatus::Read);
    // The restart replaces the backend from SetUp, which had no script. It must come before
    // createWindow because it resets windows and messages.
    startHeadless(std::move(settings));
    HWND window = createWindow();
    PostMessageW(window, WM_USER, 0, 0);
    MSG message{};
    ASSERT_EQ(GetMessageW(&message, nullptr, WM_KEYDOWN, WM_KEYDOWN), TRUE);
    EXPECT_EQ(message.wParam, VK_UP);
    // The virtual clock started at 0 and has moved to the time of the scripted event, so the wait
    // really ran up to it.
    EXPECT_EQ(GetTickCount(), 100u);
    // The message that did not match is still queued and comes out afterwards.
    EXPECT_EQ(drainMessages(), (std::vector<UINT>{WM_USER}));
}

// The old handle stays usable as an argument after the window is gone: the calls answer FALSE.
TEST_F(MessagesTest, PostingToAWindowThatIsGoneFails) {
    HWND window = createWindow();
    ASSERT_TRUE(DestroyWindow(window));
    EXPECT_FALSE(PostMessageW(window, WM_USER, 0, 0));
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(MessagesTest, AMessagePostedByAnotherThreadIsTaken) {
    HWND window = createWindow();
    std::thread poster([window] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        PostMessageW(window, WM_USER + 9, 1, 2);
    });
    // Joining first ensures that the message is queued before GetMessageW looks for it, so the
    // result does not depend on thread timing.
    poster.join();
    MSG message{};
    ASSERT_EQ(GetMessageW(&message, nullptr, 0, 0), TRUE);
    EXPECT_EQ(message.message, WM_USER + 9u);
}

// Exactly one record means that posting does not call the procedure itself, and that the default
// handling of a key up sends nothing further to it.
TEST_F(MessagesTest, DispatchCallsTheWindowProcedureOnce) {
    HWND window = createWindow();
    PostMessageW(window, WM_KEYUP, VK_F1, 0);
    drainMessages();
    ASSERT_EQ(received().size(), 1u);
    EXPECT_EQ(received()[0].message, WM_KEYUP);
    EXPECT_EQ(received()[0].wParam, VK_F1);
    EXPECT_EQ(received()[0].window, window);
}

TEST_F(MessagesTest, WindowIsCreatedHiddenAndCloseDestroysIt) {
    HWND window = createWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(headless->windowOpen());
    EXPECT_FALSE(headless->windowVisible());
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 480, 800, SWP_SHOWWINDOW);
    EXPECT_TRUE(headless->windowVisible());
    // Showing the window produces messages of its own. They are taken and forgotten here so that
    // index 0 below is the WM_CLOSE.
    drainMessages();
    received().clear();

    platform::inputCloseRequested();
    drainMessages();
    // WM_CLOSE went to the procedure, whose default destroyed the window (WM_DESTROY).
    ASSERT_GE(received().size(), 2u);
    EXPECT_EQ(received()[0].message, WM_CLOSE);
    EXPECT_EQ(received()[1].message, WM_DESTROY);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(headless->windowOpen());
    // Destroying the same window a second time fails, as the handle no longer names one.
    EXPECT_FALSE(DestroyWindow(window));
}

TEST_F(MessagesTest, ClassMustBeRegisteredAndOnlyOnce) {
    // This relies on SetUp having dropped the class that earlier tests registered under the same
    // name. The test registers by hand because createWindow would do it unasked.
    EXPECT_EQ(CreateWindowExW(0, u"vesk", u"x", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = platform_test::recordingProcedure;
    windowClass.lpszClassName = u"vesk";
    EXPECT_NE(RegisterClassW(&windowClass), 0);
    // A repeated registration answers 0, which is also why createWindow can ignore the result when
    // it is called again.
    EXPECT_EQ(RegisterClassW(&windowClass), 0);
}

// Class names match regardless of case, and a null title accepts any title. The title searched for
// is createWindow's default, so the two must be changed together.
TEST_F(MessagesTest, FindWindowMatchesClassAndTitle) {
    HWND window = createWindow();
    EXPECT_EQ(FindWindowW(u"vesk", u"Glyphrunner - The Sunken Riddles"), window);
    EXPECT_EQ(FindWindowW(u"VESK", nullptr), window);
    EXPECT_EQ(FindWindowW(u"vesk", u"another title"), nullptr);
    EXPECT_EQ(FindWindowW(u"other", nullptr), nullptr);
}

TEST_F(MessagesTest, ForegroundFollowsActivationAndFocus) {
    HWND window = createWindow();
    EXPECT_EQ(GetForegroundWindow(), nullptr);
    // The foreground changes within the call, while the window learns of it only when the queue is
    // drained.
    ASSERT_TRUE(SetForegroundWindow(window));
    EXPECT_EQ(GetForegroundWindow(), window);
    drainMessages();
    // WM_ACTIVATE (active); its default handling gives the focus (WM_SETFOCUS).
    ASSERT_EQ(received().size(), 2u);
    EXPECT_EQ(received()[0].message, WM_ACTIVATE);
    EXPECT_EQ(LOWORD(received()[0].wParam), WA_ACTIVE);
    EXPECT_EQ(received()[1].message, WM_SETFOCUS);

    // The recorder is emptied so that index 0 after the loss of focus is the deactivation and not
    // the earlier activation.
    received().clear();
    SetForegroundWindow(window);  // already in front: nothing new
    EXPECT_TRUE(drainMessages().empty());

    platform::inputFocusLost();
    EXPECT_EQ(GetForegroundWindow(), nullptr);
    EXPECT_EQ(drainMessages(), (std::vector<UINT>{WM_ACTIVATE, WM_KILLFOCUS}));
    EXPECT_EQ(LOWORD(received()[0].wParam), WA_INACTIVE);

    // The window comes back to the front without another SetForegroundWindow call.
    platform::inputFocusGained();
    EXPECT_EQ(GetForegroundWindow(), window);
}

TEST_F(MessagesTest, SendingTheWindowToTheBottomGivesUpTheForeground) {
    HWND window = createWindow();
    SetForegroundWindow(window);
    drainMessages();
    // The host's move to the background: bottom and hidden, then bottom and shown, no activation.
    SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // Being visible and being in front are separate: the second call shows the window again but
    // does not bring it forward.
    EXPECT_EQ(GetForegroundWindow(), nullptr);
    EXPECT_TRUE(headless->windowVisible());
    // Giving up the screen without going to the bottom keeps the foreground.
    SetForegroundWindow(window);
    SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    EXPECT_EQ(GetForegroundWindow(), window);
}

// Unlike the calls in the test before, this one has no SWP_NOACTIVATE, so showing the window on
// top also brings it to the front.
TEST_F(MessagesTest, TakingTheScreenActivatesTheWindow) {
    HWND window = createWindow();
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 480, 800, SWP_SHOWWINDOW);
    EXPECT_EQ(GetForegroundWindow(), window);
    EXPECT_EQ(drainMessages().front(), WM_ACTIVATE);
}

TEST_F(MessagesTest, CaptureIsSetAndReleased) {
    HWND window = createWindow();
    // SetCapture answers the previous holder, and null means that there was none.
    EXPECT_EQ(SetCapture(window), nullptr);
    EXPECT_EQ(GetCapture(), window);
    EXPECT_TRUE(ReleaseCapture());
    EXPECT_EQ(GetCapture(), nullptr);
}

// Each soft key gets three calls, two downs and one up, yet only the up is queued: six calls give
// two messages. Code that waits for WM_KEYDOWN would never see these keys.
TEST_F(MessagesTest, SoftKeysArriveOnlyAsTheirKeyUpAsOnTheHandset) {
    createWindow();
    for (UINT softKey : {VK_F1, VK_F2}) {
        platform::inputKeyDown(softKey);
        platform::inputKeyDown(softKey, true);
        platform::inputKeyUp(softKey);
    }
    EXPECT_EQ(drainMessages(), (std::vector<UINT>{WM_KEYUP, WM_KEYUP}));
    EXPECT_EQ(received()[0].wParam, VK_F1);
    EXPECT_EQ(received()[1].wParam, VK_F2);
}

// Seven input calls give five messages, because stylus moves count only between down and up.
TEST_F(MessagesTest, KeysAndStylusBecomeTheHandsetsMessages) {
    HWND window = createWindow();
    platform::inputKeyDown(VK_RETURN);
    platform::inputKeyUp(VK_RETURN);
    platform::inputStylusMove(5, 5);  // not touching: no message
    platform::inputStylusDown(12, 700);
    platform::inputStylusMove(13, 701);
    platform::inputStylusUp(14, 702);
    platform::inputStylusMove(15, 703);  // lifted again
    EXPECT_EQ(drainMessages(),
              (std::vector<UINT>{WM_KEYDOWN, WM_KEYUP, WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP}));
    EXPECT_EQ(received()[0].wParam, VK_RETURN);
    // The position is packed into lParam with x in the low word and y in the high word, here 12
    // and 700. The up event carries its own position, not that of the last move.
    EXPECT_EQ(LOWORD(received()[2].lParam), 12);
    EXPECT_EQ(HIWORD(received()[2].lParam), 700);
    EXPECT_EQ(LOWORD(received()[4].lParam), 14);
    EXPECT_EQ(received()[0].window, window);
}

TEST_F(MessagesTest, ResizeChangesTheMetricsAndSendsTheNewSize) {
    createWindow();
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 480);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 800);
    // The metrics already answer the new size before WM_SIZE is dispatched, so a handler that asks
    // for them sees the same values as in its lParam.
    platform::inputScreenResized(800, 480);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 480);
    drainMessages();
    ASSERT_EQ(received().size(), 1u);
    EXPECT_EQ(received()[0].message, WM_SIZE);
    EXPECT_EQ(LOWORD(received()[0].lParam), 800);
    EXPECT_EQ(HIWORD(received()[0].lParam), 480);
}

TEST_F(MessagesTest, MessageBoxIsShownAndAnswersOk) {
    EXPECT_EQ(MessageBoxW(nullptr, u"", u"An error has occured.", MB_OK | MB_ICONWARNING), IDOK);
    ASSERT_EQ(headless->messageBoxes().size(), 1u);
    // The record is the caption, a bar and then the text. The text argument is empty here, so
    // nothing follows the bar.
    EXPECT_EQ(headless->messageBoxes()[0], "An error has occured.|");
}

// Only the answers of these calls are checked, not any effect on the window.
TEST_F(MessagesTest, ShellWindowCallsAcceptTheWindow) {
    HWND window = createWindow();
    EXPECT_TRUE(SHFullScreen(window, SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON));
    EXPECT_TRUE(SHSetAppKeyWndAssoc(VK_APPLICATION_KEY, window));
    EXPECT_NE(LoadCursorW(nullptr, IDC_ARROW), nullptr);
}

// These tests use no fixture, since formatting needs neither a backend nor a window.
TEST(WideFormatTest, FormatsAsTheHostUsesIt) {
    WCHAR buffer[1024];
    int length =
        wsprintfW(buffer, u"Software\\Apps\\%s %s", u"Norvik Mobile", u"Glyphrunner - The Sunken Riddles");
    EXPECT_EQ(std::u16string(buffer), u"Software\\Apps\\Norvik Mobile Glyphrunner - The Sunken Riddles");
    // The returned length leaves out the terminating zero.
    EXPECT_EQ(length, static_cast<int>(std::u16string(buffer).size()));

    struct Case {
        const char16_t* format;
        int value;
        const char16_t* expected;
    };
    // The sign counts towards the width, so -42 in %05d becomes -0042 with the zero behind the
    // sign. The bar in the %3d and %-3d cases marks where the padding ends. The last format has no
    // conversion and ignores its value.
    for (const Case& c :
         {Case{u"%d", -42, u"-42"}, Case{u"%05d", -42, u"-0042"}, Case{u"%u", 7, u"7"},
          Case{u"%x", 255, u"ff"}, Case{u"%04X", 255, u"00FF"}, Case{u"%c", 'Z', u"Z"},
          Case{u"%3d|", 5, u"  5|"}, Case{u"%-3d|", 5, u"5  |"}, Case{u"100%%", 0, u"100%"}}) {
        wsprintfW(buffer, c.format, c.value);
        EXPECT_EQ(std::u16string(buffer), std::u16string(c.expected))
            << platform::utf16ToUtf8Lenient(c.format);
    }
}

TEST(WideFormatTest, LongOutputIsCutAtTheHandsetsLimit) {
    std::u16string longText(2000, u'a');
    // The buffer could hold all 2000 characters, so output that was not cut would fail the checks
    // instead of overrunning the array. The limit is 1024 units with the terminating zero, which
    // leaves 1023 characters.
    std::vector<WCHAR> buffer(4096);
    EXPECT_EQ(wsprintfW(buffer.data(), u"%s", longText.c_str()), 1023);
    EXPECT_EQ(std::u16string(buffer.data()).size(), 1023u);
}

}  // namespace
