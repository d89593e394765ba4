// The desktop backend started with SDL's dummy video and audio drivers: a window, presented
// frames, queued sound reported done on the main thread, a real wait woken by another thread,
// and the single-instance request of a second copy.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Clock.h"
#include "platform/DirectDraw.h"
#include "platform/PlatformInternals.h"
#include "platform/SdlBackend.h"
#include "platform/WaveOut.h"
#include "platform/Windows.h"

namespace {

// Runs the SDL backend and checks what passes between SDL and the Windows-style calls: SDL events
// become messages for a window procedure, surfaces become presented frames, and finished sound
// buffers become callbacks. One platform, one save folder lock and one window are set up for the
// suite and shared by its tests, so window state carries over from one test to the next. The
// window procedure and the sound callback are plain functions and leave their records in globals;
// the input tests first pump waiting messages and then clear those records.
std::vector<UINT>& seen() {
    static std::vector<UINT> messages;
    return messages;
}

// Where the stylus went down, as the window procedure was told.
std::vector<std::pair<int, int>>& stylusDowns() {
    static std::vector<std::pair<int, int>> points;
    return points;
}

LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    seen().push_back(message);
    // The position is packed into lParam, x in the low 16 bits and y in the high 16: 100, 200
    // arrives as 0x00C80064.
    if (message == WM_LBUTTONDOWN) stylusDowns().emplace_back(LOWORD(lParam), HIWORD(lParam));
    return DefWindowProcW(window, message, wParam, lParam);
}

int buffersDone = 0;
int opened = 0;

void CALLBACK soundNotice(HWAVEOUT, UINT message, DWORD_PTR, DWORD_PTR, DWORD_PTR) {
    if (message == MM_WOM_DONE) ++buffersDone;
    if (message == MM_WOM_OPEN) ++opened;
}

class SdlSmokeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // SDL reads these when it picks its drivers, so they are set before startPlatform.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The process id keeps runs at the same time out of each other's folder and lock.
        runtimeFolder =
            std::filesystem::temp_directory_path() / ("vesk-sdl-smoke-" + std::to_string(getpid()));
        std::filesystem::create_directories(runtimeFolder);
        setenv("XDG_RUNTIME_DIR", runtimeFolder.c_str(), 1);
        platform::PlatformOptions options;
        options.backend = "sdl";
        std::string error;
        ASSERT_TRUE(platform::startPlatform(options, error)) << error;
        // As the program does before its window opens; the runtime folder serves as the save folder.
        ASSERT_EQ(platform::lockSaveFolder(runtimeFolder.string(), true), platform::SaveFolderLock::Taken);
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = procedure;
        windowClass.lpszClassName = u"vesk";
        ASSERT_NE(RegisterClassW(&windowClass), 0);
        window = CreateWindowExW(0, u"vesk", u"Glyphrunner - The Sunken Riddles", 0, 0, 0, 480, 800, nullptr,
                                 nullptr, nullptr, nullptr);
    }
    static void TearDownTestSuite() {
        // The window goes while its backend still runs, and the lock is released before its folder
        // is deleted.
        if (window != nullptr) DestroyWindow(window);
        platform::stopPlatform();
        platform::releaseSaveFolderLock();
        platform::resetWindowsAndMessages();
        std::filesystem::remove_all(runtimeFolder);
    }

    // The cast throws if another backend is running, so a wrong one fails the test at once.
    static platform::SdlBackend& sdl() { return dynamic_cast<platform::SdlBackend&>(platform::backend()); }

    // PeekMessageW returns at once when nothing is left, so this empties the queue without
    // waiting.
    static void pump() {
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
    }

    static inline HWND window = nullptr;
    static inline std::filesystem::path runtimeFolder;
};

TEST_F(SdlSmokeTest, WindowOpensAndShowsPresentedFrames) {
    ASSERT_NE(window, nullptr);
    ASSERT_NE(sdl().window(), nullptr);
    EXPECT_NE(SDL_GetWindowFlags(sdl().window()) & SDL_WINDOW_HIDDEN, 0u);  // created hidden
    // The window fits the desktop and keeps the screen's shape.
    SDL_Rect desktop{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &desktop), 0);
    int width = 0, height = 0;
    SDL_GetWindowSize(sdl().window(), &width, &height);
    EXPECT_LE(width, desktop.w);
    EXPECT_LE(height, desktop.h);
    EXPECT_NEAR(static_cast<double>(width) / height, 480.0 / 800.0, 0.01);
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 480, 800, SWP_SHOWWINDOW);
    EXPECT_EQ(SDL_GetWindowFlags(sdl().window()) & SDL_WINDOW_HIDDEN, 0u);
    EXPECT_EQ(GetForegroundWindow(), window);

    IDirectDraw* directDraw = nullptr;
    ASSERT_EQ(DirectDrawCreate(nullptr, &directDraw, nullptr), DD_OK);
    DDSURFACEDESC description{};
    description.dwSize = sizeof description;
    description.dwFlags = DDSD_CAPS;
    description.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    IDirectDrawSurface* surface = nullptr;
    ASSERT_EQ(directDraw->CreateSurface(&description, &surface, nullptr), DD_OK);
    for (int frame = 0; frame < 3; ++frame) {
        DDSURFACEDESC locked{};
        locked.dwSize = sizeof locked;
        ASSERT_EQ(surface->Lock(nullptr, &locked, DDLOCK_WAITNOTBUSY, nullptr), DD_OK);
        // Each round whitens another pixel of the top row, written as 16 bits since the platform
        // runs at its default depth.
        static_cast<uint16_t*>(locked.lpSurface)[frame] = 0xFFFF;
        surface->Unlock(nullptr);
        pump();
    }
    EXPECT_EQ(sdl().framesPresented(), 3u);
    surface->Release();
    directDraw->Release();
}

TEST_F(SdlSmokeTest, DesktopEventsBecomeTheHandsetsMessages) {
    pump();
    seen().clear();
    // SDL_PushEvent copies the event into its queue, so the same variable can be altered and
    // pushed again.
    auto push = [](SDL_Event event) { SDL_PushEvent(&event); };
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_KP_ENTER;
    push(key);
    key.type = SDL_KEYUP;
    push(key);
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_LSHIFT;  // not a handset key: nothing
    push(key);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 10;
    motion.motion.y = 10;
    push(motion);  // no button down: no stylus move
    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONDOWN;
    button.button.button = SDL_BUTTON_LEFT;
    button.button.x = 100;
    button.button.y = 200;
    push(button);
    // The same motion again, now with the left button in its state, which makes it a stylus move.
    motion.motion.state = SDL_BUTTON_LMASK;
    push(motion);
    button.type = SDL_MOUSEBUTTONUP;
    push(button);
    button.type = SDL_MOUSEBUTTONDOWN;
    button.button.button = SDL_BUTTON_RIGHT;  // only the left button is the stylus
    push(button);
    pump();
    // Eight events were pushed; the shift key, the motion without a button and the right button
    // leave no message, so five remain.
    EXPECT_EQ(seen(), (std::vector<UINT>{WM_KEYDOWN, WM_KEYUP, WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP}));
}

// The dummy driver draws in software only, so frames go into the window surface; mouse positions
// then arrive in window pixels and are mapped onto the screen through the frame's placement.
TEST_F(SdlSmokeTest, StylusPositionsOnTheWindowSurfaceAreMappedOntoTheScreen) {
    ASSERT_TRUE(sdl().presentsThroughWindowSurface());
    pump();
    stylusDowns().clear();
    int width = 0, height = 0;
    SDL_GetWindowSize(sdl().window(), &width, &height);
    // This is the placement the backend is expected to use, so positions in the window can be
    // worked out without knowing its size beforehand.
    const SDL_Rect shown = platform::letterboxPlacement(width, height, 480, 800);
    ASSERT_GT(shown.w, 0);
    auto press = [](int x, int y) {
        SDL_Event button{};
        button.type = SDL_MOUSEBUTTONDOWN;
        button.button.button = SDL_BUTTON_LEFT;
        button.button.x = x;
        button.button.y = y;
        SDL_PushEvent(&button);
        button.type = SDL_MOUSEBUTTONUP;
        SDL_PushEvent(&button);
    };
    press(shown.x + shown.w / 2, shown.y + shown.h / 2);
    // The last pixel shown must reach the last one of the screen exactly, with nothing rounded to
    // 480 or 800, which lie outside it.
    press(shown.x + shown.w - 1, shown.y + shown.h - 1);
    press(shown.x, shown.y);
    pump();
    ASSERT_EQ(stylusDowns().size(), 3u);
    // Halving and scaling whole numbers may each round, so the centre has one pixel of play.
    EXPECT_NEAR(stylusDowns()[0].first, 240, 1);
    EXPECT_NEAR(stylusDowns()[0].second, 400, 1);
    EXPECT_EQ(stylusDowns()[1], std::make_pair(479, 799));
    EXPECT_EQ(stylusDowns()[2], std::make_pair(0, 0));
}

TEST_F(SdlSmokeTest, QueuedSoundIsReportedDoneOnTheMainThread) {
    // One channel of 16-bit samples takes 2 bytes a frame, and 22050 * 2 = 44100 bytes a second.
    WAVEFORMATEX format{WAVE_FORMAT_PCM, 1, 22050, 44100, 2, 16, 0};
    HWAVEOUT device = nullptr;
    ASSERT_EQ(waveOutOpen(&device, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(soundNotice), 0,
                          CALLBACK_FUNCTION),
              MMSYSERR_NOERROR);
    EXPECT_EQ(opened, 1);
    // 2048 samples are the 4096 bytes given to each header, about 93 ms of silence. Both headers
    // use the same memory, which must stay alive until both are done.
    std::vector<int16_t> samples(2048, 0);
    WAVEHDR headers[2] = {};
    for (WAVEHDR& header : headers) {
        header.lpData = reinterpret_cast<LPSTR>(samples.data());
        header.dwBufferLength = 4096;
        ASSERT_EQ(waveOutPrepareHeader(device, &header, sizeof header), MMSYSERR_NOERROR);
        ASSERT_EQ(waveOutWrite(device, &header, sizeof header), MMSYSERR_NOERROR);
    }
    auto start = std::chrono::steady_clock::now();
    while (buffersDone < 2 && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
        // The callbacks run inside this wait. The tick 50 ms ahead ends a wait without events, so
        // the limit of five seconds is checked even when no notice comes.
        platform::waitForEventOrTick(GetTickCount() + 50);
    }
    EXPECT_EQ(buffersDone, 2);
    // About 186 ms of sound: done neither at once nor very late.
    auto took = std::chrono::steady_clock::now() - start;
    EXPECT_GT(took, std::chrono::milliseconds(100));
    EXPECT_LT(took, std::chrono::seconds(3));
    EXPECT_EQ(waveOutClose(device), MMSYSERR_NOERROR);
}

TEST_F(SdlSmokeTest, ADeviceThatCannotOpenStaysClosedAndSilent) {
    // The audio driver is looked up when a device opens, so a change made after startPlatform
    // still takes effect.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // The sound test before this one may already have counted an open notice.
    opened = 0;
    WAVEFORMATEX format{WAVE_FORMAT_PCM, 1, 22050, 44100, 2, 16, 0};
    HWAVEOUT device = nullptr;
    EXPECT_EQ(waveOutOpen(&device, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(soundNotice), 0,
                          CALLBACK_FUNCTION),
              MMSYSERR_NODRIVER);
    EXPECT_EQ(device, nullptr);
    EXPECT_EQ(opened, 0);  // no open notice: the caller's device stays closed
    EXPECT_EQ(waveOutSetVolume(device, 0xFFFFFFFF), MMSYSERR_INVALHANDLE);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST_F(SdlSmokeTest, MessagePostedByAnotherThreadEndsARealWait) {
    pump();
    std::thread poster([] {
        // The delay gives the main thread time to be waiting already when the message is posted.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        PostMessageW(window, WM_USER + 3, 0, 0);
    });
    auto start = std::chrono::steady_clock::now();
    MSG message{};
    // Both ends of the filter are the same number, so other messages cannot end this wait early.
    ASSERT_EQ(GetMessageW(&message, nullptr, WM_USER + 3, WM_USER + 3), TRUE);
    EXPECT_EQ(message.message, WM_USER + 3);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    poster.join();
}

TEST_F(SdlSmokeTest, SleepZeroWaitsForTheDueTickInsteadOfSpinning) {
    pump();
    DWORD start = GetTickCount();
    platform::setNextDueTick(start + 40);
    Sleep(0);
    // The due tick is 40 ms ahead; 30 leaves room for coarse timers. Unsigned subtraction stays
    // right when the tick count wraps.
    EXPECT_GE(GetTickCount() - start, 30u);
}

TEST_F(SdlSmokeTest, ASecondCopyFindsTheFirstAndAsksItToComeForward) {
    // The window leaves the foreground first, so its return at the end shows that the child's
    // request was answered.
    SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    pump();
    ASSERT_EQ(GetForegroundWindow(), nullptr);
    pid_t child = fork();
    if (child == 0) {
        // The second copy, with a runtime folder of its own: finds the lock of the save folder taken
        // and sends its request to the socket the lock file names.
        setenv("XDG_RUNTIME_DIR", "/nonexistent", 1);
        bool found = platform::lockSaveFolder(runtimeFolder.string(), true) ==
                         platform::SaveFolderLock::HeldByAnotherCopy &&
                     platform::askRunningCopyToRaise(runtimeFolder.string());
        // _exit skips the exit handlers and static destructors copied from the parent. The status
        // carries the result, as a failed expectation in the child would not reach the parent's
        // test.
        _exit(found ? 0 : 1);
    }
    int status = -1;
    // The child ends before the parent handles its request, so the request has to wait at the
    // socket until the loop below lets the platform read it.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    auto start = std::chrono::steady_clock::now();
    while (GetForegroundWindow() != window &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(3)) {
        platform::waitForEventOrTick(GetTickCount() + 20);
    }
    EXPECT_EQ(GetForegroundWindow(), window);
}

}  // namespace
