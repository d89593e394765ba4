// The application's start, the frame task on its timer, pause and resume (the clock stops while
// paused), the shut-down, and the exit web address.
#include "cpp/defaultpkg/AppNorvikVesk/core/MainCanvas.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenFlow.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FontTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/Languages.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/AudioFactory.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/SoundCommand.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/SoundManager.h"
#include "runtime/util/Timer.h"
#include "tests/game/app/AppFixture.h"

namespace {

using app_test::AppTest;

// Key code handed to onKeyPressed(). On a paused game 112 resumes, while the neighbouring code 113
// leaves the game paused.
constexpr int32_t kLeftSoftKey = 112;

// The tests move the time themselves with advance() and let the timer look at it with
// runTimerPass(). Nothing runs between these calls, which is why frames can be checked to the
// exact millisecond.
class LifecycleTest : public AppTest {
protected:
    // Leaves the game running with one frame already counted, so the tests count on from frames()
    // == 1.
    void startGame() {
        application->startApp();
        ASSERT_EQ(mainStatics().GameState, GameStates::RUNNING);
    }
    // Runs timer passes every `step` ms for `duration` ms.
    void runFor(uint32_t duration, uint32_t step = 1) {
        // The time moves before each pass, so the last pass sees the full duration. A duration
        // that is no multiple of the step is rounded up: 61 ms in steps of 10 would advance 70 ms.
        for (uint32_t elapsed = 0; elapsed < duration; elapsed += step) {
            advance(step);
            runTimerPass();
        }
    }
    static int32_t frames() { return mainStatics().frameCounter; }
};

TEST_F(LifecycleTest, StartMakesTheCanvasTheTimerAndTheFrameTaskAndEntersTheFirstScreen) {
    startGame();
    MainStatics& s = mainStatics();
    EXPECT_EQ(s.applicationObject.get(), application.get());
    ASSERT_TRUE(s.mainCanvas);
    ASSERT_TRUE(s.gameDisplay);
    // The display holds its current screen as a Displayable, so the canvas is converted to that
    // base before the addresses are compared.
    EXPECT_EQ(s.gameDisplay->getCurrent().get(), static_cast<Displayable*>(s.mainCanvas.get()));
    EXPECT_TRUE(application->frameTimer());
    ASSERT_TRUE(application->frameTask());
    EXPECT_EQ(application->frameTask()->timer(), application->frameTimer().get());
    EXPECT_EQ(s.currentScreen, ScreenFlow::FIRST_SCREEN);
    EXPECT_EQ(s.flowClock->state, GameClock::RUNNING);
    EXPECT_EQ(frames(), 1);  // the resume paints one frame step at once
}

TEST_F(LifecycleTest, StartBuildsTheWordArrayAndTheTwoSystemFonts) {
    startGame();
    const Ref<StringArray>& words = Languages::statics().wordArray;
    ASSERT_TRUE(words);
    EXPECT_EQ(words->length(), 17);
    for (int32_t id = 0; id < 17; ++id)
        EXPECT_TRUE((*words)[id]) << id;
    struct Case {
        int32_t font;
        int32_t rgb;
    };
    for (const Case& c : {Case{8, 0x006AA6}, Case{9, 0xFFFFFF}}) {
        SCOPED_TRACE(c.font);
        EXPECT_EQ(FontTable::fontKind(c.font), FontTable::SYSTEM_FONT);
        Ref<ByteArray> record = FontTable::fontRecord(c.font);
        ASSERT_TRUE(record);
        // The mask matters where bytes are signed: 0xA6 then reads as -90, and without & 0xFF its
        // sign bits would spill into the other colour parts. For font 8 the parts 0x00, 0x6A and
        // 0xA6 join to 0x006AA6.
        const int32_t rgb = ((*record)[FontTable::SystemByte::RED] & 0xFF) << 16 |
                            ((*record)[FontTable::SystemByte::GREEN] & 0xFF) << 8 |
                            ((*record)[FontTable::SystemByte::BLUE] & 0xFF);
        EXPECT_EQ(rgb, c.rgb);
    }
}

TEST_F(LifecycleTest, ASecondStartDoesNothing) {
    startGame();
    MainCanvas* canvas = mainStatics().mainCanvas.get();
    Timer* timer = application->frameTimer().get();
    application->startApp();
    EXPECT_EQ(mainStatics().mainCanvas.get(), canvas);
    EXPECT_EQ(application->frameTimer().get(), timer);
    // A second start that went through the resume again would paint another frame step and make
    // this 2.
    EXPECT_EQ(frames(), 1);
}

TEST_F(LifecycleTest, TheFrameTaskRunsEverySixtyMilliseconds) {
    startGame();
    runFor(60);
    EXPECT_EQ(frames(), 1);  // due 60 ms after scheduling: a pass must come later than that
    runFor(1);
    EXPECT_EQ(frames(), 2);
    // The next one is due 60 ms after the tick count at which this one ran.
    for (int32_t frame = 3; frame <= 12; ++frame) {
        // Each frame falls 61 ms after the one before: frame 2 runs at 61 ms, the next is due at
        // 121 and runs at 122, and frame 12 runs at 11 * 61 = 671 ms after the start.
        runFor(60);
        EXPECT_EQ(frames(), frame - 1);
        runFor(1);
        EXPECT_EQ(frames(), frame);
    }
}

TEST_F(LifecycleTest, ALatePassRunsOneFrameAndTheNextIsDueAPeriodLater) {
    startGame();
    // Three periods fit into 200 ms, but missed frames are not made up: one pass runs one frame,
    // and a second pass at the same tick count runs none. The next is due at 260 ms, so the pass
    // at 260 does nothing and the one at 261 runs it.
    advance(200);
    runTimerPass();
    EXPECT_EQ(frames(), 2);
    runTimerPass();
    EXPECT_EQ(frames(), 2);
    advance(60);
    runTimerPass();
    EXPECT_EQ(frames(), 2);
    advance(1);
    runTimerPass();
    EXPECT_EQ(frames(), 3);
}

TEST_F(LifecycleTest, PauseStopsTheFramesTheClockAndTheSounds) {
    startGame();
    MainStatics& s = mainStatics();
    runFor(300);
    const int32_t framesBefore = frames();
    (*s.keyDownMap)[3] = 0x10;
    // Input that is still held is planted here, so that the checks below can see the pause clear
    // it. Otherwise a key released during the pause would seem to be held afterwards.
    s.actionDownMask = 0x20;
    s.PointerState = 2;

    application->pauseApp();
    EXPECT_EQ(s.GameState, GameStates::PAUSED);
    EXPECT_FALSE(application->frameTask());
    EXPECT_EQ(s.flowClock->state, GameClock::PAUSED);
    EXPECT_TRUE(SoundManager::statics().suspended);
    EXPECT_EQ((*s.keyDownMap)[3], 0);
    EXPECT_EQ(s.actionDownMask, 0);
    EXPECT_EQ(s.PointerState, 0);
    EXPECT_EQ(s.repaintPending, 1);
    EXPECT_EQ(s.fullRepaintPending, 1);
    EXPECT_EQ(application->pauses, 1);
    const int32_t timeBefore = s.flowClock->time;
    // The frames ran at 61, 122, 183 and 244 ms. A reading of 300 therefore shows that the pause
    // takes the clock up to its own moment, not just to the last frame.
    EXPECT_EQ(timeBefore, 300);

    runFor(5000, 10);
    EXPECT_EQ(frames(), framesBefore);
    // With no frame task nothing else updates the clock, so it is done by hand: even an explicit
    // update must not move a paused clock.
    updateFlowClock();
    EXPECT_EQ(s.flowClock->time, timeBefore);

    // Only the left soft key acts on a paused game: it resumes it.
    EXPECT_EQ(application->onKeyPressed(113), 1);
    EXPECT_EQ(s.GameState, GameStates::PAUSED);
    EXPECT_EQ(application->onKeyPressed(kLeftSoftKey), 1);
    EXPECT_EQ(s.GameState, GameStates::RUNNING);
    EXPECT_EQ(application->resumes, 1);
    EXPECT_FALSE(SoundManager::statics().suspended);
    // The resume paints one frame step at once, just like the start. The new frame task then has
    // its first run due 60 ms later, so the 61 ms below add exactly one more frame.
    EXPECT_EQ(frames(), framesBefore + 1);
    EXPECT_EQ(s.flowClock->time, timeBefore);  // the paused time does not count
    runFor(61);
    EXPECT_EQ(frames(), framesBefore + 2);
    EXPECT_EQ(s.flowClock->time, timeBefore + 61);
}

TEST_F(LifecycleTest, PausingWhilePausedAndResumingWhileRunningChangeOnlyTheInput) {
    startGame();
    MainStatics& s = mainStatics();
    application->pauseApp();
    const int64_t pauseMoment = s.flowClock->pauseMoment;
    // Lets time pass between the two pauses, so that a second stamp of the pause moment would
    // differ from the first. Overwriting it would count the time in between as played.
    advance(100);
    application->pauseApp();
    EXPECT_EQ(s.flowClock->pauseMoment, pauseMoment);
    EXPECT_EQ(application->pauses, 1);

    resumePausedGame(0);
    Timer* timer = application->frameTimer().get();
    TimerTask* task = application->frameTask().get();
    (*s.keyDownMap)[0] = 1;
    s.actionDownMask = 4;
    s.PointerState = 1;
    // On a running game this call clears the held input but keeps task and timer. A replaced task
    // would also start its 60 ms period anew.
    resumePausedGame(0);
    EXPECT_EQ(application->frameTask().get(), task);
    EXPECT_EQ(application->frameTimer().get(), timer);
    EXPECT_EQ((*s.keyDownMap)[0], 0);
    EXPECT_EQ(s.actionDownMask, 0);
    EXPECT_EQ(s.PointerState, 0);
}

TEST_F(LifecycleTest, APauseWhileExitingDoesNothing) {
    startGame();
    // The mark alone blocks the pause: the state stays RUNNING and the frame task is not
    // cancelled.
    mainStatics().exitInProgress = 1;
    application->pauseApp();
    EXPECT_EQ(mainStatics().GameState, GameStates::RUNNING);
    EXPECT_TRUE(application->frameTask());
}

TEST_F(LifecycleTest, ShutDownBeforeTheStartUpLoadOnlyResetsTheClockAndStopsTheFrames) {
    startGame();
    MainStatics& s = mainStatics();
    // Long enough for a frame at 61 ms to move the clock, so the zeros below come from the reset
    // and not from a clock that never ran.
    runFor(100);
    application->destroyApp(1);
    EXPECT_EQ(s.flowClock->state, GameClock::NOT_STARTED);
    EXPECT_EQ(s.flowClock->time, 0);
    EXPECT_EQ(s.flowClock->start, 0);
    EXPECT_FALSE(application->frameTask());
    // Without the start-up load the shut-down neither queues a stop word nor marks the exit.
    EXPECT_EQ(SoundManager::statics().queueCount, 0);
    EXPECT_EQ(s.exitInProgress, 0);
    const int32_t framesAfter = frames();
    runFor(500, 10);
    EXPECT_EQ(frames(), framesAfter);
}

TEST_F(LifecycleTest, ShutDownAfterTheStartUpLoadStopsAllSoundsAndMarksTheExit) {
    startGame();
    MainStatics& s = mainStatics();
    // Stands for the finished load, which is not run here; the shut-down goes by this flag.
    s.startupLoaded = 1;
    application->destroyApp(1);
    const SoundManager::Statics& sound = SoundManager::statics();
    // Guards the index queueCount - 1 in the next check. Only the last word is compared, since
    // others may have been queued before it.
    ASSERT_GE(sound.queueCount, 1);
    EXPECT_EQ((*sound.queue)[sound.queueCount - 1], SoundCommand::STOP_ALL_WORD);
    EXPECT_EQ(s.exitInProgress, 1);
    application->pauseApp();  // no pause once the exit runs
    EXPECT_EQ(application->pauses, 0);
}

TEST_F(LifecycleTest, AFullQueueTakesNoStopAllWordAtShutDown) {
    startGame();
    mainStatics().startupLoaded = 1;
    // Fills the queue to its last place. The word from the shut-down must then be dropped: the
    // count may not grow past the capacity, and no waiting word may be overwritten.
    for (int32_t i = 0; i < SoundManager::QUEUE_CAPACITY; ++i)
        SoundManager::appendWord(SoundCommand::pack(SoundCommand::PLAY_EFFECT, 1, 100, 0));
    application->destroyApp(1);
    const SoundManager::Statics& sound = SoundManager::statics();
    EXPECT_EQ(sound.queueCount, SoundManager::QUEUE_CAPACITY);
    EXPECT_NE((*sound.queue)[SoundManager::QUEUE_CAPACITY - 1], SoundCommand::STOP_ALL_WORD);
}

TEST_F(LifecycleTest, TheStoredExitAddressIsOpenedOnceAtShutDown) {
    startGame();
    MainStatics& s = mainStatics();
    s.startupLoaded = 1;
    ScreenFlow::quitAndOpenUrl(makeRef<String>(u"https://example.org/more"));
    EXPECT_FALSE(application->quitRequested);  // the shut-down must run to open it
    application->destroyApp(1);
    EXPECT_EQ(application->openedUrls, (std::vector<std::u16string>{u"https://example.org/more"}));
    EXPECT_FALSE(s.pendingExitUrl);
    // Opening the address clears the stored reference, so a repeated shut-down finds nothing to
    // open.
    application->destroyApp(1);
    EXPECT_EQ(application->openedUrls.size(), 1u);
}

TEST_F(LifecycleTest, TheStoredExitAddressIsOpenedAlsoBeforeTheStartUpLoadCompleted) {
    startGame();
    // startupLoaded is not set here, so the shut-down skips the stop word and the exit mark but
    // must still open the address.
    ScreenFlow::quitAndOpenUrl(makeRef<String>(u"https://example.org/"));
    application->destroyApp(1);
    EXPECT_EQ(application->openedUrls, (std::vector<std::u16string>{u"https://example.org/"}));
}

TEST_F(LifecycleTest, TheExitOpensAnAddressThatNoShutDownOpened) {
    startGame();
    application->quitRequested = true;  // the host then skips the shut-down operation
    mainStatics().pendingExitUrl = makeRef<String>(u"https://example.org/exit");
    EXPECT_TRUE(MIDletEnvironment::quitRequested(*application));
    // destroyApp(), which otherwise ends the frames, does not run in this test, so the task is
    // stopped by hand before exit() releases the statics that a frame uses.
    application->stopFrameTask();
    MIDletEnvironment::exit(VirtualRef<MIDlet>(application.get()));
    EXPECT_EQ(application->openedUrls, (std::vector<std::u16string>{u"https://example.org/exit"}));
    EXPECT_FALSE(mainStatics().mainStaticsReady);
}

TEST_F(LifecycleTest, TheWebAddressGoesThroughThePlatformRequestToTheShell) {
    // The fixture's application notes addresses in its own list. Only a plain one passes them on
    // to the platform, where they arrive as narrow strings.
    auto plain = makeRef<MainApplication>();
    plain->openWebAddress(makeRef<String>(u"https://example.org/shop"));
    EXPECT_EQ(platform::recordedUrls(), (std::vector<std::string>{"https://example.org/shop"}));
}

TEST_F(LifecycleTest, TheEnvironmentMakesTheApplicationAndTheDisplayGoesWithIt) {
    VirtualRef<MIDlet> started = MIDletEnvironment::start();
    auto* game = dynamic_cast<MainApplication*>(started.get());
    ASSERT_NE(game, nullptr);
    // The new application has taken over as audio factory, although the fixture's own application
    // still exists.
    EXPECT_EQ(&audioFactory(), static_cast<AudioFactory*>(game));
    EXPECT_FALSE(MIDletEnvironment::quitRequested(*started));
    started->startApp();
    ASSERT_TRUE(mainStatics().mainCanvas);
    EXPECT_EQ(Display::getDisplay(nullptr)->getCurrent().get(),
              static_cast<Displayable*>(mainStatics().mainCanvas.get()));

    started->destroyApp(1);
    MIDletEnvironment::exit(started);
    // The order counts: shut down, release the statics, then drop the reference. The display lets
    // go of its canvas only when the application itself is destroyed.
    started.clear();  // the last reference: the application goes, and the display with it
    EXPECT_FALSE(Display::getDisplay(nullptr)->getCurrent());
    EXPECT_NE(&audioFactory(), static_cast<AudioFactory*>(game));
    initAllStatics();  // for the fixture's own release
}

// Only the flow clock moves here: running frames would let the start-up screens move on and stamp
// their own start and deadline.
TEST_F(LifecycleTest, ScreenElapsedTimeStopsAtTheDeadline) {
    startGame();
    MainStatics& s = mainStatics();
    s.screenStartTime = s.flowClock->time;
    s.screenDeadline = s.screenStartTime + 500;
    advance(300);
    updateFlowClock();
    EXPECT_EQ(screenElapsedMs(), 300);
    // Now 900 ms have passed since the screen's start, but the deadline lies 500 ms after it, so
    // the elapsed time stays at 500.
    advance(600);
    updateFlowClock();
    EXPECT_EQ(screenElapsedMs(), 500);
}

}  // namespace
