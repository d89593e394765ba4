/*
 * Keeps the score of a level's goal and decides whether it is met, still possible or due for a new
 * target colour. Two kinds of bookkeeping live in the goal block: per-colour counters for the
 * plain goal, and one progress number compared with a target for most other types. Removals feed
 * both, while the long chain is judged from the current chain length. For goals that fill the
 * board with special cells, a search for groups that can still be removed ends the level early.
 * The remaining functions build the texts shown to the player.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelGoals.h"

#include <algorithm>

#include "cpp/defaultpkg/AppNorvikVesk/play/CellCodes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LandingResolution.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelEnd.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/MessageQueue.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayRuleHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleBoard.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleState.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/RuleTexts.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FixedMath.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextBuffer.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextTable.h"

namespace {

constexpr int32_t kColourSlots = 4;
constexpr int32_t kFewestRemovedPieces = 3;
constexpr int32_t kConvertedFrom = 3;  // the markers goal converts after removals of 3 or more

// The colours counted by the plain goal: 0..4.
int32_t coloursInPlay() {
    // The clamp keeps loops over the colours inside the four counters, whatever count is stored.
    return std::clamp(goals().colourCount, 0, kColourSlots);
}

bool countsPlainGoal() {
    const int32_t mode = currentGameMode();
    // Classic and tutorial play count colours even if the goal block holds another goal type.
    return mode == GameModes::CLASSIC || mode == GameModes::TUTORIAL || goals().goalType == GoalType::PLAIN;
}

StringRef colourName(int32_t colour) {
    return getText(RuleText::COLOUR_NAME_BASE + colour);
}

// Queues a text whose placeholder 0 names the target colour.
void queueTargetColourText(int32_t textId) {
    StringRef name = colourName(goals().targetColour);
    textBufferSetText(textId);
    textBufferFill(std::move(name));
    queueMessage(textBuffer()->toString());
}

}  // namespace

bool goalRefillsWithSpecials(int32_t goalType) {
    return goalType == GoalType::HOLES || goalType == GoalType::WALLS || goalType == GoalType::MARKERS;
}

GoalRuntime& goalRuntime() {
    static GoalRuntime state;
    return state;
}

bool countColourRemoval(int32_t colour) {
    if (colour < 1 || colour > kColourSlots) return false;
    GoalBlock& goal = goals();
    int32_t& counter = goal.colourCounters[static_cast<size_t>(colour - 1)];
    // Remembering whether the colour was short makes its completion count once: with 5 pieces per
    // colour the fifth removal moves the counter from 4 to 5 and goes on, while the sixth stops at
    // the next check.
    const bool wasShort = counter < goal.piecesPerColour;
    counter += 1;
    if (!countsPlainGoal() || !wasShort || counter < goal.piecesPerColour) return false;
    // The last colour to be completed answers true without queueing the single-colour message.
    if (allColoursCollected()) return true;
    if (!inTutorial()) queueMessage(getText(RuleText::COLOUR_COMPLETE));
    return false;
}

bool allColoursCollected() {
    // The tutorial never finishes by collecting colours, however high the counters get.
    if (inTutorial()) return false;
    const GoalBlock& goal = goals();
    for (int32_t i = 0; i < coloursInPlay(); ++i)
        if (goal.colourCounters[static_cast<size_t>(i)] < goal.piecesPerColour) return false;
    return true;
}

bool isGoalMode() {
    const int32_t mode = currentGameMode();
    return mode == GameModes::CHALLENGE || mode == GameModes::ADVENTURE;
}

bool isProgressGoal() {
    const int32_t type = goals().goalType;
    return isGoalMode() && type != GoalType::PLAIN && type != GoalType::LONG_CHAIN;
}

bool isGoalReached() {
    if (countsPlainGoal()) return allColoursCollected();
    // A long chain answers false here, since it has no stored progress; updateGoalState reports it
    // instead.
    if (!isProgressGoal()) return false;
    return goals().goalProgress >= goals().goalTarget;
}

bool isFillGoalReached() {
    const GoalBlock& goal = goals();
    return (goal.goalType == GoalType::HOLES || goal.goalType == GoalType::WALLS) &&
           goal.goalProgress >= goal.goalTarget;
}

bool updateGoalState() {
    GoalBlock& goal = goals();
    if (goal.goalType == GoalType::HOLES) {
        for (int32_t colour = 1; colour <= kColourSlots; ++colour) {
            // Colour c owns bit c, so the mask uses bits 1 to 4. Bits are only added here and stay
            // set until the next level's target is computed.
            const int32_t bit = 1 << colour;
            if ((goal.coloursGoneMask & bit) == 0 && countCellsWithCode(colour) == 0)
                goal.coloursGoneMask |= bit;
        }
        return false;
    }
    if (goal.goalType == GoalType::LONG_CHAIN) return boardState().chainLength >= goal.goalTarget;
    return false;
}

void advanceGoalProgress(int32_t points, int32_t colour, int32_t count, int32_t removalNumber,
                         int32_t relicsInMove, int32_t scoredColour, bool colourGoalCheck,
                         bool countZeroPoints) {
    GoalBlock& goal = goals();
    // Kept so that the relics goal can undo the general count below, which adds ordinary pieces as
    // well.
    const int32_t kept = goal.goalProgress;
    if (points > 0) {
        goal.goalProgress += count;
    } else if (countZeroPoints && colour == goalRuntime().removalColour) {
        goal.goalProgress += count;
    }
    if (goal.goalType == GoalType::ONLY_COLOUR && colourGoalCheck && !boardState().levelOver) {
        // Progress is already updated, so the removal that reaches the target no longer changes
        // the colour. Otherwise it changes on every even-numbered removal, and on an odd one when
        // the target colour scored.
        if (!isGoalReached() && (removalNumber % 2 == 0 || scoredColour == goal.targetColour))
            announceTargetColourOnly(colour);
    }
    if (goal.goalType == GoalType::RELICS) {
        // Relic progress is recounted from the board: with a target of 5 and 2 relics left it
        // becomes 3. A move without relics restores the old value.
        goal.goalProgress = relicsInMove < 1 ? kept
                                             : goal.goalTarget - countCellsInRange(CellCode::FIRST_RELIC,
                                                                                   CellCode::LAST_RELIC);
    }
}

void convertColourOnMarkerGoal(int32_t colour, int32_t count) {
    if (!isGoalMode() || goals().goalType != GoalType::MARKERS || count < kConvertedFrom) return;
    // The pieces of this colour still on the board go through refillCell, which also triggers an
    // item under each of them.
    for (int32_t cell = 0; cell < boardCellCount(); ++cell)
        if (cellCode(cell) == colour) refillCell(cell);
    queueMessage(getText(RuleText::TURNED_TO_MARKERS));
}

bool isTargetColour(int32_t colour) {
    return goals().goalType == GoalType::AVOID_COLOUR && colour == goals().targetColour;
}

void rerollTargetColour() {
    GoalBlock& goal = goals();
    // With one colour in play the loop below would draw the same colour for ever.
    if (goal.colourCount < 2) return;  // no other colour to pick
    int32_t colour;
    // Drawing again until the colour differs guarantees a visible change: of 3 colours with target
    // 2, the result is 1 or 3.
    do {
        colour = randomBelow(goal.colourCount) + 1;
    } while (colour == goal.targetColour);
    goal.targetColour = colour;
}

void announceTargetColourAvoid() {
    if (goals().goalType != GoalType::AVOID_COLOUR) return;
    // The colour changes even when the level is already over; only the message is held back.
    rerollTargetColour();
    if (!boardState().levelOver) queueTargetColourText(RuleText::NOW_AVOID);
}

void announceTargetColourOnly(int32_t) {
    if (goals().goalType != GoalType::ONLY_COLOUR) return;
    rerollTargetColour();
    queueTargetColourText(RuleText::NOW_COLLECT);
}

void checkGoalStillReachable() {
    if (boardState().levelOver || !goalRefillsWithSpecials(goals().goalType)) return;
    // A holes or walls goal that already met its target is won here, even though nothing more can
    // be removed.
    if (!isGoalReachable()) endLevel(isFillGoalReached());
}

bool isGoalReachable() {
    const int32_t jokers = countCellsWithCode(CellCode::JOKER);
    const int32_t colours = countCellsInRange(CellCode::FIRST_COLOUR, CellCode::LAST_COLOUR);
    const int32_t missing = std::max(goals().goalTarget - goals().goalProgress, 0);
    // Jokers can fill in for colours but cannot stand alone. With a target of 20 and progress 14,
    // 6 pieces are missing, so 4 coloured pieces and 1 joker are not enough. Two pieces or fewer
    // can never make a removal of three.
    if (colours == 0 || colours + jokers < missing || colours + jokers <= 2) return false;
    for (int32_t colour = 1; colour <= kColourSlots; ++colour)
        if (colourHasRemovableGroup(colour)) return true;
    return false;
}

bool colourHasRemovableGroup(int32_t colour) {
    const CellBitSet cells = cellMaskWithCode(colour);
    if (countCellBits(cells) < kFewestRemovedPieces) return false;
    for (int32_t cell = 0; cell < BOARD_CELL_LIMIT; ++cell)
        if (testCellBit(cells, cell) && cellHasRemovableGroup(cell)) return true;
    return false;
}

bool cellHasRemovableGroup(int32_t cell) {
    // Starts at 1 for the cell itself and adds up all four directions, so the group need not be
    // straight: one match above and one to the left already make three.
    int32_t sum = 1;
    for (int32_t direction :
         {MoveDirection::UP, MoveDirection::RIGHT, MoveDirection::DOWN, MoveDirection::LEFT}) {
        sum += countLine(cell, direction);
        if (sum >= kFewestRemovedPieces) return true;
    }
    return false;
}

int32_t countLine(int32_t cell, int32_t direction) {
    const int32_t code = cellCode(cell);
    int32_t count = 0;
    // Other colours and holes do not stop the walk, only a closed gate or the edge does. From a
    // red piece, the line blue, joker, red, gate, red counts 2.
    for (int32_t p = neighbourCell(cell, direction); p >= 0 && cellCode(p) != CellCode::CLOSED_GATE;
         p = neighbourCell(p, direction)) {
        if (cellCode(p) == code || cellCode(p) == CellCode::JOKER) ++count;
    }
    return count;
}

StringRef goalText() {
    const int32_t type = goals().goalType;
    // The range check keeps an unset or unknown type from selecting an unrelated text.
    if (!isGoalMode() || type < GoalType::PLAIN || type > GoalType::LAST) return nullptr;
    if (type == GoalType::AVOID_COLOUR || type == GoalType::ONLY_COLOUR) {
        StringRef name = colourName(goals().targetColour);
        textBufferSetText(RuleText::GOAL_TEXT_BASE + type);
        textBufferFill(std::move(name));
    } else {
        textBufferSetText(RuleText::GOAL_TEXT_BASE + type);
        // The plain and relics texts get no number filled in.
        if (type != GoalType::PLAIN && type != GoalType::RELICS) textBufferFillNumber(goals().goalTarget);
    }
    return textBuffer()->toString();
}

StringRef goalTypeName(int32_t type) {
    return getText(RuleText::GOAL_NAME_BASE + type);
}

StringRef levelResultTitle() {
    if (inTutorial()) return getText(RuleText::TUTORIAL_COMPLETE);
    if (boardState().levelWon) return getText(RuleText::LEVEL_WON);
    return getText(currentGameMode() == GameModes::ADVENTURE ? RuleText::PUZZLE_FAILED
                                                             : RuleText::LEVEL_FAILED);
}

int32_t runningGameScore() {
    // The mode's score when the level started plus the level's points. A won level's points join
    // the mode's score only when the player leaves its result, so the mode's score alone would
    // leave them out while the tally shows; once they have joined, the sum is that score again.
    const auto carried = static_cast<uint32_t>(levelScores().carriedScore);
    // Adding as unsigned makes an overflowing sum wrap, where signed addition would be undefined.
    return static_cast<int32_t>(carried + static_cast<uint32_t>(levelScores().levelScore));
}
