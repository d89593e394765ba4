// The headless backend: the virtual clock, a scripted run from start to end, power notifications
// through a watching thread, and frames presented through DirectDraw and written as PNG.
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/Clock.h"
#include "platform/DirectDraw.h"
#include "platform/Gdi.h"
#include "platform/InputEvents.h"
#include "platform/Power.h"
#include "platform/Threads.h"
#include "tests/platform/HeadlessFixture.h"

namespace {

using platform_test::HeadlessTest;

// Runs the headless backend as a host program would. A script becomes window messages, power
// notifications, shots or a kill, each at its tick of a virtual clock that moves while the main
// thread waits for work. The tests read the results from the message loop or, through the
// DirectDraw fixture, from the frames the backend shows. Layout, options and clock belong to the
// whole process, so what a test changes there must be put back before the next one.
class HeadlessBackendTest : public HeadlessTest {
protected:
    // Some tests change the surface layout or the stored options, which outlive the test object.
    // They are reset before the base class takes the backend down.
    void TearDown() override {
        platform::setSurfaceLayout(platform::SurfaceLayout::Packed);
        platform::storePlatformOptions({});
        HeadlessTest::TearDown();
    }

    // A parse error is reported together with the parser's message, but the settings are returned
    // all the same, so the test goes on and may fail again further down.
    platform::HeadlessSettings scripted(const std::string& text) {
        platform::HeadlessSettings settings;
        std::string error;
        EXPECT_EQ(platform::parseHeadlessScript(text, settings.script, error), platform::ScriptStatus::Read)
            << error;
        return settings;
    }

    // Runs a main loop like the host's until WM_QUIT: every message with the tick it was taken at.
    std::vector<std::pair<UINT, DWORD>> runLoop() {
        std::vector<std::pair<UINT, DWORD>> taken;
        MSG message{};
        // The bound turns a run that never ends into a test failure instead of a hang.
        for (int pass = 0; pass < 100000; ++pass) {
            // GetMessageW returns FALSE for WM_QUIT, so the quit itself never appears in the
            // returned list.
            if (GetMessageW(&message, nullptr, 0, 0) == FALSE) return taken;
            // The tick is read before dispatching, as a window procedure that waits could move the
            // clock.
            taken.emplace_back(message.message, GetTickCount());
            DispatchMessageW(&message);
        }
        ADD_FAILURE() << "the run did not end";
        return taken;
    }

    // The host's window: closing destroys it, destroying it ends the loop.
    static LRESULT CALLBACK hostLikeProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        // Posting the quit here makes WM_CLOSE the last message recorded: the default procedure
        // answers it by destroying the window, which sends WM_DESTROY straight to this procedure
        // without passing through the queue.
        if (message == WM_DESTROY) {
            PostQuitMessage(0);
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    // The class has to be registered with the procedure above, since the loop ends only through
    // its WM_DESTROY. A test that calls runLoop needs this window.
    HWND createHostWindow() {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = hostLikeProcedure;
        windowClass.lpszClassName = u"host";
        RegisterClassW(&windowClass);
        return CreateWindowExW(0, u"host", u"title", 0, 0, 0, 480, 800, nullptr, nullptr, nullptr, nullptr);
    }
};

TEST_F(HeadlessBackendTest, TheVirtualClockMovesOnlyWhenTheMainThreadWaits) {
    EXPECT_EQ(GetTickCount(), 0u);
    // On the main thread Sleep costs no real time; it moves the virtual clock by the amount asked.
    Sleep(25);
    EXPECT_EQ(GetTickCount(), 25u);
    // Sleep(0) waits until the announced due tick when nothing else happens...
    platform::setNextDueTick(85);
    Sleep(0);
    EXPECT_EQ(GetTickCount(), 85u);
    // ...one millisecond without an announcement, and not at all when the work is already due.
    Sleep(0);
    EXPECT_EQ(GetTickCount(), 86u);
    // 80 lies behind the current 86, so the work counts as due and the clock must neither wait nor
    // go back.
    platform::setNextDueTick(80);
    Sleep(0);
    EXPECT_EQ(GetTickCount(), 86u);
    // A waiting message ends the wait at once.
    PostMessageW(nullptr, WM_USER, 0, 0);
    // The due tick is far ahead on purpose: if the posted message did not end the wait, the clock
    // would jump to 1000.
    platform::setNextDueTick(1000);
    Sleep(0);
    EXPECT_EQ(GetTickCount(), 86u);
    // Another thread sleeps in real time and leaves the virtual clock alone.
    std::thread([] { Sleep(5); }).join();
    EXPECT_EQ(GetTickCount(), 86u);
}

TEST_F(HeadlessBackendTest, AScriptedRunDeliversEventsOnTimeAndEndsWhenTheScriptIsDone) {
    startHeadless(scripted("500 key press fire 60\n"
                           "700 tap 10 20 30\n"
                           "800 focus gained\n"
                           "900 focus lost\n"),
                  true);
    createHostWindow();
    std::vector<std::pair<UINT, DWORD>> taken = runLoop();
    // A key press of 60 ms at 500 comes up at 560, and a tap held for 30 ms at 700 ends at 730.
    // Losing the focus gives two messages at the same tick. The close follows at 900 with the last
    // line, with no extra wait.
    std::vector<std::pair<UINT, DWORD>> expected = {
        {WM_KEYDOWN, 500},  {WM_KEYUP, 560},    {WM_LBUTTONDOWN, 700}, {WM_LBUTTONUP, 730},
        {WM_ACTIVATE, 800}, {WM_ACTIVATE, 900}, {WM_KILLFOCUS, 900},   {WM_CLOSE, 900}};
    EXPECT_EQ(taken, expected);
    EXPECT_TRUE(headless->scriptDone());
}

TEST_F(HeadlessBackendTest, EndStopsTheRunAndSkipsLaterLines) {
    startHeadless(scripted("100 end\n200 key down up\n"), true);
    createHostWindow();
    std::vector<std::pair<UINT, DWORD>> taken = runLoop();
    // The close comes at the tick of the end line, and the key at 200 never arrives.
    EXPECT_EQ(taken, (std::vector<std::pair<UINT, DWORD>>{{WM_CLOSE, 100}}));
}

// At namespace scope so that the kill hook can set it without capturing anything.
bool killed = false;

TEST_F(HeadlessBackendTest, KillStopsEverythingAtItsTime) {
    platform::HeadlessSettings settings = scripted("100 kill\n200 key down up\n");
    // The flag outlives the test, so it is cleared here in case the test is repeated in the same
    // process.
    killed = false;
    // Replaces the real kill, which would take the test process with it. The tick is checked
    // inside the hook because that is the moment the kill happens.
    settings.kill = [] {
        killed = true;
        EXPECT_EQ(GetTickCount(), 100u);
    };
    startHeadless(settings, true);
    createHostWindow();
    std::vector<std::pair<UINT, DWORD>> taken = runLoop();
    EXPECT_TRUE(killed);
    // (A real kill would not come back; here the run ends without the later lines.)
    EXPECT_EQ(taken, (std::vector<std::pair<UINT, DWORD>>{{WM_CLOSE, 100}}));
}

TEST_F(HeadlessBackendTest, KillEndsTheProcessWithoutItsShutDown) {
    // The child process runs the test binary afresh instead of continuing from a fork, which
    // matters where other threads may be running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Two signs tell a kill from an orderly exit: the exit code, which std::exit(0) would not
    // give, and the empty error output, since a normal exit would run the handler and print its
    // text.
    EXPECT_EXIT(
        {
            startHeadless(scripted("100 kill\n"), true);
            std::atexit([] { std::fputs("shut down ran", stderr); });
            createHostWindow();
            runLoop();
            std::exit(0);
        },
        ::testing::ExitedWithCode(platform::KILLED_EXIT_CODE), "^$");
}

TEST_F(HeadlessBackendTest, ARunWithoutWindowOrScriptStillEnds) {
    // With no script there is no line left to wait for, and with no window nobody could turn a
    // close into a quit. GetMessageW itself has to report the end, or it would block for good.
    startHeadless({}, true);
    MSG message{};
    EXPECT_EQ(GetMessageW(&message, nullptr, 0, 0), FALSE);
}

// The host's power-watch thread, in short: one message per transition that is neither on nor idle.
HWND watchedWindow = nullptr;
// Signalled by the test to end the watching thread. It must exist before the thread starts,
// because the thread copies the handle into its wait list once.
HANDLE stopWatching = nullptr;

DWORD WINAPI powerWatch(LPVOID) {
    // A queue opened for reading, with room for 4 messages of at most 536 bytes; the read buffer
    // below has the same size, so any message fits.
    MSGQUEUEOPTIONS options{sizeof(MSGQUEUEOPTIONS), MSGQUEUE_NOPRECOMMIT, 4, 536, TRUE};
    HANDLE queue = CreateMsgQueue(nullptr, &options);
    HANDLE notifications = RequestPowerNotifications(queue, PBT_TRANSITION | PBT_RESUME);
    // The order matters: the wait reports the index of the signalled handle, so only the queue at
    // index 0 keeps the loop going and the stop event at index 1 ends it.
    HANDLE handles[2] = {queue, stopWatching};
    while (WaitForMultipleObjects(2, handles, FALSE, INFINITE) == WAIT_OBJECT_0) {
        BYTE buffer[536];
        DWORD read = 0, flags = 0;
        // One wake-up may stand for several messages, so the queue is read until it is empty. The
        // timeout of 0 makes the last read fail at once instead of blocking.
        while (ReadMsgQueue(queue, buffer, sizeof buffer, &read, 0, &flags)) {
            auto* broadcast = reinterpret_cast<POWER_BROADCAST*>(buffer);
            // The flags carry the state as bits. Suspend and off have neither the on nor the idle
            // bit and are passed to the window; resume messages fail the first test.
            if (broadcast->Message == PBT_TRANSITION &&
                (broadcast->Flags & (platform::POWER_STATE_ON | platform::POWER_STATE_IDLE)) == 0) {
                PostMessageW(watchedWindow, WM_USER + 1, 0, 0);
            }
        }
    }
    // Notifications are stopped before the queue they are written to is closed.
    StopPowerNotifications(notifications);
    CloseMsgQueue(queue);
    return 0;
}

TEST_F(HeadlessBackendTest, PowerTransitionsReachTheWatchingThreadBeforeTheRunGoesOn) {
    startHeadless(scripted("100 power suspend\n"
                           "150 power on\n"
                           "200 power idle\n"
                           "250 power off\n"
                           "300 key down up\n"),
                  true);
    watchedWindow = createHostWindow();
    // An auto-reset event that starts unsignalled, so the thread keeps watching until the test
    // sets it.
    stopWatching = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    HANDLE thread = CreateThread(nullptr, 0, powerWatch, nullptr, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    // Give the thread time to ask for notifications (in real time; the virtual clock stands still).
    for (int tries = 0; tries < 200 && WaitForSingleObject(thread, 5) == WAIT_TIMEOUT; ++tries) {
    }
    std::vector<std::pair<UINT, DWORD>> taken = runLoop();
    // Of the four transitions only suspend at 100 and off at 250 are passed on. That their
    // messages carry exactly these ticks shows that the virtual clock stood still until the thread
    // had answered; otherwise they could turn up at a later line's time.
    std::vector<std::pair<UINT, DWORD>> expected = {
        {WM_USER + 1, 100}, {WM_USER + 1, 250}, {WM_KEYDOWN, 300}, {WM_CLOSE, 300}};
    EXPECT_EQ(taken, expected);
    // The thread has to be gone before the handles it waits on are closed below.
    ASSERT_TRUE(EventModify(stopWatching, EVENT_SET));
    EXPECT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
    DWORD exitCode = 1;
    EXPECT_TRUE(GetExitCodeThread(thread, &exitCode));
    EXPECT_EQ(exitCode, 0u);
    CloseHandle(thread);
    CloseHandle(stopWatching);
}

// Adds a window and a primary surface to the scripted runs. Tests draw between lock() and Unlock,
// let the backend present, then look at the frame it shows.
class DirectDrawTest : public HeadlessBackendTest {
protected:
    // Not done in SetUp, because some tests must first set the layout, the bit count or the script
    // that the screen is opened with. The assertions leave only this function, so a failure here
    // does not by itself stop the calling test.
    void openScreen() {
        window = createWindow();
        ASSERT_EQ(DirectDrawCreate(nullptr, &directDraw, nullptr), DD_OK);
        ASSERT_EQ(directDraw->SetCooperativeLevel(window, 0), DD_OK);
        DDSURFACEDESC description{};
        description.dwSize = sizeof description;
        description.dwFlags = DDSD_CAPS;
        description.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
        ASSERT_EQ(directDraw->CreateSurface(&description, &surface, nullptr), DD_OK);
        ASSERT_EQ(directDraw->RestoreAllSurfaces(), DD_OK);
    }
    // Null checks cover a screen that was never opened or only partly. The surface is released
    // before the object that made it, and both before the base class takes the backend down.
    void TearDown() override {
        if (surface != nullptr) surface->Release();
        if (directDraw != nullptr) {
            directDraw->FlipToGDISurface();
            directDraw->Release();
        }
        HeadlessBackendTest::TearDown();
    }
    // Every successful call needs an Unlock before the next lock or present; the description is
    // returned by value and its pixel pointer is meant for that time only.
    DDSURFACEDESC lock() {
        DDSURFACEDESC description{};
        description.dwSize = sizeof description;
        EXPECT_EQ(surface->Lock(nullptr, &description, DDLOCK_WAITNOTBUSY, nullptr), DD_OK);
        return description;
    }
    // Looking for a message gives the backend its chance to present. PM_NOREMOVE leaves whatever
    // is in the queue for the test.
    void presentNow() {
        MSG message{};
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
    }

    // All three stay null until openScreen sets them, and TearDown relies on that for the two
    // interfaces.
    HWND window = nullptr;
    IDirectDraw* directDraw = nullptr;
    IDirectDrawSurface* surface = nullptr;
};

TEST_F(DirectDrawTest, PrimarySurfaceIsTheScreenInRgb565) {
    openScreen();
    DDSURFACEDESC description = lock();
    EXPECT_EQ(description.dwWidth, 480u);
    EXPECT_EQ(description.dwHeight, 800u);
    EXPECT_EQ(description.lXPitch, 2);
    // 480 pixels of two bytes each make 960 bytes per row, with no padding.
    EXPECT_EQ(description.lPitch, 960);
    EXPECT_EQ(description.ddpfPixelFormat.dwRGBBitCount, 16u);
    EXPECT_EQ(description.ddpfPixelFormat.dwRBitMask, 0xF800u);
    EXPECT_EQ(description.ddpfPixelFormat.dwGBitMask, 0x07E0u);
    EXPECT_EQ(description.ddpfPixelFormat.dwBBitMask, 0x001Fu);
    ASSERT_NE(description.lpSurface, nullptr);
    // A second lock while locked is refused; unlocking twice is refused.
    DDSURFACEDESC again{};
    again.dwSize = sizeof again;
    EXPECT_EQ(surface->Lock(nullptr, &again, DDLOCK_WAITNOTBUSY, nullptr), DDERR_SURFACEBUSY);
    EXPECT_EQ(surface->Unlock(nullptr), DD_OK);
    EXPECT_EQ(surface->Unlock(nullptr), DDERR_NOTLOCKED);
    // Only one primary surface at a time.
    DDSURFACEDESC second{};
    second.dwSize = sizeof second;
    second.dwFlags = DDSD_CAPS;
    second.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    // Stays null, as the second surface is refused, so there is nothing to release here.
    IDirectDrawSurface* other = nullptr;
    EXPECT_EQ(directDraw->CreateSurface(&second, &other, nullptr), DDERR_PRIMARYSURFACEALREADYEXISTS);
}

TEST_F(DirectDrawTest, WhatIsWrittenBetweenLockAndUnlockIsShownOnce) {
    openScreen();
    DDSURFACEDESC description = lock();
    auto* pixels = static_cast<uint16_t*>(description.lpSurface);
    pixels[0] = 0xF800;
    // The last pixel of the screen; together with the first it shows that the whole area arrives
    // and not just its beginning.
    pixels[480 * 800 - 1] = 0x001F;
    presentNow();
    EXPECT_EQ(headless->framesPresented(), 0u);  // still locked: not shown yet
    surface->Unlock(nullptr);
    // Presenting twice after one unlock must count one frame: the second call finds nothing new.
    presentNow();
    presentNow();
    ASSERT_EQ(headless->framesPresented(), 1u);
    platform::FrameView frame = headless->lastFrame();
    EXPECT_EQ(frame.width, 480);
    EXPECT_EQ(frame.height, 800);
    EXPECT_EQ(reinterpret_cast<const uint16_t*>(frame.pixels)[0], 0xF800);
    EXPECT_EQ(reinterpret_cast<const uint16_t*>(frame.pixels)[480 * 800 - 1], 0x001F);
}

// The surface is the screen: the backend holds its memory as the frame shown instead of copying
// it, and keeps that memory when a rotation gives the surface new pixels.
TEST_F(DirectDrawTest, TheFrameShownIsTheSurfacesOwnMemory) {
    openScreen();
    DDSURFACEDESC description = lock();
    static_cast<uint16_t*>(description.lpSurface)[0] = 0x1234;
    surface->Unlock(nullptr);
    presentNow();
    ASSERT_EQ(headless->framesPresented(), 1u);
    // Equal addresses prove that no copy was made, which equal pixels alone could not.
    EXPECT_EQ(headless->lastFrame().pixels, description.lpSurface);

    platform::inputScreenResized(800, 480);
    // The new pixels are already locked for drawing while the old frame is still the one shown, so
    // the earlier memory has to stay alive until the next present replaces it.
    DDSURFACEDESC rotated = lock();
    EXPECT_NE(rotated.lpSurface, description.lpSurface);
    platform::FrameView shown = headless->lastFrame();
    EXPECT_EQ(shown.width, 480);
    EXPECT_EQ(reinterpret_cast<const uint16_t*>(shown.pixels)[0], 0x1234);
    surface->Unlock(nullptr);
    presentNow();
    EXPECT_EQ(headless->lastFrame().width, 800);
    EXPECT_EQ(headless->lastFrame().pixels, rotated.lpSurface);
}

TEST_F(DirectDrawTest, DeviceContextDrawsIntoTheSurface) {
    platform::PlatformOptions options;
    // The options are read when the screen is opened, so the bit count is stored first.
    options.bitCount = 32;
    platform::storePlatformOptions(options);
    openScreen();
    HDC dc = nullptr;
    ASSERT_EQ(surface->GetDC(&dc), DD_OK);
    DDSURFACEDESC busy{};
    busy.dwSize = sizeof busy;
    // A device context holds the surface just as a lock does, so locking is refused until
    // ReleaseDC.
    EXPECT_EQ(surface->Lock(nullptr, &busy, DDLOCK_WAITNOTBUSY, nullptr), DDERR_SURFACEBUSY);
    // The host marks the top-left pixel after each present.
    RECT corner{0, 0, 1, 1};
    // All three channels are equal, so the expected 0x010101 does not depend on their order in the
    // pixel.
    HBRUSH brush = CreateSolidBrush(RGB(1, 1, 1));
    FillRect(dc, &corner, brush);
    DeleteObject(brush);
    ASSERT_EQ(surface->ReleaseDC(dc), DD_OK);
    presentNow();
    ASSERT_EQ(headless->framesPresented(), 1u);
    const auto* pixels = reinterpret_cast<const uint32_t*>(headless->lastFrame().pixels);
    // The mask leaves out the top byte, which carries no colour in a 32-bit pixel. The neighbour
    // on the next line must be untouched, which shows that the rectangle's right edge is
    // exclusive.
    EXPECT_EQ(pixels[0] & 0xFFFFFF, 0x010101u);
    EXPECT_EQ(pixels[1] & 0xFFFFFF, 0u);
}

TEST_F(DirectDrawTest, LostSurfaceLocksAgainAfterRestore) {
    openScreen();
    platform::loseSurfaces();
    DDSURFACEDESC description{};
    description.dwSize = sizeof description;
    // A lost surface refuses the lock and stays lost until Restore; after that the same object can
    // be locked again, with no new surface needed.
    EXPECT_EQ(surface->Lock(nullptr, &description, DDLOCK_WAITNOTBUSY, nullptr), DDERR_SURFACELOST);
    EXPECT_EQ(surface->IsLost(), DDERR_SURFACELOST);
    EXPECT_EQ(surface->Restore(), DD_OK);
    EXPECT_EQ(surface->Lock(nullptr, &description, DDLOCK_WAITNOTBUSY, nullptr), DD_OK);
    surface->Unlock(nullptr);
}

TEST_F(DirectDrawTest, RotatedPanelIsDescribedByItsPitchesAndShownUpright) {
    // Set before the screen is opened, so the surface is created with the turned layout.
    platform::setSurfaceLayout(platform::SurfaceLayout::RotatedClockwise);
    openScreen();
    DDSURFACEDESC description = lock();
    // Memory runs along the panel's long side: one step right in the picture is 800 pixels of two
    // bytes, or 1600 bytes, and one step down goes two bytes back. lpSurface therefore points at
    // the picture's top-left pixel, not at the lowest address.
    EXPECT_EQ(description.lXPitch, 800 * 2);
    EXPECT_EQ(description.lPitch, -2);
    // Finds a pixel through the signed pitches alone, as a caller must. For (0, 799) the offset is
    // 799 * -2 = -1598 bytes, in front of lpSurface.
    auto put = [&](int x, int y, uint16_t value) {
        auto* base = static_cast<uint8_t*>(description.lpSurface);
        *reinterpret_cast<uint16_t*>(base + y * description.lPitch + x * description.lXPitch) = value;
    };
    put(0, 0, 0x1111);
    put(479, 0, 0x2222);
    put(0, 799, 0x3333);
    put(479, 799, 0x4444);
    surface->Unlock(nullptr);
    presentNow();
    // The frame shown is in ordinary row order, 480 pixels wide, so the four corners must land at
    // the first and last pixel of the first and last row.
    const auto* frame = reinterpret_cast<const uint16_t*>(headless->lastFrame().pixels);
    EXPECT_EQ(frame[0], 0x1111);
    EXPECT_EQ(frame[479], 0x2222);
    EXPECT_EQ(frame[799 * 480], 0x3333);
    EXPECT_EQ(frame[799 * 480 + 479], 0x4444);
}

TEST_F(DirectDrawTest, SurfaceFollowsTheScreenAfterARotation) {
    openScreen();
    platform::inputScreenResized(800, 480);
    DDSURFACEDESC description = lock();
    EXPECT_EQ(description.dwWidth, 800u);
    EXPECT_EQ(description.dwHeight, 480u);
    // The pitch follows the new width: 800 pixels of two bytes.
    EXPECT_EQ(description.lPitch, 1600);
    surface->Unlock(nullptr);
}

TEST_F(DirectDrawTest, ChosenFramesAndShotsAreWrittenAsPng) {
    // The process id keeps test runs that go on at the same time out of each other's folder.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vesk-headless-frames-" + std::to_string(getpid()));
    // Clears what an earlier run may have left under the same name; an old PNG would otherwise
    // satisfy the checks.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    platform::HeadlessSettings settings = scripted("10 shot menu\n");
    settings.framesDir = folder.string();
    // Frames are counted from 0, so of the three presented below the middle one must not be
    // written.
    settings.frameList = {0, 2};
    startHeadless(std::move(settings));
    openScreen();
    for (int frame = 0; frame < 3; ++frame) {
        lock();
        // The unlock is what makes a new frame, even though nothing was drawn; without it the
        // present would show nothing new.
        surface->Unlock(nullptr);
        presentNow();
    }
    // Moves the virtual clock to the shot's time at tick 10 or past it.
    Sleep(10);
    presentNow();  // the shot is taken when its time has come
    EXPECT_TRUE(std::filesystem::exists(folder / "frame-000000.png"));
    EXPECT_FALSE(std::filesystem::exists(folder / "frame-000001.png"));
    EXPECT_TRUE(std::filesystem::exists(folder / "frame-000002.png"));
    EXPECT_TRUE(std::filesystem::exists(folder / "menu.png"));
    std::filesystem::remove_all(folder);
}

}  // namespace
