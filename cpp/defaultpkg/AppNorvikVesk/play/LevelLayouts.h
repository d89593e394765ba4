// The board layouts: the shapes a level's board is filled from, read once from the resource
// "/leveldefinitions", and the choice of a layout for a level's board size and shape.
//
// "/leveldefinitions": a signed byte N (0 or less: no layouts), then N entries of a signed length
// byte L and L layout codes (row by row; a length below 1 is an empty layout), then a 32-bit
// big-endian mask in which bit i marks layout i as shaped ("flagged"). Layouts 0 to N-2 serve the
// levels by size and shape; the last one is the tutorial's board. A resource that breaks this
// format is refused whole: the game then has no layouts and fills its boards with random colours.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/lang/Array.h"

namespace LevelLayouts {

// One mask bit per layout.
inline constexpr int32_t MAX_LAYOUTS = 32;
// The layout index stored for a board that no layout shaped.
inline constexpr int32_t NO_LAYOUT = -1;
// A shaped layout is chosen seven times in ten when the level table leaves it to chance (from
// level 6 on).
inline constexpr int32_t CHANCE_OF_SHAPED_PERCENT = 70;
inline constexpr int32_t FIRST_LEVEL_OF_CHANCE = 6;

// Layout codes and the cell codes they become.
namespace Code {
inline constexpr int32_t NO_CELL = 0;
inline constexpr int32_t RANDOM_COLOUR = 1;
inline constexpr int32_t MARKER = 2;
inline constexpr int32_t STONE = 3;
inline constexpr int32_t CLOSED_GATE = 4;
inline constexpr int32_t JOKER = 5;
inline constexpr int32_t FIRST_FIXED_COLOUR = 6;  // 6..9: colours 1..4
inline constexpr int32_t LAST_FIXED_COLOUR = 9;
inline constexpr int32_t FIRST_RELIC = 10;  // 10..12: relic pieces 6..8
inline constexpr int32_t LAST_RELIC = 12;
}  // namespace Code

// Why a layout resource was refused.
enum class Status {
    Loaded,          // the layouts were read
    NotLoaded,       // nothing was read yet
    Missing,         // the resource is missing or empty
    TooManyLayouts,  // the count is above 32
    EntriesPastEnd,  // the count names more entries than the data holds
    LengthPastEnd,   // an entry's length runs past the end of the data
    MaskMissing,     // the data ends before the 4-byte flag mask
};

// A short text naming the cause.
const char* statusText(Status status);

struct Table {
    std::vector<std::vector<int8_t>> layouts;
    uint32_t flagMask = 0;
};

struct Statics {
    Table table;
    Status status = Status::NotLoaded;
};

Statics& statics();
// No layouts, nothing read (the game's static set-up and release).
void resetStatics();

// Parses the first `length` bytes of the array (a length past the array counts as the array's).
// On success the table holds the layouts; on a refusal it is left empty.
Status parse(const ByteArray& bytes, int32_t length, Table& table);

// Reads "/leveldefinitions" whole through the shared buffer and keeps its layouts; a refused or
// missing resource leaves none (the reason stays in the statics). True when the layouts were read.
bool loadLayouts();
// Names on standard error why the layouts were not read (the game goes on with boards of random
// colours, so the line is the one sign of a broken pack's layouts).
void reportRefusal();

int32_t layoutCount();
// The flag bit of layout i (false for an index outside the table).
bool isFlagged(int32_t index);

// The layouts that may shape a board of the size (a mask, bit i for layout i): in the tutorial the
// last layout; otherwise layouts N-2 down to 0 of width x rows codes whose flag equals wantFlagged.
uint32_t candidateLayouts(int32_t width, int32_t rows, bool wantFlagged);
// Chooses the layout of level n's board of the size and fills the board from it. The level table
// says whether it should be shaped (goal types 2 and 3 and boards of width 4 or 5 with 4 rows never
// are). When no layout of the size has that shape, one of the other shape is taken; when there is
// none at all, the board is a full board of random colours and the stored layout index is
// NO_LAYOUT.
void chooseLayout(int32_t level, int32_t width, int32_t rows);
// Whether the board's stored layout is flagged.
bool isLayoutFlagged();
// Sets the board's size, clears every cell, lays the cells out on the screen and maps the stored
// layout's codes into the cells, the last cell first. Cells past the layout's length stay empty.
void fillBoardFromLayout(int32_t width, int32_t rows);

}  // namespace LevelLayouts
