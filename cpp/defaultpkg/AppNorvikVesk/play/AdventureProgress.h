// The adventure's progress from room to room and location to location: finishing a room, completing
// a location and opening the next, the treasure bonus of the adventure result, and the scenery of
// each location. The location, room, phase, offers, treasure and the open locations are stored in
// the game record (ProgressBlock, LocationUnlocksBlock, and the adventure score in the
// HighScoreBlock); this module keeps the flags that the screen flow asks about after a room and
// the scenery bytes of the location preview, none of which is saved.
#pragma once

#include <array>
#include <cstdint>

namespace AdventureProgress {

inline constexpr int32_t LOCATION_COUNT = 3;
inline constexpr int32_t LAST_LOCATION = LOCATION_COUNT - 1;
// Points per treasure in the adventure result.
inline constexpr int32_t TREASURE_POINTS = 5000;

// AdventurePhase values: the step of the adventure the screen flow is in.
namespace Phase {
inline constexpr int32_t NONE = 0;            // no adventure runs at the location
inline constexpr int32_t WALKING = 1;         // a location's adventure is under way
inline constexpr int32_t OFFERS_SHOWN = 2;    // the room's offers are shown
inline constexpr int32_t HERO_STOPPED = 3;    // the hero stopped for the room's puzzle
inline constexpr int32_t PUZZLE_STARTED = 4;  // the room's puzzle runs
inline constexpr int32_t GEMS_SCORED = 5;     // the location's key gems are scored
inline constexpr int32_t LOCATION_DONE = 6;   // the last room completed the location
inline constexpr int32_t EVENT_SCENE = 7;     // the room's event scene plays before its puzzle
}  // namespace Phase

struct Statics {
    int32_t treasureBonus = 0;         // adventureTreasure x 5000, for the adventure result
    bool locationCompleted = false;    // the last room completed its location
    bool newLocationUnlocked = false;  // ... and opened a location that was closed before
    std::array<int8_t, LOCATION_COUNT> locationScenery{};  // high nibble frame, low nibble variant
};

Statics& statics();
void resetStatics();

bool isAdventureMode();
int32_t currentLocation();
int32_t currentRoom();
int32_t adventurePhase();
void setAdventurePhase(int32_t phase);

// Ends an adventure room, won or failed: a room that completes its location records the location's
// experience, opens the next location and, for the last location, notes the first completion;
// then the room count and the adventure score go up by the points. Always answers false (no
// high-score entry is made here).
bool finishAdventureRoom(int32_t points);
// Whether finishing room number `room` (0 for the first) completes the current location.
bool isLocationComplete(int32_t room);

// Writes the level's scenery set, frame and variant from the current location and its scenery
// byte.
void applyLocationScenery();
// treasureBonus := adventureTreasure x 5000.
void computeTreasureBonus();

// Opens location n; false when n is not 0..2 or the location was open already.
bool unlockLocation(int32_t location);
bool isLocationUnlocked(int32_t location);

// The flags of the screen flow's conditions.
bool isNewLocationUnlocked();
void clearNewLocationUnlocked();
bool isFirstCompletion();
// The adventure mode's own start flag: set when the adventure slot is reset.
bool isNewAdventure();

}  // namespace AdventureProgress
