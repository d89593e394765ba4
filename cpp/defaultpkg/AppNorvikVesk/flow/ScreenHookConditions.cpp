/*
 * Turns a condition number from the screen data into a yes or no about the game's state. A
 * constant table pairs each number with a name and a body. row() finds the entry by its position
 * in the table, and test() calls row() and then runs the body it finds. Bodies that need no
 * context are wrapped in small lambdas so that every entry has the same signature. Nothing is
 * stored here between calls: the answer comes from the modules behind the bodies and from the
 * context handed in.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenHookConditions.h"

#include "GameNames.h"

#include "cpp/defaultpkg/AppNorvikVesk/flow/AdventureRoomHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ModeHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/MoreGamesItem.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/OptionHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/PlayHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ResultHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/StartupConditions.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/StartupScreens.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/TutorialHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/UrlDialog.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/Experiences.h"

namespace ScreenHookConditions {

namespace {

using namespace AdventureRoomHooks;

// Indexed by number; row 0 stands for "no condition" and is never tested.
constexpr Row kRows[CONDITION_COUNT + 1] = {
    {0, "none", &alwaysTrue},
    {ConditionId::alwaysFalse_1, "alwaysFalse_1", &alwaysFalse},
    {ConditionId::alwaysFalse_2, "alwaysFalse_2", &alwaysFalse},
    {ConditionId::alwaysFalse_3, "alwaysFalse_3", &alwaysFalse},
    {ConditionId::settingsChanged, "settingsChanged",
     [](HookContext&) { return StartupConditions::settingsChanged(); }},
    {ConditionId::alwaysTrue_5, "alwaysTrue_5", &alwaysTrue},
    {ConditionId::isGameInitialised, "isGameInitialised", &ModeHooks::isGameInitialised},
    {ConditionId::isTutorialMode, "isTutorialMode", &ModeHooks::isTutorialMode},
    {ConditionId::isGetMoreGamesEnabled, "isGetMoreGamesEnabled",
     [](HookContext&) { return MoreGamesItem::isOffered(); }},
    {ConditionId::isGetMoreGamesDialogOpen, "isGetMoreGamesDialogOpen",
     [](HookContext&) { return MoreGamesItem::isDialogOpen(); }},
    {ConditionId::isAdventureMode, "isAdventureMode", &ModeHooks::isAdventureMode},
    {ConditionId::isAdventurePhase0, "isAdventurePhase0", &isAdventurePhase0},
    {ConditionId::isAdventurePhase1Or2Or7, "isAdventurePhase1Or2Or7", &isAdventurePhase1Or2Or7},
    {ConditionId::isAdventurePhase1, "isAdventurePhase1", &isAdventurePhase1},
    {ConditionId::isAdventurePhase7, "isAdventurePhase7", &isAdventurePhase7},
    {ConditionId::isAdventureEventPending, "isAdventureEventPending", &isAdventureEventPending},
    {ConditionId::isAdventurePhase3, "isAdventurePhase3", &isAdventurePhase3},
    {ConditionId::isAdventurePhase5, "isAdventurePhase5", &isAdventurePhase5},
    {ConditionId::isAdventurePhase6, "isAdventurePhase6", &isAdventurePhase6},
    {ConditionId::alwaysTrue_19, "alwaysTrue_19", &alwaysTrue},
    {ConditionId::isNewLocationUnlocked, "isNewLocationUnlocked", &isNewLocationUnlocked},
    {ConditionId::isLocationLocked, "isLocationLocked", &isLocationLocked},
    {ConditionId::experienceShownThisLevel, "experienceShownThisLevel",
     [](HookContext&) { return Experiences::experienceShownThisLevel(); }},
    {ConditionId::isResultStageBelow5, "isResultStageBelow5", &ResultHooks::isResultStageBelow5},
    {ConditionId::isAdventureFirstCompleted, "isAdventureFirstCompleted", &isAdventureFirstCompleted},
    {ConditionId::noTutorialStepPending, "noTutorialStepPending", &TutorialHooks::noTutorialStepPending},
    {ConditionId::isRoomViewShown, "isRoomViewShown", &isRoomViewShown},
    {ConditionId::hasFirstExperienceNotice, "hasFirstExperienceNotice",
     [](HookContext&) { return Experiences::hasFirstExperienceNotice(); }},
    {ConditionId::hasLanguageChoice, "hasLanguageChoice",
     [](HookContext& context) { return StartupConditions::hasLanguageChoice(context.languages); }},
    {ConditionId::languageSelectionChanged, "languageSelectionChanged",
     [](HookContext& context) { return StartupConditions::languageSelectionChanged(context.languages); }},
    {ConditionId::needsLanguageChoice, "needsLanguageChoice",
     [](HookContext&) { return StartupConditions::needsLanguageChoice(); }},
    {ConditionId::isModeOneOrTwoPuzzle, "isModeOneOrTwoPuzzle", &PlayHooks::isModeOneOrTwoPuzzle},
    {ConditionId::alwaysTrue_32, "alwaysTrue_32", &alwaysTrue},
    {ConditionId::alwaysTrue_33, "alwaysTrue_33", &alwaysTrue},
    {ConditionId::isSelectedModeInProgress, "isSelectedModeInProgress", &ModeHooks::isSelectedModeInProgress},
    {ConditionId::canPausePlay, "canPausePlay", &PlayHooks::canPausePlay},
    {ConditionId::isBoardAnimating, "isBoardAnimating", &PlayHooks::isBoardAnimating},
    {ConditionId::isLevelWon, "isLevelWon", &PlayHooks::isLevelWon},
    {ConditionId::isHighScoreRevealDone, "isHighScoreRevealDone", &ResultHooks::isHighScoreRevealDone},
    {ConditionId::alwaysTrue_39, "alwaysTrue_39", &alwaysTrue},
    {ConditionId::isStartupComplete, "isStartupComplete", [](HookContext&) { return isStartupComplete(); }},
    {ConditionId::alwaysTrue_41, "alwaysTrue_41", &alwaysTrue},
    {ConditionId::alwaysTrue_42, "alwaysTrue_42", &alwaysTrue},
    {ConditionId::isStartupPending, "isStartupPending",
     [](HookContext&) { return StartupConditions::isStartupPending(); }},
    {ConditionId::alwaysFalse_44, "alwaysFalse_44", &alwaysFalse},
    {ConditionId::alwaysTrue_45, "alwaysTrue_45", &alwaysTrue},
    {ConditionId::alwaysTrue_46, "alwaysTrue_46", &alwaysTrue},
    {ConditionId::hasNewExperience, "hasNewExperience",
     [](HookContext&) { return Experiences::hasNewExperience(); }},
    {ConditionId::canOpenSaveStore, "canOpenSaveStore",
     [](HookContext&) { return StartupConditions::canOpenSaveStore(); }},
    {ConditionId::alwaysTrue_49, "alwaysTrue_49", &alwaysTrue},
    {ConditionId::alwaysFalse_50, "alwaysFalse_50", &alwaysFalse},
    {ConditionId::urlRequestResultIsOne, "urlRequestResultIsOne",
     [](HookContext&) { return UrlDialog::requestResultIsOne(); }},
    {ConditionId::hasStoredUrl, "hasStoredUrl", [](HookContext&) { return UrlDialog::hasStoredUrl(); }},
    {ConditionId::isNewAdventure, "isNewAdventure", &ModeHooks::isNewAdventure},
    {ConditionId::isSoundOptionSelected, "isSoundOptionSelected", &OptionHooks::isSoundOptionSelected},
};

}  // namespace

// Ignores the context, so it can stand in any row. It serves the numbers 5, 19, 32, 33, 39, 41,
// 42, 45, 46 and 49, and also fills row 0. Changing its result would change all of these at once;
// to give one number a real test, point that row at a new body instead.
bool alwaysTrue(HookContext&) {
    return true;
}

// The counterpart for the numbers 1, 2, 3, 44 and 50. Through test() these give the same answer as
// a number outside the table, but row() still finds an entry with a name for them, so the two
// cases can be told apart there.
bool alwaysFalse(HookContext&) {
    return false;
}

// The lookup goes by position and does not compare the number field, so entry n of the table must
// be the row of condition n. A row inserted or removed in the middle would shift all later
// conditions to the wrong body without any error. The pointer leads into a constant table that
// lasts as long as the program, so callers may keep it and must not free it.
const Row* row(int32_t condition) {
    // Both ends are checked before the table is indexed. The table has 55 entries, 0 to 54: 54
    // gives the last one, while 55 and -1 give null. 0 also gives null although an entry exists
    // for it, which keeps that entry out of reach from here.
    if (condition < 1 || condition > CONDITION_COUNT) return nullptr;
    return &kRows[condition];
}

// The context goes to the body unchanged. The rows hasLanguageChoice and languageSelectionChanged
// take the language list from it, while other rows, such as settingsChanged, ignore it. The body
// runs anew on each call and no result is remembered, so two calls in one frame can differ if the
// state changed between them.
bool test(int32_t condition, HookContext& context) {
    const Row* found = row(condition);
    // The null check must come first, since && then skips the call for a number without a row.
    // test(0, context) is therefore false, even though entry 0 holds alwaysTrue: a caller that
    // uses 0 for "no condition" has to settle that before calling.
    return found != nullptr && found->body(context);
}

}  // namespace ScreenHookConditions
