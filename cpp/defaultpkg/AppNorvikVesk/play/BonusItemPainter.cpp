/*
 * Draws the items that lie on the board, the wandering treasure and the burst on a landing. Plain
 * items show a frame chosen by kind, while a treasure is drawn by its age since the last treasure
 * move: at rest, or sliding in from the cell it left. The slide is worked out backwards from the
 * target cell, so no position in between is stored. Drawing also changes state: a sliding treasure
 * marks its old cell in the trail set, and a burst counts its cell's counter down by one per
 * paint.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/BonusItemPainter.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "cpp/defaultpkg/AppNorvikVesk/core/SaveRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardCellMotion.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardCellPainters.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardLayout.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BonusItems.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/EffectPainters.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlaySprites.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleBoard.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleState.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/Treasures.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FixedMath.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/SineTable.h"

namespace {

// The first frame of each item kind's run in its sprite and the length of the run.
struct BonusItemFrames {
    int32_t base;
    int32_t range;
};
constexpr std::array<BonusItemFrames, BonusItemKind::COUNT> kBonusItemFrames = {{
    {0, 3},  // the key of each location
    {3, 3},  // the hourglass, pulsing
    {6, 1},
    {7, 1},
    {9, 8},  // the wandering treasure has a sprite of its own
}};
// The last of the 32 frames, which are four facings of 8 frames each.
constexpr int32_t kTreasureAtRest = 31;
// Two frames of waiting and eight of sliding, one for each eighth of the way.
constexpr int32_t kTreasureStepFrames = 10;
constexpr int32_t kTreasureWaitFrames = 2;
constexpr int32_t kTreasureFramesPerFacing = 8;
constexpr int32_t kBurstFrames = 6;
constexpr int32_t kBurstBits = 31;

// The frame of an item of kinds 0..3; negative draws nothing.
int32_t itemFrame(int32_t kind) {
    const BonusItemFrames& frames = kBonusItemFrames[static_cast<size_t>(kind)];
    int32_t frame = frames.base;
    if (kind == BonusItemKind::POINTS) frame += saveRecord().progress.currentLocation;
    if (kind == BonusItemKind::TIME) {
        // The wave is capped at range - 1 = 2 and values of 0 or less add nothing, so the
        // hourglass stays within its frames 3 to 5.
        const int32_t m = std::min(mulSin(playClockTime() >> 2, frames.range + 1), frames.range - 1);
        if (m > 0) frame += m;
    }
    return frame;
}

void paintTreasure(int32_t x, int32_t y, int32_t cell, bool noTrail) {
    const Ref<Graphics> g = frameGraphics();
    const int32_t age = playTiming().playFrame - treasureState().treasureMoveFrame;
    // A negative age, with the move stamped later than the current frame, also counts as being at
    // rest.
    if (age < 0 || age >= kTreasureStepFrames) {
        drawPlaySprite(g, PlaySprite::WANDERING_TREASURE, x, y, kTreasureAtRest);
        return;
    }
    // Ages 0 to 2 give 0 and age 9 gives 7. The full 8 eighths are not drawn as a slide, since at
    // age 10 the treasure is at rest in its cell.
    const int32_t eighths = std::max(age - kTreasureWaitFrames, 0);
    const int32_t direction = treasureDirectionAt(cell);
    // Turns the direction bit into a row number from 0 to 3: 4 - 1 = 3 has two low bits set, which
    // gives row 2.
    const int32_t facing = lowBitRunLength(direction - 1);
    if (direction == 0 || facing < 0) {
        drawPlaySprite(g, PlaySprite::WANDERING_TREASURE, x, y, 0);
        return;
    }
    const int32_t from = neighbourCell(cell, oppositeDirection(direction));
    if (from >= 0) {
        // A repaint passes noTrail, so that drawing the same treasure again doesn't mark the
        // trail.
        if (!noTrail) setCellBit(treasureTrail(), from);
        // Still on its way: the part of the distance from the cell it left not yet covered.
        const BoardLayoutState& layout = boardLayout();
        const bool horizontal = direction == MoveDirection::LEFT || direction == MoveDirection::RIGHT;
        const auto& axis = horizontal ? layout.cellX : layout.cellY;
        const int32_t distance = std::abs(axis[static_cast<size_t>(cell)] - axis[static_cast<size_t>(from)]);
        // With cells 24 pixels apart and 3 eighths done, 24 - 24 * 3 / 8 = 15 pixels are still
        // missing.
        const int32_t shortBy = distance - distance * eighths / 8;
        // The shortfall is taken off against the movement: a treasure going right is drawn left of
        // its cell, one going up is drawn below it.
        const int32_t sign = direction == MoveDirection::RIGHT || direction == MoveDirection::DOWN ? 1 : -1;
        (horizontal ? x : y) -= shortBy * sign;
    }
    drawPlaySprite(g, PlaySprite::WANDERING_TREASURE, x, y, eighths + kTreasureFramesPerFacing * facing);
}

}  // namespace

// One set shared by all callers and handed out by reference, so a bit set through it is there for
// the next caller.
CellBitSet& treasureTrail() {
    static CellBitSet trail = 0;
    return trail;
}

void paintBonusItem(int32_t kind, int32_t x, int32_t y, int32_t cell, bool noTrail) {
    if (kind == BonusItemKind::TREASURE) {
        paintTreasure(x, y, cell, noTrail);
        return;
    }
    // Keeps the kind inside the frame table, which itemFrame indexes without a check.
    if (kind < 0 || kind >= BonusItemKind::COUNT) return;
    const int32_t frame = itemFrame(kind);
    if (frame >= 0) drawPlaySprite(frameGraphics(), PlaySprite::BONUS_ITEMS, x, y, frame);
}

// Draws treasures next to the cell once more, using the same offsets for trembling and removal, so
// that they lie above what was painted over them.
void repaintNeighbourTreasures(int32_t cell, bool removing, int32_t trembleTime) {
    const BoardLayoutState& layout = boardLayout();
    for (int32_t direction :
         {MoveDirection::UP, MoveDirection::RIGHT, MoveDirection::DOWN, MoveDirection::LEFT}) {
        const int32_t next = neighbourCell(cell, direction);
        if (next < 0 || !hasTreasure(next)) continue;
        int32_t x = layout.cellX[static_cast<size_t>(next)] + layout.boardLeft;
        // A tremble time of -1000 or less means that nothing trembles, so no offset is added.
        if (trembleTime > -1000) x += trembleOffset(next, trembleTime);
        paintBonusItem(BonusItemKind::TREASURE, x, cellPaintY(next, layout.boardTop, removing, false), next,
                       true);
    }
}

void paintLandingBurst(const Ref<Graphics>& g, int32_t cell, int32_t x, int32_t y) {
    // Once the level is over, the same cellAnim values serve as fade counters, and a countdown
    // here would disturb them.
    if (boardState().levelOver || cell < 0 || cell >= BOARD_CELL_LIMIT) return;
    int8_t& anim = boardLayout().cellAnim[static_cast<size_t>(cell)];
    int32_t v = anim;
    if (v <= 0) return;
    // Only the low five bits hold the countdown. The higher bits are dropped when the value is
    // written back.
    v &= kBurstBits;
    if (v > 0) {
        --v;
        // The seed depends on the position alone, so a burst keeps its pattern from frame to
        // frame. Unsigned arithmetic lets the products wrap without undefined behaviour.
        const int32_t seed =
            static_cast<int32_t>(static_cast<uint32_t>(x) * 9054u + static_cast<uint32_t>(y) * 58919u);
        // The progress runs up to 1024: a counter of 6 has just dropped to 5 and gives 1 * 1024 /
        // 6 = 170, and the last step, at 0, gives 1024.
        paintColourBurst(g, x, y, seed, (kBurstFrames - v) * 1024 / kBurstFrames);
    }
    anim = static_cast<int8_t>(v);
}
