// The play screen view: the scenery frame around a board of fewer rows, the decorations apart
// from the live paint, the sparks of the last 15 seconds (never in the tutorial), the overlay over
// suspended play fading in and out, the chain banner taking the message bar's place, the pausing
// notice, and a damaged save's scenery and board size that still paint inside their tables.
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayScreenView.h"

#include <gtest/gtest.h>

#include "GameNames.h"

#include "cpp/defaultpkg/AppNorvikVesk/play/BoardLayout.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardSubStates.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/CellCodes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/EffectPool.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/HudFonts.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/MessageQueue.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlaySprites.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleBoard.h"
#include "host/graphics/Anchor.h"
#include "tests/game/play/PlayScreenFixture.h"
#include "tests/game/play/PlaySpriteRecorder.h"

namespace {

using play_test::DrawCall;
using play_test::SpriteCall;

// Checks the play screen by setting global puzzle, timing and screen values, painting, and reading
// back what was drawn. The first flag of paintPlayScreen asks for the decorations and the second
// for the live paint, and most tests use the live paint alone. Results come from four places: the
// sprite recorder, the screen's recorded calls, the recorded texts and, for the overlay, the
// pixels. These records grow with each paint, so a test that paints twice clears them in between.
class PlayScreenViewTest : public play_test::PlayScreenFixture {
protected:
    void SetUp() override {
        PlayScreenFixture::SetUp();
        // Four colours repeat over all 36 cells, and as a row has six cells, each row starts two
        // colours further on than the one above.
        for (int32_t cell = 0; cell < 36; ++cell)
            setCellCode(cell, CellCode::FIRST_COLOUR + cell % 4);
        boardState().cursorCell = 0;
        boardState().boardSubState = BoardSubState::INPUT;
        playTiming().playPhase = PlayPhase::PLAY;
        // Far above the 15 seconds at which sparks begin, so tests that do not lower it see none.
        playTiming().timeLeft = 60000;
        removalState().cellFlash.fill(RemovalState::NO_FLASH);
    }

    // Counts both spark sprites, so the result does not depend on the scenery set.
    size_t sparksDrawn() const {
        return sprites.of(PlaySprite::TIME_SPARKS).size() + sprites.of(PlaySprite::TIME_SPARKS + 1).size();
    }

    // Takes over the sprite drawer from before SetUp until after TearDown. Only one recorder may
    // live at a time, because its drawing function finds it through a single static pointer.
    play_test::PlaySpriteRecorder sprites;
};

TEST_F(PlayScreenViewTest, TheFrameOfAFourRowBoardStartsAtTheThirdGridRow) {
    board().width = 6;
    board().rows = 4;
    layoutPlayScreen();
    goals().scenerySet = 1;
    paintPlayScreen(false, true);
    const BoardLayoutState& layout = boardLayout();
    // The 78 px that lower the top are also taken off the height, so they cancel out in the bottom
    // edge: boardTop + 78 + 204 is boardTop + 282.
    const int32_t left = layout.boardLeft, top = layout.boardTop + 78, width = 368 + 88,
                  height = 214 - 78 + 68;
    // The bottom edge: the scenery colour below the frame, tiles every 88 px and the two posts.
    const std::vector<DrawCall> fills = screen.recorder().callsOf("rect");
    // An ASSERT, because going on with an empty list would index past its end.
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills[0], (DrawCall{"rect", 0x35241D, {0, top + height, 480, 800 - top - height}}));
    std::vector<int32_t> tiles;
    for (const SpriteCall& tile : sprites.of(PlaySprite::BOTTOM_EDGE + 1)) {
        EXPECT_EQ(tile.y, top + height);
        tiles.push_back(tile.x - left);
    }
    // The frame is 456 px wide, so the last tile starts at 440 and runs past the right post; the
    // next would start at 528, beyond it.
    EXPECT_EQ(tiles, (std::vector<int32_t>{0, 88, 176, 264, 352, 440}));
    const std::vector<SpriteCall> posts = sprites.of(PlaySprite::BOTTOM_EDGE_POST + 1);
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].x, left);
    EXPECT_EQ(posts[1].x, left + width);
}

TEST_F(PlayScreenViewTest, DecorationsAndTheLivePaintAreApart) {
    GoalBlock& goal = goals();
    // The frame value selects the header sprite's id and the variant its animation frame, while
    // the extra value selects the pillar sprite.
    goal.sceneryFrame = 5;
    goal.sceneryVariant = 1;
    goal.sceneryExtra = 2;
    goal.decorationBitsA = 0x31;
    paintPlayScreen(true, false);
    ASSERT_FALSE(screen.recorder().callsOf("rect").empty());
    EXPECT_EQ(screen.recorder().callsOf("rect")[0], (DrawCall{"rect", 0x35241D, {0, 0, 480, 800}}));
    ASSERT_EQ(sprites.of(PlaySprite::HEADER_PICTURE + 5).size(), 1u);
    EXPECT_EQ(sprites.of(PlaySprite::HEADER_PICTURE + 5)[0].frame, 1);
    const std::vector<SpriteCall> pillars = sprites.of(PlaySprite::SIDE_PILLAR + 2);
    ASSERT_EQ(pillars.size(), 2u);
    EXPECT_EQ(pillars[0].frame, 3) << "left: the high nibble";
    EXPECT_EQ(pillars[1].frame, 1) << "right: the low nibble";
    EXPECT_TRUE(sprites.between(PlaySprite::TILES, PlaySprite::TILES + 2).empty()) << "no board in the cache";

    sprites.calls.clear();
    clearDrawn();
    paintPlayScreen(false, true);
    EXPECT_TRUE(sprites.of(PlaySprite::HEADER_PICTURE + 5).empty());
    EXPECT_FALSE(sprites.between(PlaySprite::TILES, PlaySprite::TILES + 2).empty());
    // The second value is the top edge, and a fill of the whole screen would have it at 0.
    for (const DrawCall& fill : screen.recorder().callsOf("rect"))
        EXPECT_NE(fill.values[1], 0) << "no fill of the whole screen in the live paint";
}

TEST_F(PlayScreenViewTest, SparksFallInTheLastFifteenSecondsOutsideTheTutorial) {
    struct Case {
        int32_t timeLeft;
        int32_t mode;
        size_t sparks;
    };
    // The counts fit one spark for each full 650 ms below 15000, held at 20: at 8500 it is 6500 /
    // 650 = 10, at 2001 it is 12999 / 650 = 19, and at 0 the 23 are cut to 20. The tutorial case
    // would give 20 in classic mode.
    const Case cases[] = {
        {15000, GameModes::CLASSIC, 0}, {14999, GameModes::CLASSIC, 0}, {14350, GameModes::CLASSIC, 1},
        {8500, GameModes::CLASSIC, 10}, {2001, GameModes::CLASSIC, 19}, {2000, GameModes::CLASSIC, 20},
        {1999, GameModes::CLASSIC, 20}, {0, GameModes::CLASSIC, 20},    {1000, GameModes::TUTORIAL, 0},
    };
    for (const Case& c : cases) {
        playTiming().timeLeft = c.timeLeft;
        mainStatics().GameMode = c.mode;
        sprites.calls.clear();
        paintPlayScreen(false, true);
        EXPECT_EQ(sparksDrawn(), c.sparks) << c.timeLeft << " in mode " << c.mode;
    }
    // The sunken scenery has its own sparks; every spark lies in the content area.
    mainStatics().GameMode = GameModes::CLASSIC;
    goals().scenerySet = 2;
    sprites.calls.clear();
    // Painted alone, so that the loop below meets sparks and no other sprites.
    paintTimeSparks(frameGraphics(), 100);
    ASSERT_EQ(sprites.of(PlaySprite::TIME_SPARKS + 1).size(), 20u);
    for (const SpriteCall& spark : sprites.calls) {
        EXPECT_GE(spark.x, 0);
        EXPECT_LT(spark.x, 480);
        EXPECT_GE(spark.y, 0);
        EXPECT_LT(spark.y, 800);
    }
}

TEST_F(PlayScreenViewTest, TheSuspendOverlayFadesOnThePauseAndResumeScreens) {
    MainStatics& s = mainStatics();
    // The deadline comes 100 ms after the start, sooner than the 150 ms of a whole fade, so the
    // fade stops part of the way.
    s.screenStartTime = 1000;
    s.screenDeadline = 1100;
    struct Case {
        int32_t screen, elapsed;
        uint32_t colour;
    };
    // Full alpha is 170 (0xAA). Pausing uses the time gone: 100 * 170 / 150 = 113, or 0x71.
    // Resuming uses the time remaining: 50 * 170 / 150 = 56, or 0x38, where subtracting 113 from
    // 170 would give 57. The game screen has the full alpha at once.
    const Case cases[] = {
        {ScreenId::PauseGame, 0, 0},
        {ScreenId::PauseGame, 75, 0x55000000},
        {ScreenId::PauseGame, 150, 0x71000000},  // held at the deadline, 100 ms in
        {ScreenId::PauseGame, 5000, 0x71000000},
        {ScreenId::ResumeGame, 0, 0xAA000000},
        {ScreenId::ResumeGame, 75, 0x55000000},
        {ScreenId::ResumeGame, 100, 0x38000000},
        {ScreenId::Game, 75, 0xAA000000},
    };
    for (const Case& c : cases) {
        s.currentScreen = c.screen;
        setFlowTime(1000 + c.elapsed);
        EXPECT_EQ(static_cast<uint32_t>(suspendOverlayAlpha()), c.colour)
            << c.screen << " after " << c.elapsed;
    }
    // A time before the start counts as no progress, and a duration of zero gives 0 instead of a
    // division by zero.
    EXPECT_EQ(progressAlpha(-5, 150, 170), 0);
    EXPECT_EQ(progressAlpha(1, 0, 170), 0);

    // Painted over the screen only while play is suspended.
    auto darkened = [&] {
        clearDrawn();
        // Whitens the top pixel row, which the live paint leaves alone unless the overlay darkens
        // it. The casts are needed because the screen offers its pixels read-only.
        std::fill(const_cast<uint32_t*>(screen.pixels().data()),
                  const_cast<uint32_t*>(screen.pixels().data()) + 480, 0xFFFFFF);
        paintPlayScreen(false, true);
        return (screen.pixels()[2] & 0xFFFFFF) != 0xFFFFFF;
    };
    // The game screen has the full overlay alpha, so between the two checks only the play phase
    // decides.
    s.currentScreen = ScreenId::Game;
    EXPECT_FALSE(darkened());
    playTiming().playPhase = PlayPhase::SUSPENDED;
    EXPECT_TRUE(darkened());
}

// The screens over held play or over the board repaint only when they change: a flash or a spark
// drawn under them would stand still until they close, so the moving effects wait for play.
TEST_F(PlayScreenViewTest, FlashesAndSparksMoveOnlyUnderTheScreensThatPaintEveryFrame) {
    initEffectPool();
    mainStatics().frameCounter = 10;
    ASSERT_GE(spawnEffect(0, 200, 300, 0), 0);
    // With this little time left all 20 sparks are due, so a count of 0 below can only come from
    // the screen or the phase.
    playTiming().timeLeft = 1000;
    struct Case {
        int32_t screen, phase;
        bool moving;
    };
    // Both conditions matter: the tutorial message holds the effects during play, and suspended
    // play holds them even on the game screen.
    const Case cases[] = {
        {ScreenId::Game, PlayPhase::PLAY, true},
        {ScreenId::WaitForPause, PlayPhase::PLAY, true},
        {ScreenId::TutorialMessage, PlayPhase::PLAY, false},
        {ScreenId::PauseMenu, PlayPhase::SUSPENDED, false},
        {ScreenId::Game, PlayPhase::SUSPENDED, false},
    };
    for (const Case& c : cases) {
        mainStatics().currentScreen = c.screen;
        playTiming().playPhase = c.phase;
        clearDrawn();
        sprites.calls.clear();
        paintPlayScreen(false, true);
        EXPECT_EQ(!screen.recorder().callsOf("arc").empty(), c.moving) << "flash on screen " << c.screen;
        EXPECT_EQ(sparksDrawn(), c.moving ? 20u : 0u) << "sparks on screen " << c.screen;
    }
    // The flash survives all five paints, so painting it does not use it up.
    EXPECT_EQ(EffectPool::statics().liveEffects, 1) << "the held flash is still to run";
    // The pool is global and the fixture's TearDown does not reset it, so a flash left here would
    // reach later tests.
    EffectPool::resetStatics();
    mainStatics().frameCounter = 0;
}

TEST_F(PlayScreenViewTest, TheChainBannerTakesTheMessageBarsPlace) {
    queueMessage(String::fromUtf8("first"));
    queueMessage(String::fromUtf8("second"));
    setPlayTime(500);
    paintPlayScreen(false, true);
    EXPECT_FALSE(chainBannerShown());
    ASSERT_EQ(textsIn(HudFont::TEXT).size(), 1u);
    EXPECT_EQ(textsIn(HudFont::TEXT)[0].text, "first");

    BoardStateBlock& state = boardState();
    // A chain of two is already enough to bring up the banner.
    state.chainLength = 2;
    state.chainColour = 2;
    setPlayTime(900);
    clearDrawn();
    paintPlayScreen(false, true);
    EXPECT_TRUE(chainBannerShown());
    // Two messages were queued, so a count of 1 means the first is gone for good and does not
    // return after the banner.
    EXPECT_EQ(messageQueue().messageCount, 1) << "the message on show is dropped";
    EXPECT_EQ(messageQueue().messageStart, 900) << "the waiting one keeps its start while the banner shows";
    ASSERT_EQ(textsIn(HudFont::TEXT).size(), 1u);
    EXPECT_EQ(textsIn(HudFont::TEXT)[0].text, "Blue chain ");

    state.chainLength = 0;
    // The second message's start was moved to 900, so it is only 100 ms old here and not 500.
    setPlayTime(1000);
    clearDrawn();
    paintPlayScreen(false, true);
    EXPECT_FALSE(chainBannerShown());
    ASSERT_EQ(textsIn(HudFont::TEXT).size(), 1u);
    EXPECT_EQ(textsIn(HudFont::TEXT)[0].text, "second");
}

TEST_F(PlayScreenViewTest, WhileTheGameWaitsToPauseItSaysSo) {
    mainStatics().currentScreen = ScreenId::WaitForPause;
    paintPlayScreen(false, true);
    const std::vector<play_test::DrawnText> notice = textsIn(HudFont::TEXT);
    ASSERT_FALSE(notice.empty());
    // The notice is compared with the last text drawn, as other texts may share the font; 240, 400
    // is the middle of the screen.
    EXPECT_EQ(notice.back(), (play_test::DrawnText{HudFont::TEXT, "Pausing...", 240, 400,
                                                   Anchor::HCENTER | Anchor::VCENTER}));
}

// The layout is not computed again after the damage, so the painters themselves meet the bad size
// and indexes. Out-of-range scenery sets go to the nearest end: 7 takes the last colour and -1 the
// first.
TEST_F(PlayScreenViewTest, ADamagedSavesSceneryAndBoardSizePaintInsideTheirTables) {
    GoalBlock& goal = goals();
    goal.scenerySet = 7;
    goal.sceneryFrame = 100;
    goal.sceneryExtra = -3;
    board().rows = 0;
    board().width = 9;
    paintPlayScreen(true, true);
    ASSERT_FALSE(screen.recorder().callsOf("rect").empty());
    EXPECT_EQ(screen.recorder().callsOf("rect")[0].colour, 0x002534) << "the nearest scenery set's colour";
    EXPECT_EQ(sceneryColour(-1), 0x35241D);
}

}  // namespace
