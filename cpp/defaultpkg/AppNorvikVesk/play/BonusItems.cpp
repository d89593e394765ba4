/*
 * Keeps each board item as one bit in the combined bonus mask and one bit in the mask of its kind,
 * and changes the two together through setBonusItem and clearItem. Landings, refills and breaking
 * stones enter at collectBonusItem, which picks the handler for the kind; the handler gives the
 * reward and takes the item off the board. New items come either from the removed chain
 * (createBonusFromJokers) or from a random cell (placeBonusItem), and both ways end in
 * setBonusItem. The chain way reads the stored chain cells, so it has to run before clearChain
 * sets the chain length to 0.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/BonusItems.h"

#include "cpp/defaultpkg/AppNorvikVesk/play/BoardLayout.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BonusClear.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/CellCodes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/Chain.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/EffectPool.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelGoals.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelScore.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelTimer.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/MessageQueue.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayRuleHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleBoard.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleState.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/RuleSounds.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/RuleTables.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/RuleTexts.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScorePopups.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FixedMath.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextTable.h"

namespace {

constexpr int32_t kPointsItemPoints = 1000;
// The same 15 seconds twice: milliseconds for the timer and whole seconds for the popup. Change
// both together, or the popup shows a time that was not added.
constexpr int32_t kTimeItemMs = 15000;
constexpr int32_t kTimeItemSeconds = 15;
constexpr int32_t kBigItemPoints = 2000;
constexpr int32_t kTutorialStepOfPointsItem = 9;
// Experience events of the items.
constexpr int32_t kTreasureEvent = 1;
constexpr int32_t kPointsItemEvent = 2;
constexpr int32_t kClearAllEvent = 3;
// The item effect appears this far above the cell.
constexpr int32_t kEffectRise = 24;

// Clears the cell in each kind mask without asking which one holds it, so no kind bit can outlive
// the combined bit.
void clearItem(int32_t cell) {
    BoardStateBlock& s = boardState();
    for (CellBitSet& mask : s.bonusKindMask)
        changeCellBit(mask, cell, false);
    changeCellBit(s.bonusMask, cell, false);
}

// The cells whose code lies in low..high, as the mask a bonus clear works on.
CellBitSet cellsInRange(int32_t low, int32_t high) {
    CellBitSet mask = 0;
    for (int32_t cell = 0; cell < boardCellCount(); ++cell) {
        const int32_t code = cellCode(cell);
        if (code >= low && code <= high) setCellBit(mask, cell);
    }
    return mask;
}

// A cell without an item that the figure could land on (a relic only when it may join), not the
// figure's own cell and not an open gate.
bool canTakeNewItem(int32_t cell) {
    // canHoldBonus turns away only treasures, so the hasBonusItem test is what keeps a new item
    // from replacing one of the other kinds. The open gate needs its own test because it counts as
    // landable.
    return !hasBonusItem(cell) && canHoldBonus(cell) && cell != boardState().cursorCell &&
           cellCode(cell) != CellCode::OPEN_GATE;
}

// Walks the chain cyclically from a random position; answers the first cell that qualifies, else
// the fallback (the last cell tried, or -1).
template <class Qualifies>
int32_t walkChainFromRandomStart(Qualifies qualifies, bool lastTriedAsFallback) {
    // Tries each chain entry once at most. With 5 entries and start 3 the order is 3, 4, 0, 1, 2,
    // so the fallback is entry 2, the one just before the start.
    const BoardStateBlock& s = boardState();
    const int32_t length = s.chainLength;
    if (length <= 0) return -1;
    const int32_t start = randomBelow(length);
    int32_t cell = -1;
    for (int32_t step = 0; step < length; ++step) {
        cell = s.chainCells[static_cast<size_t>((start + step) % length)];
        // A negative entry is skipped before the test is called, but it can still be the last one
        // tried and so be returned as the fallback.
        if (cell >= 0 && qualifies(cell)) return cell;
    }
    return lastTriedAsFallback ? cell : -1;
}

}  // namespace

BonusItemState& bonusItemState() {
    static BonusItemState state;
    return state;
}

// Tests the kinds in ascending order, so if a cell were in two kind masks the lower kind would
// win.
int32_t bonusKindAt(int32_t cell) {
    const BoardStateBlock& s = boardState();
    for (int32_t kind = 0; kind < BonusItemKind::COUNT; ++kind)
        if (testCellBit(s.bonusKindMask[static_cast<size_t>(kind)], cell)) return kind;
    return -1;
}

bool hasBonusItem(int32_t cell) {
    return testCellBit(boardState().bonusMask, cell);
}

bool hasTreasure(int32_t cell) {
    return testCellBit(boardState().bonusKindMask[BonusItemKind::TREASURE], cell);
}

CellBitSet* bonusKindMaskOf(int32_t kind) {
    if (kind < 0 || kind >= BonusItemKind::COUNT) return nullptr;
    return &boardState().bonusKindMask[static_cast<size_t>(kind)];
}

void setBonusItem(int32_t kind, int32_t cell, bool on) {
    CellBitSet* mask = bonusKindMaskOf(kind);
    // placeBonusFromChain passes on a cell of -1 when the chain offers none, and relies on this
    // test to make that call do nothing.
    if (mask == nullptr || cell < 0 || cell >= BOARD_CELL_LIMIT) return;
    if (on) {
        // One item per cell: whatever lay there before is replaced.
        clearItem(cell);
        setCellBit(*mask, cell);
        // Both bits are set after clearItem, which would otherwise wipe them again.
        setCellBit(boardState().bonusMask, cell);
    } else if (testCellBit(*mask, cell)) {
        clearItem(cell);
    }
}

void collectBonusItem(int32_t cell, bool byPlayer) {
    if (!hasBonusItem(cell)) return;
    // The kind is read before the handlers run, because they clear the item and the sound test
    // below still needs it.
    const int32_t kind = bonusKindAt(cell);
    switch (kind) {
        case BonusItemKind::POINTS:
            collectPointsItem(cell);
            break;
        case BonusItemKind::TIME:
            collectTimeItem(cell);
            break;
        case BonusItemKind::SPECIALS_CLEAR:
            collectSpecialsClearItem(cell, byPlayer);
            break;
        case BonusItemKind::CLEAR_ALL:
            collectClearAllItem(cell, byPlayer);
            break;
        case BonusItemKind::TREASURE:
            collectTreasure(cell, true);
            break;
        default:
            clearItem(cell);  // a bonus bit without a kind, from a damaged save
            break;
    }
    if (byPlayer && !boardState().landingEndsChain && kind != BonusItemKind::TREASURE)
        requestEffect(RuleSound::BONUS_ITEM);
}

void collectPointsItem(int32_t cell) {
    PlayRuleHooks& hooks = playRuleHooks();
    // In the tutorial the item gives neither popup nor points; it is still cleared and its
    // experience event recorded.
    if (!inTutorial()) {
        addPopup(PopupKind::LABEL, RuleText::BONUS_POINTS, cell);
        addScore(kPointsItemPoints, true, cell, false);
    }
    clearItem(cell);
    hooks.recordExperienceEvent(kPointsItemEvent, 0);
    hooks.clearPendingHint();
    if (inTutorial() && hooks.tutorialStep() == kTutorialStepOfPointsItem) hooks.advanceTutorialStep();
}

void collectTimeItem(int32_t cell) {
    addTime(kTimeItemMs);
    addPopup(PopupKind::LABEL, RuleText::BONUS_TIME, cell);
    addPopup(PopupKind::SECONDS, kTimeItemSeconds, cell);
    clearItem(cell);
}

void collectSpecialsClearItem(int32_t cell, bool byPlayer) {
    addPopup(PopupKind::LABEL, RuleText::BONUS_SPECIALS, cell);
    addScore(kBigItemPoints, true, cell, false);
    // The points are given whoever triggers the item, but the board is cleared only for the
    // player. A refill or a breaking stone just uses the item up.
    if (byPlayer) {
        // Codes 14 to 19: markers, the three stone stages and both gates.
        boardState().removalMask = cellsInRange(CellCode::MARKER, CellCode::CLOSED_GATE);
        startBonusClear(BonusItemKind::SPECIALS_CLEAR);
        collectAllTreasures();
        announceTargetColourAvoid();
    }
    clearItem(cell);
}

void collectClearAllItem(int32_t cell, bool byPlayer) {
    // Without the player the item disappears with no popup, event or clear. Unlike the specials
    // clear, this handler adds no points of its own in either case.
    if (byPlayer) {
        addPopup(PopupKind::LABEL, RuleText::BONUS_CLEAR_ALL, cell);
        CellBitSet mask = 0;
        for (int32_t c = 0; c < boardCellCount(); ++c) {
            const int32_t code = cellCode(c);
            // Every other code is included, so jokers, relics, stones and gates go along with the
            // colours.
            if (code != CellCode::NONE && code != CellCode::HOLE) setCellBit(mask, c);
        }
        boardState().removalMask = mask;
        startBonusClear(BonusItemKind::CLEAR_ALL);
        playRuleHooks().recordExperienceEvent(kClearAllEvent, 0);
        announceTargetColourAvoid();
    }
    clearItem(cell);
}

void collectTreasure(int32_t cell, bool withMessage) {
    BoardStateBlock& s = boardState();
    // Records the current move number as the one at which a treasure was last collected.
    s.lastTreasureMove = s.moveCount;
    addScore(kBigItemPoints, true, cell, false);
    clearItem(cell);
    playRuleHooks().recordExperienceEvent(kTreasureEvent, 0);
    if (withMessage) queueMessage(getText(RuleText::TREASURE_FOUND));
}

void collectAllTreasures() {
    // A copy, because collectTreasure clears bits in the live mask while the loop below runs.
    const CellBitSet treasures = boardState().bonusKindMask[BonusItemKind::TREASURE];
    if (!anyCellBit(treasures)) return;
    for (int32_t cell = BOARD_CELL_LIMIT - 1; cell >= 0; --cell)
        if (testCellBit(treasures, cell)) collectTreasure(cell, false);
    queueMessage(getText(RuleText::ALL_TREASURES));
}

void createBonusFromJokers(int32_t jokers) {
    const int32_t goalType = goals().goalType;
    if (goalRefillsWithSpecials(goalType) || boardState().levelOver || jokers <= 0) return;
    // Stays the result when no kind's joker count matches. When several kinds share the count, the
    // lowest one is taken.
    int32_t kind = BonusItemKind::CLEAR_ALL;
    for (int32_t k = 0; k < BonusItemKind::COUNT; ++k) {
        if (jokersForBonusKind(k) == jokers) {
            kind = k;
            break;
        }
    }
    placeBonusFromChain(kind);
}

void placeBonusFromChain(int32_t kind) {
    // The two board-clearing kinds search by colour and accept a fallback cell, so a chain with
    // valid cells always yields a place for them. The other kinds are dropped when no chain cell
    // is free.
    const bool big = kind == BonusItemKind::SPECIALS_CLEAR || kind == BonusItemKind::CLEAR_ALL;
    const int32_t cell = big ? chainCellForBigBonus() : chainCellForBonus();
    // Stored even when it is -1, which then means that no item was made.
    bonusItemState().bonusSpawnCell = cell;
    setBonusItem(kind, cell, true);
}

int32_t chainCellForBigBonus() {
    // Only the colour is tested, so the chosen cell may already hold an item; setBonusItem then
    // replaces it.
    return walkChainFromRandomStart([](int32_t cell) { return isColourCode(cellCode(cell)); }, true);
}

int32_t chainCellForBonus() {
    return walkChainFromRandomStart(canTakeNewItem, false);
}

bool canHoldBonus(int32_t cell) {
    if (!isBoardCell(cell)) return false;
    const int32_t code = cellCode(cell);
    if (codeInSet(CellCode::NOT_LANDABLE, code)) return false;
    // The answer for a relic depends on the present chain, so the same cell can be refused now and
    // accepted once the chain has grown.
    if (isRelicCode(code) && !relicFits(code)) return false;
    return !hasTreasure(cell);
}

void placeBonusItem(int32_t kind) {
    const int32_t cell =
        kind == BonusItemKind::SPECIALS_CLEAR ? playRuleHooks().randomCellForCheatItem() : randomBonusCell();
    // Besides the -1 of a full board this keeps the cell inside the cellX and cellY tables read
    // below.
    if (cell < 0 || cell >= BOARD_CELL_LIMIT) return;
    const BoardLayoutState& layout = boardLayout();
    spawnEffect(0, layout.boardLeft + layout.cellX[static_cast<size_t>(cell)],
                layout.boardTop + layout.cellY[static_cast<size_t>(cell)] - kEffectRise, 0);
    setBonusItem(kind, cell, true);
}

int32_t randomBonusCell() {
    // Draw as the game always has, but only once a cell is known to qualify, so the draws end.
    bool anyQualifies = false;
    for (int32_t cell = 0; cell < boardCellCount() && !anyQualifies; ++cell)
        anyQualifies = canTakeNewItem(cell);
    if (!anyQualifies) return -1;
    // Unsuitable cells are drawn again, so the number of random draws varies with the board.
    // Nothing in the loop changes the board, so the cell found above stays available.
    for (;;) {
        const int32_t cell = randomBelow(boardCellCount());
        if (canTakeNewItem(cell)) return cell;
    }
}
