// The four list styles in which list screens are painted, each a set of boxes taken from the
// layout: 0 the main menu without a title, 1 the main menu with a title, 2 the menus, 3 the
// experiences menu. Built when the game data are set up and again whenever the screen size
// changes.
#pragma once

#include <cstdint>

#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"

namespace ListStyles {

inline constexpr int32_t MAIN_MENU = 0;
inline constexpr int32_t MAIN_MENU_TITLED = 1;
inline constexpr int32_t MENU = 2;
inline constexpr int32_t EXPERIENCES = 3;
inline constexpr int32_t COUNT = 4;

struct Style {
    LayoutBox listBox;      // the clip box of the whole list
    LayoutBox frameBox;     // the panel frame behind the rows (styles 2 and 3; empty otherwise)
    LayoutBox rowArea;      // its height is the room for rows
    LayoutBox oneLineRow;   // the first row's place, and the size of a row of one line
    LayoutBox twoLineRow;   // the same for a row whose text needs two lines
    LayoutBox oneLineText;  // a one-line row's text box; its width is where row texts break
    LayoutBox twoLineText;
    LayoutBox upArrow;
    LayoutBox downArrow;
};

struct Statics {
    bool built = false;
    Style styles[COUNT];
};

Statics& statics();
// Nothing built.
void resetStatics();

// Takes the boxes of the four styles from the current layout.
void build();

// Whether the style exists (0 to 3).
bool isStyle(int32_t style);
// The boxes of a style; style must be 0 to 3.
const Style& style(int32_t style);

}  // namespace ListStyles
