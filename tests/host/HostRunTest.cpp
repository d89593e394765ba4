// Whole runs of the program's entry over a headless script: start-up, the single-instance test,
// the start-up failure, and the events of a script reaching the application.
#include <string>
#include <vector>

#include "host/HostTexts.h"
#include "runtime/io/InstallDirectory.h"
#include "tests/host/HostFixture.h"

using host_test::hostLog;
using host_test::HostTest;

namespace {

using Log = std::vector<std::string>;

class HostRunTest : public HostTest {
protected:
    // Runs the entry over a script; answers its exit code.
    int runScript(const std::string& text) {
        platform::HeadlessScript script;
        std::string error;
        EXPECT_EQ(platform::parseHeadlessScript(text, script, error), platform::ScriptStatus::Read) << error;
        platform::HeadlessSettings settings;
        settings.script = script;
        startHeadless(settings, true);
        return hostWinMain(nullptr, nullptr, nullptr, SW_SHOW);
    }

    // The log between start-up (the start and the activation of the window, which shows the
    // canvas once for the entry's own activation and once for the activation message) and the
    // start of shut-down.
    static Log eventsOfTheRun() {
        const Log& log = hostLog();
        const Log startUp{"environment start", "startApp", "show", "show"};
        EXPECT_GE(log.size(), startUp.size());
        if (log.size() < startUp.size()) return {};
        EXPECT_EQ(Log(log.begin(), log.begin() + static_cast<ptrdiff_t>(startUp.size())), startUp);
        Log events;
        for (size_t index = startUp.size(); index < log.size(); ++index) {
            if (log[index].rfind("destroyApp", 0) == 0) break;
            events.push_back(log[index]);
        }
        return events;
    }
};

TEST_F(HostRunTest, StartsTheApplicationAndActivatesTheWindow) {
    EXPECT_EQ(runScript("100 end\n"), 0);
    ASSERT_GE(hostLog().size(), 3u);
    EXPECT_EQ(hostLog()[0], "environment start");
    EXPECT_EQ(hostLog()[1], "startApp");
    EXPECT_EQ(hostLog()[2], "show");
    EXPECT_EQ(hostLog().back(), "application deleted");
}

TEST_F(HostRunTest, ScriptedEventsReachTheApplication) {
    const int exitCode = runScript(
        "100 key press left 50\n"
        "+100 key press soft1 50\n"
        "+100 tap 20 30 50\n"
        "+100 power suspend\n"
        "+100 power on\n"
        "+100 phone 0x10000\n"
        "+100 phone 0\n"
        "+100 focus lost\n"
        "+100 end\n");
    EXPECT_EQ(exitCode, 0);
    // The soft key, reported only as it comes up, reaches the canvas as one press and release.
    EXPECT_EQ(eventsOfTheRun(), (Log{"down 37", "up 37", "down 112", "up 112", "pressed 20,30",
                                     "released 20,30", "pauseApp", "show", "pauseApp", "pauseApp"}));
}

TEST_F(HostRunTest, TheEndKeyQuitsWithExitCodeZero) {
    EXPECT_EQ(runScript("100 key press end 50\n+5000 key press left\n"), 0);
    const Log events = eventsOfTheRun();
    EXPECT_EQ(events, (Log{"pauseApp"}));  // nothing after the end key
}

VirtualRef<MIDlet> startWithoutApplication() {
    host_test::note("environment start");
    return nullptr;
}

TEST_F(HostRunTest, WithoutAnApplicationTheLoopStillRunsAndEndsCleanly) {
    platform::HeadlessScript script;
    std::string error;
    ASSERT_EQ(
        platform::parseHeadlessScript("100 key press up\n+100 power suspend\n+100 end\n", script, error),
        platform::ScriptStatus::Read);
    platform::HeadlessSettings settings;
    settings.script = script;
    startHeadless(settings, true);
    ApplicationEnvironment environment = host_test::testEnvironment();
    environment.start = &startWithoutApplication;
    installApplicationEnvironment(environment);
    EXPECT_EQ(hostWinMain(nullptr, nullptr, nullptr, SW_SHOW), 0);
    EXPECT_EQ(hostLog(), (Log{"environment start"}));  // no exit without an application
    EXPECT_EQ(existingAudioDevice(), nullptr);         // the sound output was released all the same
    EXPECT_EQ(getAudioDevice(), nullptr);
}

TEST_F(HostRunTest, ASecondCopyBringsTheFirstToTheFrontAndEnds) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.lpszClassName = u"vesk";
    ASSERT_NE(RegisterClassW(&windowClass), 0);
    HWND running =
        CreateWindowExW(0, u"vesk", kWindowTitle, 0, 0, 0, 480, 800, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(hostWinMain(nullptr, nullptr, nullptr, SW_SHOW), 0);
    EXPECT_TRUE(hostLog().empty());  // no application was made
    EXPECT_EQ(GetForegroundWindow(), running);
    EXPECT_EQ(hostState().mainWindow.load(), running);
    DestroyWindow(running);
    hostState().mainWindow.store(nullptr);
}

TEST_F(HostRunTest, WithoutAnInstallDirectoryAWarningIsShownAndTheProgramEnds) {
    platform::removeRegistryValue(
        HKEY_LOCAL_MACHINE, u"Software\\Apps\\Norvik Mobile Glyphrunner - The Sunken Riddles", u"InstallDir");
    EXPECT_EQ(hostWinMain(nullptr, nullptr, nullptr, SW_SHOW), kStartupFailureExitCode);
    ASSERT_EQ(headless->messageBoxes().size(), 1u);
    EXPECT_NE(headless->messageBoxes()[0].find("An error has occured."), std::string::npos);
    EXPECT_TRUE(hostLog().empty());
}

TEST_F(HostRunTest, TheInstallDirectoryComesFromTheRegistry) {
    platform::setRegistryString(HKEY_LOCAL_MACHINE,
                                u"Software\\Apps\\Norvik Mobile Glyphrunner - The Sunken Riddles",
                                u"InstallDir", u"/tmp/vesk-install");
    ASSERT_EQ(initHost(nullptr), S_OK);
    EXPECT_EQ(getInstallDirectory()->toUtf8(), "/tmp/vesk-install");
}

TEST_F(HostRunTest, AnInstallDirectoryDeepInTheTreeIsFoundWhole) {
    std::u16string deepFolder = u"/tmp";
    while (deepFolder.size() < 600)
        deepFolder += u"/a-folder-with-a-long-name";
    platform::setRegistryString(HKEY_LOCAL_MACHINE,
                                u"Software\\Apps\\Norvik Mobile Glyphrunner - The Sunken Riddles",
                                u"InstallDir", deepFolder.c_str());
    ASSERT_EQ(initHost(nullptr), S_OK);
    EXPECT_EQ(getInstallDirectory()->toU16String(), deepFolder);
}

}  // namespace
