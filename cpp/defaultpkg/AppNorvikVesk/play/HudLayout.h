// Where the head-up display stands on the play screen: the timer text at the top, the goal panel
// under it, the play area below both in which the board is placed, and the message bar (also the
// chain banner's box) above the board. The layout follows the screen size; until the game data is
// set up it is blocked, so the first layout is made when a level starts or the screen size changes.
#pragma once

#include <cstdint>

#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "runtime/lang/String.h"

struct HudLayoutState {
    LayoutBox timerBox;
    LayoutBox goalPanelBox;
    LayoutBox playArea;
    LayoutBox messageBox;
    int32_t counterWidth = 0;  // one goal counter: the width of "88" in font 4, plus 4
    bool blocked = true;
    StringRef timeWidthProbe;    // "88:88"
    StringRef numberWidthProbe;  // "88"
};

HudLayoutState& hudLayout();

// The start state: blocked, no boxes, and the two probe texts.
void initHudLayout();
// Releases the probe texts.
void releaseHudLayout();
// The last step of the game-data set-up: layouts are made from now on.
void unblockHudLayout();

// Lays out the boxes for the screen size and places the board in the play area; reset 1 also
// zeroes the shown numbers (a level starts). Nothing while blocked.
void layoutHud(int32_t reset);

// Pushes a HUD box, moved by (dx, dy), onto the clip stack; false when it could not be pushed.
bool pushHudBox(const LayoutBox& box, int32_t dx, int32_t dy);
