// One frame of the game in its order: the tick (frame counter, sounds, flow clock, screen update,
// key edges), the clip, the paint and the command posted during the frame; and the soft keys'
// first look at a key press.
#include <string>
#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/core/FrameServices.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/MainCanvas.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenFlow.h"
#include "host/graphics/ScreenPresenter.h"
#include "tests/game/app/AppFixture.h"

namespace {

using app_test::AppTest;

// Records the calls of a frame into the sound manager, the screen engine and the key state; the
// screen update and the paint may post a command as the real ones do.
class RecordingServices : public FrameServices {
public:
    std::vector<std::string> calls;
    int32_t postDuringUpdate = -1;
    int32_t postDuringPaint = -1;
    int32_t keyAnswer = 0;
    bool pauseDuringUpdate = false;

    void updateSounds() override { calls.push_back("sounds"); }
    void updateFlowClock() override { calls.push_back("flowClock"); }
    void updateCurrentScreen() override {
        calls.push_back("updateScreen");
        if (pauseDuringUpdate) pauseRunningGame(1);
        if (postDuringUpdate != -1) mainStatics().postedCommand = postDuringUpdate;
    }
    void endKeyFrame() override { calls.push_back("endKeyFrame"); }
    void setClipRect(Graphics&, int32_t width, int32_t height) override {
        calls.push_back("clip " + std::to_string(width) + "x" + std::to_string(height));
    }
    void paintCurrentScreen(Ref<Graphics>) override {
        calls.push_back("paint");
        if (postDuringPaint != -1) mainStatics().postedCommand = postDuringPaint;
    }
    int32_t handleScreenKey(int32_t code) override {
        calls.push_back("key " + std::to_string(code));
        mainStatics().postedCommand = -1;
        return keyAnswer;
    }
};

// A 16-bit screen that keeps nothing, so that canvases get a frame buffer to look at.
class SixteenBitScreen : public ScreenPresenter {
public:
    int32_t bitCount() override { return 16; }
    void present(int32_t, int32_t, const void*) override {}
};

class FrameOrderTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        setScreenPresenter(makeRef<SixteenBitScreen>());
        setFrameServices(&services);
        canvas = makeRef<MainCanvas>();
    }
    void TearDown() override {
        setFrameServices(nullptr);
        canvas.clear();
        AppTest::TearDown();
        setScreenPresenter(nullptr);
    }
    int32_t frame() { return application->onFrame(canvas->getGraphics(), 480, 800); }

    RecordingServices services;
    Ref<MainCanvas> canvas;
};

TEST_F(FrameOrderTest, ATickUpdatesEverythingBeforeThePaint) {
    mainStatics().GameState = GameStates::RUNNING;
    EXPECT_EQ(frame(), -1);
    EXPECT_EQ(services.calls, (std::vector<std::string>{"sounds", "flowClock", "updateScreen", "endKeyFrame",
                                                        "clip 480x800", "paint"}));
    EXPECT_EQ(mainStatics().frameCounter, 1);
    frame();
    EXPECT_EQ(mainStatics().frameCounter, 2);
}

TEST_F(FrameOrderTest, ACommandPostedDuringTheFrameIsHandledAfterThePaint) {
    mainStatics().GameState = GameStates::RUNNING;
    services.postDuringUpdate = 61;
    services.keyAnswer = 1;
    EXPECT_EQ(frame(), 1);
    EXPECT_EQ(services.calls, (std::vector<std::string>{"sounds", "flowClock", "updateScreen", "endKeyFrame",
                                                        "clip 480x800", "paint", "key 61"}));
    EXPECT_EQ(mainStatics().postedCommand, -1);

    services.calls.clear();
    services.postDuringUpdate = 54;
    services.postDuringPaint = 59;  // a later post replaces the earlier one
    frame();
    EXPECT_EQ(services.calls.back(), "key 59");
    EXPECT_EQ(std::count(services.calls.begin(), services.calls.end(), "key 54"), 0);
}

TEST_F(FrameOrderTest, APausedFrameRunsNoTick) {
    mainStatics().GameState = GameStates::PAUSED;
    frame();
    EXPECT_EQ(services.calls, (std::vector<std::string>{"clip 480x800", "paint"}));
    EXPECT_EQ(mainStatics().frameCounter, 0);
}

TEST_F(FrameOrderTest, SoftKeysRunTheirCommandSlotsOrTheirFallBacks) {
    MainStatics& s = mainStatics();
    s.GameState = GameStates::RUNNING;
    constexpr int32_t E = ScreenFlow::EMPTY_COMMAND_SLOT;
    struct Case {
        int32_t key;
        std::vector<int32_t> slots;
        int32_t answer;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {112, {10, 11, E, 13, E, 15}, 1, {"key 10"}}, {112, {E, 11, E, 13, E, 15}, 1, {"key 15"}},
        {112, {E, 11, E, 13, E, E}, 0, {}},           {113, {10, 11, E, 13, E, 15}, 1, {"key 11"}},
        {113, {10, E, E, 13, E, 15}, 1, {"key 13"}},  {113, {10, E, E, E, E, 15}, 0, {}},
        {0, {10, 11, E, 13, E, 15}, 1, {"key 13"}},   {0, {10, 11, E, E, E, 15}, 0, {}},
        {8, {10, 11, 12, 13, 14, 15}, 0, {}},         {49, {10, 11, 12, 13, 14, 15}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        for (int32_t i = 0; i < 6; ++i)
            (*s.commandSlots)[i] = c.slots[static_cast<size_t>(i)];
        services.calls.clear();
        EXPECT_EQ(application->onKeyPressed(c.key), c.answer);
        EXPECT_EQ(services.calls, c.calls);
    }
}

TEST_F(FrameOrderTest, APausedGameConsumesEveryKeyAndResumesOnlyOnTheLeftSoftKey) {
    MainStatics& s = mainStatics();
    s.GameState = GameStates::PAUSED;
    for (int32_t i = 0; i < 6; ++i)
        (*s.commandSlots)[i] = 20 + i;
    for (int32_t key : {113, 0, 8, 1, 49}) {
        EXPECT_EQ(application->onKeyPressed(key), 1);
        EXPECT_EQ(s.GameState, GameStates::PAUSED);
    }
    EXPECT_EQ(application->onKeyPressed(112), 1);
    EXPECT_EQ(s.GameState, GameStates::RUNNING);
    EXPECT_EQ(application->resumes, 1);
    EXPECT_TRUE(services.calls.empty());  // no command ran
}

// A frame step while paused paints the pause panel and runs nothing of the frame; a game that
// becomes paused during the tick gets the panel over its frame.
TEST_F(FrameOrderTest, APausedFrameStepPaintsOnlyThePausePanel) {
    MainStatics& s = mainStatics();
    s.GameState = GameStates::PAUSED;
    auto centreIsLit = [this] {
        const auto* pixels = static_cast<const uint8_t*>(canvas->frameBuffer());
        const int32_t bytesPerPixel = canvas->frameBufferBitCount() == 16 ? 2 : 4;
        const size_t at = (static_cast<size_t>(400) * 480 + 240) * static_cast<size_t>(bytesPerPixel);
        return pixels[at] != 0 || pixels[at + 1] != 0;
    };
    ASSERT_NE(canvas->frameBuffer(), nullptr);
    EXPECT_FALSE(centreIsLit());
    canvas->paintStep();
    EXPECT_TRUE(services.calls.empty());
    EXPECT_TRUE(centreIsLit());

    // The start's first frame step pauses the game during its tick.
    s.GameState = GameStates::NOT_STARTED;
    services.pauseDuringUpdate = true;
    application->startApp();
    EXPECT_EQ(s.GameState, GameStates::PAUSED);
    ASSERT_FALSE(services.calls.empty());
    EXPECT_EQ(services.calls.front(), "sounds");
    canvas = s.mainCanvas;
    EXPECT_TRUE(centreIsLit());
}

TEST_F(FrameOrderTest, TheFrameTaskRunsTheFrameStepOfTheMainCanvas) {
    application->startApp();  // one step at once, through the recording services
    services.calls.clear();
    ASSERT_TRUE(application->frameTask());
    advance(61);
    runTimerPass();
    EXPECT_EQ(services.calls.front(), "sounds");
    EXPECT_EQ(mainStatics().frameCounter, 2);
}

}  // namespace
