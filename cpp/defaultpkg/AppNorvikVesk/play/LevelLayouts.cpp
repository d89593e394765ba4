/*
 * Reads packed board layouts from a resource into a static table, picks one per level and writes
 * its cells to the board. Loading either fills the table completely or leaves it empty, and an
 * empty table leads to boards of random colours. For a level, the layouts of the right size and
 * kind are gathered as bits of a mask, one bit is drawn, and its index is stored in the goal
 * block. The fill step and later flag queries read that index. The goal type must be set before a
 * layout is chosen, because some goals refuse flagged ones.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelLayouts.h"

#include <algorithm>
#include <bit>
#include <cstdio>

#include "cpp/defaultpkg/AppNorvikVesk/core/LevelDefinitions.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SharedByteBuffer.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardLayout.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/CellCodes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelGoals.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelTables.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleBoard.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleState.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FixedMath.h"

namespace LevelLayouts {

namespace {

constexpr int32_t kMaskBytes = 4;

// Reads the bytes of a resource in order; every read first checks that the byte is there.
class ByteCursor {
public:
    ByteCursor(const ByteArray& bytes, int32_t length) : bytes_(bytes), length_(length) {}

    // Comparing with length_ - count avoids an addition that could overflow. A count of 0 is
    // accepted even at the very end, which lets an empty layout pass.
    bool has(int32_t count) const { return count >= 0 && at_ <= length_ - count; }
    // Does no check of its own: callers must ask has() for the bytes first.
    int8_t signedByte() { return static_cast<int8_t>(bytes_[at_++]); }

private:
    // Only a reference, so the array must outlive the cursor.
    const ByteArray& bytes_;
    int32_t length_;
    int32_t at_ = 0;
};

// The cell a layout code becomes; codes without a meaning leave the cell empty.
int32_t cellOfLayoutCode(int32_t code) {
    switch (code) {
        case Code::RANDOM_COLOUR:
            return randomColour();
        case Code::MARKER:
            return CellCode::MARKER;
        case Code::STONE:
            return CellCode::FRESH_STONE;
        case Code::CLOSED_GATE:
            return CellCode::CLOSED_GATE;
        case Code::JOKER:
            return CellCode::JOKER;
        default:
            break;
    }
    if (code >= Code::FIRST_FIXED_COLOUR && code <= Code::LAST_FIXED_COLOUR)
        return code - Code::FIRST_FIXED_COLOUR + CellCode::FIRST_COLOUR;
    if (code >= Code::FIRST_RELIC && code <= Code::LAST_RELIC)
        return code - Code::FIRST_RELIC + CellCode::FIRST_RELIC;
    return CellCode::NONE;
}

// The layout code of a cell: the layout's, no cell past the layout's end, and a random colour on a
// board that no layout shapes.
int32_t layoutCodeOf(int32_t index, int32_t cell) {
    if (index < 0 || index >= layoutCount()) return Code::RANDOM_COLOUR;
    const std::vector<int8_t>& codes = statics().table.layouts[static_cast<size_t>(index)];
    // A layout shorter than the board leaves the remaining cells empty instead of reading past its
    // codes.
    return cell < static_cast<int32_t>(codes.size()) ? codes[static_cast<size_t>(cell)] : Code::NO_CELL;
}

// Whether the level table asks a level's board to be shaped.
bool levelWantsShaped(int32_t level) {
    const int32_t choice = levelTableCell(level, LevelTable::LAYOUT_CHOICE_COLUMN);
    if (choice == LevelTable::CHOICE_SHAPED) return true;
    // The percentage is drawn only when the choice is by chance and the level is high enough;
    // other levels use up no random number here.
    return choice == LevelTable::CHOICE_BY_CHANCE && level >= FIRST_LEVEL_OF_CHANCE &&
           randomPercent() < CHANCE_OF_SHAPED_PERCENT;
}

// Shaped layouts leave too little of a four-row board narrower than six, and the goals whose
// removed pieces leave holes or walls need the whole board.
bool refusesShaped(int32_t width, int32_t rows) {
    const int32_t goalType = goals().goalType;
    return ((width == 4 || width == 5) && rows == 4) || goalType == GoalType::HOLES ||
           goalType == GoalType::WALLS;
}

}  // namespace

const char* statusText(Status status) {
    switch (status) {
        case Status::Loaded:
            return "the board layouts were read";
        case Status::NotLoaded:
            return "the board layouts were not read yet";
        case Status::Missing:
            return "the board layouts are missing or empty";
        case Status::TooManyLayouts:
            return "more than 32 board layouts";
        case Status::EntriesPastEnd:
            return "the layout count names more layouts than the data holds";
        case Status::LengthPastEnd:
            return "a board layout runs past the end of the data";
        case Status::MaskMissing:
            return "the data ends before the mask of shaped layouts";
    }
    return "unknown";
}

Statics& statics() {
    static Statics instance;
    return instance;
}

void resetStatics() {
    statics() = Statics{};
}

Status parse(const ByteArray& bytes, int32_t length, Table& table) {
    // The caller's table is emptied at once and replaced only at the end, so every refusal leaves
    // it empty and never half read.
    table = Table{};
    ByteCursor in(bytes, std::clamp(length, 0, bytes.length()));
    if (!in.has(1)) return Status::Missing;
    // The count byte is signed, and a negative one is read as 0 layouts. The mask is still
    // required then, so the shortest accepted data is five bytes.
    const int32_t count = std::max<int32_t>(in.signedByte(), 0);
    // The flag mask has one bit per layout, so its 32 bits set the limit.
    if (count > MAX_LAYOUTS) return Status::TooManyLayouts;
    Table read;
    for (int32_t i = 0; i < count; ++i) {
        if (!in.has(1)) return Status::EntriesPastEnd;
        // Each layout is a size byte followed by that many codes. The bytes 1, 2, 5, 6, 0, 0, 0, 1
        // hold one layout with codes 5 and 6, and a mask that flags it.
        const int32_t size = std::max<int32_t>(in.signedByte(), 0);
        if (!in.has(size)) return Status::LengthPastEnd;
        std::vector<int8_t>& codes = read.layouts.emplace_back();
        for (int32_t k = 0; k < size; ++k)
            codes.push_back(in.signedByte());
    }
    if (!in.has(kMaskBytes)) return Status::MaskMissing;
    // The first byte is the most significant: 0, 0, 1, 2 give 258, which flags layouts 1 and 8.
    // Without the unsigned cast a negative byte would set all the higher bits too.
    for (int32_t k = 0; k < kMaskBytes; ++k)
        read.flagMask = read.flagMask << 8 | static_cast<uint8_t>(in.signedByte());
    table = std::move(read);
    return Status::Loaded;
}

bool loadLayouts() {
    Statics& s = statics();
    // Dropping the old table first means a failed reload does not leave earlier layouts in use.
    s.table = Table{};
    const int32_t length = readWholeResource(LevelDefinitions::statics().levelDefinitionsResource);
    const ByteArrayRef buffer = SharedByteBuffer::get();
    // The length bounds how much of the shared buffer is parsed, so bytes after the resource's end
    // are ignored.
    s.status = length > 0 && buffer ? parse(*buffer, length, s.table) : Status::Missing;
    return s.status == Status::Loaded;
}

void reportRefusal() {
    std::fprintf(stderr, "vesk: /leveldefinitions: %s; the levels are played on boards of random colours\n",
                 statusText(statics().status));
}

int32_t layoutCount() {
    return static_cast<int32_t>(statics().table.layouts.size());
}

bool isFlagged(int32_t index) {
    // The range check comes before the shift and keeps it below 32; an index that names no layout
    // counts as unflagged.
    return index >= 0 && index < layoutCount() && (statics().table.flagMask >> index & 1u) != 0;
}

uint32_t candidateLayouts(int32_t width, int32_t rows, bool wantFlagged) {
    const int32_t count = layoutCount();
    if (count == 0) return 0;
    // The tutorial takes the last layout whatever its size or flag.
    if (inTutorial()) return 1u << (count - 1);
    const auto& layouts = statics().table.layouts;
    uint32_t mask = 0;
    // Starting at count - 2 keeps the tutorial's layout out of normal levels: of 3 layouts, only 0
    // and 1 can be candidates. With a single layout the mask stays 0.
    for (int32_t i = count - 2; i >= 0; --i) {
        if (static_cast<int32_t>(layouts[static_cast<size_t>(i)].size()) == width * rows &&
            isFlagged(i) == wantFlagged)
            mask |= 1u << i;
    }
    return mask;
}

void chooseLayout(int32_t level, int32_t width, int32_t rows) {
    // The level's wish is evaluated first, so a chance roll is used up even when the size or goal
    // then refuses a shaped board. Swapping the two would shift the random numbers that follow.
    const bool wantFlagged = levelWantsShaped(level) && !refusesShaped(width, rows);
    uint32_t candidates = candidateLayouts(width, rows, wantFlagged);
    // A table and layouts that do not fit each other must not stop the level: another shape of the
    // size will do, and without any a full board of random colours.
    if (candidates == 0) candidates = candidateLayouts(width, rows, !wantFlagged);
    int32_t index = NO_LAYOUT;
    if (candidates != 0) {
        // Each candidate is equally likely if the draw is even: the mask 10110 in binary has three
        // bits, so k runs from 0 to 2 and stands for layout 1, 2 or 4.
        const int32_t k = randomBelow(std::popcount(candidates));
        index = nthSetBit64(candidates, k, MAX_LAYOUTS);
    }
    // Stored before the fill, which takes the index from the goal block and not as a parameter.
    goals().layoutIndex = index;
    fillBoardFromLayout(width, rows);
}

bool isLayoutFlagged() {
    return isFlagged(goals().layoutIndex);
}

void fillBoardFromLayout(int32_t width, int32_t rows) {
    BoardBlock& b = board();
    // The size must be set before the calls below, as boardCellCount bounds the loop that fills
    // the cells.
    b.width = width;
    b.rows = rows;
    b.cells = {};
    layoutBoardCells();
    const int32_t index = goals().layoutIndex;
    // Cells are filled from last to first, so random colours are drawn in that order; reversing
    // the loop would give a different board for the same random sequence.
    for (int32_t cell = boardCellCount() - 1; cell >= 0; --cell)
        setCellCode(cell, cellOfLayoutCode(layoutCodeOf(index, cell)));
}

}  // namespace LevelLayouts
