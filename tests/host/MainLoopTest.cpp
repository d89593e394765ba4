// The main loop's pass: the message first, then the due timer tasks, then the audio pump; the
// quit message ends the loop whether it was waited for or not.
#include <string>
#include <vector>

#include <algorithm>

#include "platform/Clock.h"
#include "runtime/util/TickSource.h"
#include "runtime/util/Timer.h"
#include "tests/host/HostFixture.h"
#include "tests/support/IdlePlayer.h"

using host_test::hostLog;
using host_test::HostTest;
using host_test::note;

namespace {

using Log = std::vector<std::string>;

class NotingTask final : public TimerTask {
public:
    void run() override { note("timer"); }
};

// A player that notes each request for samples.
class NotingPlayer final : public IdlePlayer {
public:
    void fillMix(int32_t count, int32_t*) override { note("mix " + std::to_string(count)); }
};

class MainLoopTest : public HostTest {};

TEST_F(MainLoopTest, APassHandlesTheMessageThenTheTimersThenTheAudio) {
    startHost();
    Ref<Timer> timer = makeRef<Timer>();
    timer->schedule(makeRef<NotingTask>(), 0);
    Ref<NotingPlayer> player = makeRef<NotingPlayer>();
    getAudioDevice()->registerPlayer(player.get());
    headless->advanceClock(5);

    PostMessageW(window(), WM_KEYDOWN, 0x41, 1);
    EXPECT_EQ(runMainLoopPass(), std::nullopt);
    // The three output buffers are free at first: each is filled once.
    EXPECT_EQ(hostLog(), (Log{"down 65", "timer", "mix 2048", "mix 2048", "mix 2048"}));
    getAudioDevice()->unregisterPlayer(player.get());
}

TEST_F(MainLoopTest, APeriodicTaskRunsOncePerPeriodWithoutCatchingUp) {
    startHost();
    Ref<Timer> timer = makeRef<Timer>();
    timer->schedulePeriodic(makeRef<NotingTask>(), 0, 60);
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 600)
        runMainLoopPass();
    // The yield sleeps until the next due tick, so passes line up with the period.
    const auto runs = std::count(hostLog().begin(), hostLog().end(), "timer");
    EXPECT_GE(runs, 9);
    EXPECT_LE(runs, 11);
    timer->cancel();
}

TEST_F(MainLoopTest, TheYieldSleepsUntilTheNextTaskIsDue) {
    startHost();
    Ref<Timer> timer = makeRef<Timer>();
    timer->schedule(makeRef<NotingTask>(), 200);
    const DWORD before = GetTickCount();
    int passes = 0;
    while (std::count(hostLog().begin(), hostLog().end(), "timer") == 0 && passes < 1000) {
        runMainLoopPass();
        ++passes;
    }
    EXPECT_LT(passes, 10);  // not a busy loop: the clock moved on while the loop slept
    EXPECT_GE(GetTickCount() - before, 200u);
}

TEST_F(MainLoopTest, TheQuitMessageEndsTheLoopWithItsCode) {
    startHost();
    PostQuitMessage(3);
    EXPECT_EQ(runMainLoop(), 3u);
}

TEST_F(MainLoopTest, InTheBackgroundThePassWaitsForAMessage) {
    startHost();
    Ref<Timer> timer = makeRef<Timer>();
    timer->schedule(makeRef<NotingTask>(), 0);
    moveToBackground();
    platform::clearMessageQueue();
    hostLog().clear();
    PostQuitMessage(4);
    // GetMessageW takes the quit: the loop ends before the timers run.
    EXPECT_EQ(runMainLoopPass(), std::optional<WPARAM>(4));
    EXPECT_TRUE(hostLog().empty());
}

TEST_F(MainLoopTest, TheFirstPassOpensTheAudioDevice) {
    startHost();
    EXPECT_EQ(existingAudioDevice(), nullptr);
    runMainLoopPass();
    ASSERT_NE(existingAudioDevice(), nullptr);
    EXPECT_TRUE(existingAudioDevice()->isOpen());
    // Every buffer was written; the yield may already have seen the first one finish.
    for (int index = 0; index < AudioDevice::kBufferCount; ++index) {
        EXPECT_NE(existingAudioDevice()->bufferState(index), AudioDevice::BufferState::Free);
    }
}

}  // namespace
