// The cheat codes: the descriptor's setting (TRUE with blanks around it, nothing else), every one
// of the 26 codes with its effect and the game record marked as cheated, disabled cheats and
// unknown codes changing nothing, the items placed where any new item may go (nothing when no cell
// can take one), and the adventure's current location completed at once without rooms counted off
// for ever.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <set>
#include <string>

#include "cpp/defaultpkg/AppNorvikVesk/core/SaveRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/AdventureProgress.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/EffectPool.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/KeyGemBoard.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelEnd.h"
#include "tests/game/play/LevelFixture.h"

namespace {

using level_test::LevelFixture;
using level_test::world;

TEST(CheatSetting, OnlyTrueWithBlanksAroundItEnablesTheCodes) {
    struct Case {
        const char16_t* value;
        bool enabled;
    };
    for (const Case& c : {Case{u"TRUE", true}, Case{u"  TRUE\t", true}, Case{u"\n\x01TRUE \r", true},
                          Case{u"true", false}, Case{u"True", false}, Case{u"TRUE!", false},
                          Case{u"T RUE", false}, Case{u"", false}, Case{u"FALSE", false}}) {
        readCheatSetting(String::fromUtf16(c.value));
        EXPECT_EQ(cheatsEnabled(), c.enabled) << toUtf8(String::fromUtf16(c.value));
    }
    readCheatSetting(nullptr);
    EXPECT_FALSE(cheatsEnabled());
}

TEST(CheatCodeTable, TwentySixDistinctFourDigitCodes) {
    std::set<int32_t> words;
    for (const CheatCodes::Code& code : CheatCodes::CODES) {
        words.insert(code.word);
        for (int32_t shift = 0; shift < 16; shift += 4)
            EXPECT_LE(code.word >> shift & 15, 9) << std::hex << code.word;
        EXPECT_GE(code.word, 0x1000) << std::hex << code.word;
        EXPECT_LE(code.word, 0x9999) << std::hex << code.word;
        EXPECT_EQ(CheatCodes::findCode(code.word), &code);
    }
    EXPECT_EQ(words.size(), 26u);
}

class CheatCodesTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        initEffectPool();
        setBoard({"1 2 3 4 1", "2 3 4 1 2", "3 4 1 2 3", "4 1 2 3 4"});
        startPlay(6);
        playTiming().timeLimit = 60000;
        playTiming().timeLeft = 1500;
        levelScores().levelScore = 700;
        readCheatSetting(String::fromUtf16(u"TRUE"));
    }

    static int32_t items(int32_t kind) { return countCellBits(*bonusKindMaskOf(kind)); }
};

struct CodeCase {
    int32_t word;
    std::function<void()> check;
};

class EveryCodeTest : public CheatCodesTest, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(EveryCodeTest, ActsAndMarksTheGameAsCheated) {
    const CodeCase& c = GetParam();
    applyCheatCode(c.word);
    c.check();
    EXPECT_TRUE(saveRecord().cheatFlag.cheatUsed);
}

CodeCase forcedEvent(int32_t kind) {
    return {0x4100 + kind, [kind] { EXPECT_EQ(CheatCodes::statics().forcedEventKind, kind); }};
}

CodeCase forcedGoal(int32_t type) {
    return {0x4200 + type, [type] { EXPECT_EQ(CheatCodes::statics().forcedGoalType, type); }};
}

CodeCase item(int32_t kind) {
    return {0x4400 + kind, [kind] {
                EXPECT_NE(goals().enabledBonusItems & 1 << kind, 0);
                EXPECT_EQ(countCellBits(*bonusKindMaskOf(kind)), 1);
                EXPECT_EQ(countCellBits(boardState().bonusMask), 1);
                const bool told = world().tutorialEvents == std::vector<std::pair<int32_t, int32_t>>{{5, 0}};
                EXPECT_EQ(told, kind == BonusItemKind::TREASURE);
            }};
}

std::vector<CodeCase> everyCode() {
    std::vector<CodeCase> cases;
    for (int32_t kind = 0; kind < 7; ++kind)
        cases.push_back(forcedEvent(kind));
    for (int32_t type = 0; type < 8; ++type)
        cases.push_back(forcedGoal(type));
    cases.push_back({0x4301, [] {
                         EXPECT_EQ(playTiming().timeLeft, 60000);
                         EXPECT_FALSE(boardState().levelOver);
                     }});
    cases.push_back({0x4302, [] {
                         EXPECT_TRUE(boardState().levelOver);
                         EXPECT_TRUE(boardState().levelWon);
                         EXPECT_EQ(levelScores().levelScore, 700 + 25);  // a second left: 25 points
                     }});
    cases.push_back({0x4303, [] {
                         EXPECT_TRUE(boardState().levelOver);
                         EXPECT_FALSE(boardState().levelWon);
                         EXPECT_EQ(levelScores().levelScore, 700);
                     }});
    cases.push_back({0x4304, [] { EXPECT_EQ(levelScores().levelScore, 20700); }});
    cases.push_back({0x4305, [] { EXPECT_EQ(saveRecord().locationUnlocks.mask, 0b111); }});
    cases.push_back({0x4306, [] {
                         // Outside the adventure: nothing but the mark.
                         EXPECT_FALSE(boardState().levelOver);
                         EXPECT_EQ(saveRecord().progress.currentRoom, 0);
                     }});
    for (int32_t kind = 0; kind < 5; ++kind)
        cases.push_back(item(kind));
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Codes, EveryCodeTest, ::testing::ValuesIn(everyCode()),
                         [](const ::testing::TestParamInfo<CodeCase>& info) {
                             std::string name = "Code";
                             for (int32_t shift = 12; shift >= 0; shift -= 4)
                                 name += static_cast<char>('0' + (info.param.word >> shift & 15));
                             return name;
                         });

TEST_F(CheatCodesTest, DisabledCheatsAndUnknownCodesChangeNothing) {
    const PuzzleRecord before = puzzleRecord();
    readCheatSetting(String::fromUtf16(u"FALSE"));
    applyCheatCode(0x4302);
    applyCheatCode(0x4304);
    applyCheatCode(0x4207);
    EXPECT_FALSE(boardState().levelOver);
    EXPECT_EQ(levelScores().levelScore, before.levelScore.levelScore);
    EXPECT_EQ(CheatCodes::statics().forcedGoalType, CheatCodes::NONE);
    EXPECT_FALSE(saveRecord().cheatFlag.cheatUsed);

    readCheatSetting(String::fromUtf16(u"TRUE"));
    for (int32_t word : {0, 0x4307, 0x4405, 4302, 0x737, 0x7171, -1})
        applyCheatCode(word);
    EXPECT_FALSE(boardState().levelOver);
    EXPECT_EQ(levelScores().levelScore, before.levelScore.levelScore);
    EXPECT_EQ(boardState().bonusMask, before.boardState.bonusMask);
    EXPECT_FALSE(saveRecord().cheatFlag.cheatUsed);
}

// The item codes work whatever the level allows; the treasure code goes past the level's number of
// treasures; the specials-clear item goes where any new item may go; and a board where no cell can
// take an item gets none.
TEST_F(CheatCodesTest, ItemsGoWhereAnyNewItemMayGo) {
    goals().enabledBonusItems = 0;
    boardState().maxTreasures = 1;
    for (int32_t i = 0; i < 3; ++i)
        applyCheatCode(0x4404);
    EXPECT_EQ(items(BonusItemKind::TREASURE), 3);
    for (int64_t s = 1; s <= 20; ++s) {
        seed(s);
        applyCheatCode(0x4402);
    }
    EXPECT_GE(items(BonusItemKind::SPECIALS_CLEAR), 1);
    EXPECT_FALSE(hasBonusItem(boardState().cursorCell));

    setBoard({"13 19 18", "13 1 13"});
    startPlay(4);
    applyCheatCode(0x4402);
    applyCheatCode(0x4400);
    EXPECT_EQ(boardState().bonusMask, 0u);
}

// In the adventure the rooms of the location are finished at 7700 points each until the last room
// is the one being played, every key gem cell gets a gem, and the level is won with the location
// done.
TEST_F(CheatCodesTest, TheLocationIsCompletedInTheAdventure) {
    mainStatics().GameMode = GameModes::ADVENTURE;
    ProgressBlock& progress = saveRecord().progress;
    progress.currentLocation = 1;
    progress.currentRoom = 3;
    saveRecord().highScores.adventureScore = 100;
    applyCheatCode(0x4306);
    EXPECT_EQ(progress.currentRoom, 15);
    EXPECT_EQ(saveRecord().highScores.adventureScore, 100 + 12 * 7700);
    EXPECT_EQ(progress.keyGemCellCount, 16);
    for (int32_t cell = 0; cell < 16; ++cell)
        EXPECT_TRUE(KeyGemBoard::isGemKind(KeyGemBoard::cells()[static_cast<size_t>(cell)])) << cell;
    EXPECT_TRUE(boardState().levelWon);
    EXPECT_EQ(progress.adventurePhase, AdventureProgress::Phase::LOCATION_DONE);
    EXPECT_TRUE(saveRecord().cheatFlag.cheatUsed);
}

// A stored room past the location's last would never complete it; the rooms are counted off at
// most as many times as the location has rooms.
TEST_F(CheatCodesTest, ARoomPastTheLastDoesNotCountForEver) {
    mainStatics().GameMode = GameModes::ADVENTURE;
    ProgressBlock& progress = saveRecord().progress;
    progress.currentLocation = 0;
    progress.currentRoom = 9;
    applyCheatCode(0x4306);
    EXPECT_EQ(progress.currentRoom, 18);
    EXPECT_TRUE(boardState().levelWon);
}

TEST_F(CheatCodesTest, PointsStopAtTheLargestScore) {
    levelScores().levelScore = std::numeric_limits<int32_t>::max() - 5;
    applyCheatCode(0x4304);
    EXPECT_EQ(levelScores().levelScore, std::numeric_limits<int32_t>::max());
}

}  // namespace
