#include "cpp/defaultpkg/AppNorvikVesk/flow/KeyGemBoardPainter.h"

#include <algorithm>
#include <array>

#include "cpp/defaultpkg/AppNorvikVesk/core/SaveRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/SceneHighlights.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/EffectPainters.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/GemRegions.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/KeyGemBoard.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/KeyGemSequence.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlaySprites.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ResultStage.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FixedMath.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/GraphicsHelpers.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/SineTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/SpriteTable.h"

using namespace KeyGemBoardPainter;
using namespace KeyGemSequence;

namespace {

constexpr int32_t kBacking = 0xFFFFFF;
constexpr int32_t kFullFlash = 1023;
constexpr int32_t kLastLocation = 2;
constexpr int32_t kBlockedFrameBase = 6;  // + location
// Where the treasure value of the scored region stands: right of the region's middle, rising from
// 24 px below it to 104 px above over the stage.
constexpr int32_t kValueOffsetX = 24;
constexpr int32_t kValueRise = 104;

// The sides a sparkle row can leave a gem by, in the order they are tested.
constexpr std::array<int32_t, 4> kSparkleSides = {1, 4, 8, 2};  // up, down, left, right

struct Board {
    int32_t location;
    int32_t side;
    int32_t step;  // pixels from one cell to the next
    int32_t left;
    int32_t top;
    bool small;
    int32_t stage;
    int32_t progress;
};

bool isScoringStage(int32_t stage, int32_t first) {
    return stage >= first && stage <= SCORING_DONE;
}

int32_t variant(const Board& b) {
    return b.small ? 1 : 0;
}

// The cell's top-left corner (unshaken).
int32_t cellX(const Board& b, int32_t cell) {
    return b.left + KeyGemBoard::gridIndexOfCell(b.location, cell) % b.side * b.step;
}
int32_t cellY(const Board& b, int32_t cell) {
    return b.top + KeyGemBoard::gridIndexOfCell(b.location, cell) / b.side * b.step;
}

// The empty cell that the open-slot pick passes over in stage 4; -1 when there is none.
int32_t rollCell(const Board& b) {
    const KeyGemBoard::State& empties = KeyGemBoard::state();
    if (b.stage != OPENING_SLOT || empties.emptyCellCount <= 0) return -1;
    const int32_t count = std::min(empties.emptyCellCount, KeyGemBoard::CELLS);
    return empties.emptyCellList[static_cast<size_t>(std::max(b.progress, 0) / ROLL_STEP % count)];
}

// Whether the cell's region has been scored by this stage (flash and glow at full level).
bool isScoredBefore(const Board& b, int32_t region, int32_t scored) {
    if (region < 1 || !isScoringStage(b.stage, REGION_FLASH)) return false;
    return region < scored || (b.stage > REGION_FLASH && region == scored);
}

// Sparkles leave a scored gem on each side where the scored area ends: the board's edge (the cut
// corners count as outside), a blocked cell or a region not scored yet.
void paintRegionOutline(const Ref<Graphics>& g, const Board& b, int32_t cell, int32_t x, int32_t y,
                        int32_t scored) {
    const KeyGemBoard::Cells& cells = KeyGemBoard::cells();
    const GemRegions::State& regions = GemRegions::state();
    const int32_t grid = KeyGemBoard::gridIndexOfCell(b.location, cell);
    const int32_t column = grid % b.side, row = grid / b.side;
    for (int32_t side : kSparkleSides) {
        const int32_t c = column + (side == 2 ? 1 : side == 8 ? -1 : 0);
        const int32_t r = row + (side == 4 ? 1 : side == 1 ? -1 : 0);
        bool edge = c < 0 || r < 0 || c >= b.side || r >= b.side;
        if (!edge) {
            const int32_t neighbour = KeyGemBoard::cellOfGridIndex(b.location, r * b.side + c);
            edge = neighbour < 0 || cells[static_cast<size_t>(neighbour)] == KeyGemBoard::BLOCKED ||
                   regions.regionLabels[static_cast<size_t>(neighbour)] > scored;
        }
        if (edge) paintSparklesAround(g, x, y, b.progress, side);
    }
}

// The eight border pieces, two on each side meeting at its middle, and the cut corners of the
// third location, all moved by the backing's shake.
int32_t paintBorder(const Ref<Graphics>& g, const Board& b, int32_t shake) {
    const int32_t sprite = BORDER_SPRITE + 2 * b.location + variant(b);
    const Ref<Image> first = spriteFirstImage(sprite);
    const int32_t length = first ? first->getWidth() : 0;  // half a side; the turned pieces are as long
    const int32_t thickness = first ? first->getHeight() : 0;
    const int32_t extent = b.step * b.side + (b.small ? 1 : 0);
    const int32_t left = b.left + shake, right = left + extent;
    const int32_t top = b.top, bottom = top + extent;
    const int32_t middleX = left + extent / 2, middleY = top + extent / 2;
    drawPlaySprite(g, sprite, middleX - length, top - thickness, 0);
    drawPlaySprite(g, sprite, middleX, top - thickness, 1);
    drawPlaySprite(g, sprite, right, middleY - length, 2);
    drawPlaySprite(g, sprite, right, middleY, 3);
    drawPlaySprite(g, sprite, middleX, bottom, 4);
    drawPlaySprite(g, sprite, middleX - length, bottom, 5);
    drawPlaySprite(g, sprite, left - thickness, middleY, 6);
    drawPlaySprite(g, sprite, left - thickness, middleY - length, 7);
    if (b.location == KeyGemBoard::CUT_CORNER_LOCATION) {
        const int32_t corner = CORNER_SPRITE + variant(b);
        const int32_t far = (b.side - 1) * b.step;
        drawPlaySprite(g, corner, left, top, 0);
        drawPlaySprite(g, corner, left + far, top, 1);
        drawPlaySprite(g, corner, left + far, top + far, 2);
        drawPlaySprite(g, corner, left, top + far, 3);
    }
    return thickness;
}

}  // namespace

int32_t paintSceneElements(const Ref<Graphics>& g, int32_t centreX, int32_t centreY, int32_t progress,
                           bool small) {
    Board b{};
    b.location = std::clamp(saveRecord().progress.currentLocation, 0, kLastLocation);
    b.side = KeyGemBoard::boardSide(b.location);
    b.small = small;
    const int32_t cell = small ? SMALL_CELL : LARGE_CELL;
    b.step = small ? cell - 1 : cell;
    const int32_t half = cell * b.side / 2;
    b.left = centreX - half;
    b.top = centreY - half;
    if (small) {
        b.left += (b.side - 1) / 2;
        b.top += (b.side - 1) / 2;
    }
    b.stage = resultStage().stage;
    b.progress = progress;

    const bool shaking = isScoringStage(b.stage, SCORING_SHAKE);
    const auto shake = [shaking] { return shaking ? randomBelow(MAX_SHAKE) : 0; };
    const int32_t backingShake = shake();
    setDrawColor(g, kBacking);
    fillRectChecked(g, b.left + backingShake, b.top, 2 * half, 2 * half);

    const KeyGemBoard::Cells& cells = KeyGemBoard::cells();
    const GemRegions::State& regions = GemRegions::state();
    const int32_t scored = regions.scoredRegion;
    const int32_t roll = rollCell(b);
    const int32_t cellSprite = CELL_SPRITE + variant(b);
    const int32_t plainFrame = small ? 0 : 2 * b.location;
    const int32_t openFrame = plainFrame + 1;
    int64_t sumX = 0, sumY = 0;
    int32_t scoredCells = 0;
    const int32_t count = KeyGemBoard::locationCellCount(b.location);
    for (int32_t c = 0; c < count; ++c) {
        const uint8_t value = cells[static_cast<size_t>(c)];
        const int32_t region = regions.regionLabels[static_cast<size_t>(c)];
        const int32_t x = cellX(b, c), y = cellY(b, c);
        const int32_t dx = shake();
        if (value == KeyGemBoard::BLOCKED) {
            drawPlaySprite(g, cellSprite, x + dx, y, b.location + kBlockedFrameBase);
            continue;
        }
        drawPlaySprite(g, cellSprite, x + dx, y, plainFrame);
        if (region == scored) {
            sumX += x;
            sumY += y;
            ++scoredCells;
        }
        if (b.stage == REGION_FLASH && region == scored && region >= 1)
            paintFlashSquare(g, x, y, progress);
        else if (isScoredBefore(b, region, scored))
            paintFlashSquare(g, x, y, kFullFlash);
        if (value == KeyGemBoard::OPEN_SLOT || (c == roll && value == KeyGemBoard::EMPTY))
            drawPlaySprite(g, cellSprite, x, y, openFrame);
        if (!KeyGemBoard::isGemKind(value)) continue;
        const bool gemShaken =
            b.stage == SCORING_SHAKE || (isScoringStage(b.stage, REGION_FLASH) && region > scored);
        drawPlaySprite(g, GEM_SPRITE + variant(b), x + (gemShaken ? dx : 0), y, value - 1);
        if (b.stage == REGION_FLASH && region == scored)
            paintGlowSprite(g, x, y, progress, value - 1);
        else if (isScoredBefore(b, region, scored))
            paintGlowSprite(g, x, y, GLOW_OF_SCORED, value - 1);
    }

    const int32_t thickness = paintBorder(g, b, backingShake);

    if (!small && isScoringStage(b.stage, REGION_FLASH)) {
        for (int32_t c = 0; c < count; ++c) {
            const int32_t region = regions.regionLabels[static_cast<size_t>(c)];
            if (KeyGemBoard::isGemKind(cells[static_cast<size_t>(c)]) && region >= 1 && region <= scored)
                paintRegionOutline(g, b, c, cellX(b, c), cellY(b, c), scored);
        }
    }

    // A board without any gem scores region 1 with no cells: there is nothing to put a value over.
    if (b.stage == REGION_TREASURE && scoredCells > 0 && scored >= 0 && scored < KeyGemBoard::CELLS) {
        const int32_t x = static_cast<int32_t>(sumX / scoredCells) + kValueOffsetX;
        const int32_t y =
            static_cast<int32_t>(sumY / scoredCells) + fixedSin(progress / 8 + 128) / 512 - kValueRise;
        paintTreasureCountAt(
            g, x, y, GemRegions::regionTreasureValue(regions.regionSizes[static_cast<size_t>(scored)]));
    }
    return b.step * b.side + 2 * thickness;
}
