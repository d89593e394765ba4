// The list painter of every list screen (the main menu, the menus, the option screens, the
// experiences menu) in one of the four list styles. It shows a window of consecutive rows that fits
// the style's row area and keeps the selected row in it; a row takes one or two text lines; two
// arrows page the window; a tap selects a row, and a tap on the selected row runs the list's main
// command (the left soft key's). The rows, their texts and states come from the current list screen
// (a model list, or the screen's command list); the up and down keys move the selection through the
// screen flow.
//
// The window state is shared by all list screens, as only one list is shown at a time.
#pragma once

#include <cstdint>

#include "runtime/lang/String.h"

namespace ListScreen {

inline constexpr int32_t MORE_GAMES_COMMAND = 33;
inline constexpr int32_t ROW_FONT = 0;
inline constexpr int32_t LOCKED_FONT = 1;
inline constexpr int32_t SELECTED_FONT = 2;
inline constexpr int32_t CLICK_SOUND = 8;
inline constexpr int32_t ARROW_SET = 1;
// Composed row texts: "{0}: {1}" with the setting's word, "on" and "off".
inline constexpr int32_t SETTING_ROW_TEXT = 193;
inline constexpr int32_t ON_TEXT = 194;
inline constexpr int32_t OFF_TEXT = 195;

// Row states (bits 28 to 31 say how the value in the low bits is shown).
inline constexpr int32_t LOCKED_STATE = 1;
inline constexpr int32_t ON_OFF_ROW = 1;
inline constexpr int32_t VALUE_ROW = 2;

struct Window {
    int32_t firstVisible = 0;
    int32_t shown = 0;  // rows painted from the first visible one
    bool followSelection = false;
    int32_t paintedRowsHeight = 0;
};

Window& window();
void resetWindow();

}  // namespace ListScreen

// The selection seen at the last list paint; -1 makes the next paint treat the selection as changed.
int32_t rememberedListSelection();
void forgetListSelection();
// Whether the current list screen's selection differs from the remembered one.
bool listSelectionChanged();
// Remembers the current list screen's selection.
void rememberListSelection();

// Selects a row of the current list as a tap does: the screen's selection and, on a model list, the
// screen flow's cursor, so that the next up or down key steps from the row the player sees.
void selectListRow(int32_t row);

// Paints the current list screen into the current clip-stack box in the style; kinds 1 and 2 (over
// the room or the puzzle) take the ornate frame and the filled selection bar.
void paintListScreen(int32_t kind, int32_t style);
// Fixes the first visible row and the rows shown for the style; answers the row area's height that
// the rows leave free (negative when they overflow it).
int32_t computeListWindow(int32_t style);
// Paints one row, yOffset below the first row's place.
void paintListItem(int32_t kind, int32_t style, int32_t row, int32_t yOffset);
// The height of a row with the text: the style's two-line row when the text needs two lines.
int32_t listItemHeight(int32_t style, const StringRef& text);
// Whether the text, broken at the width of the style's one-line text box, is taller than a line.
bool listItemNeedsTwoLines(int32_t style, const StringRef& text);
// The text of a row: the more-games label on the more-games row (its command's own label when the
// configuration gives none), else the list screen's row text.
StringRef listItemText(int32_t row);
// The page arrows; each answers its hit-test result (bit 1: clicked).
int32_t paintListPageUp(int32_t style);
int32_t paintListPageDown(int32_t style);
// The frame behind the rows of styles 2 and 3 (ornate over the room and the puzzle, else the panel
// frame); styles 0 and 1 have none.
void paintListFrame(int32_t style, int32_t kind);
