// The level tally: a won level's score counting up by the time bonus while the timer runs down
// (never below 0 when the score is smaller than the bonus), the stages in order with and without
// a high score, the cue of the high score set once, one stage per paint after a long pause, a
// failed game's "Game over" line clear of the rows, and a failed adventure puzzle painted like a
// won level.
#include "cpp/defaultpkg/AppNorvikVesk/play/TallyPainter.h"

#include <gtest/gtest.h>

#include <map>

#include <algorithm>

#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/GameModes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/HudFonts.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ResultStage.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScreenHookState.h"
#include "host/graphics/Anchor.h"
#include "tests/game/play/PlayScreenFixture.h"

namespace {

using namespace TallyStage;

// How long each stage of the tally is shown (ms); the stages 0, 5 and 10 are not timed.
int32_t stageMs(int32_t stage) {
    static const std::map<int32_t, int32_t> durations = {{1, 1600}, {2, 800}, {3, 200}, {4, 800},
                                                         {6, 400},  {7, 400}, {8, 300}, {9, 900}};
    const auto found = durations.find(stage);
    return found != durations.end() ? found->second : 1;
}

class TallyPainterTest : public play_test::PlayScreenFixture {
protected:
    void SetUp() override {
        PlayScreenFixture::SetUp();
        // The result of the last game as the game modes note it.
        GameModes::statics() = GameModes::Statics{.resultLevel = 6, .newHighScore = false};
        // The plain rows of a failed game in a system font, whose texts the screen records.
        setSystemFont(HudFont::PLAIN, 0x000000);
    }
    void TearDown() override {
        resultStage() = ResultStage{};
        GameModes::resetStatics();
        PlayScreenFixture::TearDown();
    }

    void enterStage(int32_t stage, int32_t at) {
        resultStage() = {stage, at};
        setFlowTime(at);
    }
    // The texts of a font drawn by one paint of the tally.
    std::vector<std::string> paintedIn(int32_t font) {
        clearDrawn();
        paintTally();
        std::vector<std::string> texts;
        for (const play_test::DrawnText& t : textsIn(font))
            texts.push_back(t.text);
        if (font == HudFont::PLAIN) {
            for (const play_test::DrawCall& call : screen.recorder().callsOf("text"))
                texts.push_back(call.text);
        }
        return texts;
    }
    // The stages that successive paints pass through, each paint at the end of the stage before.
    std::vector<int32_t> stagesPassed() {
        std::vector<int32_t> stages;
        enterStage(TITLE_IN, 0);
        for (int32_t paint = 0; paint < 12; ++paint) {
            setFlowTime(resultStage().start + stageMs(resultStage().stage));
            paintTally();
            stages.push_back(resultStage().stage);
        }
        return stages;
    }
};

TEST_F(TallyPainterTest, AWonLevelsScoreCountsUpWhileTheTimerRunsDown) {
    boardState().levelWon = true;
    playTiming().timeLeft = 12000;  // a bonus of 12 x 25 = 300
    levelScores().levelScore = 1300;
    struct Case {
        int32_t stage, elapsed;
        std::vector<std::string> numbers;  // font 11: the timer, then the score (from stage 4)
    };
    const Case cases[] = {
        {TITLE_IN, 0, {"00:12"}},
        {LEVEL, 100, {"00:12"}},
        {COUNT_SCORE, 0, {"00:12", "1000"}},
        {COUNT_SCORE, 400, {"00:06", "1150"}},
        {COUNT_SCORE, 799, {"00:00", "1299"}},
        {COUNTED, 0, {"00:00", "1300"}},
    };
    for (const Case& c : cases) {
        enterStage(c.stage, 10000);
        setFlowTime(10000 + c.elapsed);
        EXPECT_EQ(paintedIn(HudFont::TIMER), c.numbers) << c.stage << " at " << c.elapsed;
    }
    // The level row names the level that was played (the slot's result level + 1).
    enterStage(LEVEL, 0);
    const std::vector<std::string> rows = paintedIn(HudFont::TEXT);
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Level 7"), rows.end());
}

TEST_F(TallyPainterTest, AScoreBelowTheTimeBonusCountsUpFromZero) {
    boardState().levelWon = true;
    playTiming().timeLeft = 12000;
    levelScores().levelScore = 200;
    for (auto [elapsed, shown] :
         {std::pair{0, "0"}, std::pair{256, "0"}, std::pair{400, "50"}, std::pair{799, "199"}}) {
        enterStage(COUNT_SCORE, 0);
        setFlowTime(elapsed);
        EXPECT_EQ(paintedIn(HudFont::TIMER).back(), shown) << elapsed;
    }
}

// Each stage stays until its own time is over and moves on at the first paint after it.
TEST_F(TallyPainterTest, EachStageLastsItsOwnTime) {
    boardState().levelWon = false;
    mainStatics().GameMode = GameModes::CLASSIC;
    GameModes::statics().newHighScore = true;
    for (const auto& [stage, next] : std::vector<std::pair<int32_t, int32_t>>{
             {1, 2}, {2, 3}, {3, 4}, {4, 6}, {6, 7}, {7, 8}, {8, 9}, {9, 10}}) {
        SCOPED_TRACE(stage);
        enterStage(stage, 5000);
        setFlowTime(5000 + stageMs(stage) - 1);
        paintTally();
        EXPECT_EQ(resultStage().stage, stage);
        setFlowTime(5000 + stageMs(stage));
        paintTally();
        EXPECT_EQ(resultStage().stage, next);
    }
    screenHookState().tallyCue = false;  // stage 8 asked for the high score's cue
}

TEST_F(TallyPainterTest, StagesRunInOrderAndTheHighScoreLineOnlyAfterAFailedGameThatReachedIt) {
    boardState().levelWon = false;
    mainStatics().GameMode = GameModes::CLASSIC;
    EXPECT_EQ(stagesPassed(), (std::vector<int32_t>{2, 3, 4, 6, 7, 8, 10, 10, 10, 10, 10, 10}));
    EXPECT_FALSE(screenHookState().tallyCue);

    GameModes::statics().newHighScore = true;
    std::vector<int32_t> stages;
    int32_t cues = 0;
    enterStage(TITLE_IN, 0);
    for (int32_t paint = 0; paint < 12; ++paint) {
        setFlowTime(resultStage().start + stageMs(resultStage().stage));
        paintTally();
        stages.push_back(resultStage().stage);
        cues += screenHookState().tallyCue ? 1 : 0;
        screenHookState().tallyCue = false;  // the play update plays and clears it
    }
    EXPECT_EQ(stages, (std::vector<int32_t>{2, 3, 4, 6, 7, 8, 9, 10, 10, 10, 10, 10}));
    EXPECT_EQ(cues, 1);
}

TEST_F(TallyPainterTest, TheHighScoreLineFlashesFourTimesThenStays) {
    boardState().levelWon = false;
    GameModes::statics().newHighScore = true;
    const std::string line = toUtf8(getText(164));
    std::string shown;
    // Progress 0, 170, 284, 455, 568, 739, 853, 1001 of the stage: on in the first half of each
    // quarter.
    for (int32_t elapsed : {0, 150, 250, 400, 500, 650, 750, 880}) {
        enterStage(HIGH_SCORE, 0);
        setFlowTime(elapsed);
        const std::vector<std::string> texts = paintedIn(HudFont::PLAIN);
        shown += std::find(texts.begin(), texts.end(), line) != texts.end() ? '#' : '.';
    }
    EXPECT_EQ(shown, "#.#.#.#.");
    enterStage(DONE, 0);
    const std::vector<std::string> texts = paintedIn(HudFont::PLAIN);
    EXPECT_NE(std::find(texts.begin(), texts.end(), line), texts.end());
}

TEST_F(TallyPainterTest, APaintAfterALongPauseMovesOnByOneStage) {
    boardState().levelWon = true;
    enterStage(TITLE_IN, 0);
    // Fifty minutes on the pause screen each time: no stage progress turns negative.
    int32_t now = 0;
    for (int32_t expected : {TITLE_OUT, LEVEL, COUNT_SCORE}) {
        now += 3000000;
        setFlowTime(now);
        EXPECT_GE(tallyStageProgress(), 1024);
        paintTally();
        EXPECT_EQ(resultStage().stage, expected);
        EXPECT_EQ(resultStage().start, now);
    }
}

// A failed game's "Game over" line stands below the rows and the high-score line, inside the text
// panel (whose text stands at its top), not on top of the rows across the screen's middle.
TEST_F(TallyPainterTest, AFailedGamesGameOverLineStandsBelowTheRowsInsideThePanel) {
    boardState().levelWon = false;
    GameModes::statics().newHighScore = true;
    enterStage(DONE, 0);
    setFlowTime(100);
    clearDrawn();
    paintTally();
    const std::string gameOver = toUtf8(getText(165));
    int32_t gameOverTop = -1;
    int32_t rowsBottom = 0;
    for (const play_test::DrawnText& t : textRecorder.texts) {
        if (t.text == gameOver)
            gameOverTop = t.y;
        else if (t.font == HudFont::TIMER)
            rowsBottom = std::max(rowsBottom, t.y + lineHeight(HudFont::TIMER));
    }
    for (const play_test::DrawCall& call : screen.recorder().callsOf("text")) {
        const bool hangs = (call.values[2] & Anchor::TOP) != 0;
        rowsBottom = std::max(rowsBottom, call.values[1] + (hangs ? lineHeight(HudFont::PLAIN) : 0));
    }
    ASSERT_GE(gameOverTop, 0) << "no game over line";
    EXPECT_GE(gameOverTop, rowsBottom) << "the game over line stands on the rows";
    const LayoutBox& panel = layoutMetrics.textViewPanelBox;
    EXPECT_LE(gameOverTop + lineHeight(HudFont::TEXT), boxY(panel) + boxHeight(panel));
}

TEST_F(TallyPainterTest, AFailedAdventurePuzzleIsTalliedLikeAWonLevel) {
    mainStatics().GameMode = GameModes::ADVENTURE;
    boardState().levelWon = false;
    playTiming().timeLeft = 4000;
    levelScores().levelScore = 500;
    enterStage(COUNT_SCORE, 0);
    setFlowTime(400);
    EXPECT_EQ(paintedIn(HudFont::TIMER), (std::vector<std::string>{"00:02", "500"}));
    const std::string gameOver = toUtf8(getText(165));
    for (const play_test::DrawnText& t : textRecorder.texts)
        EXPECT_NE(t.text, gameOver);
    // In a scored game the failure shows "game over" and the timer stays.
    mainStatics().GameMode = GameModes::CLASSIC;
    enterStage(LEVEL, 0);
    clearDrawn();
    paintTally();
    bool saidGameOver = false;
    for (const play_test::DrawnText& t : textRecorder.texts)
        saidGameOver |= t.text == gameOver;
    EXPECT_TRUE(saidGameOver);
}

TEST_F(TallyPainterTest, TheTutorialHasNoTally) {
    mainStatics().GameMode = GameModes::TUTORIAL;
    enterStage(TITLE_IN, 0);
    setFlowTime(5000);
    paintTally();
    EXPECT_TRUE(textRecorder.texts.empty());
    EXPECT_EQ(resultStage().stage, TITLE_IN);
}

}  // namespace
