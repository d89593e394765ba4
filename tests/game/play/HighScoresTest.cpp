// The high-score tables: where a score enters, the high-score experience, the row texts, and the
// list painter's scroll and the blinking of the new row.
#include <gtest/gtest.h>

#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/HighScorePainter.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayViewHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/SineTable.h"
#include "tests/game/play/MetaGameFixture.h"

namespace {

using Entries = std::array<int32_t, HighScores::ENTRY_COUNT>;

class HighScoresTest : public MetaGameTest {
protected:
    static Entries& table(int32_t t) { return saveRecord().highScores.tables[t]; }
};

TEST_F(HighScoresTest, AScoreEntersBelowEveryEqualOrHigherEntry) {
    struct Case {
        int32_t score;
        bool entered;
        int32_t row;
        Entries after;
    };
    const Entries start = {9000, 5000, 5000, 3000, 2000, 1000};
    const Case cases[] = {
        {5000, true, 3, {9000, 5000, 5000, 5000, 3000, 2000}},
        {1000, false, 6, start},  // equal to the last entry: does not enter
        {999, false, 6, start},
        {1001, true, 5, {9000, 5000, 5000, 3000, 2000, 1001}},
        {9001, true, 0, {9001, 9000, 5000, 5000, 3000, 2000}},
    };
    for (const Case& c : cases) {
        table(1) = start;
        EXPECT_EQ(HighScores::insertHighScore(1, c.score), c.entered) << c.score;
        EXPECT_EQ(HighScores::statics().newEntryIndex, c.row) << c.score;
        EXPECT_EQ(table(1), c.after) << c.score;
    }
}

TEST_F(HighScoresTest, ATableOutsideTheFiveTakesNothing) {
    EXPECT_FALSE(HighScores::insertHighScore(5, 100));
    EXPECT_FALSE(HighScores::insertHighScore(-1, 100));
    EXPECT_EQ(HighScores::statics().newEntryIndex, HighScores::NOT_ENTERED);
}

TEST_F(HighScoresTest, OnlyAScoreAbove399999OutsideTheTutorialUnlocksTheExperience) {
    struct Case {
        int32_t mode, score;
        bool unlocks;
    };
    const Case cases[] = {{GameModes::CHALLENGE, 400000, true},
                          {GameModes::CHALLENGE, 399999, false},
                          {GameModes::TUTORIAL, 500000, false},
                          {GameModes::ADVENTURE, 400001, true}};
    for (const Case& c : cases) {
        resetState();
        GameModes::setGameMode(c.mode);
        EXPECT_TRUE(HighScores::insertHighScore(2, c.score));
        EXPECT_EQ(Experiences::isExperienceUnlocked(Experiences::Id::HIGH_SCORE), c.unlocks) << c.score;
    }
}

TEST_F(HighScoresTest, RowTextsAndTheSeventhRow) {
    table(0)[0] = 12000;
    table(3)[5] = 7;
    EXPECT_EQ(utf8(HighScores::highScoreRowText(0, 0)), "{c}1.|{h}{c}12000|");
    EXPECT_EQ(utf8(HighScores::highScoreRowText(3, 5)), "{c}6.|{h}{c}7|");
    // The seventh row shows the score that did not enter: the running game's in a scored mode...
    GameModes::setGameMode(GameModes::CLASSIC);
    puzzleRecord().levelScore = {250, 4000};
    EXPECT_EQ(utf8(HighScores::highScoreRowText(0, 6)), "{c}...|{h}{c}4250|");
    // A won level counts once, before its points join the slot and after.
    puzzleRecord().boardState.levelWon = true;
    progress().modeScores[GameModes::CLASSIC] = 4000;
    EXPECT_EQ(utf8(HighScores::highScoreScoreText(0, 6)), "4250");
    progress().modeScores[GameModes::CLASSIC] = 4250;
    EXPECT_EQ(utf8(HighScores::highScoreScoreText(0, 6)), "4250");
    // ... and the adventure score in the adventure.
    GameModes::setGameMode(GameModes::ADVENTURE);
    saveRecord().highScores.adventureScore = 31337;
    EXPECT_EQ(utf8(HighScores::highScoreScoreText(2, 6)), "31337");
    EXPECT_FALSE(HighScores::highScoreScoreText(5, 0));
}

TEST_F(HighScoresTest, TheListShowsTheModesOrTheLocationsTable) {
    GameModes::setGameMode(GameModes::CHALLENGE);
    EXPECT_EQ(HighScores::currentTable(), 1);
    GameModes::setGameMode(GameModes::ADVENTURE);
    progress().currentLocation = 2;
    EXPECT_EQ(HighScores::currentTable(), 4);
}

TEST_F(HighScoresTest, TheNewRowIsHiddenThenBlinksThenStaysOnceRevealed) {
    HighScores::statics().newEntryIndex = 2;  // its blinking starts 200 x 2 + 400 ms after entry
    HighScores::statics().highScoreReveal = HighScores::REVEAL_DONE;
    const std::vector<std::pair<int32_t, bool>> timeline = {
        {0, false},    {799, false}, {800, false}, {950, false},  {951, true},  {1099, true},
        {1100, false}, {1251, true}, {1699, true}, {1550, false}, {1700, true}, {5000, true},
    };
    for (const auto& [ms, visible] : timeline)
        EXPECT_EQ(HighScorePainter::isNewRowVisible(ms), visible) << ms;
    // While the reveal runs the row is always drawn; with nothing to scroll it blinks as above.
    HighScores::statics().highScoreReveal = 512;
    EXPECT_TRUE(HighScorePainter::isNewRowVisible(0));
    HighScores::statics().highScoreReveal = HighScores::REVEAL_NOT_NEEDED;
    EXPECT_FALSE(HighScorePainter::isNewRowVisible(0));
}

TEST_F(HighScoresTest, TheRevealEasesTheListUpByItsOverhang) {
    SineTable::initStatics();
    computeLayout(480, 800);  // the list box is 278 pixels less than the screen: 522 high
    // Without fonts a normal row is its gap of 6 pixels and the new row twice its gap of 3; the new
    // row stands far below, 100 x 6 + 6 - 522 pixels past the box.
    EXPECT_EQ(HighScorePainter::normalRowStep(), 6);
    EXPECT_EQ(HighScorePainter::newRowStep(), 6);
    HighScores::statics().newEntryIndex = 100;
    const int32_t overhang = 84;
    const std::vector<std::pair<int32_t, int32_t>> progressToY = {
        {-1, 0}, {0, 0}, {1024, -(overhang / 2) * 2}};
    for (const auto& [reveal, y] : progressToY) {
        HighScores::statics().highScoreReveal = reveal;
        EXPECT_EQ(HighScorePainter::firstRowY(), y) << reveal;
    }
    HighScores::statics().highScoreReveal = 512;  // half way in steps of the sine is half the way
    EXPECT_NEAR(HighScorePainter::firstRowY(), -overhang / 2, 1);
    HighScores::statics().newEntryIndex = 1;  // a list that fits does not move
    HighScores::statics().highScoreReveal = 1024;
    EXPECT_EQ(HighScorePainter::firstRowY(), 0);
    SineTable::releaseStatics();
}

// After a game the list is drawn on its own panel, framed for the calling screen's kind, so that
// the tally or scene the screen's background leaves there does not show between the rows.
TEST_F(HighScoresTest, TheListIsDrawnOnItsPanelFramedForTheScreensKind) {
    computeLayout(480, 800);
    static std::vector<std::pair<int32_t, LayoutBox>> frames;
    frames.clear();
    const PlayViewHooks saved = playViewHooks();
    playViewHooks().paintPanelFrame = [](int32_t kind, const LayoutBox& frame) {
        frames.emplace_back(kind, frame);
    };
    for (const int32_t kind : {2, 12})
        HighScorePainter::paintHighScores(kind);
    playViewHooks() = saved;
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].first, 2);
    EXPECT_EQ(frames[1].first, 12);
    EXPECT_EQ(frames[0].second, layoutMetrics.textViewPanelBox);
    EXPECT_NE(frames[0].second.size, 0);
}

}  // namespace
