/*
 * Points three entries of the shared play rule table and the puzzle-saving hook at board
 * functions, which callers then reach by pointer, and undoes exactly that on removal.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelLifecycleHooks.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/PuzzleRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardUpdate.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BonusItems.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayRuleHooks.h"

void installLevelLifecycleHooks() {
    PlayRuleHooks& rules = playRuleHooks();
    rules.updateBoard = &updateBoard;
    rules.startLevelEndFade = &startLevelEndFade;
    // The cheat's specials-clear item goes where any new item may go.
    rules.randomCellForCheatItem = &randomBonusCell;
    setPuzzleSavingHook(&bringBoardToRest);
}

void removeLevelLifecycleHooks() {
    // Only the entries set at installation go back to their defaults, so the table's other hooks
    // keep their values; an entry added above needs its line here too.
    const PlayRuleHooks defaults = defaultPlayRuleHooks();
    PlayRuleHooks& rules = playRuleHooks();
    rules.updateBoard = defaults.updateBoard;
    rules.startLevelEndFade = defaults.startLevelEndFade;
    rules.randomCellForCheatItem = defaults.randomCellForCheatItem;
    setPuzzleSavingHook(nullptr);
}
