/*
 * Plugs meta-game functions into the puzzle rules' table and into the new-game table. The rules'
 * table is shared with other modules, so install and remove both go through copyEntries, which
 * touches only the seven entries owned here and leaves the others as they were.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/MetaGameHooks.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStores.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/Experiences.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/GameModes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayRuleHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/TutorialSteps.h"

namespace MetaGameHooks {

namespace {

// The step is a variable, while the table needs a function; reading it on each call gives the
// rules the current step.
int32_t tutorialStep() {
    return TutorialSteps::statics().tutorialStep;
}

// Copies the meta-game's entries of one table into another.
void copyEntries(const PlayRuleHooks& from, PlayRuleHooks& to) {
    // An entry set in install must be listed here too, or it stays in the local table and never
    // reaches the rules.
    to.recordExperienceEvent = from.recordExperienceEvent;
    to.tutorialStep = from.tutorialStep;
    to.advanceTutorialStep = from.advanceTutorialStep;
    to.onTutorialEvent = from.onTutorialEvent;
    to.clearPendingHint = from.clearPendingHint;
    to.modeLevel = from.modeLevel;
    to.modeScore = from.modeScore;
}

}  // namespace

void install() {
    PlayRuleHooks mine = defaultPlayRuleHooks();
    mine.recordExperienceEvent = &Experiences::recordExperienceEvent;
    mine.tutorialStep = &tutorialStep;
    mine.advanceTutorialStep = &TutorialSteps::advanceTutorialStep;
    mine.onTutorialEvent = &TutorialSteps::onTutorialEvent;
    mine.clearPendingHint = &TutorialSteps::clearPendingHintId;
    mine.modeLevel = &GameModes::modeLevel;
    mine.modeScore = &GameModes::modeScore;
    copyEntries(mine, playRuleHooks());
    GameStores::newGameHooks().forgetPendingHints = &TutorialSteps::forgetPendingHints;
}

void remove() {
    copyEntries(defaultPlayRuleHooks(), playRuleHooks());
    GameStores::newGameHooks() = GameStores::NewGameHooks{};
}

}  // namespace MetaGameHooks
