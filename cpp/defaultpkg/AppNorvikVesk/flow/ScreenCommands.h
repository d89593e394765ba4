// The commands a screen offers: the six command slots (soft keys, fire, key code 0, game action 0)
// and the command list (menu rows, slot 2 of the command table). Which commands a screen may offer
// is its command mask; whether one is offered now is the condition of the screen's binding for
// it; where it goes is the command table's slot.
#pragma once

#include <cstdint>

namespace ScreenFlow {

inline constexpr int32_t COMMAND_COUNT = 56;
inline constexpr int32_t COMMAND_SLOT_COUNT = 6;
inline constexpr int32_t LIST_COMMAND_SLOT = 2;
inline constexpr int32_t COMMAND_LIST_CAPACITY = 16;

// Command slots by role.
inline constexpr int32_t LEFT_SOFT_KEY_SLOT = 0;
inline constexpr int32_t RIGHT_SOFT_KEY_SLOT = 1;
inline constexpr int32_t RIGHT_FALLBACK_SLOT = 3;  // also key code 0
inline constexpr int32_t ACTION_ZERO_SLOT = 4;
inline constexpr int32_t FIRE_SLOT = 5;  // also the left soft key when slot 0 is empty

// Builds every screen's command mask from the fixed command sets.
void buildCommandMasks();
// Whether the screen's mask holds the command.
bool hasCommandBit(int32_t screen, int32_t command);
// The command table's slot of a command (-1 for a command outside the table's range).
int32_t commandSlotOf(int32_t command);
// Whether the command is offered on the current screen now: its mask bit is set and its binding's
// condition holds (a command without a binding holds).
bool isCommandVisible(int32_t command);

// Empties the six slots and the command list.
void clearCommands();
// Fills the slots and the list from the current screen's mask; callers clear first.
void refreshCommands();
// Places a command in its slot or appends it to the list; answers the slot.
int32_t placeCommand(int32_t command);
// Frees the command's slot, or takes it out of the list.
void removeCommand(int32_t command);
// Whether the command is in its slot or in the list.
bool isCommandPlaced(int32_t command);
// Whether some command of the current screen's mask is visible but not placed, or the other way.
bool commandsChanged();
// Refills the commands when they no longer match their conditions (not during a screen switch).
void refreshCommandsIfChanged();
// Puts the shown text screen's own command on the left soft key, or gives the key back.
void syncTextScreenCommand();
// Moves the menu cursor of the main, options and pause menus by the held up and down keys;
// answers true when it moved.
bool moveCommandCursor();

// The command of a slot, -128 when it is empty.
int32_t commandInSlot(int32_t slot);
// The left soft key's command: slot 0, else slot 5 (-128 when both are empty).
int32_t leftSoftKeyCommand();
// The right soft key's command: slot 1, else slot 3 (-128 when both are empty).
int32_t rightSoftKeyCommand();
// The current screen's cursor into its command list.
int32_t commandListCursor();
// The command list's entry, -128 outside the list.
int32_t listCommandAt(int32_t index);

}  // namespace ScreenFlow
