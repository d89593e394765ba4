#include "cpp/defaultpkg/AppNorvikVesk/play/Treasures.h"

#include <algorithm>

#include "cpp/defaultpkg/AppNorvikVesk/play/BonusItems.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/CellCodes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayRuleHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleBoard.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleState.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/RuleSounds.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FixedMath.h"

namespace {

// After a treasure is collected, none appears for this many moves.
constexpr int32_t kMovesBetweenTreasures = 20;
constexpr int32_t kAppearPercent = 7;
constexpr int32_t kTreasureAppearsEvent = 5;

int32_t treasureCount() {
    return countCellBits(boardState().bonusKindMask[BonusItemKind::TREASURE]);
}

// The next direction clockwise: up, right, down, left.
int32_t turnClockwise(int32_t bit) {
    return bit == MoveDirection::LEFT ? MoveDirection::UP : bit << 1;
}

void moveTreasureBits(int32_t from, int32_t to) {
    setBonusItem(BonusItemKind::TREASURE, from, false);
    setBonusItem(BonusItemKind::TREASURE, to, true);
}

// One treasure's step: up to four directions from a random one, turning clockwise. Answers the
// record of the step.
TreasureMoveRecord stepTreasure(int32_t cell) {
    TreasureMoveRecord record{static_cast<int8_t>(cell), 0};
    int32_t direction = 1 << randomBelow(4);
    for (int32_t attempt = 0; attempt < 4; ++attempt) {
        const int32_t target = neighbourCell(cell, direction);
        if (treasureCanEnter(target)) {
            record = {static_cast<int8_t>(target), static_cast<int8_t>(direction)};
            moveTreasureBits(cell, target);
            break;
        }
        direction = turnClockwise(direction);
    }
    return record;
}

}  // namespace

TreasureState& treasureState() {
    static TreasureState state;
    return state;
}

void moveTreasures() {
    if ((goals().enabledBonusItems & (1 << BonusItemKind::TREASURE)) == 0) return;
    BoardStateBlock& s = boardState();
    int32_t count = treasureCount();
    const bool restedLongEnough =
        s.lastTreasureMove == -1 || s.moveCount >= s.lastTreasureMove + kMovesBetweenTreasures;
    if (count < s.maxTreasures && restedLongEnough && randomPercent() < kAppearPercent) {
        const int32_t cell = randomBonusCell();
        if (cell >= 0) {
            setBonusItem(BonusItemKind::TREASURE, cell, true);
            playRuleHooks().onTutorialEvent(kTreasureAppearsEvent, 0);
            requestEffect(RuleSound::TREASURE_APPEARS);
            ++count;
        }
    }
    if (count <= 0) return;
    TreasureState& state = treasureState();
    state.treasureMoveFrame = playTiming().playFrame;
    // One step per treasure, highest cell first. A treasure that stepped to a lower cell can be met
    // again; the pass still ends after one step per treasure. Only the last two steps of the pass
    // are recorded (more than two treasures only come from a cheat).
    int32_t i = count - 1;
    for (int32_t cell = BOARD_CELL_LIMIT - 1; cell >= 0 && i >= 0; --cell) {
        if (!hasTreasure(cell)) continue;
        const TreasureMoveRecord record = stepTreasure(cell);
        if (i < TreasureState::RECORDS) state.records[static_cast<size_t>(i)] = record;
        --i;
    }
}

int32_t treasureDirectionAt(int32_t cell) {
    const TreasureState& state = treasureState();
    const int32_t recorded = std::min(treasureCount(), TreasureState::RECORDS);
    for (int32_t i = recorded - 1; i >= 0; --i) {
        const TreasureMoveRecord& record = state.records[static_cast<size_t>(i)];
        if (record.cell == cell) return record.direction;
    }
    return 0;
}

bool treasureCanEnter(int32_t cell) {
    return isBoardCell(cell) && cell != boardState().cursorCell &&
           !codeInSet(CellCode::NOT_ENTERABLE_BY_TREASURE, cellCode(cell)) && !hasBonusItem(cell);
}
