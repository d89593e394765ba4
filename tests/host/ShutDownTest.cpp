// Shut-down order: the audio device goes first, then the application's destroy operation (unless
// the application ended itself), the static release, the application object, the power thread,
// the phone-status notification and the screen.
#include <string>
#include <vector>

#include "tests/host/HostFixture.h"

using host_test::hostLog;
using host_test::HostTest;
using host_test::note;

namespace {

using Log = std::vector<std::string>;

// Runs the host's shut-down and reads the order of its steps from the log shared with the fixture,
// to which this replacement for the wave-out close adds its own entry. Exact comparison of the log
// proves both the order and that skipped steps left no trace. Afterwards the tests look at the
// host state for handles and objects that should be gone.
MMRESULT notingClose(HWAVEOUT device) {
    note("audio device closed");
    return waveOutClose(device);
}

class ShutDownTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        WaveOutCalls calls;
        // Close alone is replaced; the other calls keep their defaults, so the device still opens
        // and plays.
        calls.close = &notingClose;
        setWaveOutCalls(calls);
    }
};

TEST_F(ShutDownTest, RunsInOrder) {
    startHost();
    runMainLoopPass();  // opens the audio device
    ASSERT_NE(existingAudioDevice(), nullptr);
    // Drops what the start and the pass logged, so that the exact comparison below covers
    // shut-down alone.
    hostLog().clear();
    shutDownHost();
    EXPECT_EQ(hostLog(), (Log{"audio device closed", "destroyApp 1", "no audio device", "environment exit",
                              "application deleted"}));
    EXPECT_FALSE(heldApplication());
    EXPECT_EQ(existingAudioDevice(), nullptr);
    EXPECT_EQ(getAudioDevice(), nullptr);  // closed for good: nothing reopens it
    EXPECT_EQ(hostState().phoneStatusNotification, nullptr);
    EXPECT_FALSE(DirectDrawScreen::exists());
    EXPECT_FALSE(screenPresenter());
}

TEST_F(ShutDownTest, AnApplicationThatEndedItselfIsNotDestroyedAgain) {
    // Has to be set before startHost, which runs the application.
    host_test::testSettings().quitRequested = true;
    startHost();
    shutDownHost();
    EXPECT_EQ(hostLog(), (Log{"environment exit", "application deleted"}));
}

TEST_F(ShutDownTest, WithoutAnAudioDeviceNoneIsMadeToBeDeleted) {
    startHost();
    // existingAudioDevice looks without creating; getAudioDevice here would open a device and
    // spoil the case.
    ASSERT_EQ(existingAudioDevice(), nullptr);
    shutDownHost();
    EXPECT_EQ(hostLog(), (Log{"destroyApp 1", "no audio device", "environment exit", "application deleted"}));
}

TEST_F(ShutDownTest, ThePowerThreadIsStoppedAndJoined) {
    platform::HeadlessScript script;
    std::string error;
    ASSERT_EQ(platform::parseHeadlessScript("100 end\n", script, error), platform::ScriptStatus::Read)
        << error;
    platform::HeadlessSettings settings;
    settings.script = script;
    startHeadless(settings, true);
    EXPECT_EQ(hostWinMain(nullptr, nullptr, nullptr, SW_SHOW), 0);
    EXPECT_EQ(hostState().stopEvent, nullptr);
    EXPECT_EQ(hostState().powerThread, nullptr);
    EXPECT_EQ(hostState().phoneStatusNotification, nullptr);
    // Just the last entry is compared, because the whole run through hostWinMain may log others
    // before it.
    EXPECT_EQ(hostLog().back(), "application deleted");
}

}  // namespace
