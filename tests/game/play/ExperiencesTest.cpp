// The experiences: which event unlocks which experience at which count, the notices they raise,
// the texts and list rows built from them, and stepping through them on the experiences view.
#include <gtest/gtest.h>

#include "GameNames.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/KeyState.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ExperienceActions.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ExperienceTexts.h"
#include "tests/game/play/MetaGameFixture.h"

namespace {

using namespace Experiences;

// Experience events go in through recordExperienceEvent() or unlockExperience(), and the checks
// read the bits they leave in the statistics block. Bit n of the experience mask stands for
// experience n; two more masks of the same layout hold the notices, one for the location
// experiences 0 to 2 and one for the others. The texts, the list rows and the actions of the view
// work from this shared state. Loops over cases therefore reset it or overwrite the fields they
// depend on. What an event counts for can hang on the game mode and the puzzle record, so both are
// set before it is recorded.
class ExperiencesTest : public MetaGameTest {};

TEST_F(ExperiencesTest, EachEventUnlocksItsExperienceAtItsThreshold) {
    struct Case {
        const char* name;
        // The meaning of value depends on the event: the location's number, pieces removed at
        // once, points, milliseconds left or the length of a move. Events that are merely counted
        // pass 0.
        int32_t event, value, mode;
        int32_t* counter;
        int32_t counterBefore;
        // Matters to the LEVEL_ENDED rows: a win with 5000 ms left unlocks experience 10 for goal
        // type 5, while types 2 and 3 unlock nothing even with 1000 ms left.
        int32_t goalType;
        bool levelWon;
        int32_t unlocked;  // -1: none
    };
    // The reference and the counter pointers in the cases are taken once, before the loop, so the
    // test relies on resetState() clearing the block in place rather than replacing it.
    StatisticsBlock& s = stats();
    const Case cases[] = {
        {"location 1", Event::LOCATION_COMPLETED, 1, GameModes::ADVENTURE, nullptr, 0, 0, false, 1},
        {"no location", Event::LOCATION_COMPLETED, -1, GameModes::ADVENTURE, nullptr, 0, 0, false, -1},
        {"49th treasure", Event::TREASURE_COLLECTED, 0, GameModes::CLASSIC, &s.treasureCount, 48, 0, false,
         -1},
        {"50th treasure", Event::TREASURE_COLLECTED, 0, GameModes::CLASSIC, &s.treasureCount, 49, 0, false,
         3},
        {"100th points item", Event::POINTS_ITEM, 0, GameModes::CHALLENGE, &s.bonusPointsCount, 99, 0, false,
         4},
        {"3rd clear-all", Event::CLEAR_ALL_ITEM, 0, GameModes::CLASSIC, &s.clearAllCount, 2, 0, false, 5},
        {"2nd clear-all", Event::CLEAR_ALL_ITEM, 0, GameModes::CLASSIC, &s.clearAllCount, 1, 0, false, -1},
        {"5000th piece", Event::PIECE_REMOVED, 0, GameModes::ADVENTURE, &s.piecesRemovedCount, 4999, 0, false,
         6},
        {"piece in tutorial", Event::PIECE_REMOVED, 0, GameModes::TUTORIAL, &s.piecesRemovedCount, 4999, 0,
         false, -1},
        {"20 at once", Event::BIG_REMOVAL, 20, GameModes::CLASSIC, nullptr, 0, 0, false, 8},
        {"19 at once", Event::BIG_REMOVAL, 19, GameModes::CLASSIC, nullptr, 0, 0, false, -1},
        {"400000 points", Event::HIGH_SCORE, 400000, GameModes::CLASSIC, nullptr, 0, 0, false, 9},
        {"399999 points", Event::HIGH_SCORE, 399999, GameModes::CLASSIC, nullptr, 0, 0, false, -1},
        {"won, 5000 ms left", Event::LEVEL_ENDED, 5000, GameModes::CHALLENGE, nullptr, 0, 5, true, 10},
        {"won, 5001 ms left", Event::LEVEL_ENDED, 5001, GameModes::CHALLENGE, nullptr, 0, 5, true, -1},
        {"failed, 1 s left", Event::LEVEL_ENDED, 1000, GameModes::CHALLENGE, nullptr, 0, 5, false, -1},
        {"won holes goal", Event::LEVEL_ENDED, 1000, GameModes::CHALLENGE, nullptr, 0, 2, true, -1},
        {"won gates goal", Event::LEVEL_ENDED, 1000, GameModes::CHALLENGE, nullptr, 0, 3, true, -1},
        {"10th long move", Event::LONG_MOVE, 5, GameModes::CLASSIC, &s.longMoveCount, 9, 0, false, 11},
        {"short move", Event::LONG_MOVE, 4, GameModes::CLASSIC, &s.longMoveCount, 9, 0, false, -1},
        {"unknown event", 10, 1, GameModes::CLASSIC, nullptr, 0, 0, false, -1},
    };
    for (const Case& c : cases) {
        // The mask is compared as a whole below, so a bit left by the case before, such as bit 1
        // from the first row, would fail the next one.
        resetState();
        GameModes::setGameMode(c.mode);
        // The event adds one itself, so the counter starts one lower than the case is named: 49 +
        // 1 reaches 50 and unlocks experience 3, 48 + 1 stops at 49 and does not.
        if (c.counter != nullptr) *c.counter = c.counterBefore;
        puzzleRecord().goal.goalType = c.goalType;
        puzzleRecord().boardState.levelWon = c.levelWon;
        recordExperienceEvent(c.event, c.value);
        // Experience 3 gives 1 << 3 = 8. The -1 for none is caught first, because a shift by a
        // negative count is undefined.
        const int32_t expectedMask = c.unlocked < 0 ? 0 : 1 << c.unlocked;
        EXPECT_EQ(s.experienceMask, expectedMask) << c.name;
        // The location experiences raise the one first-notice, the others a new-experience notice.
        EXPECT_EQ(s.firstExperienceNotice, c.unlocked >= 0 && c.unlocked < 3 ? expectedMask : 0) << c.name;
        EXPECT_EQ(s.newExperienceNotices, c.unlocked >= 3 ? expectedMask : 0) << c.name;
    }
}

TEST_F(ExperiencesTest, AnUnlockedExperienceStaysAndCountsOn) {
    // One short of the limit: the first event makes 50 and unlocks, the second makes 51. Clearing
    // the notices in between makes a repeated notice visible as a set bit.
    stats().treasureCount = 49;
    recordExperienceEvent(Event::TREASURE_COLLECTED, 0);
    stats().newExperienceNotices = 0;  // shown
    recordExperienceEvent(Event::TREASURE_COLLECTED, 0);
    EXPECT_EQ(stats().treasureCount, 51);
    EXPECT_TRUE(isExperienceUnlocked(Id::TREASURES));
    EXPECT_EQ(stats().newExperienceNotices, 0);  // no second notice
}

TEST_F(ExperiencesTest, FailuresInARowCountAtOneSceneryAndRestartAfterAChange) {
    struct Case {
        std::vector<int8_t> sceneries;
        int32_t unlocksAt;  // 1-based failure, 0 never
    };
    // The failure that brings a change of scenery sets the streak back without counting itself. In
    // {1, 0, 0, 0, 0} failures 2 to 4 are already three in a row at scenery 0, yet the counts run
    // 1, 0, 1, 2, 3 and the unlock comes at failure 5. The very first failure does count, so {0,
    // 0, 0} unlocks at 3.
    const Case cases[] = {{{0, 0, 0}, 3}, {{1, 0, 0, 0, 0}, 5}, {{0, 1, 0, 1}, 0}, {{2, 2, 1, 1, 1, 1}, 6}};
    for (const Case& c : cases) {
        resetState();
        GameModes::setGameMode(GameModes::ADVENTURE);
        int32_t unlockedAt = 0;
        for (size_t i = 0; i < c.sceneries.size(); ++i) {
            puzzleRecord().goal.scenerySet = c.sceneries[i];
            recordExperienceEvent(Event::LEVEL_FAILED, 0);
            // Keeps the first failure that unlocked. The experience stays unlocked afterwards, so
            // without the test for 0 later failures would overwrite the number.
            if (unlockedAt == 0 && isExperienceUnlocked(Id::FAILURES_IN_A_ROW))
                unlockedAt = static_cast<int32_t>(i) + 1;
        }
        EXPECT_EQ(unlockedAt, c.unlocksAt) << c.sceneries.size();
        EXPECT_EQ(stats().lastFailedScenery, c.sceneries.back());
    }
    // Only the adventure counts failures.
    resetState();
    GameModes::setGameMode(GameModes::CLASSIC);
    recordExperienceEvent(Event::LEVEL_FAILED, 0);
    EXPECT_EQ(stats().failStreak, 0);
    // Scenery 0 exists, so an untouched field has to be -1 to differ from a failure at scenery 0.
    EXPECT_EQ(stats().lastFailedScenery, -1);
}

TEST_F(ExperiencesTest, ALocationNoticeReplacesTheLastAndLeavesTheOthers) {
    stats().newExperienceNotices = 1 << Id::STONES;
    // The location notice is assigned, not added to: after locations 0 and 1 the field is 2, not
    // 3.
    unlockExperience(0);
    unlockExperience(1);
    EXPECT_EQ(stats().firstExperienceNotice, 1 << 1);
    EXPECT_EQ(stats().newExperienceNotices, 1 << Id::STONES);
}

TEST_F(ExperiencesTest, OnlyExperiencesZeroToElevenExist) {
    unlockExperience(12);
    unlockExperience(-1);
    unlockExperience(31);
    EXPECT_EQ(stats().experienceMask, 0);
    // 32 is past the width of the mask, where a shift has no defined result, so the answer has to
    // come from a range check.
    EXPECT_FALSE(isExperienceUnlocked(32));
    // Stored bits above 11 are never read: no notice, no text, no count.
    stats().newExperienceNotices = 1 << 20;
    stats().firstExperienceNotice = static_cast<int32_t>(0x80000000u);
    // Sets bits 12 to 30 and leaves 0 to 11 clear, so counting all set bits would give 19 instead
    // of 0.
    stats().experienceMask = 0x7FFFF000;
    EXPECT_FALSE(hasNewExperience());
    EXPECT_FALSE(hasFirstExperienceNotice());
    EXPECT_FALSE(ExperienceTexts::newExperienceText());
    EXPECT_FALSE(ExperienceTexts::firstExperienceText());
    EXPECT_EQ(unlockedCount(), 0);
    EXPECT_EQ(ExperienceTexts::experienceRowState(3), ExperienceTexts::LOCKED_ROW);
}

TEST_F(ExperiencesTest, AcknowledgingShowsTheNoticesLowestFirst) {
    stats().newExperienceNotices = 1 << 4 | 1 << 10;
    stats().firstExperienceNotice = 1 << 2;
    // Experience 4 is the lower of the two notices. Its name is text 65 + 4 = 69 and its
    // description text 77 + 4 = 81, with the count of 100 filled in.
    EXPECT_EQ(utf8(ExperienceTexts::newExperienceText()), "T102:T69:T81:100");
    ExperienceActions::acknowledgeExperience();
    EXPECT_TRUE(experienceShownThisLevel());
    EXPECT_EQ(mainStatics().fullRepaintPending, 1);
    EXPECT_EQ(lowestNewExperience(), 10);
    ExperienceActions::acknowledgeExperience();
    EXPECT_FALSE(hasNewExperience());
    // The location notice is only dropped by a new board.
    EXPECT_TRUE(hasFirstExperienceNotice());
    EXPECT_EQ(utf8(ExperienceTexts::firstExperienceText()), "T102:T67:{1}");
    // Long moves count per board: the 7 is gone after clearForNewBoard(), so the ten that unlock
    // experience 11 must fall on one board.
    stats().longMoveCount = 7;
    clearForNewBoard();
    EXPECT_FALSE(hasFirstExperienceNotice());
    EXPECT_FALSE(experienceShownThisLevel());
    EXPECT_EQ(stats().longMoveCount, 0);
}

TEST_F(ExperiencesTest, DescriptionsFillInTheirNumbers) {
    struct Case {
        int32_t n;
        bool unlocked;
        std::string text;
    };
    // A locked experience n takes text 77 + n, an unlocked one 89 + n, followed by its numbers: 3
    // gives T80 or T92. Experience 10 shows 5 seconds where its event is measured as 5000 ms, and
    // 11 shows the move length 5 and then the 10 moves.
    const Case cases[] = {
        {0, false, "T77:0"},     {3, false, "T80:50"}, {3, true, "T92:50"},     {6, false, "T83:5000"},
        {9, true, "T98:400000"}, {10, false, "T87:5"}, {11, false, "T88:5:10"}, {11, true, "T100:5:10"},
    };
    for (const Case& c : cases) {
        // Writes the whole mask, so no reset is needed between cases.
        stats().experienceMask = c.unlocked ? 1 << c.n : 0;
        EXPECT_EQ(utf8(ExperienceTexts::experienceDescription(c.n)), c.text) << c.n;
    }
    EXPECT_FALSE(ExperienceTexts::experienceDescription(12));
}

TEST_F(ExperiencesTest, TheListHasAllTwelveWithTheirStates) {
    stats().experienceMask = 1 << 0 | 1 << 5 | 1 << 11;
    EXPECT_EQ(utf8(ExperienceTexts::experiencesTitleText()), "T101:3:12");
    EXPECT_EQ(ExperienceTexts::experienceCount(), 12);
    for (int32_t row = 0; row < 12; ++row) {
        EXPECT_EQ(ExperienceTexts::experienceAtRow(row), row);
        // Appended apart: GCC 12 at -O3 reports a false overlap (-Wrestrict) in "T" + a temporary.
        std::string name = "T";
        name += std::to_string(65 + row);
        EXPECT_EQ(utf8(ExperienceTexts::experienceRowName(row)), name);
        // Must name the same rows as the mask set at the top of the test.
        const bool unlocked = row == 0 || row == 5 || row == 11;
        EXPECT_EQ(ExperienceTexts::experienceRowState(row),
                  unlocked ? ExperienceTexts::UNLOCKED_ROW : ExperienceTexts::LOCKED_ROW);
    }
    EXPECT_EQ(ExperienceTexts::experienceAtRow(12), -1);
    EXPECT_FALSE(ExperienceTexts::experienceRowName(-1));
}

TEST_F(ExperiencesTest, LeftAndRightStepThroughTheExperiencesOnTheirView) {
    MainStatics& m = mainStatics();
    auto hold = [&m](std::initializer_list<int32_t> actions) {
        // Starts from an empty mask, so that a direction from an earlier call cannot turn a single
        // key into both.
        m.actionDownMask = 0;
        for (int32_t action : actions)
            m.actionDownMask |= int64_t{1} << action;
    };
    m.currentScreen = ScreenId::ExperiencesView;
    // A value other than -1, so that the step is seen to overwrite it.
    m.lastPaintedListSelection = 4;
    hold({KeyState::ACTION_LEFT});
    ExperienceActions::browseExperiences();
    EXPECT_EQ(statics().selectedExperience, 11);  // left from the first shows the last
    EXPECT_EQ(m.lastPaintedListSelection, -1);
    EXPECT_EQ(utf8(ExperienceTexts::selectedExperienceName()), "T76");
    ExperienceActions::browseExperiences();  // the key was consumed: no second step
    EXPECT_EQ(statics().selectedExperience, 11);
    hold({KeyState::ACTION_RIGHT});
    ExperienceActions::browseExperiences();
    // Right from the last, 11, wraps round to the first.
    EXPECT_EQ(statics().selectedExperience, 0);
    hold({KeyState::ACTION_RIGHT, KeyState::ACTION_LEFT});  // both: no step, but consumed
    ExperienceActions::browseExperiences();
    EXPECT_EQ(statics().selectedExperience, 0);
    EXPECT_EQ(m.actionDownMask, 0);
    // On another screen a held direction is only consumed.
    m.currentScreen = ScreenId::ExperiencesMenu;
    hold({KeyState::ACTION_RIGHT});
    ExperienceActions::browseExperiences();
    EXPECT_EQ(statics().selectedExperience, 0);
    EXPECT_EQ(m.actionDownMask, 0);
    m.currentScreen = 0;
}

}  // namespace
