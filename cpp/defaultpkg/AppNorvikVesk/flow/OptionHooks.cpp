/*
 * Switches the sound channels from the rows of a command list, puts the language list's cursor on
 * the language in use and refills the commands when the selection moves. For the sound rows, the
 * cursor gives a row, the row gives a command, and the command decides whether one channel or both
 * are switched.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/OptionHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ListScreen.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStores.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/KeyState.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/FlowHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenCommands.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenContent.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenFlow.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/StartupActions.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/LanguageSelector.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/SoundManager.h"

namespace OptionHooks {

namespace {

// The command under the list cursor; -128 when the cursor is past the list.
int32_t selectedCommand() {
    const int32_t row = ScreenFlow::commandListCursor();
    // The cursor can lie outside the filled rows, below as well as above; the empty slot returned
    // then equals none of the three option commands.
    if (row < 0 || row >= mainStatics().commandListCount) return ScreenFlow::EMPTY_COMMAND_SLOT;
    return ScreenFlow::listCommandAt(row);
}

bool anyChannelOn() {
    for (int32_t channel = 0; channel < SoundManager::CHANNEL_COUNT; ++channel)
        if (SoundManager::isChannelEnabled(channel)) return true;
    return false;
}

void consumeDirections() {
    for (int32_t direction : {KeyState::DIRECTION_UP, KeyState::DIRECTION_DOWN, KeyState::DIRECTION_LEFT,
                              KeyState::DIRECTION_RIGHT})
        KeyState::consumeAction(direction);
}

}  // namespace

void toggleAllSound() {
    GameStores::statics().soundSettingsChanged = true;
    // With music on and effects off this gives false, so both channels go off; the next call finds
    // no channel on and switches both on.
    const bool on = !anyChannelOn();
    SoundManager::switchChannel(on, SoundManager::MUSIC_CHANNEL);
    SoundManager::switchChannel(on, SoundManager::EFFECTS_CHANNEL);
    ScreenFlow::requestRepaint(true);
}

int32_t selectCurrentLanguage(HookContext& context) {
    ScreenFlow::setListSelection(context.languages.getLanguageIndex());
    return 0;
}

int32_t toggleMusic(HookContext&) {
    StartupActions::toggleChannel(SoundManager::MUSIC_CHANNEL);
    return 0;
}

int32_t toggleEffects(HookContext&) {
    StartupActions::toggleChannel(SoundManager::EFFECTS_CHANNEL);
    return 0;
}

int32_t refreshOnSelectionChange(HookContext&) {
    // commandsChanged() is asked last, so it is not called while the selection stands still or a
    // screen change is running.
    if (listSelectionChanged() && mainStatics().screenChangeRunning == 0 && ScreenFlow::commandsChanged()) {
        // The old commands go before the new ones are filled in, and the state hook is told only
        // once the new set is in place.
        ScreenFlow::clearCommands();
        ScreenFlow::refreshCommands();
        flowHooks().onStateChange();
        ScreenFlow::requestRepaint(true);
    }
    // This runs whether or not the commands were refilled, so a held direction is spent in both
    // cases.
    if (KeyState::directionBits(0) != 0) consumeDirections();
    return 0;
}

int32_t toggleSelectedSoundOption(HookContext& context) {
    switch (selectedCommand()) {
        case MUSIC_COMMAND:
            return toggleMusic(context);
        case EFFECTS_COMMAND:
            return toggleEffects(context);
        case ALL_SOUND_COMMAND:
            toggleAllSound();
            return 0;
        // Another command, or the empty slot, leaves the sound as it is.
        default:
            return 0;
    }
}

bool isSoundOptionSelected(HookContext&) {
    const int32_t command = selectedCommand();
    return command == ALL_SOUND_COMMAND || command == MUSIC_COMMAND || command == EFFECTS_COMMAND;
}

}  // namespace OptionHooks
