// A level number turned into a board: its size, colours and pieces per colour from the level
// layout table, the bonus items that may appear, the goal type with its target, the board filled
// from a layout, and the scenery. The level number counts from 0; levels from 19 on read the
// table's last row. What is set up is stored in the puzzle record's board and goal blocks.
#pragma once

#include <cstdint>

namespace LevelGenerator {

// The most a level's counts and targets reach.
inline constexpr int32_t MAX_COUNT = 99;
// The board sizes the grid holds, whatever the table says.
inline constexpr int32_t MIN_WIDTH = 4;
inline constexpr int32_t MAX_WIDTH = 6;
inline constexpr int32_t MIN_ROWS = 1;
inline constexpr int32_t MAX_ROWS = 6;
inline constexpr int32_t MIN_COLOURS = 1;
inline constexpr int32_t MAX_COLOURS = 4;
// Draws of a random cell before the first fitting cell is taken by its index.
inline constexpr int32_t MAX_CELL_DRAWS = 100;
// The level-flag table: the first level (counted from 1) at which a bonus item kind may appear.
inline constexpr int32_t LEVEL_FLAGS_TABLE = 13;

}  // namespace LevelGenerator

// Sets up level n's board, in this order: size, counts, bonus-item mask, goal type, layout, goal
// target, scenery; then the background is marked for a new render.
void setupLevel(int32_t level);

// Table column 0, or 5 or 6 when it is drawn; held to 4..6.
int32_t levelBoardWidth(int32_t level);
// Table column 1, or drawn (5 or 6 rows at width 6, else 4 or 5); held to 1..6.
int32_t levelBoardRows(int32_t level, int32_t width);
// Table column 3, held to 1..4.
int32_t levelColourCount(int32_t level);
// The colour count, the pieces per colour (table column 4, or level + width x rows / 9 + 2 when it
// is -1; at most 99) and the four colour counters at 0.
void setLevelCounts(int32_t level, int32_t width, int32_t rows);
// Bit k set for every bonus item kind k that level n may show (the treasure only on boards wider
// than 5 with more than 4 rows).
int32_t enabledBonusItemMask(int32_t level, int32_t width, int32_t rows);
// The goal type: the adventure's offer on the hero's side, otherwise the weighted draw; a goal type
// forced by a cheat code replaces it once.
void chooseGoalType();
// The goal target (at most 99) and target colour of the goal type; relic pieces for the relics
// goal. Progress, target colour and gone colours start at 0.
void computeGoalTarget(int32_t level);
// A random cell for a relic piece: not the figure's, no relic, hole or empty cell. After 100 draws
// that do not fit, the first fitting cell; -1 when none fits.
int32_t randomRelicCell();
