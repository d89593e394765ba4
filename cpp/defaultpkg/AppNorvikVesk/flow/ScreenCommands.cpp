/*
 * Works out which commands the current screen offers and keeps them in the slots and the command
 * list held by mainStatics(). buildCommandMasks has to run first, because the mask tests read the
 * byte arrays it fills. refreshCommands then picks the commands whose mask bit is set and whose
 * condition holds, and stores each by its slot in the command table. refreshCommandsIfChanged
 * repeats this after clearCommands when conditions and placed commands no longer agree, and
 * syncTextScreenCommand lays the shown text screen's command over the result. The readers at the
 * end only look at what was placed.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenCommands.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameData.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/KeyState.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/FlowHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/HeldKeys.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenCommandMasks.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenFlow.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenTrace.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/TextScreenBridge.h"

namespace ScreenFlow {

namespace {

// One bit per command: 56 commands fill 7 bytes exactly. Raising COMMAND_COUNT needs more bytes
// here and longer mask arrays, and past 64 a wider type in ScreenCommandSet.
constexpr int32_t MASK_BYTES = 7;
// The menus whose command list the up and down keys move through.
constexpr int32_t MAIN_MENU_SCREEN = 1;
constexpr int32_t OPTIONS_MENU_SCREEN = 14;
constexpr int32_t PAUSE_MENU_SCREEN = 46;

// Null for a screen outside the table or a mask shorter than 7 bytes, so callers can index any
// valid command without a further length check.
ByteArray* maskOf(int32_t screen) {
    MainStatics& s = mainStatics();
    if (!s.screenCommandMasks || screen < 0 || screen >= s.screenCommandMasks->length()) return nullptr;
    ArrayBase* mask = (*s.screenCommandMasks)[screen].get();
    if (mask == nullptr || mask->length() < MASK_BYTES) return nullptr;
    return static_cast<ByteArray*>(mask);
}

bool isCommandId(int32_t command) {
    return command >= 0 && command < COMMAND_COUNT;
}

bool isSlot(int32_t slot) {
    return slot >= 0 && slot < COMMAND_SLOT_COUNT;
}

IntArray* slots() {
    return mainStatics().commandSlots.get();
}

int32_t& listCursorOf(int32_t screen) {
    return (*mainStatics().listSelectionPerScreen)[screen];
}

bool hasCurrentListCursor() {
    MainStatics& s = mainStatics();
    return s.listSelectionPerScreen && s.currentScreen >= 0 &&
           s.currentScreen < s.listSelectionPerScreen->length();
}

// A command that finds the list full is dropped without notice.
void appendToList(int32_t command) {
    MainStatics& s = mainStatics();
    if (!s.commandList || s.commandListCount >= s.commandList->length()) return;
    (*s.commandList)[s.commandListCount++] = command;
}

}  // namespace

// Cuts each 64-bit set into bytes, lowest first. Screen 44 has commands 43 and 44, so byte 5 gets
// bits 3 and 4, the value 24, and its other bytes get 0.
void buildCommandMasks() {
    for (const ScreenCommandSet& set : screenCommandSets()) {
        ByteArray* mask = maskOf(set.screen);
        if (mask == nullptr) continue;
        for (int32_t i = 0; i < MASK_BYTES; ++i)
            (*mask)[i] = static_cast<int8_t>(set.commands >> (8 * i));
    }
}

bool hasCommandBit(int32_t screen, int32_t command) {
    const ByteArray* mask = maskOf(screen);
    if (mask == nullptr || !isCommandId(command)) return false;
    // The upper bits of the number choose the byte and the low three the bit: command 43 is byte
    // 5, bit 3. The sign of the int8_t does no harm, as only bits 0 to 7 are tested.
    return ((*mask)[command >> 3] & (1 << (command & 7))) != 0;
}

int32_t commandSlotOf(int32_t command) {
    if (!isCommandId(command)) return -1;
    return gameDataCell(COMMAND_TABLE, command, 0);
}

bool isCommandVisible(int32_t command) {
    if (!hasCommandBit(mainStatics().currentScreen, command)) return false;
    // The low byte of the binding is the number of its condition.
    return testCondition(lookupKeyBinding(command) & 0xFF);
}

void clearCommands() {
    MainStatics& s = mainStatics();
    if (IntArray* slotArray = slots()) {
        for (int32_t i = 0; i < slotArray->length(); ++i)
            (*slotArray)[i] = EMPTY_COMMAND_SLOT;
    }
    // The old entries stay in the array; readers must stop at commandListCount.
    s.commandListCount = 0;
}

// List rows come out in ascending command number, because the loop appends as it counts. Without a
// clear beforehand the rows would be appended a second time.
void refreshCommands() {
    MainStatics& s = mainStatics();
    const int32_t screen = s.currentScreen;
    for (int32_t command = 0; command < COMMAND_COUNT; ++command) {
        if (hasCommandBit(screen, command) && commandSlotOf(command) == LIST_COMMAND_SLOT &&
            isCommandVisible(command))
            appendToList(command);
    }
    // The list may have become shorter since the cursor was stored: with 4 rows left, a cursor of
    // 5 moves to 3, the last row.
    if (hasCurrentListCursor()) {
        int32_t& cursor = listCursorOf(screen);
        if (cursor > 0 && cursor > s.commandListCount - 1) cursor = s.commandListCount - 1;
    }
    for (int32_t command = 0; command < COMMAND_COUNT; ++command) {
        if (!hasCommandBit(screen, command)) continue;
        const int32_t slot = commandSlotOf(command);
        if (slot == LIST_COMMAND_SLOT || !isSlot(slot) || !isCommandVisible(command)) continue;
        // When two visible commands share a slot, the higher number wins because it is written
        // later.
        if (IntArray* slotArray = slots()) (*slotArray)[slot] = command;
    }
    // The refill has overwritten the text screen's command, so it is forgotten here; otherwise the
    // sync would see no change and not place it again.
    s.textScreenCommand = EMPTY_COMMAND_SLOT;
    syncTextScreenCommand();
}

// Tests neither mask nor condition, which is left to the caller. The slot is answered even when
// nothing could be stored.
int32_t placeCommand(int32_t command) {
    const int32_t slot = commandSlotOf(command);
    if (slot == LIST_COMMAND_SLOT)
        appendToList(command);
    else if (isSlot(slot) && slots() != nullptr)
        (*slots())[slot] = command;
    return slot;
}

void removeCommand(int32_t command) {
    if (command == EMPTY_COMMAND_SLOT) return;
    const int32_t slot = commandSlotOf(command);
    if (slot != LIST_COMMAND_SLOT) {
        // The slot is emptied whatever command it holds at the moment.
        if (isSlot(slot) && slots() != nullptr) (*slots())[slot] = EMPTY_COMMAND_SLOT;
        return;
    }
    MainStatics& s = mainStatics();
    if (!s.commandList) return;
    IntArray& list = *s.commandList;
    for (int32_t i = 0; i < s.commandListCount; ++i) {
        if (list[i] != command) continue;
        // Closes the gap so that the rows stay in order: removing 9 from 6, 9, 26 leaves 6, 26 and
        // a count of 2.
        for (int32_t j = i + 1; j < s.commandListCount; ++j)
            list[j - 1] = list[j];
        --s.commandListCount;
        return;
    }
}

bool isCommandPlaced(int32_t command) {
    const int32_t slot = commandSlotOf(command);
    if (slot != LIST_COMMAND_SLOT) return isSlot(slot) && commandInSlot(slot) == command;
    const MainStatics& s = mainStatics();
    // There is no null check on the list: the count must be 0 when the list is missing, and
    // appendToList raises it only when there is one.
    for (int32_t i = 0; i < s.commandListCount; ++i) {
        if ((*s.commandList)[i] == command) return true;
    }
    return false;
}

bool commandsChanged() {
    const int32_t screen = mainStatics().currentScreen;
    for (int32_t command = 0; command < COMMAND_COUNT; ++command) {
        // Commands outside the mask are skipped, so a text screen's command that the mask lacks
        // does not count as a change.
        if (!hasCommandBit(screen, command)) continue;
        if (isCommandVisible(command) != isCommandPlaced(command)) return true;
    }
    return false;
}

void refreshCommandsIfChanged() {
    if (mainStatics().screenChangeRunning != 0 || !commandsChanged()) return;
    clearCommands();
    refreshCommands();
    flowHooks().onStateChange();
    requestRepaint(true);
}

void syncTextScreenCommand() {
    MainStatics& s = mainStatics();
    if (!s.currentTextScreen) return;
    TextScreenBridge* bridge = textScreenBridge();
    ObjectRef shown = s.currentTextScreen;
    const int32_t command = bridge != nullptr ? bridge->getCommand(*shown) : EMPTY_COMMAND_SLOT;
    if (command == s.textScreenCommand) return;
    // The left soft key falls back to the fire slot, so both are emptied; otherwise an old command
    // could still answer the key.
    removeCommand(commandInSlot(LEFT_SOFT_KEY_SLOT));
    removeCommand(commandInSlot(FIRE_SLOT));
    if (command == EMPTY_COMMAND_SLOT) {
        // Must be cleared here too, because refreshCommandsIfChanged can return without a refill.
        // If it does refill, the nested sync compares empty with empty and stops there.
        s.textScreenCommand = EMPTY_COMMAND_SLOT;
        refreshCommandsIfChanged();
    } else {
        s.textScreenCommand = command;
        placeCommand(command);
    }
    flowHooks().onStateChange();
    requestRepaint(true);
}

bool moveCommandCursor() {
    MainStatics& s = mainStatics();
    const int32_t screen = s.currentScreen;
    if (screen != MAIN_MENU_SCREEN && screen != OPTIONS_MENU_SCREEN && screen != PAUSE_MENU_SCREEN)
        return false;
    if (!hasCurrentListCursor()) return false;
    int32_t& cursor = listCursorOf(screen);
    // Steps within the rows now in the list; an unchanged index means no move, so no repaint is
    // asked for.
    const int32_t next = ::stepMenuIndex(cursor, s.commandListCount);
    if (next == cursor) return false;
    cursor = next;
    requestRepaint(false);
    ScreenTrace::noteScreenChange();  // the trace of whole-game runs follows the cursor
    return true;
}

int32_t commandInSlot(int32_t slot) {
    const IntArray* slotArray = slots();
    if (slotArray == nullptr || !isSlot(slot)) return EMPTY_COMMAND_SLOT;
    return (*slotArray)[slot];
}

int32_t leftSoftKeyCommand() {
    const int32_t command = commandInSlot(LEFT_SOFT_KEY_SLOT);
    return command != EMPTY_COMMAND_SLOT ? command : commandInSlot(FIRE_SLOT);
}

int32_t rightSoftKeyCommand() {
    const int32_t command = commandInSlot(RIGHT_SOFT_KEY_SLOT);
    return command != EMPTY_COMMAND_SLOT ? command : commandInSlot(RIGHT_FALLBACK_SLOT);
}

// Answers -1 when the screen has no stored cursor; listCommandAt turns that into the empty
// command.
int32_t commandListCursor() {
    return hasCurrentListCursor() ? listCursorOf(mainStatics().currentScreen) : -1;
}

int32_t listCommandAt(int32_t index) {
    const MainStatics& s = mainStatics();
    if (!s.commandList || index < 0 || index >= s.commandListCount) return EMPTY_COMMAND_SLOT;
    return (*s.commandList)[index];
}

}  // namespace ScreenFlow
