// Developer shortcuts typed on the keypad between the star and the hash key: win or fail the
// running level, refill its time, add points, force the next goal type or adventure event, place a
// bonus item, open the adventure's locations or complete the current one. They act only when the
// descriptor's "Enable-Cheats" property is "TRUE"; every code that acts marks the game record as
// cheated (its first block).
//
// A code is four decimal digits; the keypad entry arrives as a code word in which each digit fills
// four bits, the first digit highest (typing 4302 gives 0x4302).
#pragma once

#include <array>
#include <cstdint>

#include "runtime/lang/String.h"

namespace CheatCodes {

inline constexpr char16_t PROPERTY_KEY[] = u"Enable-Cheats";
inline constexpr char16_t ENABLING_VALUE[] = u"TRUE";
inline constexpr int32_t NONE = -1;
inline constexpr int32_t POINTS_ADDED = 20000;
// Points each room finished by the location-completing code counts.
inline constexpr int32_t ROOM_POINTS = 7700;

enum class Effect {
    ForceEventKind,    // the next adventure room's event is of the kind
    ForceGoalType,     // the next level's goal is of the type
    RefillTime,        // the level time is full again
    WinLevel,          // the level is won
    FailLevel,         // the level is failed
    AddPoints,         // 20000 points to the level's score
    UnlockLocations,   // the adventure's three locations are open
    PlaceBonusItem,    // an item of the kind on a random cell
    CompleteLocation,  // the adventure's current location is completed at once
};

struct Code {
    int32_t word;  // the keypad entry, one digit per four bits
    Effect effect;
    int32_t value;  // the event kind, goal type or item kind
};

// The 26 codes. The README's developer section lists them; keep the two in step.
inline constexpr std::array<Code, 26> CODES = {{
    {0x4100, Effect::ForceEventKind, 0},   {0x4101, Effect::ForceEventKind, 1},
    {0x4102, Effect::ForceEventKind, 2},   {0x4103, Effect::ForceEventKind, 3},
    {0x4104, Effect::ForceEventKind, 4},   {0x4105, Effect::ForceEventKind, 5},
    {0x4106, Effect::ForceEventKind, 6},   {0x4200, Effect::ForceGoalType, 0},
    {0x4201, Effect::ForceGoalType, 1},    {0x4202, Effect::ForceGoalType, 2},
    {0x4203, Effect::ForceGoalType, 3},    {0x4204, Effect::ForceGoalType, 4},
    {0x4205, Effect::ForceGoalType, 5},    {0x4206, Effect::ForceGoalType, 6},
    {0x4207, Effect::ForceGoalType, 7},    {0x4301, Effect::RefillTime, 0},
    {0x4302, Effect::WinLevel, 0},         {0x4303, Effect::FailLevel, 0},
    {0x4304, Effect::AddPoints, 0},        {0x4305, Effect::UnlockLocations, 0},
    {0x4306, Effect::CompleteLocation, 0}, {0x4400, Effect::PlaceBonusItem, 0},
    {0x4401, Effect::PlaceBonusItem, 1},   {0x4402, Effect::PlaceBonusItem, 2},
    {0x4403, Effect::PlaceBonusItem, 3},   {0x4404, Effect::PlaceBonusItem, 4},
}};

// Not stored: whether the descriptor enables the codes (read once when the game data is set up)
// and the goal type and event kind a code forced for the next level or room.
struct Statics {
    bool cheatsEnabled = false;
    int32_t forcedGoalType = NONE;
    int32_t forcedEventKind = NONE;
};

Statics& statics();
// Cheats off, nothing forced (the game's static set-up and release).
void resetStatics();

// The code of a keypad word; null for a word that is none of the 26.
const Code* findCode(int32_t word);

}  // namespace CheatCodes

// Enables the codes when the property's value, without the characters up to code 32 at either
// end, is "TRUE" (case-sensitive); a missing property disables them.
void readCheatSetting(const StringRef& propertyValue);
bool cheatsEnabled();
// The goal type or event kind forced by a code, used up by this call; NONE when nothing is forced
// or cheats are off.
int32_t takeForcedGoalType();
int32_t takeForcedEventKind();
// Applies one keypad word: nothing when cheats are off or the word is no code; otherwise the code's
// effect, and the game record is marked as cheated.
void applyCheatCode(int32_t word);
