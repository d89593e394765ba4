/*
 * Paints the whole board for one frame and, in the same pass, reads the stylus on the landing
 * marks. paintBoard gathers the facts common to the frame once in a BoardPaint, then calls
 * paintCell in cellDrawOrder, so later cells cover earlier ones. paintCell works from the floor
 * up: tile and content, bonus item, cracks, sparkles, burst, then the figure. Painting therefore
 * also changes play state: a release on a mark sets pointerDirection, and the pressed mark is
 * stored for the next paint.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardPainter.h"

#include "GameNames.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardCellMotion.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardCellPainters.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardLayout.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardSubStates.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BonusItemPainter.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BonusItems.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/CellCodes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/Chain.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/EffectPainters.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/FigureMoves.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/FigurePainter.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/GatesAndStones.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayRuleHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayUpdate.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayViewHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleBoard.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleState.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FixedMath.h"

namespace {

constexpr int32_t kTimeLow = 15000;
// Lies well below zero, so that a timeLeft of 0 or slightly less still counts as a time to
// tremble.
constexpr int32_t kNoTremble = -1000;
constexpr int32_t kTouchSide = 72;
constexpr int32_t kPressedBit = 1;
constexpr int32_t kReleasedBit = 2;

// What one paint of the board needs to know of the whole board.
struct BoardPaint {
    int32_t now;
    int32_t scenerySet;
    bool markLanding;
    bool moving;
    bool removing;
    bool fading;
    bool offTarget;
    bool sparkle;
    int32_t trembleTime;
    int32_t gateAge;
    int32_t pressed = -1;
    int32_t figureX = 0;
    int32_t figureY = 0;
};

BoardPaint startPaint() {
    const BoardStateBlock& s = boardState();
    const int32_t phase = playTiming().playPhase;
    BoardPaint p{};
    p.now = playClockTime();
    p.scenerySet = goals().scenerySet;
    // The first case relies on the numeric order of the BoardSubState values. Marks also stay
    // visible while play is suspended, though paintCell then takes no touches on them.
    p.markLanding =
        !s.levelOver &&
        ((s.boardSubState <= BoardSubState::MOVING && (phase == PlayPhase::PLAY || isPlaySuspended())) ||
         (phase == PlayPhase::INTRO && p.now > INTRO_END_MS));
    p.moving = s.boardSubState == BoardSubState::MOVING;
    p.removing = s.boardSubState == BoardSubState::REMOVAL;
    p.fading = s.boardSubState == BoardSubState::LEVEL_END_FADE;
    // During a removal the stored chainOffTarget decides the highlight's look; at other times the
    // chain is judged anew in each paint.
    p.offTarget = p.removing ? chainState().chainOffTarget : isChainOffTarget();
    // A chain of 2 sparkles only while no move runs; from 3 on it sparkles during a move too.
    p.sparkle = s.chainLength >= 2 && !(s.chainLength == 2 && p.moving);
    const int32_t timeLeft = playTiming().timeLeft;
    p.trembleTime = timeLeft < kTimeLow && !inTutorial() ? timeLeft : kNoTremble;
    p.gateAge = p.now - gateState().gateToggleTime;
    return p;
}

// The tile and content of a code; answers whether a tile was drawn.
bool paintCellContent(const Ref<Graphics>& g, const BoardPaint& p, int32_t code, bool top, bool right,
                      int32_t x, int32_t y, bool highlight) {
    // Must come before the tile lookup: tileKindOf answers NONE for these codes, and the stone
    // would not be drawn.
    if (code >= CellCode::FRESH_STONE && code <= CellCode::CRUMBLING_STONE) {
        paintCrackingStone(g, x, y, code, top);
        return false;
    }
    const int32_t tile = tileKindOf(code);
    if (tile == TileKind::NONE) return false;
    paintCellTile(g, tile, top, right, x, y, p.scenerySet, highlight, p.offTarget);
    if (isColourCode(code)) {
        paintColourPiece(g, code, top, right, x, y, p.scenerySet);
    } else if (isRelicCode(code)) {
        paintRelic(g, code - CellCode::FIRST_RELIC, top, x, y, p.scenerySet);
    } else if (code == CellCode::OPEN_GATE || code == CellCode::CLOSED_GATE) {
        paintGate(g, gateFrame(code, p.gateAge), top, x, y);
    }
    return true;
}

// The direction bits from the figure's cell toward another cell.
int32_t directionToward(int32_t cell) {
    const BoardStateBlock& s = boardState();
    const int32_t column = cellColumn(cell), row = cellRow(cell);
    // A cell to the left and above gives LEFT | UP; the figure's own cell gives 0.
    int32_t bits = column < s.cursorX ? MoveDirection::LEFT : column > s.cursorX ? MoveDirection::RIGHT : 0;
    if (row < s.cursorY) bits |= MoveDirection::UP;
    if (row > s.cursorY) bits |= MoveDirection::DOWN;
    return bits;
}

// A landing mark as a touch target: the 72 px square on the cell, grown by the touch margin.
void touchLanding(BoardPaint& p, int32_t cell) {
    const BoardLayoutState& layout = boardLayout();
    const int32_t x = layout.cellX[static_cast<size_t>(cell)] + layout.boardLeft;
    // Passing false for the mark keeps the touch square still while the picture bobs; x likewise
    // comes straight from the layout, without the shiver.
    const int32_t y = cellPaintY(cell, layout.boardTop, false, false);
    const LayoutBox square = makeLayoutBox(kTouchSide, kTouchSide, x - kTouchSide / 2, y - kTouchSide / 2);
    const int32_t hit = playViewHooks().hitTestTouchArea(square);
    if ((hit & kReleasedBit) != 0) figureState().pointerDirection = directionToward(cell);
    if ((hit & kPressedBit) != 0) p.pressed = cell;
}

void paintCell(const Ref<Graphics>& g, BoardPaint& p, int32_t cell) {
    const BoardStateBlock& s = boardState();
    const BoardLayoutState& layout = boardLayout();
    int32_t code = cellCode(cell);
    bool highlight = testCellBit(s.chainMask, cell) ||
                     (cell == s.cursorCell && s.boardSubState == BoardSubState::INPUT && s.chainLength > 0);
    const bool top = isTopRowCell(cell);
    const bool right = isRightHalfCell(cell);
    const bool mark = p.markLanding && testCellBit(s.landingMask, cell);
    int32_t x = layout.cellX[static_cast<size_t>(cell)] + layout.boardLeft;
    // Shifting x here carries the bonus item, cracks, sparkles and figure along with the piece.
    // With kNoTremble the call is skipped, which also leaves the EffectHash state alone.
    if (p.trembleTime > kNoTremble) x += trembleOffset(cell, p.trembleTime);
    const int32_t y = cellPaintY(cell, layout.boardTop, p.removing, mark);
    bool removed = false;
    int32_t cracks = -1;
    if (p.removing) {
        // A removed piece comes back negated: -3 means draw colour 3, whatever code the cell holds
        // now.
        const int32_t shown = removalShownCode(code, cell);
        if (shown < 0) {
            code = -shown;
            removed = true;
        }
        cracks = crackLayerCount(removalState().cellFlash[static_cast<size_t>(cell)]);
        // A flash over 95 ends the highlight together with the cracks. Outside a removal cracks
        // stays -1 and paintCracks draws nothing.
        if (cracks < 0) highlight = false;
    }
    const bool tileDrawn = paintCellContent(g, p, code, top, right, x, y, highlight);
    if (testCellBit(s.bonusMask, cell) && !removed) paintBonusItem(bonusKindAt(cell), x, y, cell, false);
    if (testCellBit(treasureTrail(), cell)) repaintNeighbourTreasures(cell, p.removing, p.trembleTime);
    paintCracks(g, x, y, cracks);
    if (tileDrawn && highlight && p.sparkle) paintRisingSparkles(g, x, y, p.now, p.offTarget);
    paintLandingBurst(g, cell, x, y);
    if (cell == s.cursorCell) {
        // Kept for the second painting of the figure in paintBoard, with the cell's shiver and
        // drop included.
        p.figureX = x;
        p.figureY = y;
        paintFigure(x, y, p.moving || p.fading);
    }
    if (mark && !isPlaySuspended() && mainStatics().currentScreen != ScreenId::TutorialMessage)
        touchLanding(p, cell);
}

}  // namespace

void paintBoard() {
    const BoardStateBlock& s = boardState();
    const BoardLayoutState& layout = boardLayout();
    if (playRuleHooks().isResultTemplatePainting()) {
        // Behind the tally only the winner stays on the board.
        if (s.levelWon && isBoardCell(s.cursorCell)) {
            // Takes the plain layout place instead of cellPaintY, so the level-end drop cannot
            // carry the winner out of sight.
            const size_t c = static_cast<size_t>(s.cursorCell);
            paintFigure(layout.cellX[c] + layout.boardLeft, layout.cellY[c] + layout.boardTop, true);
        }
        return;
    }
    const Ref<Graphics> g = frameGraphics();
    BoardPaint p = startPaint();
    // Emptied before the loop, because paintCell repaints neighbouring treasures for a cell whose
    // bit was set during this paint.
    clearCellBits(treasureTrail());
    const int32_t cells = boardCellCount();
    for (int32_t k = 0; k < cells; ++k) {
        const int32_t cell = layout.cellDrawOrder[static_cast<size_t>(k)];
        if (isBoardCell(cell)) paintCell(g, p, cell);
    }
    // Stored only after the loop, so all marks of one paint are judged by the same cell from the
    // paint before. With none pressed it becomes -1 and every mark bobs again.
    pressedLandingCell() = p.pressed;
    // A figure moving up or left goes over the cells painted after its own.
    if (p.moving && (s.figureFacing == MoveDirection::UP || s.figureFacing == MoveDirection::LEFT))
        paintFigure(p.figureX, p.figureY, true);
}
