// The screen hooks of the adventure's map and rooms: the location list with its preview, starting
// the adventure at a location, the hero's walk, the room's event scene, going from the room into
// its puzzle and back, and the adventure phase that the screen data test to choose the next
// screen.
//
// The hero's animations and the event scenes count play frames: the room's frame actions (the
// swing-in after a puzzle, the walk, the event scene) advance the play frame and clock each frame,
// as the play update does in a puzzle and the way into the puzzle does while an event still moves.
#pragma once

#include <cstdint>

#include "cpp/defaultpkg/AppNorvikVesk/flow/HookContext.h"

namespace AdventureRoomHooks {

// AdventurePhase values.
inline constexpr int32_t NO_ADVENTURE = 0;
inline constexpr int32_t UNDER_WAY = 1;
inline constexpr int32_t PHASE_2 = 2;
inline constexpr int32_t HERO_STOPPED = 3;
inline constexpr int32_t PUZZLE_STARTED = 4;
inline constexpr int32_t GEMS_SCORED = 5;
inline constexpr int32_t LOCATION_DONE = 6;
inline constexpr int32_t EVENT_SCENE = 7;

inline constexpr int32_t LAST_LOCATION = 2;
// The room waits this long on its screen before its puzzle starts, and at most this long for an
// event's motion to end.
inline constexpr int32_t PUZZLE_START_DELAY_MS = 200;
inline constexpr int32_t EVENT_MOTION_WAIT_MS = 1500;

int32_t setAdventurePhase2(HookContext& context);        // 16: also redraws the room with its offers
int32_t stopHeroForPuzzle(HookContext& context);         // 17
int32_t clearNewLocationFlag(HookContext& context);      // 18
int32_t resumeAdventureRoom(HookContext& context);       // 19
int32_t setUpAdventureRoom(HookContext& context);        // 20
int32_t updateLocationPreview(HookContext& context);     // 21
int32_t clearRoomSetUpFlag(HookContext& context);        // 22
int32_t startAdventure(HookContext& context);            // 23
int32_t enterRoomFromPuzzle(HookContext& context);       // 24
int32_t waitHeroAnimation(HookContext& context);         // 25
int32_t beginAdventureRoom(HookContext& context);        // 31
int32_t walkHero(HookContext& context);                  // 32
int32_t finishAdventurePuzzle(HookContext& context);     // 33
int32_t runAdventureEvent(HookContext& context);         // 34
int32_t pausePlayClockAndRedraw(HookContext& context);   // 35
int32_t resumePlayClockOnEntry(HookContext& context);    // 36
int32_t startAdventurePuzzle(HookContext& context);      // 37
int32_t clearSoundCues(HookContext& context);            // 38
int32_t resetPlayForRoom(HookContext& context);          // 39
int32_t resumeAdventureRoomAgain(HookContext& context);  // 40
int32_t advanceLocation(HookContext& context);           // 49
int32_t showAdventureRoom(HookContext& context);         // 50
int32_t showPuzzleView(HookContext& context);            // 51

// Conditions 11 to 14 and 16 to 18: the adventure phase.
bool isAdventurePhase0(HookContext& context);
bool isAdventurePhase1Or2Or7(HookContext& context);
bool isAdventurePhase1(HookContext& context);
bool isAdventurePhase7(HookContext& context);
bool isAdventurePhase3(HookContext& context);
bool isAdventurePhase5(HookContext& context);
bool isAdventurePhase6(HookContext& context);
// Condition 15: an adventure event waits for the room's puzzle.
bool isAdventureEventPending(HookContext& context);
// Condition 20: the last room opened the next location.
bool isNewLocationUnlocked(HookContext& context);
// Condition 21: the current location is still closed.
bool isLocationLocked(HookContext& context);
// Condition 24: the last room completed the adventure for the first time.
bool isAdventureFirstCompleted(HookContext& context);
// Condition 26: the room is shown over the suspended puzzle.
bool isRoomViewShown(HookContext& context);

}  // namespace AdventureRoomHooks
