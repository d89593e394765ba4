/*
 * Supplies the text that a screen shows, chosen at the moment of the call from the game mode, list
 * selections, tutorial step or puzzle goal. Many texts sit in the text table as numbered blocks,
 * and blockText() picks one by index and answers null outside the block. Others are a base number
 * plus 1 for a special mode, or come from the experience and web-address modules. The about page
 * and the high-score list are put together in a shared text buffer, so its use must not be
 * interleaved.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenTexts.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/PuzzleRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/FlowState.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/UrlDialog.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ExperienceTexts.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/HighScores.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelGoals.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScreenHookState.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/TutorialSteps.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextBuffer.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextTable.h"

namespace ScreenTexts {

namespace {

constexpr int32_t kTutorialMode = 3;
constexpr int32_t kAdventureMode = 2;
constexpr int32_t kQuitConfirmText = 167;        // 168 in the tutorial
constexpr int32_t kInGameExitConfirmText = 169;  // 170 in the tutorial
constexpr int32_t kExitConfirmText = 170;
constexpr int32_t kContinueGameQueryText = 189;  // 190 in the adventure

int32_t gameMode() {
    return mainStatics().GameMode;
}

bool inTutorial() {
    return gameMode() == kTutorialMode;
}

// Replaces null only, so that the about page shows a readable word where a property is absent.
StringRef textOrNotAvailable(StringRef text) {
    return text ? text : String::fromUtf16(NOT_AVAILABLE);
}

}  // namespace

// Guards the text table against an index from outside its block, which would otherwise fetch an
// unrelated text. With first 100 and count 5, index 2 reads text 102, while -1 and 5 give null.
// Callers pass null on, so whoever shows the text must accept it.
StringRef blockText(int32_t first, int32_t index, int32_t count) {
    if (index < 0 || index >= count) return nullptr;
    return getText(first + index);
}

StringRef aboutPageText(int32_t page, StringRef version, StringRef name) {
    StringRef text = blockText(ABOUT_PAGE_TEXT, page, ABOUT_PAGES);
    if (!text) return nullptr;
    Ref<StringBuffer> buffer = textBufferSet(std::move(text));
    if (!buffer) return nullptr;
    // Arguments are filled in on the first page alone; for other pages version and name are simply
    // dropped. The version is argument 0 and the name argument 1, an order that the page's text
    // has to match.
    if (page == 0) {
        substituteArgument(buffer, 0, textOrNotAvailable(std::move(version)));
        substituteArgument(buffer, 1, textOrNotAvailable(std::move(name)));
    }
    return buffer->toString();
}

}  // namespace ScreenTexts

using namespace ScreenTexts;

StringRef GameScreenTexts::tutorialMessageText() {
    const TutorialSteps::Statics& tutorial = TutorialSteps::statics();
    // A waiting treasure hint wins over everything else, whatever the mode. After it, modes 1 and
    // 2 show the goal of the current puzzle, and other modes show the current tutorial step.
    if (tutorial.pendingHintId == TutorialSteps::TREASURE_HINT) return getText(TREASURE_HINT_TEXT);
    const int32_t mode = gameMode();
    if (mode == 1 || mode == kAdventureMode)
        return blockText(GOAL_TEXT, puzzleRecord().goal.goalType, GOAL_TYPES);
    return blockText(TUTORIAL_STEP_TEXT, tutorial.tutorialStep, TUTORIAL_STEPS);
}

StringRef GameScreenTexts::tutorialCompletedText() {
    return levelResultTitle();
}

StringRef GameScreenTexts::locationLockedText() {
    return getText(LOCATION_LOCKED_TEXT);
}

StringRef GameScreenTexts::experienceUnlockedOnResultText() {
    return ExperienceTexts::firstExperienceText();
}

StringRef GameScreenTexts::levelGoalText() {
    // The same lookup that tutorialMessageText() makes in modes 1 and 2, but with no regard to a
    // pending hint.
    return blockText(GOAL_TEXT, puzzleRecord().goal.goalType, GOAL_TYPES);
}

StringRef GameScreenTexts::quitConfirmText() {
    return getText(kQuitConfirmText + (inTutorial() ? 1 : 0));
}

StringRef GameScreenTexts::inGameExitConfirmText() {
    // In the tutorial this becomes 169 + 1 = 170, the very text that exitConfirmText() answers.
    // Rewording text 170 therefore changes both questions.
    return getText(kInGameExitConfirmText + (inTutorial() ? 1 : 0));
}

StringRef GameScreenTexts::continueGameQueryText() {
    // The special case here is the adventure, not the tutorial: mode 2 gives 190, and the tutorial
    // gets 189 like the other modes.
    return getText(kContinueGameQueryText + (gameMode() == kAdventureMode ? 1 : 0));
}

StringRef GameScreenTexts::exitConfirmText() {
    return getText(kExitConfirmText);
}

StringRef GameScreenTexts::highScoreViewText() {
    const int32_t table = flowState().highScoreListSelection;
    // The selection indexes the score tables directly, so a value outside them ends here with
    // null.
    if (table < 0 || table >= HighScores::TABLE_COUNT) return nullptr;
    // The rows are composed first: a row's text may use the shared buffer itself.
    StringRef rows[HighScores::ENTRY_COUNT];
    for (int32_t row = 0; row < HighScores::ENTRY_COUNT; ++row)
        rows[row] = HighScores::highScoreRowText(table, row);
    Ref<StringBuffer> buffer = textBufferSet(nullptr);
    if (!buffer) return nullptr;
    // Rows are joined with nothing between them, so any line break has to be part of the row's own
    // text. A null row is left out without leaving a gap.
    for (const StringRef& row : rows)
        if (row) buffer->appendChars(row->chars(), row->length());
    return buffer->toString();
}

StringRef GameScreenTexts::experiencesViewText() {
    return ExperienceTexts::selectedExperienceDescription();
}

StringRef GameScreenTexts::experienceUnlockedText() {
    return ExperienceTexts::newExperienceText();
}

StringRef GameScreenTexts::helpViewText() {
    return blockText(HELP_TOPIC_TEXT, flowState().helpListSelection, HELP_TOPICS);
}

StringRef GameScreenTexts::openBrowserConfirmText() {
    return UrlDialog::confirmScreenText();
}

StringRef GameScreenTexts::browserMessageText() {
    return UrlDialog::messageScreenText();
}

StringRef GameScreenTexts::exitToOpenBrowserConfirmText() {
    return UrlDialog::exitConfirmScreenText();
}

StringRef GameScreenTexts::adventureTutorialMessageText() {
    // Reads the same step counter as tutorialMessageText() but applies it to another block with
    // its own length, so one step can have a text in one block and give null in the other.
    return blockText(ADVENTURE_HINT_TEXT, TutorialSteps::statics().tutorialStep, ADVENTURE_HINTS);
}

StringRef GameScreenTexts::aboutViewText() {
    // Both properties are fetched for whichever page is shown, though only page 0 uses them.
    return aboutPageText(screenHookState().aboutPage,
                         unescapedAppProperty(String::fromUtf16(VERSION_PROPERTY)),
                         unescapedAppProperty(String::fromUtf16(NAME_PROPERTY)));
}

StringRef GameScreenTexts::initializationFailedText() {
    // Comes straight from the stored message and not from the text table, so it does not depend on
    // that table being loaded.
    return mainStatics().initErrorText;
}
