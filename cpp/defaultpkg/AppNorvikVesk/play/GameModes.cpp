/*
 * Answers level, score and scenery questions from the save record's progress block and commits a
 * finished puzzle to it. The current mode sits in the main statics and is read afresh through
 * gameMode. When a level ends, noteLevelResult makes a forecast without changing a slot; later
 * completeLevel or endModeGame writes the slot. All three leave their result in the shared statics
 * and take the level before the slot changes.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/GameModes.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/PuzzleRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SaveRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/StoredLimits.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/AdventureProgress.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/HighScores.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/TutorialSteps.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FixedMath.h"

namespace GameModes {

namespace {

// The scenery changes at level 0 and every fifth level after it.
constexpr int32_t SCENERY_CHANGE_LEVELS = 5;
// A generator that keeps drawing the same variant (only a missing one does) must not hold the
// level set-up for ever; after this many draws the next variant is taken instead.
constexpr int32_t MAX_SCENERY_DRAWS = 64;

ProgressBlock& progress() {
    return saveRecord().progress;
}

bool isSlot(int32_t slot) {
    return slot >= 0 && slot < SLOT_COUNT;
}

// The points of the level that just ended.
int32_t levelScore() {
    return puzzleRecord().levelScore.levelScore;
}

// A game's score grows up to the most the records keep; it never wraps to a negative score.
int32_t scoreSum(int32_t score, int32_t points) {
    return StoredLimits::heldSum(score, points, StoredLimits::MAX_SCORE);
}

}  // namespace

Statics& statics() {
    static Statics values;
    return values;
}

void resetStatics() {
    statics() = Statics{};
}

int32_t gameMode() {
    return mainStatics().GameMode;
}

void setGameMode(int32_t mode) {
    mainStatics().GameMode = mode;
}

bool isTutorialMode() {
    return gameMode() == TUTORIAL;
}

bool isModeInProgress(int32_t mode) {
    // The adventure goes by its phase and not by its bit: startMode sets bit 2 yet leaves the
    // phase at 0, so an adventure just started still answers false here.
    if (mode == ADVENTURE) return progress().adventurePhase != 0;
    if (!isSlot(mode)) return false;
    return (progress().modesInProgress & (1 << mode)) != 0;
}

void startMode(int32_t mode) {
    if (mode > ADVENTURE) {
        TutorialSteps::setTutorialMode(true);
        return;
    }
    if (!isSlot(mode)) return;
    if (mode == ADVENTURE)
        progress().adventurePhase = 0;  // the location, room and unlocks stay
    else
        resetModeSlot(mode);
    // Set after the slot reset, so the new game counts as in progress whatever the reset does to
    // the bits.
    progress().modesInProgress |= 1 << mode;
    progress().freshProgress = false;
}

void resetModeSlot(int32_t slot) {
    SaveRecord& record = saveRecord();
    record.progress.resetModeSlot(slot, record.locationUnlocks);
}

void resetAllSlots() {
    for (int32_t slot = SLOT_COUNT - 1; slot >= 0; --slot)
        resetModeSlot(slot);
}

int32_t modeLevel(int32_t slot) {
    if (isTutorialMode()) return 0;
    if (slot == ADVENTURE) return progress().currentRoom;
    return isSlot(slot) ? progress().modeLevels[slot] : 0;
}

int32_t modeScore(int32_t slot) {
    if (isTutorialMode()) return 0;
    // The mode being played decides here, not the slot asked for: during an adventure any slot
    // number answers the adventure score.
    if (gameMode() == ADVENTURE) return saveRecord().highScores.adventureScore;
    return isSlot(slot) ? progress().modeScores[slot] : 0;
}

bool addModeScore(int32_t slot, int32_t points, bool record) {
    if (gameMode() == ADVENTURE || isTutorialMode() || !isSlot(slot)) return false;
    int32_t& score = progress().modeScores[slot];
    score = scoreSum(score, points);
    return record && HighScores::insertHighScore(slot, score);
}

bool advanceMode(int32_t slot, int32_t level, int32_t points) {
    if (isTutorialMode()) return false;
    if (slot == ADVENTURE) return AdventureProgress::finishAdventureRoom(points);
    if (!isSlot(slot)) return false;
    // Counts on from the level passed in, not from the stored one: level 7 stores 8, up to
    // MAX_LEVEL.
    progress().modeLevels[slot] = StoredLimits::heldSum(level, 1, StoredLimits::MAX_LEVEL);
    return addModeScore(slot, points, false);
}

void noteLevelResult() {
    Statics& s = statics();
    const int32_t mode = gameMode();
    s.resultLevel = modeLevel(mode);
    s.newHighScore = false;
    if (puzzleRecord().boardState.levelWon || mode == ADVENTURE || !isSlot(mode)) return;
    // The same capped sum as in addModeScore, but not stored, so the forecast is for the total
    // endModeGame will enter: 1200 in the slot and 300 for the level ask about 1500.
    s.newHighScore = HighScores::wouldEnter(mode, scoreSum(progress().modeScores[mode], levelScore()));
}

void completeLevel() {
    Statics& s = statics();
    const int32_t mode = gameMode();
    // Must be read before advanceMode, which raises the slot's level; afterwards the tally would
    // get the next level.
    s.resultLevel = modeLevel(mode);
    s.newHighScore = advanceMode(mode, modeLevel(mode), levelScore());
}

void endModeGame() {
    Statics& s = statics();
    const int32_t mode = gameMode();
    s.resultLevel = modeLevel(mode);
    s.newHighScore = false;
    if (mode == ADVENTURE) return;  // the room is finished by the failed level's action
    // The total has to be entered before resetModeSlot starts the slot afresh, or the finished
    // game's score would be lost.
    s.newHighScore = addModeScore(mode, levelScore(), true);
    resetModeSlot(mode);
}

int32_t levelSceneryVariant() {
    const int32_t mode = gameMode();
    if (isTutorialMode() || !isSlot(mode)) return 0;
    // A reference into the save record, so the draw below is stored at once. A second call at
    // level 5 draws again and moves the variant on once more.
    int8_t& variant = progress().modeSceneryVariants[mode];
    if (modeLevel(mode) % SCENERY_CHANGE_LEVELS != 0) return variant;
    int32_t drawn = randomBelow(ProgressBlock::SCENERY_VARIANTS);
    // The draw above counts as the first. After 64 draws equal to the stored variant its successor
    // is taken, with three variants 0 after 2, which differs and so ends the loop.
    for (int32_t draws = 1; drawn == variant; ++draws)
        drawn = draws < MAX_SCENERY_DRAWS ? randomBelow(ProgressBlock::SCENERY_VARIANTS)
                                          : (variant + 1) % ProgressBlock::SCENERY_VARIANTS;
    variant = static_cast<int8_t>(drawn);
    return drawn;
}

}  // namespace GameModes
