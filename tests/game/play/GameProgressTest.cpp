// Game modes and the adventure's progress: which slot counts as in progress, what starting a mode
// keeps and resets, what a won and a failed level make of a slot, how a room completes a location
// and opens the next, and the scenery variant of the scored games' levels.
#include <gtest/gtest.h>

#include "cpp/defaultpkg/AppNorvikVesk/play/PlayRuleHooks.h"
#include "tests/game/play/MetaGameFixture.h"

namespace {

using namespace GameModes;

// Follows a game's results through the progress block, the save record and the puzzle record. The
// modes have slots in parallel arrays and a bit each in one mask, but the adventure is read
// through its room, its phase and its own score, and the tutorial has no slot at all. A test sets
// the mode first, because the slot functions go by the running mode, then prepares the level's
// points and calls a start, win or fail function. Won levels carry their points on in the slot; a
// failed scored game moves the total to the high scores and empties the slot.
class GameProgressTest : public MetaGameTest {};

TEST_F(GameProgressTest, InProgressFollowsTheSlotBitsAndTheAdventurePhase) {
    struct Case {
        int32_t bits, phase, mode;
        bool expected;
    };
    // A scored mode goes by its own bit, the adventure by a phase other than 0. The tutorial and
    // the unknown modes 4 and -1 get all bits and a phase set, so their false can come from the
    // mode alone.
    const Case cases[] = {
        {0b001, 0, CLASSIC, true},    {0b010, 0, CLASSIC, false},  {0b010, 0, CHALLENGE, true},
        {0b100, 0, ADVENTURE, false},  // the adventure's bit alone does not count
        {0b000, 4, ADVENTURE, true},  {0b111, 7, TUTORIAL, false}, {0b111, 7, 4, false},
        {0b111, 7, -1, false},
    };
    for (const Case& c : cases) {
        progress().modesInProgress = c.bits;
        progress().adventurePhase = c.phase;
        EXPECT_EQ(isModeInProgress(c.mode), c.expected) << c.bits << " " << c.phase << " " << c.mode;
    }
}

TEST_F(GameProgressTest, StartingAScoredModeResetsItsSlotAndMarksIt) {
    progress().freshProgress = true;
    progress().modeScores = {900, 800, 700};
    progress().modeLevels = {9, 8, 7};
    progress().modeSceneryVariants = {5, 5, 5};  // impossible values show which slot was redrawn
    startMode(CHALLENGE);
    // Whole arrays are compared, so a reset that touched a neighbouring slot would fail as well.
    EXPECT_EQ(progress().modeScores, (std::array<int32_t, 3>{900, 0, 700}));
    EXPECT_EQ(progress().modeLevels, (std::array<int32_t, 3>{9, 0, 7}));
    EXPECT_EQ(progress().modeSceneryVariants[0], 5);
    // The variant is drawn at random, so the test fixes its range of 0 to 2 and not its value.
    EXPECT_LT(progress().modeSceneryVariants[1], 3);
    EXPECT_TRUE(isModeInProgress(CHALLENGE));
    EXPECT_FALSE(progress().freshProgress);
}

TEST_F(GameProgressTest, StartingTheAdventureKeepsLocationRoomAndUnlocks) {
    progress().currentLocation = 1;
    progress().currentRoom = 5;
    progress().adventurePhase = 6;
    saveRecord().locationUnlocks.mask = 0b011;
    saveRecord().highScores.adventureScore = 4321;
    // Starting the adventure is no reset: it sets the phase back to 0 and marks the bit, while the
    // location, room, unlocks and score stay for the player to go on from.
    startMode(ADVENTURE);
    EXPECT_EQ(progress().adventurePhase, 0);
    EXPECT_FALSE(isModeInProgress(ADVENTURE));  // the bit is set, the phase decides
    EXPECT_EQ(progress().modesInProgress, 0b100);
    EXPECT_EQ(progress().currentLocation, 1);
    EXPECT_EQ(progress().currentRoom, 5);
    EXPECT_EQ(saveRecord().locationUnlocks.mask, 0b011);
    EXPECT_EQ(saveRecord().highScores.adventureScore, 4321);
}

TEST_F(GameProgressTest, ResettingTheAdventureSlotStartsTheWholeAdventureAnew) {
    ProgressBlock& p = progress();
    // All three bits are set so that 0b011 afterwards shows the adventure's bit cleared and the
    // scored modes' bits kept. The fields below likewise start away from their reset values.
    p.modesInProgress = 0b111;
    p.adventureCompletedOnce = true;
    p.currentLocation = 2;
    p.currentRoom = 20;
    p.adventurePhase = 5;
    p.pendingEventKind = 3;
    p.offerGoalTypeA = 4;
    p.offerGoalTypeB = 6;
    p.firstCompletion = true;
    saveRecord().locationUnlocks.mask = 0b111;
    resetModeSlot(ADVENTURE);
    EXPECT_EQ(p.modesInProgress, 0b011);
    EXPECT_FALSE(p.adventureCompletedOnce);
    EXPECT_TRUE(p.newAdventure);
    EXPECT_EQ(p.currentLocation, 0);
    EXPECT_EQ(p.currentRoom, 0);
    EXPECT_EQ(p.adventurePhase, 0);
    EXPECT_EQ(p.pendingEventKind, -1);
    EXPECT_EQ(p.offerGoalTypeA, 0);
    EXPECT_EQ(p.offerGoalTypeB, 0);
    EXPECT_FALSE(p.firstCompletion);
    // The first location stays open; an empty mask would leave the new adventure nowhere to begin.
    EXPECT_EQ(saveRecord().locationUnlocks.mask, 0b001);
}

TEST_F(GameProgressTest, TheTutorialHasNoSlot) {
    setGameMode(TUTORIAL);
    progress().modeScores = {10, 20, 30};
    progress().modeLevels = {5, 5, 5};
    puzzleRecord().levelScore.levelScore = 500;
    // The running mode decides here, not the argument: the classic slot holds level 5 and score
    // 10, but while the tutorial runs both are read as 0.
    EXPECT_EQ(modeLevel(CLASSIC), 0);
    EXPECT_EQ(modeScore(CLASSIC), 0);
    EXPECT_EQ(levelSceneryVariant(), 0);
    EXPECT_FALSE(addModeScore(CLASSIC, 100, true));
    EXPECT_FALSE(advanceMode(CLASSIC, 5, 100));
    // With 500 points in the puzzle record, a win or a failure that reached the classic slot would
    // turn its 10 into 510.
    completeLevel();
    endModeGame();
    EXPECT_EQ(progress().modeScores, (std::array<int32_t, 3>{10, 20, 30}));
    EXPECT_EQ(progress().modeLevels, (std::array<int32_t, 3>{5, 5, 5}));
    EXPECT_EQ(statics().resultLevel, 0);
}

TEST_F(GameProgressTest, AWonLevelRaisesTheSlotWithoutAHighScoreEntry) {
    setGameMode(CLASSIC);
    progress().modeLevels[CLASSIC] = 4;
    progress().modeScores[CLASSIC] = 1000;
    puzzleRecord().levelScore.levelScore = 900000;  // would top every table
    completeLevel();
    // The result keeps the level just played, 4, although the slot has already moved on to 5.
    EXPECT_EQ(statics().resultLevel, 4);
    EXPECT_FALSE(statics().newHighScore);
    EXPECT_EQ(progress().modeLevels[CLASSIC], 5);
    EXPECT_EQ(progress().modeScores[CLASSIC], 901000);
    // The game goes on after a win, so the total of 901000 waits in the slot and the table stays
    // empty. A scored game's total is entered by endModeGame().
    EXPECT_EQ(saveRecord().highScores.tables[CLASSIC][0], 0);
}

TEST_F(GameProgressTest, AFailedScoredGameEntersItsTotalAndEnds) {
    struct Case {
        int32_t carried, level;
        bool entered;
        int32_t row;
    };
    // Table 1 holds 600, 500, ..., 100; the total is the slot score plus the failed level's points.
    const Case cases[] = {{400, 150, true, 1}, {0, 100, false, HighScores::NOT_ENTERED}, {1000, 0, true, 0}};
    for (const Case& c : cases) {
        // Refilled for every case, because an entered total changes the table.
        for (int32_t k = 0; k < HighScores::ENTRY_COUNT; ++k)
            saveRecord().highScores.tables[CHALLENGE][k] = 600 - 100 * k;
        setGameMode(CHALLENGE);
        progress().modesInProgress = 0b010;
        progress().modeLevels[CHALLENGE] = 7;
        progress().modeScores[CHALLENGE] = c.carried;
        puzzleRecord().levelScore.levelScore = c.level;
        endModeGame();
        // The level reached is still 7 here although the slot's level is cleared to 0, so the
        // result has to be stored before the slot is reset.
        EXPECT_EQ(statics().resultLevel, 7);
        EXPECT_EQ(statics().newHighScore, c.entered) << c.carried;
        EXPECT_EQ(HighScores::statics().newEntryIndex, c.row) << c.carried;
        // Without an entry c.row is NOT_ENTERED, which is no row to index the table with.
        if (c.entered) {
            EXPECT_EQ(saveRecord().highScores.tables[CHALLENGE][c.row], c.carried + c.level);
        }
        EXPECT_FALSE(isModeInProgress(CHALLENGE));
        EXPECT_EQ(progress().modeScores[CHALLENGE], 0);
        EXPECT_EQ(progress().modeLevels[CHALLENGE], 0);
    }
}

TEST_F(GameProgressTest, AFailedAdventurePuzzleLeavesTheRoomToItsAction) {
    setGameMode(ADVENTURE);
    progress().currentRoom = 3;
    progress().modesInProgress = 0b100;
    puzzleRecord().levelScore.levelScore = 700;
    // Unlike a scored game, a failed adventure puzzle keeps its place: room and bit stay, and the
    // 700 points are not added to the adventure's score.
    endModeGame();
    EXPECT_EQ(statics().resultLevel, 3);
    EXPECT_FALSE(statics().newHighScore);
    EXPECT_EQ(progress().currentRoom, 3);
    EXPECT_EQ(progress().modesInProgress, 0b100);
    EXPECT_EQ(saveRecord().highScores.adventureScore, 0);
}

TEST_F(GameProgressTest, AWonAdventurePuzzleFinishesTheRoom) {
    setGameMode(ADVENTURE);
    progress().currentRoom = 3;
    saveRecord().highScores.adventureScore = 100;
    puzzleRecord().levelScore.levelScore = 700;
    completeLevel();
    EXPECT_EQ(statics().resultLevel, 3);
    EXPECT_EQ(progress().currentRoom, 4);
    // For the adventure, modeScore() reads the score in the save record, 100 + 700 = 800, and
    // modeLevel() reads the current room.
    EXPECT_EQ(modeScore(ADVENTURE), 800);
    EXPECT_EQ(modeLevel(ADVENTURE), 4);
}

TEST_F(GameProgressTest, RoomsCompleteLocationsAndOpenTheNext) {
    struct Case {
        int32_t location, room;
        bool completedBefore;
        int32_t unlocksBefore;
        bool completed, newlyUnlocked, first;
        int32_t unlocksAfter;
    };
    // Rooms count from 0, so a location is completed by its last index: 8, 15 and 20 for locations
    // 0, 1 and 2. Completing location n opens bit n + 1, as when 0b001 becomes 0b011 after
    // location 0. The last location has no next one; it reports the first completion instead,
    // once.
    const Case cases[] = {
        {0, 7, false, 0b001, false, false, false, 0b001},  // room 8 of 9
        {0, 8, false, 0b001, true, true, false, 0b011},    // the ninth room
        {1, 15, false, 0b011, true, true, false, 0b111},
        {1, 15, false, 0b111, true, false, false, 0b111},  // the next location was open already
        {2, 20, false, 0b111, true, false, true, 0b111},   // the last location, first time
        {2, 20, true, 0b111, true, false, false, 0b111},   // and again
    };
    for (const Case& c : cases) {
        resetState();
        setGameMode(ADVENTURE);
        progress().currentLocation = c.location;
        progress().currentRoom = c.room;
        progress().adventureCompletedOnce = c.completedBefore;
        progress().firstCompletion = true;  // cleared by every room
        saveRecord().locationUnlocks.mask = c.unlocksBefore;
        saveRecord().highScores.adventureScore = 50;
        // False in all these cases, completed or not; the outcome is read from the statics and the
        // progress block.
        EXPECT_FALSE(AdventureProgress::finishAdventureRoom(25));
        const AdventureProgress::Statics& a = AdventureProgress::statics();
        const std::string at = std::to_string(c.location) + "/" + std::to_string(c.room);
        EXPECT_EQ(a.locationCompleted, c.completed) << at;
        EXPECT_EQ(a.newLocationUnlocked, c.newlyUnlocked) << at;
        EXPECT_EQ(AdventureProgress::isFirstCompletion(), c.first) << at;
        EXPECT_EQ(saveRecord().locationUnlocks.mask, c.unlocksAfter) << at;
        // A completed location unlocks the experience of the same number, so the location can
        // serve as the experience's id.
        EXPECT_EQ(Experiences::isExperienceUnlocked(c.location), c.completed) << at;
        // Once set, the flag stays set. It is what keeps a second pass through the last location
        // from counting as the first.
        EXPECT_EQ(progress().adventureCompletedOnce, c.completedBefore || (c.completed && c.location == 2))
            << at;
        // The room also moves on after the last one, from 8 to 9 in location 0; finishing a room
        // does not put it back to 0.
        EXPECT_EQ(progress().currentRoom, c.room + 1) << at;
        EXPECT_EQ(saveRecord().highScores.adventureScore, 75) << at;
    }
}

TEST_F(GameProgressTest, LocationsOpenOnceAndOnlyThree) {
    saveRecord().locationUnlocks.mask = 0b001;
    // True means newly opened, so location 0, open already, gives false. Location 2 opens although
    // 1 is still closed, which leaves 0b101.
    EXPECT_FALSE(AdventureProgress::unlockLocation(0));
    EXPECT_TRUE(AdventureProgress::unlockLocation(2));
    EXPECT_FALSE(AdventureProgress::unlockLocation(3));
    EXPECT_FALSE(AdventureProgress::unlockLocation(-1));
    EXPECT_EQ(saveRecord().locationUnlocks.mask, 0b101);
    EXPECT_TRUE(AdventureProgress::isLocationUnlocked(2));
    EXPECT_FALSE(AdventureProgress::isLocationUnlocked(1));
    EXPECT_FALSE(AdventureProgress::isLocationUnlocked(40));
}

TEST_F(GameProgressTest, LocationSceneryAndTreasureBonus) {
    progress().currentLocation = 1;
    // As an int8_t 0xB1 is negative, and shifting it down by four bits with its sign would give
    // -5. Frame 11 comes out only when the upper half is taken as unsigned. The entries beside it
    // would give other frames.
    AdventureProgress::statics().locationScenery = {0x00, static_cast<int8_t>(0xB1), 0x20};
    AdventureProgress::applyLocationScenery();
    EXPECT_EQ(puzzleRecord().goal.scenerySet, 1);
    EXPECT_EQ(puzzleRecord().goal.sceneryFrame, 11);
    EXPECT_EQ(puzzleRecord().goal.sceneryVariant, 1);
    progress().adventureTreasure = 37;
    AdventureProgress::computeTreasureBonus();
    // 37 treasures at 5000 points each.
    EXPECT_EQ(AdventureProgress::statics().treasureBonus, 185000);
}

TEST_F(GameProgressTest, TheSceneryChangesAtLevelZeroAndEveryFifthLevelOnly) {
    setGameMode(CLASSIC);
    for (int32_t level = 0; level <= 11; ++level) {
        progress().modeLevels[CLASSIC] = level;
        // Read before the call, because levelSceneryVariant() stores a new variant in the slot
        // when it draws one.
        const int32_t before = progress().modeSceneryVariants[CLASSIC];
        const int32_t variant = levelSceneryVariant();
        EXPECT_EQ(variant, progress().modeSceneryVariants[CLASSIC]);
        // Levels 0, 5 and 10 draw, the others return the stored variant. The draw never gives the
        // variant it replaces, so comparing with the one before is reliable although the values
        // are random.
        EXPECT_EQ(variant != before, level % 5 == 0) << level;
    }
}

TEST_F(GameProgressTest, TheSceneryDrawEndsWithoutAGenerator) {
    // Without a generator every draw gives 0; variant 0 must still change.
    setGameRandomSource(nullptr);
    setGameMode(CLASSIC);
    // Starts at the very value each draw gives, so drawing again until the variant differs would
    // never end. The expected 1 has to come from a step that needs no generator.
    progress().modeSceneryVariants[CLASSIC] = 0;
    EXPECT_EQ(levelSceneryVariant(), 1);
}

TEST_F(GameProgressTest, ThePuzzleRulesReachTheMetaGameThroughTheirHooks) {
    // The test installs no hooks itself, so the table must already be filled when it runs.
    const PlayRuleHooks& hooks = playRuleHooks();
    setGameMode(ADVENTURE);
    progress().currentRoom = 6;
    saveRecord().highScores.adventureScore = 999;
    EXPECT_EQ(hooks.modeLevel(ADVENTURE), 6);
    EXPECT_EQ(hooks.modeScore(ADVENTURE), 999);
    // 25 pieces at once are above the limit of 20, so the unlock shows that the event and its
    // value both came through the hook.
    hooks.recordExperienceEvent(Experiences::Event::BIG_REMOVAL, 25);
    EXPECT_TRUE(Experiences::isExperienceUnlocked(Experiences::Id::AVALANCHE));
    TutorialSteps::statics().tutorialStep = 3;
    EXPECT_EQ(hooks.tutorialStep(), 3);
    // A real hint is set first, otherwise NO_HINT afterwards would not show that the hook did
    // anything.
    TutorialSteps::statics().pendingHintId = TutorialSteps::TREASURE_HINT;
    hooks.clearPendingHint();
    EXPECT_EQ(TutorialSteps::statics().pendingHintId, TutorialSteps::NO_HINT);
}

}  // namespace
