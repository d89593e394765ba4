// The goal panel of the head-up display: the level's goal as icons of the colours, marks and
// counters of what is left to do, one layout per goal type. The counters ease toward their
// values (HudValues) and, while a removal runs, fall piece by piece as the pieces pop.
#pragma once

#include <cstdint>

// The panel of the level's goal type in the goal panel box moved right by dx (the tally slides it).
void paintGoalPanel(int32_t dx);

// A goal icon: sprite 38 with frame c - 1 for colour c, frame 4 grey, centred on the line of
// font 4 drawn at y.
void drawGoalIcon(int32_t x, int32_t y, int32_t frame);
// The mark beside the colour a goal singles out.
void drawGoalMark(int32_t x, int32_t y);

// The count the panel shows while the removal animation runs: during a bonus clear the whole
// removal is taken off; during a chain removal that counts for the goal the pieces not yet popped
// are taken off. Outside a removal, the count itself.
int32_t laggedGoalCount(int32_t count, bool countsChain);

// The remaining count (target - count, at least 0) eased in a slot and drawn in font 4 at x + 4.
void paintGoalCounter(int32_t x, int32_t y, int32_t target, int32_t count, int32_t slot);
