/*
 * Runs the scripted tutorial and decides when hint screens appear in the other modes. Game events
 * enter through onTutorialEvent, which checks whether the current step waits for that event and
 * then lets advanceTutorialStep queue a message or ask for a hint screen. Closing that screen
 * records what was seen or moves the script on. The field tutorialStep has two uses: the script
 * position in the tutorial, and the number of a requested adventure hint, with -1 for none. Seen
 * masks live in the save record, the rest in the shared statics.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/TutorialSteps.h"

#include <algorithm>

#include "GameNames.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/PuzzleRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SaveRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/FlowCodes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/CellCodes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/Chain.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/FigureMoves.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/GameModes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/MessageQueue.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScorePopups.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FixedMath.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextTable.h"

namespace TutorialSteps {

namespace {

// The tutorial level: goal type 0 over one colour of four pieces, colour 1 the target.
constexpr int32_t TUTORIAL_GOAL = 0;
constexpr int32_t TUTORIAL_TARGET_COLOUR = 1;
constexpr int32_t TUTORIAL_COLOURS = 1;
constexpr int32_t TUTORIAL_PIECES = 4;

// The colours the board set-ups paint with.
constexpr int8_t FIRST_COLOUR = CellCode::FIRST_COLOUR;
constexpr int8_t SECOND_COLOUR = CellCode::FIRST_COLOUR + 1;

// Step 5 recolours the board for a chain with a joker; step 9 sets a long-chain goal over a board
// of colour 1 with four cells of colour 2.
constexpr int32_t JOKER_BOARD_STEP = 5;
constexpr int32_t LONG_CHAIN_STEP = 9;
constexpr int32_t JOKER_STEP = 7;
constexpr int32_t LONG_CHAIN_HINT_STEP = 11;
constexpr int32_t LAST_LANDING_STEP = 4;
constexpr int32_t LONG_CHAIN_GOAL = 1;
constexpr int32_t LONG_CHAIN_TARGET = 7;
constexpr int32_t SECOND_COLOUR_CELLS[] = {0, 7, 9, 14};

constexpr int32_t MASK_BITS = 32;

// Guards the shifts by stored or passed numbers, since shifting a 32-bit value by a negative count
// or by 32 is undefined.
bool isMaskBit(int32_t bit) {
    return bit >= 0 && bit < MASK_BITS;
}

TutorialBlock& seen() {
    return saveRecord().tutorial;
}

// A cell of the board: inside width x rows and inside the layout's shape. The set-ups recolour
// only such cells.
bool isBoardCell(int32_t cell) {
    const BoardBlock& board = puzzleRecord().board;
    // The product comes from the record, so it is capped at the array's size before any cell is
    // read.
    const int32_t cells = std::min(board.width * board.rows, BoardBlock::CELL_COUNT);
    return cell >= 0 && cell < cells && board.cells[cell] != CellCode::NONE;
}

void setUpJokerBoard() {
    BoardBlock& board = puzzleRecord().board;
    const int32_t cursor = puzzleRecord().boardState.cursorCell;
    // Jokers already on the board and the figure's cell keep their codes; every other board cell
    // gets one of two colours.
    for (int32_t cell = 0; cell < BoardBlock::CELL_COUNT; ++cell)
        if (isBoardCell(cell) && cell != cursor && board.cells[cell] != CellCode::JOKER)
            board.cells[cell] = static_cast<int8_t>(randomBelow(2) + FIRST_COLOUR);
    // Second column of the second row: with a width of 6 this is cell 7.
    if (const int32_t jokerCell = board.width + 1; isBoardCell(jokerCell))
        board.cells[jokerCell] = CellCode::JOKER;
    // Runs last so that it works on the finished colours and the new joker.
    scanRays();
}

void setUpLongChain() {
    GoalBlock& goal = puzzleRecord().goal;
    goal.goalType = LONG_CHAIN_GOAL;
    goal.goalTarget = LONG_CHAIN_TARGET;
    clearChain();
    BoardBlock& board = puzzleRecord().board;
    for (int32_t cell = 0; cell < BoardBlock::CELL_COUNT; ++cell)
        if (isBoardCell(cell)) board.cells[cell] = FIRST_COLOUR;
    for (int32_t cell : SECOND_COLOUR_CELLS)
        if (isBoardCell(cell)) board.cells[cell] = SECOND_COLOUR;
}

bool isHintStep(int32_t step) {
    // The step must be 0 to 31; advanceTutorialStep checks its range before calling this.
    return (HINT_STEP_MASK >> step & 1) != 0;
}

bool adventureHintsOff() {
    return GameModes::gameMode() == GameModes::ADVENTURE && !seen().adventureHintsOn;
}

// Modes 1 and 2 explain a goal type the first time a level of it starts (never goal type 0).
void explainNewGoal() {
    const int32_t mode = GameModes::gameMode();
    if (mode != GameModes::CHALLENGE && mode != GameModes::ADVENTURE) return;
    const int32_t goal = puzzleRecord().goal.goalType;
    if (goal <= TUTORIAL_GOAL || !isMaskBit(goal) || (seen().seenGoalHelp >> goal & 1) != 0) return;
    if (adventureHintsOff()) return;
    // No hint id is pending at this point, which is how closeHintScreen knows to mark the goal
    // type as explained.
    showHintScreen();
}

}  // namespace

Statics& statics() {
    static Statics values;
    return values;
}

void resetStatics() {
    statics() = Statics{};
}

void setTutorialMode(bool on) {
    Statics& s = statics();
    s.tutorialOn = on;
    // Switching off clears the flag only; the game mode is left to endTutorial.
    if (!on) return;
    GameModes::setGameMode(GameModes::TUTORIAL);
    saveRecord().progress.freshProgress = false;
    s.tutorialStep = 0;
    GoalBlock& goal = puzzleRecord().goal;
    goal.goalType = TUTORIAL_GOAL;
    goal.targetColour = TUTORIAL_TARGET_COLOUR;
    goal.colourCount = TUTORIAL_COLOURS;
    goal.piecesPerColour = TUTORIAL_PIECES;
}

void endTutorial() {
    GameModes::setGameMode(GameModes::CLASSIC);
    clearMessages();
    clearPopups();
}

void onTutorialEvent(int32_t kind, int32_t value) {
    // An id left from an earlier hint would make closeHintScreen record the wrong thing, so each
    // event starts without one.
    statics().pendingHintId = NO_HINT;
    // Tested before the mode, so this hint can appear outside the tutorial too.
    if (isTreasureHintEvent(kind)) {
        showTreasureHint();
        return;
    }
    if (!GameModes::isTutorialMode()) {
        if (kind == Trigger::PLAY_STARTED) explainNewGoal();
        return;
    }
    bool runs = false;
    switch (kind) {
        case Trigger::PLAY_STARTED:
            runs = true;
            break;
        case Trigger::FIGURE_LANDED:
            runs = stepRunsOnLanding();
            break;
        case Trigger::CHAIN_COMPLETED:
            runs = stepRunsOnChain(value, puzzleRecord().boardState.chainLength);
            break;
        case Trigger::POINTS_ITEM:
            runs = stepRunsOnPointsItem();
            break;
        default:
            break;
    }
    if (runs) advanceTutorialStep();
}

bool stepRunsOnLanding() {
    return statics().tutorialStep <= LAST_LANDING_STEP;
}

bool stepRunsOnChain(int32_t jokers, int32_t chainLength) {
    const int32_t step = statics().tutorialStep;
    // Step 5 accepts any completed chain, step 7 needs a joker in it, and step 11 needs at least 7
    // pieces, the target set by setUpLongChain.
    return step == JOKER_BOARD_STEP || (step == JOKER_STEP && jokers > 0) ||
           (step == LONG_CHAIN_HINT_STEP && chainLength > 6);
}

bool stepRunsOnPointsItem() {
    return statics().tutorialStep == LONG_CHAIN_STEP;
}

void advanceTutorialStep() {
    Statics& s = statics();
    if (s.tutorialStep < 0 || s.tutorialStep > LAST_STEP) return;
    // The board is prepared before the step's text or hint is shown, so the player reads it over
    // the new position.
    if (s.tutorialStep == JOKER_BOARD_STEP) setUpJokerBoard();
    if (s.tutorialStep == LONG_CHAIN_STEP) setUpLongChain();
    clearMessages();
    // A hint step leaves tutorialStep unchanged until closeHintScreen raises it. A message step
    // raises it at once, so the next event is tested against the following step.
    if (isHintStep(s.tutorialStep)) {
        showHintScreen();
        return;
    }
    queueMessage(getText(STEP_TEXT + s.tutorialStep));
    s.tutorialStep += 1;
}

void showHintScreen() {
    MainStatics& m = mainStatics();
    // Stops play time while the player reads; closeHintScreen resumes the clock.
    if (m.currentScreen != ScreenId::WaitForPause && m.playClock) m.playClock->pause();
    statics().hintShown = true;
    m.postedCommand = FlowCodes::HINT_KEY;
}

void showTreasureHint() {
    if (adventureHintsOff() || (seen().seenHintScreens >> TREASURE_HINT & 1) != 0) return;
    // Set before the screen is requested. The hint is marked as seen only on closing, through this
    // id.
    statics().pendingHintId = TREASURE_HINT;
    showHintScreen();
}

bool isTreasureHintEvent(int32_t kind) {
    return kind == Trigger::TREASURE_APPEARED;
}

void requestHint(int32_t n) {
    Statics& s = statics();
    // Cleared first, so a refused request also drops an earlier one.
    s.tutorialStep = -1;
    if (!seen().adventureHintsOn || !isMaskBit(n) || (seen().seenAdventureHints >> n & 1) != 0) return;
    // Marked as seen later by finishAdventureHint, which reads the number back from here.
    s.tutorialStep = n;
    mainStatics().postedCommand = FlowCodes::HINT_KEY;
}

void closeHintScreen() {
    Statics& s = statics();
    if (mainStatics().playClock) mainStatics().playClock->resume();
    s.hintShown = false;
    // Exactly one outcome follows: a pending hint is recorded, or in challenge and adventure mode
    // the goal type is, or the tutorial script moves on.
    if (s.pendingHintId != NO_HINT) {
        if (isMaskBit(s.pendingHintId)) seen().seenHintScreens |= 1 << s.pendingHintId;
        s.pendingHintId = NO_HINT;
        return;
    }
    const int32_t mode = GameModes::gameMode();
    if (mode == GameModes::CHALLENGE || mode == GameModes::ADVENTURE) {
        // The stored mask has 32 bits: goal types 0..31 can be recorded.
        const int32_t goal = puzzleRecord().goal.goalType;
        if (isMaskBit(goal)) seen().seenGoalHelp |= 1 << goal;
        return;
    }
    s.tutorialStep += 1;
    // Steps up to this limit follow directly on a closed hint; later ones wait for a game event.
    if (s.tutorialStep <= LAST_CHAINED_STEP) advanceTutorialStep();
}

void finishAdventureHint() {
    Statics& s = statics();
    // With no hint requested the step is -1, which fails the test, and nothing is marked.
    if (isMaskBit(s.tutorialStep)) seen().seenAdventureHints |= 1 << s.tutorialStep;
    s.tutorialStep = -1;
}

void setAdventureHints(bool on) {
    seen().adventureHintsOn = on;
    // Cleared whichever way the switch goes, so hints turned on again are all shown afresh.
    seen().seenAdventureHints = 0;
    statics().tutorialStep = -1;
}

bool noAdventureHintPending() {
    // With hints switched off nothing counts as pending, even if tutorialStep still holds a script
    // position.
    return !(seen().adventureHintsOn && statics().tutorialStep >= 0);
}

void clearPendingHintId() {
    statics().pendingHintId = NO_HINT;
}

void forgetPendingHints() {
    statics().tutorialStep = -1;
    statics().pendingHintId = NO_HINT;
}

}  // namespace TutorialSteps
