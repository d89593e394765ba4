// The game run by the host over a headless script: it creates its statics and application object,
// runs the frame task every 60 ms, pauses when the window loses the focus (no tick, the clock
// stands still) and resumes on the left soft key, and shuts down releasing every static.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/core/FrameServices.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/KeyGemSizes.h"
#include "cpp/defaultpkg/MIDletEnvironment.h"
#include "host/ApplicationEnvironment.h"
#include "host/DirectDrawScreen.h"
#include "host/HostState.h"
#include "host/HostWinMain.h"
#include "host/graphics/Display.h"
#include "host/graphics/ScreenPresenter.h"
#include "media/AudioDevice.h"
#include "platform/HeadlessBackend.h"
#include "platform/HeadlessScript.h"
#include "platform/PlatformInternals.h"
#include "platform/Registry.h"
#include "runtime/util/TickSource.h"

namespace {

// Notes the tick count and flow-clock reading of every frame tick, then lets the frame run.
class TickLog : public FrameServices {
public:
    struct Tick {
        uint32_t at;
        int32_t flowTime;
    };
    std::vector<Tick> ticks;

    void updateFlowClock() override {
        FrameServices::updateFlowClock();
        ticks.push_back({currentTickCount(), mainStatics().flowClock->time});
    }
};

class ProgramRunTest : public ::testing::Test {
protected:
    void TearDown() override {
        setFrameServices(nullptr);
        cleanUp();
        platform::installBackend(nullptr);
        platform::resetWindowsAndMessages();
    }

    int run(const std::string& text) {
        platform::HeadlessScript script;
        std::string error;
        EXPECT_EQ(platform::parseHeadlessScript(text, script, error), platform::ScriptStatus::Read) << error;
        platform::installBackend(nullptr);
        platform::resetWindowsAndMessages();
        cleanUp();
        platform::markMainThread();
        platform::setScreenSize(480, 800);
        platform::HeadlessSettings settings;
        settings.script = script;
        settings.endWhenScriptDone = true;
        platform::installBackend(std::make_unique<platform::HeadlessBackend>(std::move(settings)));
        platform::resetRegistry();
        installApplicationEnvironment(MIDletEnvironment::hostEnvironment());
        setFrameServices(&log);
        return hostWinMain(nullptr, nullptr, nullptr, SW_SHOW);
    }

    static void cleanUp() {
        resetHostState();
        resetAudioDevice();
        setScreenPresenter(nullptr);
        DirectDrawScreen::release();
        Display::releaseInstance();
        installApplicationEnvironment(ApplicationEnvironment{});
    }

    // Ticks whose tick count lies in [from, to).
    std::vector<TickLog::Tick> ticksBetween(uint32_t from, uint32_t to) const {
        std::vector<TickLog::Tick> found;
        for (const TickLog::Tick& tick : log.ticks) {
            if (tick.at >= from && tick.at < to) found.push_back(tick);
        }
        return found;
    }

    TickLog log;
};

TEST_F(ProgramRunTest, RunsPausesOnFocusLossResumesOnTheLeftSoftKeyAndReleasesEverything) {
    EXPECT_EQ(run("1000 focus lost\n"
                  "3000 focus gained\n"
                  "4000 key press soft1 50\n"
                  "5000 end\n"),
              0);
    // Running: about one tick per 60 ms (the start and the window's activation paint a few more
    // steps at once, at the very start).
    const auto before = ticksBetween(100, 1000);
    EXPECT_GE(before.size(), 13u);
    EXPECT_LE(before.size(), 16u);
    // Paused from the focus loss to the soft key: no tick at all, also after the focus came back.
    EXPECT_TRUE(ticksBetween(1000, 4000).empty());
    // Resumed: ticks again, and the flow clock left out the paused time.
    const auto after = ticksBetween(4000, 5000);
    ASSERT_GE(after.size(), 14u);
    ASSERT_FALSE(before.empty());
    EXPECT_LT(after.front().flowTime - before.back().flowTime, 200);
    EXPECT_GT(after.back().flowTime, before.back().flowTime + 800);

    // Shut-down released the statics and the application object.
    EXPECT_FALSE(mainStatics().mainStaticsReady);
    EXPECT_FALSE(mainStatics().flowClock);
    EXPECT_FALSE(mainStatics().applicationObject);
    EXPECT_FALSE(mainStatics().mainCanvas);
    EXPECT_FALSE(KeyGemSizes::statics().ready);
    EXPECT_FALSE(hostState().applicationHolder);
}

}  // namespace
