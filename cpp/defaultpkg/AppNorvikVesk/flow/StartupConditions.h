// The screen conditions of the way from the program's start to the main menu that the application
// answers itself: unsaved sound settings, the language questions, the start-up marker and the save
// store. None has a side effect except the save-store probe, which creates its store.
#pragma once

class LanguageSelector;

namespace StartupConditions {

// Condition 4: the sound settings changed since the game record was last written.
bool settingsChanged();
// Condition 28: at least two languages are offered.
bool hasLanguageChoice(LanguageSelector& languages);
// Condition 29: the language list's row differs from the language in use.
bool languageSelectionChanged(LanguageSelector& languages);
// Condition 30: the start language was guessed (device or default) and there is a choice.
bool needsLanguageChoice();
// Condition 43: the first menu load has not finished yet.
bool isStartupPending();
// Condition 48: the game record's store can be opened or created.
bool canOpenSaveStore();

}  // namespace StartupConditions
