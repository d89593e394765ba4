// What a list screen lists and what a text screen says, routed by the current screen: six screens
// show a model list of the application's list models, every other list is the screen's command
// list; nineteen text screens take a variable text from the application's text provider.
#pragma once

#include "GameNames.h"

#include <cstdint>

#include "runtime/lang/String.h"

class DynamicTextProvider;

namespace ScreenFlow {

// Screens of the model lists.
inline constexpr int32_t LOCATION_SELECTION_SCREEN = ScreenId::LocationSelection;
inline constexpr int32_t LANGUAGE_MENU_SCREEN = ScreenId::LanguageMenu;
inline constexpr int32_t GAME_MODE_MENU_SCREEN = ScreenId::GameModeMenu;
inline constexpr int32_t HIGH_SCORE_MENU_SCREEN = ScreenId::HighScoreMenu;
inline constexpr int32_t EXPERIENCES_MENU_SCREEN = ScreenId::ExperiencesMenu;
inline constexpr int32_t HELP_MENU_SCREEN = ScreenId::HelpMenu;

// Whether the screen shows a model list.
bool isModelListScreen(int32_t screen);
// The number of rows of the current screen's list.
int32_t getListCount();
// The selected row of the current screen's list.
int32_t getListSelection();
// Selects a row; a command list repaints, and the commands are refilled when the selection changed
// which of them are offered. Answers the selection (the new row).
int32_t setListSelection(int32_t row);
// The text of a row of the current screen's list (null when there is none).
StringRef getListItemText(int32_t row);

// The variable text of a screen from the provider; null for a screen without one.
StringRef dynamicTextOf(int32_t screen, DynamicTextProvider& provider);

}  // namespace ScreenFlow
