// The splash sequence and the start-up screens: the stage order and timing, where a splash image
// stands, the background of screen 62, the sound question, and the start-up hooks.
#include "cpp/defaultpkg/AppNorvikVesk/flow/SplashScreens.h"

#include <string>
#include <vector>

#include "GameNames.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/StartupStages.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/Buttons.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/FlowHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/PackedBoxes.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ProgressBars.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenCommands.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenFlow.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenHookActions.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenHookConditions.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/SoftKeyBar.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/StartupHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/StartupScreens.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FontTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/LanguageSelector.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/SoundManager.h"
#include "cpp/defaultpkg/interfaces/SplashStages.h"
#include "tests/game/core/MemoryResources.h"
#include "tests/game/hooks/HookFixture.h"
#include "tests/game/widgets/SpriteRecorder.h"
#include "tests/game/widgets/WidgetFixture.h"
#include "tests/graphics/png/PngTestCodec.h"

namespace {

using widget_test::WidgetTest;

// The stage operations of the application, recorded and passed on to the splash bodies.
class RecordingStages : public SplashStages {
public:
    // Holds only begins and ends; ticks are left out because one runs per paint and would drown
    // the stage order the tests compare.
    std::vector<std::string> calls;
    void beginStage0() override { begin(0); }
    bool tickStage0(int32_t ms) override { return tick(0, ms); }
    void endStage0() override { end(0); }
    void beginStage1() override { begin(1); }
    bool tickStage1(int32_t ms) override { return tick(1, ms); }
    void endStage1() override { end(1); }
    void beginStage2() override { begin(2); }
    bool tickStage2(int32_t ms) override { return tick(2, ms); }
    void endStage2() override { end(2); }

private:
    void begin(int32_t k) {
        // The clock is read before the stage body runs, so the logged time is the moment the stage
        // was asked to begin, such as "begin 1 at 2540".
        calls.push_back("begin " + std::to_string(k) + " at " +
                        std::to_string(mainStatics().flowClock->time));
        SplashScreens::beginStage(k);
    }
    // Hands back the splash body's own answer unchanged, so recording has no influence on when a
    // stage ends.
    bool tick(int32_t k, int32_t ms) { return SplashScreens::tickStage(k, ms); }
    void end(int32_t k) {
        calls.push_back("end " + std::to_string(k));
        SplashScreens::endStage(k);
    }
};

// Screen hooks that run the two splash actions as the application's hooks do.
class SplashHooks : public FlowHooks {
public:
    // Keeps a reference, not a copy, so the stages must outlive the hooks.
    explicit SplashHooks(SplashStages& stages) : stages_(stages) {}
    void paintScreen(int32_t, Ref<Graphics>) override {}
    // Reacts to the two splash actions alone; another id has no effect and also gives 0.
    int32_t runAction(int32_t action) override {
        if (action == SplashScreens::BEGIN_STAGE_ACTION) SplashScreens::beginCurrentStage(stages_);
        if (action == SplashScreens::END_STAGE_ACTION) SplashScreens::endCurrentStage(stages_);
        return 0;
    }
    bool testCondition(int32_t) override { return false; }
    void startWorker(int32_t) override {}
    void onStateChange() override {}
    StringRef dynamicScreenText() override { return nullptr; }
    ListModelProvider* listModels() override { return nullptr; }
    int32_t requestGroups(ByteArrayRef) override { return 0; }
    void quitApplication() override {}

private:
    SplashStages& stages_;
};

// Encodes an image of one colour, given as 0xRRGGBB and split into three 8-bit samples per pixel:
// 0x11AA22 becomes 0x11, 0xAA, 0x22. One flat colour lets a test find the image on the surface by
// searching for that colour.
Bytes solidPng(int width, int height, uint32_t rgb) {
    pngtest::PngRecipe recipe;
    recipe.width = width;
    recipe.height = height;
    recipe.colourType = PNG_COLOR_TYPE_RGB;
    for (int i = 0; i < width * height; ++i) {
        recipe.samples.push_back(static_cast<uint8_t>(rgb >> 16));
        recipe.samples.push_back(static_cast<uint8_t>(rgb >> 8));
        recipe.samples.push_back(static_cast<uint8_t>(rgb));
    }
    return pngtest::writePng(recipe);
}

// The three colours differ from each other and from the backgrounds checked below (white,
// 0x3A1404, 0x361C10), so a pixel of one of them can only come from its image.
constexpr uint32_t kPublisher = 0x11AA22, kStudio = 0x2233BB, kGame = 0xCC4411;

class SplashScreensTest : public WidgetTest {
protected:
    // The base set-up must come first: it replaces the main statics, and the command slots filled
    // at the end live in them.
    void SetUp() override {
        WidgetTest::SetUp();
        SplashScreens::resetStatics();
        setFlowHooks(&hooks);
        // The sizes cover three cases of a 240 x 320 screen: an image smaller than it, one taller
        // than it, and one that fits it exactly.
        resources.put("/splash-norvik.png", solidPng(40, 30, kPublisher));
        resources.put("/splash-kel.png", solidPng(40, 400, kStudio));  // taller than the screen
        resources.put("/splash-game.png", solidPng(240, 320, kGame));
        // All slots start empty, so soft keys appear only in a test that fills slots itself.
        for (int32_t slot = 0; slot < ScreenFlow::COMMAND_SLOT_COUNT; ++slot)
            (*s().commandSlots)[slot] = ScreenFlow::EMPTY_COMMAND_SLOT;
    }
    // Undoes the set-up in reverse. The hooks are unregistered while the fixture still exists,
    // because the global pointer would otherwise outlast the member it points to. The splash
    // statics go before the base class releases the rest.
    void TearDown() override {
        setFlowHooks(nullptr);
        SplashScreens::resetStatics();
        WidgetTest::TearDown();
    }

    // One paint of screen 61 at the time, drawn in full.
    void paintAt(int32_t ms) {
        // The clock is set before painting because the paint call takes no time argument. The
        // repaint flag is lowered again afterwards, so a later paint is full only if it asks for
        // it.
        setTime(ms);
        s().fullRepaintThisPaint = 1;
        beginFrame(surface->graphics());
        SplashScreens::paintSplashSequence(stages);
        endFrame();
        s().fullRepaintThisPaint = 0;
    }

    // The stages are declared before the hooks that refer to them, so they are constructed first
    // and destroyed last.
    RecordingStages stages;
    SplashHooks hooks{stages};
    MemoryResources resources;
};

// Paints come every 60 ms from 560, so a stage changes at the first multiple that reaches its
// limit. Stage 0 began at 500 and is due at 2500: the paint at 2480 is too early, 2540 switches.
// Stage 1 is then due at 4540, so 4520 is too early and 4580 switches. Delays add up because each
// stage counts from its real beginning.
TEST_F(SplashScreensTest, TheStagesFollowEachOtherEveryTwoSecondsOfPaint) {
    setTime(500);
    SplashScreens::beginCurrentStage(stages);  // the enter action of screen 61
    for (int32_t t = 560; t <= 7000; t += 60)
        paintAt(t);
    // Stage 1 begins at the first paint at or after 2500; stage 2 two seconds after that.
    EXPECT_EQ(stages.calls, (std::vector<std::string>{"begin 0 at 500", "end 0", "begin 1 at 2540", "end 1",
                                                      "begin 2 at 4580"}));
    EXPECT_EQ(SplashScreens::statics().stage, 2);
    // The last stage is due at 4580 + 2000 = 6580, which the paint at 6620 reaches, well before
    // the loop stops. No "end 2" is logged: the sequence marks itself as ended and leaves the last
    // stage open.
    EXPECT_TRUE(SplashScreens::statics().ended);
}

// Pins the limit to the millisecond. Stage 2 begins at 4000, so 5990 is 1990 ms into it and too
// early, while 6000 is exactly two seconds and counts.
TEST_F(SplashScreensTest, TheSplashEndsAtTheFirstPaintTwoSecondsIntoTheLastStage) {
    setTime(0);
    SplashScreens::beginCurrentStage(stages);
    paintAt(2000);
    paintAt(4000);
    EXPECT_EQ(SplashScreens::statics().stage, 2);
    paintAt(5990);
    EXPECT_FALSE(SplashScreens::statics().ended);
    paintAt(6000);
    EXPECT_TRUE(SplashScreens::statics().ended);
    paintAt(9000);
    EXPECT_EQ(SplashScreens::statics().stage, 2);
    // Three begins and two ends; the paint at 9000 neither restarts the sequence nor ends stage 2.
    EXPECT_EQ(stages.calls.size(), 5u);  // nothing more after the end
}

TEST_F(SplashScreensTest, ASmallImageIsCentredOnItsBackground) {
    setTime(0);
    SplashScreens::beginCurrentStage(stages);
    paintAt(100);
    // Bounds are x, y, width and height: half the image is taken from the screen's middle, which
    // puts the 40 x 30 image at 100,145.
    EXPECT_EQ(surface->boundsOf(kPublisher), (std::vector<int32_t>{120 - 20, 160 - 15, 40, 30}));
    EXPECT_EQ(surface->at(5, 5), 0xFFFFFFu);
    EXPECT_EQ(SplashScreens::statics().imageId, 0);
}

TEST_F(SplashScreensTest, AnImageTallerThanTheScreenHangsFromTheTop) {
    setTime(0);
    SplashScreens::beginCurrentStage(stages);
    // This paint reaches the two-second limit and moves to stage 1; the pixels are checked after
    // the next one.
    paintAt(2000);
    EXPECT_EQ(SplashScreens::statics().stage, 1);
    paintAt(2060);
    // Only 320 of the image's 400 rows fit, so the bounds run over the full screen height. Its
    // columns are 100 to 139, which leaves 5,5 to the background colour of this stage.
    EXPECT_EQ(surface->boundsOf(kStudio), (std::vector<int32_t>{100, 0, 40, 320}));
    EXPECT_EQ(surface->at(5, 5), 0x3A1404u);
    EXPECT_EQ(SplashScreens::statics().imageId, 1);
}

// Paints without the helper, which would raise the repaint flag. The stage has begun and its image
// is due, yet no pixel of it may appear.
TEST_F(SplashScreensTest, AStageIsDrawnOnlyOnAFullRepaint) {
    setTime(0);
    SplashScreens::beginCurrentStage(stages);
    setTime(100);
    beginFrame(surface->graphics());
    SplashScreens::paintSplashSequence(stages);
    endFrame();
    EXPECT_EQ(surface->countOf(kPublisher), 0);
}

TEST_F(SplashScreensTest, EndingAStageReleasesItsImage) {
    // Calls the stage body directly, without the recorder or the clock, so only loading and
    // releasing the image are looked at.
    SplashScreens::beginStage(2);
    EXPECT_TRUE(SplashScreens::splashImage());
    EXPECT_EQ(SplashScreens::statics().imageId, SplashScreens::GAME_IMAGE_ID);
    SplashScreens::endStage(2);
    EXPECT_FALSE(SplashScreens::splashImage());
}

// Only the image id changes between the two paints, which shows that the background follows the
// last image loaded and not the stage number. Both paints share a frame and the second covers the
// first, so the repaint flag has to stay raised.
TEST_F(SplashScreensTest, TheBackgroundOfScreen62IsBrownAfterTheGameImage) {
    s().fullRepaintThisPaint = 1;
    beginFrame(surface->graphics());
    SplashScreens::paintBackground();
    EXPECT_EQ(surface->at(10, 10), 0xFFFFFFu);
    SplashScreens::statics().imageId = SplashScreens::GAME_IMAGE_ID;
    SplashScreens::paintBackground();
    EXPECT_EQ(surface->at(10, 10), 0x361C10u);
    endFrame();
}

// Each condition is switched off in turn while the other holds, so neither can be enough alone.
TEST_F(SplashScreensTest, StartupIsCompleteOnlyWhenLoadedAndTheSplashHasEnded) {
    SplashScreens::statics().ended = true;
    s().startupLoaded = 0;
    EXPECT_FALSE(isStartupComplete());
    s().startupLoaded = 1;
    EXPECT_TRUE(isStartupComplete());
    SplashScreens::statics().ended = false;
    EXPECT_FALSE(isStartupComplete());
}

// The screen starts at 1000, so 4000 is exactly three seconds and still posts nothing; 4001 is the
// first time that does. While exiting, one millisecond after the start is enough. The command is
// put back to -1 before each part, so an earlier post can't be taken for a new one.
TEST_F(SplashScreensTest, StageDoneIsPostedAfterThreeSecondsOrAtOnceWhileExiting) {
    s().screenStartTime = 1000;
    s().screenDeadline = ScreenFlow::NO_DEADLINE;
    s().postedCommand = -1;
    setTime(4000);
    postStageDoneAfter3s();
    EXPECT_EQ(s().postedCommand, -1);
    setTime(4001);
    postStageDoneAfter3s();
    EXPECT_EQ(s().postedCommand, ScreenFlow::STAGE_DONE_KEY);
    s().postedCommand = -1;
    setTime(1001);
    s().exitingFlag = 1;
    postStageDoneAfter3s();
    EXPECT_EQ(s().postedCommand, ScreenFlow::STAGE_DONE_KEY);
}

// The exiting case runs first, while no image is loaded yet; after a successful load an empty
// image could no longer be expected.
TEST_F(SplashScreensTest, ThePublisherSplashIsLoadedAheadUnlessExiting) {
    s().exitingFlag = 1;
    loadPublisherSplash();
    EXPECT_FALSE(SplashScreens::splashImage());
    s().exitingFlag = 0;
    loadPublisherSplash();
    EXPECT_TRUE(SplashScreens::splashImage());
    EXPECT_EQ(SplashScreens::statics().imageId, 0);
}

TEST_F(SplashScreensTest, TheSoundQuestionShowsItsIconTextAndYesNoKeys) {
    constexpr uint32_t kText = 0x203040;
    // The question gets a text colour of its own, so its position can be read from the surface.
    setSystemFont(StartupScreens::QUESTION_FONT, kText);
    (*s().commandSlots)[ScreenFlow::LEFT_SOFT_KEY_SLOT] = 46;   // "Yes"
    (*s().commandSlots)[ScreenFlow::RIGHT_SOFT_KEY_SLOT] = 47;  // "No"
    // Must exist before the paint: its constructor puts itself in place of the sprite painter, and
    // its destructor restores the painters. The icon is therefore checked as a recorded call, not
    // as pixels.
    widget_test::SpriteRecorder sprites;
    s().fullRepaintThisPaint = 1;
    beginFrame(surface->graphics());
    paintSoundQuestion();
    endFrame();
    // Integer division cuts 147.5 down to 147, so the icon is expected at 121,97.
    const int32_t questionY = 320 * 236 / 512;
    EXPECT_EQ(
        sprites.calls,
        (std::vector<std::string>{widget_test::spriteCall(106, 120 - 26 + 27, questionY - 76 + 26, 0)}));
    const std::vector<int32_t> text = surface->boundsOf(kText);
    // Stops the test if no text was drawn, since the position checks after it would then mean
    // nothing.
    ASSERT_GT(text[2], 0);
    EXPECT_GE(text[1], questionY);
    EXPECT_LT(text[1], 320 - 52);  // the wrapped question stands above the soft keys
    // The boxes are asked from the soft key bar with the same labels, so the sampled points follow
    // the layout instead of fixed coordinates. The first argument is true for the left key.
    const LayoutBox yes = SoftKeyBar::buttonBox(true, String::fromUtf16(u"Yes"), false, false);
    const LayoutBox no = SoftKeyBar::buttonBox(false, String::fromUtf16(u"No"), false, false);
    EXPECT_EQ(surface->at(boxX(yes) + boxWidth(yes) / 2, boxY(yes) + 40), ButtonColours::BODY);
    EXPECT_EQ(surface->at(boxX(no) + boxWidth(no) / 2, boxY(no) + 40), ButtonColours::BODY);
    EXPECT_EQ(surface->at(2, 2), 0xFFFFFFu);
}

TEST_F(SplashScreensTest, TheStartupProgressScreenShowsTheLoadingStage) {
    StartupStages::statics().loadingStage = 3;
    s().fullRepaintThisPaint = 1;
    beginFrame(surface->graphics());
    paintStartupProgressScreen();
    endFrame();
    const LayoutBox bar = layoutMetrics.progressBarBox;
    const std::vector<int32_t> pressed = surface->boundsOf(ButtonColours::BODY_PRESSED);
    // Left edge plus width is the right end of the filled part. Stage 3 counts as four steps of
    // eight, so the fill ends halfway along the bar.
    EXPECT_EQ(pressed[0] + pressed[2], boxX(bar) + boxWidth(bar) * 4 / 8);
    EXPECT_EQ(surface->at(2, 2), 0xFFFFFFu);
    // Clears the loading stage this test set by hand.
    StartupStages::resetStatics();
}

class TestSplashStages : public GameSplashStages {};

// The start-up hooks as the application's hook tables hand them over: the splash actions run the
// game's own stage operations, which load and show the three images in turn.
class StartupHookTableTest : public SplashScreensTest {
protected:
    class Hooks : public SplashHooks {
    public:
        // The context is built from the languages member, which is declared before it and so
        // already exists at that point.
        explicit Hooks(SplashStages& stages) : SplashHooks(stages), context_{languages_, stages} {}
        int32_t runAction(int32_t action) override { return ScreenHookActions::run(action, context_); }
        // Asks the condition table directly; the inherited testCondition still answers false to
        // whoever calls it through FlowHooks.
        bool condition(int32_t id) { return ScreenHookConditions::test(id, context_); }

    private:
        hook_test::PlainLanguages languages_;
        HookContext context_;
    };

    // Replaces the recording hooks the base set-up has just registered. The inherited tear-down
    // clears the registration, whichever hooks are in place.
    void SetUp() override {
        SplashScreensTest::SetUp();
        setFlowHooks(&gameHooks);
    }
    // Works like paintAt but drives the game's own stages, and leaves the repaint flag raised, as
    // every paint of this test is a full one.
    void paintGameSplashAt(int32_t ms) {
        setTime(ms);
        s().fullRepaintThisPaint = 1;
        beginFrame(surface->graphics());
        SplashScreens::paintSplashSequence(game);
        endFrame();
    }

    TestSplashStages game;
    Hooks gameHooks{game};
};

// The point 120,160 lies inside all three images, so its colour tells which one is shown. A colour
// is noted only when it changes; a frame with bare background there would add an entry and fail
// the comparison.
TEST_F(StartupHookTableTest, TheGameStagesShowTheThreeImagesInTurn) {
    setTime(0);
    gameHooks.runAction(SplashScreens::BEGIN_STAGE_ACTION);
    std::vector<uint32_t> seen;
    for (int32_t t = 60; t <= 6600; t += 60) {
        paintGameSplashAt(t);
        const uint32_t centre = surface->at(120, 160);
        if (seen.empty() || seen.back() != centre) seen.push_back(centre);
    }
    EXPECT_EQ(seen, (std::vector<uint32_t>{kPublisher, kStudio, kGame}));
    // By the last paint the splash has ended: the stages change at 2040 and 4080, and the end
    // comes at 6120. Only the loaded flag is still needed for the condition to hold.
    s().startupLoaded = 1;
    EXPECT_TRUE(gameHooks.condition(ConditionId::isStartupComplete));
}

TEST_F(StartupHookTableTest, TheSoundActionsSwitchMusicAndEffectsTogether) {
    gameHooks.runAction(ActionId::disableAllSound);
    EXPECT_FALSE(SoundManager::isChannelEnabled(0));
    EXPECT_FALSE(SoundManager::isChannelEnabled(1));
    // Enabling comes after disabling, so these checks see a real change and not the initial state.
    gameHooks.runAction(ActionId::enableAllSound);
    EXPECT_TRUE(SoundManager::isChannelEnabled(0));
    EXPECT_TRUE(SoundManager::isChannelEnabled(1));
    // The action that does nothing answers with its own id.
    EXPECT_EQ(gameHooks.runAction(ActionId::doNothing), ActionId::doNothing);
}

TEST_F(StartupHookTableTest, OnlyTheStartupScreensArePaintedHere) {
    for (int32_t screen : {44, 51, 59, 60, 61, 62, 82, 83})
        EXPECT_TRUE(StartupHooks::paintScreen(screen)) << screen;
    // Includes the neighbours 43, 45 and 84 of the accepted ids, so a range test in place of the
    // exact ids would be noticed.
    for (int32_t screen : {1, 43, 45, 84})
        EXPECT_FALSE(StartupHooks::paintScreen(screen)) << screen;
}

}  // namespace
