// The screen hooks of the options menus: the sound options as rows of a command list (command 23
// all sound, 24 music, 25 effects) with their unsaved-settings mark, and the language list.
// Every switch asks for a full repaint: the list templates redraw only on a full repaint or a
// selection change, so a plain repaint would leave the old "On" or "Off" on the screen.
#pragma once

#include <cstdint>

#include "cpp/defaultpkg/AppNorvikVesk/flow/HookContext.h"

namespace OptionHooks {

// The option commands of the sound menu.
inline constexpr int32_t ALL_SOUND_COMMAND = 23;
inline constexpr int32_t MUSIC_COMMAND = 24;
inline constexpr int32_t EFFECTS_COMMAND = 25;

// Command 23: both channels off when any is on, else both on; marks the settings changed.
void toggleAllSound();

// Action 52: the language list's selection := the language in use.
int32_t selectCurrentLanguage(HookContext& context);
// Actions 81 and 82: the music or the effects channel switched over.
int32_t toggleMusic(HookContext& context);
int32_t toggleEffects(HookContext& context);
// Action 107: the commands are refilled when the list selection changed which are offered; held
// directions are spent so that they do not act again.
int32_t refreshOnSelectionChange(HookContext& context);
// Action 109: the sound option under the list cursor switched over.
int32_t toggleSelectedSoundOption(HookContext& context);

// Condition 54: the cursor is on one of the three sound options.
bool isSoundOptionSelected(HookContext& context);

}  // namespace OptionHooks
