/*
 * Turns an action number from the flow tables into a function call. One constant table holds a row
 * per action number, and the row's position is the lookup key. The entry point fetches the row and
 * calls its body with the shared hook context, which carries the language and splash state that
 * some bodies need. Bodies either come straight from the hook modules or are small wrappers that
 * give a plain function the common signature and an integer answer. Rows must stay in numeric
 * order, and numbers outside the table run nothing.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenHookActions.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/TextPanel.h"

#include "GameNames.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStores.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/AdventureRoomHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ExperienceActions.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/KeyGemHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/MenuHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ModeHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/MoreGamesItem.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/OptionHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/PlayHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ResultHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenFlow.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/SplashScreens.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/StartupActions.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/StartupScreens.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/TutorialHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/UrlDialog.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScreenHookState.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/Languages.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/SoundManager.h"

namespace ScreenHookActions {

namespace {

// Slot handed to textScreenAt by the shared body of actions 61 and 95, so both scroll the same
// text screen whichever screen is current.
constexpr int32_t kExperienceTextScreen = 2;

// Actions 56, 57 and 108.
int32_t postTimeoutAfterDelay(HookContext&) {
    // The StartupActions qualifier is needed: the bare name would find this wrapper, which expects
    // a context. Three table rows share the wrapper, so a change here alters actions 56, 57 and
    // 108 together.
    StartupActions::postTimeoutAfterDelay();
    return 0;
}

// Actions 61 and 95: the text of the experiences' panel pages with the keys.
int32_t scrollTextByKeys(HookContext&) {
    // The text screen is looked up again on each call instead of being kept, so the scroll acts on
    // whatever the slot holds now. The answer of scrollByKeys is passed through, where most
    // wrappers here answer a fixed 0.
    return TextPanel::scrollByKeys(textScreenAt(kExperienceTextScreen));
}

using namespace AdventureRoomHooks;
using namespace KeyGemHooks;

// Indexed by number; row 0 stands for "no action" and is never run.
constexpr Row kRows[ACTION_COUNT + 1] = {
    {0, "none", &noAction},
    {ActionId::resetModeZero, "resetModeZero", &ModeHooks::resetModeZero},
    {ActionId::setModeZeroFlag, "setModeZeroFlag", &noAction},
    {ActionId::noAction_3, "noAction_3", &noAction},
    {ActionId::noAction_4, "noAction_4", &noAction},
    {ActionId::enterTutorialMode, "enterTutorialMode", &ModeHooks::enterTutorialMode},
    {ActionId::easeDisplayedTime, "easeDisplayedTime", &PlayHooks::easeDisplayedTime},
    {ActionId::advanceTutorial, "advanceTutorial", &TutorialHooks::advanceTutorial},
    {ActionId::startModeZeroPuzzle, "startModeZeroPuzzle", &ModeHooks::startModeZeroPuzzle},
    {ActionId::initGameData, "initGameData",
     [](HookContext&) -> int32_t {
         // The pattern for the wrapped rows: a lambda without captures converts to a plain
         // function pointer, so it can sit in a constexpr table. It takes the context only to
         // match the signature, and must not capture anything or the conversion fails.
         GameStores::initGameData();
         return 0;
     }},
    {ActionId::setExiting, "setExiting",
     [](HookContext&) -> int32_t {
         // Takes no context and reports nothing back. The row only makes the call reachable by
         // number from a screen's action bytes, a key binding or a macro rule.
         GameStores::setExiting();
         return 0;
     }},
    {ActionId::noAction_11, "noAction_11", &noAction},
    {ActionId::openGetMoreGamesDialog, "openGetMoreGamesDialog",
     [](HookContext&) -> int32_t { return MoreGamesItem::openDialog(); }},
    {ActionId::closeGetMoreGamesDialog, "closeGetMoreGamesDialog",
     [](HookContext&) -> int32_t {
         // Action 12 hands on what openDialog answers, while this row answers 0 whatever happens
         // in closeDialog. Code that reads the result can therefore learn something from opening
         // but not from closing.
         MoreGamesItem::closeDialog();
         return 0;
     }},
    {ActionId::enableTutorial, "enableTutorial", &TutorialHooks::enableTutorial},
    {ActionId::disableTutorial, "disableTutorial", &TutorialHooks::disableTutorial},
    {ActionId::setAdventurePhase2, "setAdventurePhase2", &setAdventurePhase2},
    {ActionId::stopHeroForPuzzle, "stopHeroForPuzzle", &stopHeroForPuzzle},
    {ActionId::clearNewLocationFlag, "clearNewLocationFlag", &clearNewLocationFlag},
    {ActionId::resumeAdventureRoom, "resumeAdventureRoom", &resumeAdventureRoom},
    {ActionId::setUpAdventureRoom, "setUpAdventureRoom", &setUpAdventureRoom},
    {ActionId::updateLocationPreview, "updateLocationPreview", &updateLocationPreview},
    {ActionId::clearRoomSetUpFlag, "clearRoomSetUpFlag", &clearRoomSetUpFlag},
    {ActionId::startAdventure, "startAdventure", &startAdventure},
    {ActionId::enterRoomFromPuzzle, "enterRoomFromPuzzle", &enterRoomFromPuzzle},
    {ActionId::waitHeroAnimation, "waitHeroAnimation", &waitHeroAnimation},
    {ActionId::pausePlayClock, "pausePlayClock", &PlayHooks::pausePlayClock},
    {ActionId::beginKeyGemView, "beginKeyGemView", &beginKeyGemView},
    {ActionId::waitKeyGemSequence, "waitKeyGemSequence", &waitKeyGemSequence},
    {ActionId::restartResultSequence, "restartResultSequence", &restartResultSequence},
    {ActionId::waitKeyGemPlaced, "waitKeyGemPlaced", &waitKeyGemPlaced},
    {ActionId::beginAdventureRoom, "beginAdventureRoom", &beginAdventureRoom},
    {ActionId::walkHero, "walkHero", &walkHero},
    {ActionId::finishAdventurePuzzle, "finishAdventurePuzzle", &finishAdventurePuzzle},
    {ActionId::runAdventureEvent, "runAdventureEvent", &runAdventureEvent},
    {ActionId::pausePlayClockAndRedraw, "pausePlayClockAndRedraw", &pausePlayClockAndRedraw},
    {ActionId::resumePlayClockOnEntry, "resumePlayClockOnEntry", &resumePlayClockOnEntry},
    {ActionId::startAdventurePuzzle, "startAdventurePuzzle", &startAdventurePuzzle},
    {ActionId::clearSoundCues, "clearSoundCues", &AdventureRoomHooks::clearSoundCues},
    {ActionId::resetPlayForRoom, "resetPlayForRoom", &resetPlayForRoom},
    {ActionId::resumeAdventureRoomAgain, "resumeAdventureRoomAgain", &resumeAdventureRoomAgain},
    {ActionId::beginKeyGemScoring, "beginKeyGemScoring", &beginKeyGemScoring},
    {ActionId::updateKeyGemSequence, "updateKeyGemSequence", &updateKeyGemSequence},
    {ActionId::scoreGemRegions, "scoreGemRegions", &scoreGemRegions},
    {ActionId::startTreasureShower, "startTreasureShower", &startTreasureShower},
    {ActionId::updateTreasureShower, "updateTreasureShower", &updateTreasureShower},
    {ActionId::recordAdventureResult, "recordAdventureResult", &recordAdventureResult},
    {ActionId::advanceResultStage, "advanceResultStage", &KeyGemHooks::advanceResultStage},
    {ActionId::addAdventureBonus, "addAdventureBonus", &addAdventureBonus},
    {ActionId::advanceLocation, "advanceLocation", &advanceLocation},
    {ActionId::showAdventureRoom, "showAdventureRoom", &showAdventureRoom},
    {ActionId::showPuzzleView, "showPuzzleView", &showPuzzleView},
    {ActionId::selectCurrentLanguage, "selectCurrentLanguage", &OptionHooks::selectCurrentLanguage},
    {ActionId::initGetMoreGamesItem, "initGetMoreGamesItem",
     [](HookContext& context) -> int32_t {
         // The context is named here because the item is set up from the language state. The music
         // call follows in the same action, so a screen that uses this row needs no second action
         // byte for the menu music.
         MoreGamesItem::initGetMoreGames(context.languages);
         SoundManager::playMusic(HookSound::MENU_MUSIC);
         return 0;
     }},
    {ActionId::applySelectedLanguage, "applySelectedLanguage",
     [](HookContext& context) -> int32_t {
         // Works on the language state in the context, the same object that actions 53 and 55
         // receive, so a change made by one of them is what the others see.
         applySelectedLanguage(context.languages);
         return 0;
     }},
    {ActionId::cycleLanguage, "cycleLanguage",
     [](HookContext& context) -> int32_t {
         // Key-driven counterpart of action 54: the keys are not passed in, so the callee gets
         // nothing but the language state from this row.
         StartupActions::cycleLanguageByKeys(context.languages);
         return 0;
     }},
    {ActionId::postTimeoutAfterDelay_56, "postTimeoutAfterDelay_56", &postTimeoutAfterDelay},
    {ActionId::postTimeoutAfterDelay_57, "postTimeoutAfterDelay_57", &postTimeoutAfterDelay},
    {ActionId::continueAfterLevelEnd, "continueAfterLevelEnd", &PlayHooks::continueAfterLevelEnd},
    {ActionId::runLoadingStage, "runLoadingStage",
     [](HookContext&) -> int32_t {
         // No stage number is passed, as a row action has no argument. Progress between calls has
         // to be kept outside this table.
         StartupActions::runLoadingStage();
         return 0;
     }},
    {ActionId::noAction_60, "noAction_60", &noAction},
    {ActionId::scrollTextByKeys_61, "scrollTextByKeys_61", &scrollTextByKeys},
    {ActionId::startSelectedMode, "startSelectedMode", &ModeHooks::startSelectedMode},
    {ActionId::startLevelPlay, "startLevelPlay", &PlayHooks::startLevelPlay},
    {ActionId::suspendPlay, "suspendPlay", &PlayHooks::suspendPlay},
    {ActionId::resumePlay, "resumePlay", &PlayHooks::resumePlay},
    {ActionId::stopPlay, "stopPlay", &PlayHooks::stopPlay},
    {ActionId::noAction_67, "noAction_67", &noAction},
    {ActionId::updatePlayScreen, "updatePlayScreen", &PlayHooks::updatePlayScreen},
    {ActionId::completeLevel, "completeLevel", &PlayHooks::completeLevel},
    {ActionId::failLevel, "failLevel", &PlayHooks::failLevel},
    {ActionId::beginLevelResult, "beginLevelResult", &ResultHooks::beginLevelResult},
    {ActionId::playPendingCues, "playPendingCues", &ResultHooks::playPendingCues},
    {ActionId::skipToResultEnd, "skipToResultEnd", &ResultHooks::skipToResultEnd},
    {ActionId::startPuzzle, "startPuzzle", &ModeHooks::startPuzzle},
    {ActionId::endTutorial, "endTutorial", &ModeHooks::endTutorial},
    {ActionId::resetHighScoreReveal, "resetHighScoreReveal", &ResultHooks::resetHighScoreReveal},
    {ActionId::updateHighScoreReveal, "updateHighScoreReveal", &ResultHooks::updateHighScoreReveal},
    {ActionId::beginSplashStage, "beginSplashStage",
     [](HookContext& context) -> int32_t {
         // Actions 78 and 79 work as a pair on the one splash state in the context. Neither names
         // a stage, so which stage is meant depends on that state at the time of the call.
         SplashScreens::beginCurrentStage(context.splash);
         return 0;
     }},
    {ActionId::endSplashStage, "endSplashStage",
     [](HookContext& context) -> int32_t {
         // Must receive the same splash state as action 78, since nothing else links the end of a
         // stage to its beginning.
         SplashScreens::endCurrentStage(context.splash);
         return 0;
     }},
    {ActionId::requestMenuResources, "requestMenuResources",
     [](HookContext&) -> int32_t { return requestMenuResources(); }},
    {ActionId::toggleMusic, "toggleMusic", &OptionHooks::toggleMusic},
    {ActionId::toggleEffects, "toggleEffects", &OptionHooks::toggleEffects},
    {ActionId::redrawAndPlaySound24, "redrawAndPlaySound24", &MenuHooks::redrawAndPlayMenuMusic},
    {ActionId::redrawBackground, "redrawBackground", &MenuHooks::redrawBackground},
    {ActionId::resetAboutPage, "resetAboutPage", &MenuHooks::resetAboutPage},
    {ActionId::noAction_86, "noAction_86", &noAction},
    {ActionId::noAction_87, "noAction_87", &noAction},
    {ActionId::markStartupDone, "markStartupDone",
     [](HookContext&) -> int32_t {
         StartupActions::markStartupDone();
         return 0;
     }},
    {ActionId::playSound24, "playSound24", &MenuHooks::playMenuMusic},
    {ActionId::releaseConfig, "releaseConfig", &MenuHooks::releaseConfig},
    {ActionId::postStageDoneAfter3s, "postStageDoneAfter3s",
     [](HookContext&) -> int32_t {
         postStageDoneAfter3s();
         return 0;
     }},
    {ActionId::enableAllSound, "enableAllSound",
     [](HookContext&) -> int32_t {
         // A rule has room for a condition, an action number and a target, but no argument. On and
         // off are therefore two numbers, 92 here and 93 below, and the table data picks the
         // direction.
         enableAllSound();
         return 0;
     }},
    {ActionId::disableAllSound, "disableAllSound",
     [](HookContext&) -> int32_t {
         disableAllSound();
         return 0;
     }},
    {ActionId::forgetListSelection, "forgetListSelection", &MenuHooks::forgetListSelection},
    {ActionId::scrollTextByKeys_95, "scrollTextByKeys_95", &scrollTextByKeys},
    {ActionId::browseExperiences, "browseExperiences",
     [](HookContext&) -> int32_t {
         ExperienceActions::browseExperiences();
         return 0;
     }},
    {ActionId::acknowledgeExperience, "acknowledgeExperience",
     [](HookContext&) -> int32_t {
         ExperienceActions::acknowledgeExperience();
         return 0;
     }},
    {ActionId::doNothing, "doNothing", &doNothing},
    {ActionId::noAction_99, "noAction_99", &noAction},
    {ActionId::clearStopFlag, "clearStopFlag",
     [](HookContext&) -> int32_t {
         UrlDialog::clearStopFlag();
         return 0;
     }},
    {ActionId::openStoredUrl, "openStoredUrl",
     [](HookContext&) -> int32_t {
         UrlDialog::openStoredUrl();
         return 0;
     }},
    {ActionId::openStoredUrlAndExit, "openStoredUrlAndExit",
     [](HookContext&) -> int32_t {
         // Nothing about the exit travels through the result: this row answers 0 just as action
         // 101 does, so a caller cannot tell the two apart by the answer.
         UrlDialog::openStoredUrlAndExit();
         return 0;
     }},
    {ActionId::clearNewAdventureFlag, "clearNewAdventureFlag", &ModeHooks::clearNewAdventureFlag},
    {ActionId::finishTutorialStep, "finishTutorialStep", &TutorialHooks::finishTutorialStep},
    {ActionId::noAction_105, "noAction_105", &noAction},
    {ActionId::flipAboutPage, "flipAboutPage", &MenuHooks::flipAboutPage},
    {ActionId::refreshOnSelectionChange, "refreshOnSelectionChange", &OptionHooks::refreshOnSelectionChange},
    {ActionId::postTimeoutAfterDelay_108, "postTimeoutAfterDelay_108", &postTimeoutAfterDelay},
    {ActionId::toggleSelectedSoundOption, "toggleSelectedSoundOption", &OptionHooks::toggleSelectedSoundOption},
};

}  // namespace

// Body shared by the numbers that have no effect, among them 2, 3, 4 and 11, and by the
// placeholder row 0. Keeping these numbers as real rows holds the later ones in position and lets
// run call a body without a null check.
int32_t noAction(HookContext&) {
    return 0;
}

// Has no effect either, but answers its own number instead of 0. That matches
// ScreenFlow::runAction, which answers an id outside its range with the id itself.
int32_t doNothing(HookContext&) {
    return ActionId::doNothing;
}

// Finds a row by number; null for anything outside 1 to ACTION_COUNT, so callers must check before
// use. The pointer refers to the constant table and stays valid for the whole run.
const Row* row(int32_t action) {
    // Starts at 1, not 0, so the placeholder row is never handed out even though it exists in the
    // array.
    if (action < 1 || action > ACTION_COUNT) return nullptr;
    // The position alone decides; the number stored in the row is not compared. For example, a
    // flow rule of 0x00050C00 has action byte 0x0C, so 12, which selects openGetMoreGamesDialog. A
    // row inserted in the middle would shift every later action by one.
    return &kRows[action];
}

// Runs one action and answers its body's result, or 0 for an unknown number. ScreenFlow drops that
// result for row actions, key bindings and macros, so a body steers the flow through its effects.
// If a body run from a key binding switches screens itself, handleScreenKey skips the binding's
// own transition.
int32_t run(int32_t action, HookContext& context) {
    const Row* found = row(action);
    return found != nullptr ? found->body(context) : 0;
}

}  // namespace ScreenHookActions
