/*
 * Answers yes-or-no questions about start-up by reading state that other modules keep, holding
 * none of its own.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/StartupConditions.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStores.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/StartupStages.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenContent.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScreenHookState.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/LanguageSelector.h"

namespace StartupConditions {

bool settingsChanged() {
    return GameStores::statics().soundSettingsChanged;
}

bool hasLanguageChoice(LanguageSelector& languages) {
    return languages.getLanguageCount() >= 2;
}

// The list row is compared directly with the language index, so the list has to show the languages
// in index order for the answer to hold.
bool languageSelectionChanged(LanguageSelector& languages) {
    return ScreenFlow::getListSelection() != languages.getLanguageIndex();
}

bool needsLanguageChoice() {
    return StartupStages::statics().startLanguageGuessed;
}

// Stays true until StartupActions::markStartupDone sets the marker.
bool isStartupPending() {
    return !screenHookState().startupDone;
}

bool canOpenSaveStore() {
    return GameStores::canOpenSaveStore();
}

}  // namespace StartupConditions
