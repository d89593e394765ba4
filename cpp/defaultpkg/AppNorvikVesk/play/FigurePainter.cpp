#include "cpp/defaultpkg/AppNorvikVesk/play/FigurePainter.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "cpp/defaultpkg/AppNorvikVesk/play/BoardLayout.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardSubStates.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/FigureAnimTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/FigureMoves.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlaySprites.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleBoard.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleState.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScreenHookState.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FixedMath.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/GraphicsHelpers.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/SineTable.h"

namespace {

using namespace FigureAnimTable;

constexpr int32_t kFacingFront = MoveDirection::DOWN;  // the pose of a finished level
constexpr int32_t kWinnerStepLimit = 10;
constexpr int32_t kLoserStepLimit = 4;
constexpr int32_t kClearedFramesAhead = 10;
constexpr int32_t kSwayWidth = 12;
constexpr int32_t kFirstRopeStep = 1;
constexpr int32_t kLastRopeStep = 10;

// How far the figure hangs lower on the rope, by step (x 48 / 32 px).
constexpr std::array<int8_t, 15> kRopeLift = {0, 0, 0, 3, 4, 6, 6, 5, 5, 4, 4, 3, 2, 0, 0};
// Which of the hand points of a facing the rope leaves from, by step (-1: no rope).
constexpr std::array<int8_t, 15> kRopeHandRow = {-1, 0, 1, 1, 2, 2, 3, 3, 3, 3, 3, -1, -1, -1, -1};
// The hand points (x, y) of the four facings (up, right, down, left), four rows each, measured from
// (x - 142, y - 190) of the figure's position.
constexpr std::array<int32_t, 32> kRopeHandOffset = {134, 20,  134, 2,  134, 2,   136, 42,  206, 46,  244,
                                                     30,  138, 34,  92, 36,  154, 58,  152, 40,  154, 46,
                                                     138, 4,   66,  58, 48,  46,  134, 54,  178, 52};
constexpr int32_t kHandOriginX = 142;
constexpr int32_t kHandOriginY = 190;
constexpr int32_t kRopeDark = 0x411403;
constexpr int32_t kRopeLight = 0x79280C;

bool isVertical(int32_t facing) {
    return facing == MoveDirection::UP || facing == MoveDirection::DOWN;
}

// Moves (x, y) back toward the cell the figure left while the move is still under way.
void shiftAlongMove(int32_t& x, int32_t& y, int32_t facing, int32_t progress, int32_t frames, int32_t total) {
    const BoardStateBlock& s = boardState();
    const BoardLayoutState& layout = boardLayout();
    if (!isBoardCell(s.cursorCell) || !isBoardCell(s.previousCell)) return;
    const int32_t dx =
        layout.cellX[static_cast<size_t>(s.cursorCell)] - layout.cellX[static_cast<size_t>(s.previousCell)];
    const int32_t dy =
        layout.cellY[static_cast<size_t>(s.cursorCell)] - layout.cellY[static_cast<size_t>(s.previousCell)];
    if (isVertical(facing)) {
        // The rows lean: the x shift runs over the whole animation.
        if (total > 0) x -= dx * (total - std::min(frames, total)) / total;
        const int32_t back = (std::abs(dy) * progress) >> 5;
        y += facing == MoveDirection::DOWN ? -back : back;
    } else {
        const int32_t back = (std::abs(dx) * progress) >> 5;
        x += facing == MoveDirection::RIGHT ? -back : back;
    }
}

}  // namespace

void paintFigure(int32_t x, int32_t y, bool animate) {
    BoardStateBlock& s = boardState();
    const BoardLayoutState& layout = boardLayout();
    int32_t facing = s.figureFacing;
    const int32_t kind = figureAnimKind();
    bool clamp = false;
    int32_t limit = 0;
    const int32_t cursorY = isBoardCell(s.cursorCell) ? layout.cellY[static_cast<size_t>(s.cursorCell)] : 0;
    switch (kind) {
        case LEVEL_WON:
            clamp = true;
            limit = kWinnerStepLimit;
            y = cursorY + layout.boardTop;
            facing = kFacingFront;
            break;
        case LEVEL_FAILED:
            clamp = true;
            limit = kLoserStepLimit;
            facing = kFacingFront;
            break;
        case CELL_CLEARED:
            clamp = true;
            limit = kWinnerStepLimit;
            animate = true;
            y = cursorY + layout.boardTop;
            facing = kFacingFront;
            s.figureFacing = kFacingFront;
            break;
        default:
            break;
    }
    const int32_t base = figureFrameIndex(kind, facing);
    if (!animate) {
        drawFigureSprite(x, y, base, kind);
        return;
    }
    const AnimKind& anim = FigureAnimTable::kind(kind);
    // A board restored from a save counts its play frames from 0 again: no step before the first.
    int32_t frames = std::max(playTiming().playFrame - s.subStateFrame, 0);
    if ((kind == LEVEL_WON || kind == CELL_CLEARED) && removalState().figureCellCleared)
        frames += kClearedFramesAhead;
    const int32_t total = anim.steps * anim.ticksPerStep - 1;
    int32_t step = (clamp ? frames : std::min(frames, total)) / anim.ticksPerStep;
    if (clamp && step > limit) {
        // The winner sways from side to side, one sway every 32 frames.
        if (kind == LEVEL_WON) x += mulSin((step - limit) * 16, kSwayWidth);
        step = limit;
    }
    const int32_t progress = figureMoveProgress(kind, step);
    if (kind != CELL_CLEARED && progress != 0) shiftAlongMove(x, y, facing, progress, frames, total);
    y += paintFigureRope(frameGraphics(), x, y, facing, step, kind);
    drawFigureSprite(x, y, base + step, kind);
}

int32_t paintFigureRope(const Ref<Graphics>& g, int32_t x, int32_t y, int32_t facing, int32_t step,
                        int32_t kind) {
    if (kind != ROPE_MOVE && kind != LEVEL_WON && kind != CELL_CLEARED) return 0;
    if (step < kFirstRopeStep || step > kLastRopeStep) return 0;
    const int32_t facingIndex = lowBitRunLength(facing - 1);
    if (facingIndex < 0) return 0;  // no direction to hold the rope in
    int32_t shift = (kRopeLift[static_cast<size_t>(step)] * 48) >> 5;
    if (isVertical(facing)) shift >>= 1;
    if (step == kFirstRopeStep) screenHookState().ropeCue = true;
    const size_t hand = static_cast<size_t>((kRopeHandRow[static_cast<size_t>(step)] + 4 * facingIndex) * 2);
    const int32_t hx = x + kRopeHandOffset[hand] - kHandOriginX;
    const int32_t hy = y + shift + kRopeHandOffset[hand + 1] - kHandOriginY;
    FigureState& figure = figureState();
    if (figure.ropeAnchorX == -1) {
        const BoardStateBlock& s = boardState();
        const BoardBlock& b = board();
        const int32_t left = boardLayout().boardLeft;
        const int32_t from = cellXAt(s.previousCell % b.width, s.previousCell / b.width) + left;
        const int32_t to = cellXAt(s.cursorX, s.cursorY) + left;
        // Above the middle of the move; a won level or a cleared cell lifts the figure straight up.
        figure.ropeAnchorX = kind == ROPE_MOVE ? from + ((to - from) >> 1) : hx - 12;
        figure.ropeAnchorY = 0;
    }
    const int32_t colours[3] = {kRopeDark, kRopeLight, kRopeDark};
    for (int32_t i = 0; i < 3; ++i) {
        setDrawColor(g, colours[i]);
        drawLineSegment(g, hx + i, hy, figure.ropeAnchorX + i, figure.ropeAnchorY);
    }
    return shift;
}

void drawFigureSprite(int32_t x, int32_t y, int32_t frame, int32_t kind) {
    const Ref<Graphics> g = frameGraphics();
    if (kind != LEVEL_WON) drawPlaySprite(g, PlaySprite::FIGURE_LOWER, x, y, frame);
    drawPlaySprite(g, PlaySprite::FIGURE_UPPER, x, y, frame);
}
