/*
 * Supplies the rows, selection and texts that list and message screens show. A list has one of two
 * sources: a model list takes its rows from the ListModelProvider and its selection from a
 * variable of its own, while other screens use the command list and the cursor stored per screen.
 * modelSelection makes that choice for the list functions, which work on the current screen.
 * setListSelection also refills the commands when the new row changes which are offered.
 * dynamicTextOf stands apart: it maps a given screen to one call on the text provider.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenContent.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/FlowHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/FlowState.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenCommands.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenFlow.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenTrace.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/SoftKeyLabels.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/Experiences.h"
#include "cpp/defaultpkg/interfaces/DynamicTextProvider.h"
#include "cpp/defaultpkg/interfaces/ListModelProvider.h"

namespace ScreenFlow {

namespace {

int32_t currentScreen() {
    return mainStatics().currentScreen;
}

// The selection variable of a model-list screen; null for every other screen.
int32_t* modelSelection(int32_t screen) {
    // Hands out the address, so that reading and writing the selection share this one switch. A
    // screen added here becomes a model list at once and needs a case in modelCount and modelText
    // too.
    FlowState& f = flowState();
    switch (screen) {
        case LOCATION_SELECTION_SCREEN:
            return &f.locationListSelection;
        case LANGUAGE_MENU_SCREEN:
            return &mainStatics().languageListSelection;
        case GAME_MODE_MENU_SCREEN:
            return &mainStatics().GameMode;  // moving the cursor chooses the game mode
        case HIGH_SCORE_MENU_SCREEN:
            return &f.highScoreListSelection;
        case EXPERIENCES_MENU_SCREEN:
            return &Experiences::statics().selectedExperience;
        case HELP_MENU_SCREEN:
            return &f.helpListSelection;
        default:
            return nullptr;
    }
}

// The cases must match those of modelSelection. A model-list screen missing here would show 0
// rows, because getListCount no longer falls back to the command list for it.
int32_t modelCount(int32_t screen, ListModelProvider& models) {
    switch (screen) {
        case LOCATION_SELECTION_SCREEN:
            return models.locationCount();
        case LANGUAGE_MENU_SCREEN:
            return models.languageCount();
        case GAME_MODE_MENU_SCREEN:
            return models.gameModeCount();
        case HIGH_SCORE_MENU_SCREEN:
            return models.highScoreTableCount();
        case EXPERIENCES_MENU_SCREEN:
            return models.experienceCount();
        case HELP_MENU_SCREEN:
            return models.helpTopicCount();
        default:
            return 0;
    }
}

// The row goes to the provider unchecked, so callers keep it within 0 and getListCount() - 1. A
// model-list screen without a case here would get null texts.
StringRef modelText(int32_t screen, ListModelProvider& models, int32_t row) {
    switch (screen) {
        case LOCATION_SELECTION_SCREEN:
            return models.locationText(row);
        case LANGUAGE_MENU_SCREEN:
            return models.languageText(row);
        case GAME_MODE_MENU_SCREEN:
            return models.gameModeText(row);
        case HIGH_SCORE_MENU_SCREEN:
            return models.highScoreTableText(row);
        case EXPERIENCES_MENU_SCREEN:
            return models.experienceRowName(row);
        case HELP_MENU_SCREEN:
            return models.helpTopicText(row);
        default:
            return nullptr;
    }
}

}  // namespace

// Having a selection variable is what makes a screen a model list; there is no separate table to
// keep in step.
bool isModelListScreen(int32_t screen) {
    return modelSelection(screen) != nullptr;
}

// For a command list the count is that of the last refill, so it holds for the current screen only
// after refreshCommands has run for it. A model list without a provider counts as empty.
int32_t getListCount() {
    const int32_t screen = currentScreen();
    if (!isModelListScreen(screen)) return mainStatics().commandListCount;
    ListModelProvider* models = flowHooks().listModels();
    return models != nullptr ? modelCount(screen, *models) : 0;
}

// Can answer -1, when the screen is no model list and has no stored cursor either.
int32_t getListSelection() {
    const int32_t screen = currentScreen();
    if (const int32_t* selection = modelSelection(screen)) return *selection;
    return commandListCursor();
}

// Stores the row without a range check. On a screen with neither a model list nor a stored cursor
// nothing is written, yet the commands are still compared.
int32_t setListSelection(int32_t row) {
    MainStatics& s = mainStatics();
    const int32_t screen = s.currentScreen;
    // Has to be read before the store below; afterwards old and new would be equal and the
    // commands would never be refilled.
    const int32_t old = getListSelection();
    if (int32_t* selection = modelSelection(screen)) {
        *selection = row;
    } else if (s.listSelectionPerScreen && screen >= 0 && screen < s.listSelectionPerScreen->length()) {
        (*s.listSelectionPerScreen)[screen] = row;
        // Only the command-list branch asks for this repaint; a model list gets one here only when
        // its commands change.
        requestRepaint(false);
    }
    // Which commands are offered may depend on the selected row.
    if (row != old && s.screenChangeRunning == 0 && commandsChanged()) {
        // The same steps as refreshCommandsIfChanged, but the scan over the commands is skipped
        // when the row stays the same or a screen switch is running. Clearing comes first because
        // the refill appends to the list.
        clearCommands();
        // This can pull a command-list cursor back: if row 5 was stored and the refill leaves 4
        // rows, the cursor becomes 3.
        refreshCommands();
        flowHooks().onStateChange();
        requestRepaint(true);
    }
    ScreenTrace::noteScreenChange();  // the trace of whole-game runs follows the selection
    // The row as passed in, even when the refill has moved the stored cursor; call
    // getListSelection for the value in force.
    return row;
}

// Follows the same split as getListCount, so a row number counted there names the same row here.
// Without a provider a model list gives a null text.
StringRef getListItemText(int32_t row) {
    const int32_t screen = currentScreen();
    if (!isModelListScreen(screen)) return listCommandLabel(row);
    ListModelProvider* models = flowHooks().listModels();
    return models != nullptr ? modelText(screen, *models, row) : StringRef();
}

// Works on the screen passed in, not the current one, and keeps nothing: each call asks the
// provider again, so the text follows the state of the game. Null means that the screen has no
// dynamic text, and callers must be ready for it.
StringRef dynamicTextOf(int32_t screen, DynamicTextProvider& provider) {
    switch (screen) {
        case ScreenId::TutorialMessage:
            return provider.tutorialMessageText();
        case ScreenId::TutorialCompleted:
            return provider.tutorialCompletedText();
        case ScreenId::LocationLocked:
            return provider.locationLockedText();
        case ScreenId::ExperienceUnlockedOnAdventureResult:
            return provider.experienceUnlockedOnResultText();
        case ScreenId::LevelGoal:
            return provider.levelGoalText();
        case ScreenId::QuitConfirm:
            return provider.quitConfirmText();
        case ScreenId::InGameExitConfirm:
            return provider.inGameExitConfirmText();
        case ScreenId::ContinueGameQuery:
            return provider.continueGameQueryText();
        case ScreenId::ExitConfirm:
            return provider.exitConfirmText();
        case ScreenId::HighScoreView:
            return provider.highScoreViewText();
        case ScreenId::ExperiencesView:
            return provider.experiencesViewText();
        case ScreenId::ExperienceUnlocked:
            return provider.experienceUnlockedText();
        case ScreenId::HelpView:
            return provider.helpViewText();
        case ScreenId::OpenBrowserConfirm:
            return provider.openBrowserConfirmText();
        case ScreenId::BrowserMessage:
            return provider.browserMessageText();
        case ScreenId::ExitToOpenBrowserConfirm:
            return provider.exitToOpenBrowserConfirmText();
        case ScreenId::AdventureTutorialMessage:
            return provider.adventureTutorialMessageText();
        case ScreenId::AboutView:
            return provider.aboutViewText();
        case ScreenId::InitializationFailed:
            return provider.initializationFailedText();
        default:
            return nullptr;
    }
}

}  // namespace ScreenFlow
