/*
 * Checks the board layouts against the level table and packs them into the "leveldefinitions"
 * resource. compile loads both sources, verifies the tutorial, then each layout alone, then the
 * layouts as a set against the needs derived from the level rows. The order matters: the set
 * checks leave out the last layout, relying on the tutorial check having proved that it is the one
 * tutorial. The first broken rule throws a ContentError, so encode and the pack are reached when
 * all checks have passed.
 */
#include "LevelDefinitionCompiler.h"

#include <algorithm>
#include <string>

#include "LayoutDemand.h"
#include "LayoutSource.h"

namespace LevelDefinitionCompiler {
namespace {

// The flag mask holds one bit per layout.
constexpr size_t kMaxLayouts = 32;
// Layout codes.
constexpr uint8_t kNoCell = 0;
// Counts as a playable cell and as room for a relic, but the figure cannot start on it.
constexpr uint8_t kClosedGate = 4;
// Codes 6 to 9 stand for colours 1 to 4, so the colour number is the code minus 6 plus 1.
constexpr uint8_t kFirstFixedColour = 6;
constexpr uint8_t kLastFixedColour = 9;
constexpr uint8_t kFirstRelic = 10;
constexpr uint8_t kLastRelic = 12;
constexpr long kLeastPlayableCells = 14;
// The tutorial puts the figure at column 1, row 1 and recolours cells up to index 14.
constexpr int kTutorialFigureX = 1;
constexpr int kTutorialFigureY = 1;
constexpr int kTutorialCells = 15;

std::string sizeText(int width, int rows) {
    return std::to_string(width) + " x " + std::to_string(rows);
}

// Stricter than the test for a playable cell, which excludes just code 0.
bool landable(uint8_t code) {
    return code != kNoCell && code != kClosedGate;
}

// The figure starts on a cell off the board's edges that it can stand on.
void checkStartCell(const BoardLayout& layout) {
    // The tutorial's figure has a fixed place, which checkTutorial verifies instead.
    if (layout.kind == LayoutKind::Tutorial) return;
    // The bounds leave out the first and last row and column. A 5 x 4 board offers columns 1 to 3
    // in rows 1 and 2; a board of one or two rows has no such cell and is rejected.
    for (int y = 1; y + 1 < layout.rows; ++y) {
        for (int x = 1; x + 1 < layout.width; ++x) {
            if (landable(layout.codeAt(x, y))) return;
        }
    }
    throw ContentError(layout.where, "no cell off the board's edges for the figure to start on");
}

// A layout may serve any level of its size, so it is measured against the level row with the
// fewest colours. With 2 colours, code 7 (colour 2) passes and code 8 (colour 3) fails.
void checkFixedColours(const BoardLayout& layout, int fewestColours) {
    for (int i = 0; i < layout.width * layout.rows; ++i) {
        uint8_t code = layout.codes[static_cast<size_t>(i)];
        if (code >= kFirstFixedColour && code <= kLastFixedColour &&
            code - kFirstFixedColour + 1 > fewestColours)
            throw ContentError(layout.rowLines[static_cast<size_t>(i / layout.width)],
                               "colour " + std::to_string(code - kFirstFixedColour + 1) + " in a game of " +
                                   std::to_string(fewestColours) + " colours");
    }
}

// A board too small leaves the figure nowhere to go: every layout offers at least 14 cells.
void checkPlayableCells(const BoardLayout& layout) {
    long playable =
        std::count_if(layout.codes.begin(), layout.codes.end(), [](uint8_t code) { return code != kNoCell; });
    if (playable < kLeastPlayableCells)
        throw ContentError(layout.where, std::to_string(playable) +
                                             " playable cells; a board needs at least " +
                                             std::to_string(kLeastPlayableCells));
}

// Relic pieces belong to the relics goal, which places and counts them itself; a relic in a layout
// would turn up on boards of other goals, where nothing removes it for what it is.
void checkNoRelics(const BoardLayout& layout) {
    for (int i = 0; i < layout.width * layout.rows; ++i) {
        uint8_t code = layout.codes[static_cast<size_t>(i)];
        if (code >= kFirstRelic && code <= kLastRelic)
            throw ContentError(layout.rowLines[static_cast<size_t>(i / layout.width)],
                               "a relic piece at column " + std::to_string(i % layout.width) +
                                   "; the relics goal places relics itself, layouts hold none");
    }
}

// Goal type 7 places (w x h - 16) / 6 + 2 relic pieces on cells that hold a cell but no relic and
// are not the figure's; without that many such cells the placement would never end.
void checkRelicRoom(const BoardLayout& layout) {
    int cells = layout.width * layout.rows;
    // A 5 x 5 board gets (25 - 16) / 6 + 2 = 3 relics and needs 4 free cells, one of them for the
    // figure. A 6 x 6 board gets 5 relics and needs 6.
    int relics = (cells - 16) / 6 + 2;
    int free = static_cast<int>(std::count_if(layout.codes.begin(), layout.codes.end(), [](uint8_t code) {
        return code != kNoCell && (code < kFirstRelic || code > kLastRelic);
    }));
    if (free < relics + 1)
        throw ContentError(layout.where, "room for " + std::to_string(free) +
                                             " pieces, but goal type 7 places " + std::to_string(relics) +
                                             " relics beside the figure");
}

// Must run before checkCoverage and checkShapesByCount. It proves that the list is not empty and,
// since readAll moves tutorials to the end, that the last entry is the tutorial.
void checkTutorial(const std::vector<BoardLayout>& layouts, const LevelLayoutRow& levelZero,
                   const std::filesystem::path& layoutDir) {
    long tutorials = std::count_if(layouts.begin(), layouts.end(), [](const BoardLayout& layout) {
        return layout.kind == LayoutKind::Tutorial;
    });
    if (tutorials != 1)
        throw ContentError({layoutDir, 0},
                           "there must be one tutorial layout, not " + std::to_string(tutorials));
    const BoardLayout& tutorial = layouts.back();
    // A negative value means the size is drawn at random, and a single tutorial layout could not
    // match every outcome.
    if (levelZero.width < 0 || levelZero.rows < 0)
        throw ContentError(levelZero.where,
                           "level 0 is the tutorial's board: its width and rows are not drawn");
    if (tutorial.width != levelZero.width || tutorial.rows != levelZero.rows)
        throw ContentError(tutorial.where, "the tutorial's board is " +
                                               sizeText(tutorial.width, tutorial.rows) + ", level 0's " +
                                               sizeText(levelZero.width, levelZero.rows));
    // 5 x 3 has exactly 15 cells and passes, 4 x 3 has 12 and fails. Having more than one row also
    // keeps the lookups of row 1 below in range; column 1 exists because readLayout requires a
    // width of at least 4.
    if (tutorial.width * tutorial.rows < kTutorialCells || tutorial.rows <= kTutorialFigureY)
        throw ContentError(tutorial.where,
                           "the tutorial needs at least " + std::to_string(kTutorialCells) + " cells");
    if (!landable(tutorial.codeAt(kTutorialFigureX, kTutorialFigureY)))
        throw ContentError(tutorial.rowLines[kTutorialFigureY],
                           "the tutorial's figure stands at column 1, row 1");
}

// Each need must be met by a layout of the same width, rows and flag. The error points at the
// level row that asks first, as there is no layout line to name.
void checkCoverage(const std::vector<BoardLayout>& layouts, const std::vector<LayoutNeed>& needs) {
    for (const LayoutNeed& need : needs) {
        // The tutorial at the end is left out: it is not flagged, so it would otherwise pass for a
        // plain layout of its size.
        bool present = std::any_of(layouts.begin(), layouts.end() - 1, [&need](const BoardLayout& layout) {
            return layout.width == need.width && layout.rows == need.rows && layout.flagged() == need.flagged;
        });
        if (!present)
            throw ContentError(need.where, "level row " + std::to_string(need.tableRow) + " can ask for a " +
                                               (need.flagged ? "shaped " : "plain ") +
                                               sizeText(need.width, need.rows) +
                                               " layout; content/layouts has none");
    }
}

// The game picks layouts by their cell count alone, so a layout of another shape with the count of
// a board the levels ask for would be laid out wrongly on that board.
void checkShapesByCount(const std::vector<BoardLayout>& layouts, const std::vector<LayoutNeed>& needs) {
    // The tutorial is skipped here too. A 5 x 6 layout fails when some level needs 6 x 5, as both
    // have 30 cells; with equal counts, differing widths imply differing row counts.
    for (auto layout = layouts.begin(); layout + 1 < layouts.end(); ++layout) {
        for (const LayoutNeed& need : needs) {
            if (need.width * need.rows == layout->width * layout->rows && need.width != layout->width)
                throw ContentError(layout->where, "a " + sizeText(layout->width, layout->rows) +
                                                      " layout would be taken for the " +
                                                      sizeText(need.width, need.rows) +
                                                      " boards of the levels (the game matches cell counts)");
        }
    }
}

// Writes the number of layouts, then for each its cell count and codes, then the flag mask. Width
// and rows are not stored, so the cell count is the only size information in the output. Both
// counts fit a byte: at most 32 layouts of at most 36 cells.
std::vector<uint8_t> encode(const std::vector<BoardLayout>& layouts) {
    std::vector<uint8_t> bytes;
    bytes.push_back(static_cast<uint8_t>(layouts.size()));
    uint32_t flags = 0;
    for (size_t i = 0; i < layouts.size(); ++i) {
        bytes.push_back(static_cast<uint8_t>(layouts[i].codes.size()));
        bytes.insert(bytes.end(), layouts[i].codes.begin(), layouts[i].codes.end());
        // The bit number is the layout's position, so reordering layouts changes the mask. Shaped
        // layouts at positions 0 and 2 give 1 + 4 = 5.
        if (layouts[i].flagged()) flags |= uint32_t{1} << i;
    }
    // The mask goes out as four bytes, highest first: 5 becomes 0, 0, 0, 5.
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<uint8_t>(flags >> shift));
    return bytes;
}

}  // namespace

void compile(const std::filesystem::path& contentDir, const Symbols& symbols, ContentPack& pack) {
    std::filesystem::path layoutDir = contentDir / "layouts";
    std::vector<BoardLayout> layouts = LayoutSource::readAll(layoutDir);
    std::vector<LevelLayoutRow> levelRows = LayoutDemand::readLevelRows(contentDir / "database", symbols);
    // Keeps the shift in encode below 32, the width of the mask; a larger shift would be
    // undefined. The tutorial counts towards the limit.
    if (layouts.size() > kMaxLayouts)
        throw ContentError({layoutDir, 0}, std::to_string(layouts.size()) +
                                               " layouts; the game marks at most " +
                                               std::to_string(kMaxLayouts));
    checkTutorial(layouts, levelRows.front(), layoutDir);
    // Dereferencing the result is valid because readLevelRows returns exactly 20 rows.
    int fewestColours =
        std::min_element(levelRows.begin(), levelRows.end(), [](const auto& a, const auto& b) {
            return a.colours < b.colours;
        })->colours;
    // The tutorial goes through these checks as well, though checkStartCell returns at once for
    // it.
    for (const BoardLayout& layout : layouts) {
        checkStartCell(layout);
        checkFixedColours(layout, fewestColours);
        checkRelicRoom(layout);
        checkPlayableCells(layout);
        checkNoRelics(layout);
    }
    // Both set checks share one list of needs. Shapes are compared first, so a layout with swapped
    // sides is reported as such before the size it was meant for is reported as lacking.
    std::vector<LayoutNeed> needs = LayoutDemand::needs(levelRows);
    checkShapesByCount(layouts, needs);
    checkCoverage(layouts, needs);
    pack.add("leveldefinitions", encode(layouts), {layoutDir, 0});
}

}  // namespace LevelDefinitionCompiler
