/*
 * Moves the adventure forward and answers questions about it. Lasting values such as the room,
 * phase, score and unlocks live in the save record, while the results of the last finished room
 * and the treasure bonus live in Statics and go with resetStatics. finishAdventureRoom is the step
 * that ties them together: it sets the flags that the later queries read.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/AdventureProgress.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/KeyGemSizes.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/PuzzleRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SaveRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/StoredLimits.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/Experiences.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/GameModes.h"

namespace AdventureProgress {

namespace {

ProgressBlock& progress() {
    return saveRecord().progress;
}

}  // namespace

Statics& statics() {
    static Statics values;
    return values;
}

void resetStatics() {
    statics() = Statics{};
}

bool isAdventureMode() {
    return GameModes::gameMode() == GameModes::ADVENTURE;
}

int32_t currentLocation() {
    return progress().currentLocation;
}

int32_t currentRoom() {
    return progress().currentRoom;
}

int32_t adventurePhase() {
    return progress().adventurePhase;
}

void setAdventurePhase(int32_t phase) {
    progress().adventurePhase = phase;
}

bool finishAdventureRoom(int32_t points) {
    Statics& s = statics();
    ProgressBlock& p = progress();
    // The three flags describe this room only, so they are cleared before the checks; otherwise a
    // result from an earlier room would still show.
    p.firstCompletion = false;
    s.newLocationUnlocked = false;
    s.locationCompleted = false;
    if (isLocationComplete(p.currentRoom)) {
        s.locationCompleted = true;
        Experiences::recordExperienceEvent(Experiences::Event::LOCATION_COMPLETED, p.currentLocation);
        s.newLocationUnlocked = unlockLocation(p.currentLocation + 1);
        if (p.currentLocation == LAST_LOCATION) {
            // Must read adventureCompletedOnce before the next line sets it, or no completion
            // would count as the first.
            p.firstCompletion = !p.adventureCompletedOnce;
            p.adventureCompletedOnce = true;
        }
    }
    // Comes after the completion check, which needs the number of the room just finished. After a
    // location's last room the number therefore equals its room count.
    p.currentRoom += 1;
    int32_t& score = saveRecord().highScores.adventureScore;
    score = StoredLimits::heldSum(score, points, StoredLimits::MAX_SCORE);
    return false;
}

bool isLocationComplete(int32_t room) {
    // Rooms count from 0, so a location with 9 cells is complete with room 8.
    return KeyGemSizes::cellsOfLocation(progress().currentLocation) == room + 1;
}

void applyLocationScenery() {
    GoalBlock& level = puzzleRecord().goal;
    const int32_t location = progress().currentLocation;
    // The cast to an unsigned byte stops sign extension. A byte of 0xF2 then splits into frame 15
    // and variant 2; kept signed, the shift would give frame -1.
    const int32_t scenery = static_cast<uint8_t>(statics().locationScenery[location]);
    level.scenerySet = static_cast<int8_t>(location);
    level.sceneryFrame = static_cast<int8_t>(scenery >> 4);
    level.sceneryVariant = static_cast<int8_t>(scenery & 15);
}

void computeTreasureBonus() {
    const auto treasure = static_cast<uint32_t>(progress().adventureTreasure);
    // Multiplied as unsigned, so a very large treasure count wraps instead of being undefined
    // signed overflow.
    statics().treasureBonus = static_cast<int32_t>(treasure * static_cast<uint32_t>(TREASURE_POINTS));
}

bool unlockLocation(int32_t location) {
    return saveRecord().locationUnlocks.unlockLocation(location);
}

bool isLocationUnlocked(int32_t location) {
    // The mask has 32 bits, and shifting by a negative count or by 32 or more is undefined, so
    // such locations answer false. With mask 5, locations 0 and 2 are unlocked.
    if (location < 0 || location >= 32) return false;
    return (saveRecord().locationUnlocks.mask & (1 << location)) != 0;
}

bool isNewLocationUnlocked() {
    return statics().newLocationUnlocked;
}

void clearNewLocationUnlocked() {
    statics().newLocationUnlocked = false;
}

bool isFirstCompletion() {
    return progress().firstCompletion;
}

bool isNewAdventure() {
    return isAdventureMode() && progress().newAdventure;
}

}  // namespace AdventureProgress
