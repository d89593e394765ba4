/*
 * Maps each screen id to the function that paints it, with the screen kind, title and text that
 * function receives. The rows are written as a readable list and turned at compile time into an
 * array indexed by id, so a lookup is one bounds check and one index. The rows hold descriptions
 * of texts, not the texts themselves; these are resolved whenever a screen is painted, from the
 * text table, the list models or the experience texts. Some kinds are markers too, which kindOf
 * replaces before the painter sees them.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenCatalogue.h"

#include <array>

#include "GameNames.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/BusyScreen.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/FlowCodes.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/FlowHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/FlowState.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/InitializationFailedScreen.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/OutroScreen.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/PagedView.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenKinds.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenTemplates.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ExperienceTexts.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/Experiences.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScreenHookState.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextTable.h"
#include "cpp/defaultpkg/interfaces/ListModelProvider.h"

namespace ScreenCatalogue {

namespace {

using namespace ScreenTemplates;

// The experiences view shows the page of the experience selected on the experiences menu, one of
// twelve, and shows a locked experience's name in the locked font.
void paintExperiencesView(int32_t kind, StringRef title, StringRef text) {
    // The flag must be on while paintPagedView runs and off again afterwards, because the about
    // view uses the same painter and must not be drawn as an experience page.
    PagedView::setExperiencePageFlag(true);
    paintPagedView(kind, std::move(title), std::move(text), Experiences::statics().selectedExperience,
                   PagedView::EXPERIENCE_PAGES);
    PagedView::setExperiencePageFlag(false);
}

// Without a list model there are no pages, and the about view is then painted with a page count of
// 0.
int32_t aboutPageCount() {
    ListModelProvider* models = flowHooks().listModels();
    return models != nullptr ? models->aboutPageCount() : 0;
}

// This adapts paintPagedView, which takes a page and a page count, to the three-argument form that
// the table's painters share. The page is read at each paint, so a page turn shows at the next
// one.
void paintAboutView(int32_t kind, StringRef title, StringRef text) {
    paintPagedView(kind, std::move(title), std::move(text), screenHookState().aboutPage, aboutPageCount());
}

constexpr Text none() {
    return {};
}
// This stores the id alone. The string is looked up in textFrom at paint time, so the compile-time
// table needs no loaded texts.
constexpr Text text(int32_t id) {
    return {TextSource::TEXT, id};
}
// This is for sources whose text depends on the current state. The id of -1 is a filler, since
// textFrom reads the id for TextSource::TEXT alone.
constexpr Text from(TextSource source) {
    return {source, -1};
}

// The titles and notices of the screens, by text id.
constexpr int32_t kGameModeMenuTitle = 42;
// Besides the options menu this heads the reset confirmation, the volume screen and the saving of
// options with its failure message, so changing the id changes all of them.
constexpr int32_t kOptionsTitle = 43;
constexpr int32_t kHighScoreMenuTitle = 44;
constexpr int32_t kHelpMenuTitle = 49;
constexpr int32_t kLanguageMenuTitle = 51;
// The quit and exit confirmations reached in a game carry this title as well as the pause menu.
constexpr int32_t kPauseTitle = 123;
// Unloading the application and returning to the main menu show this notice too, even where the
// screen also saves.
constexpr int32_t kLoadingNotice = 124;
constexpr int32_t kSavingNotice = 125;
constexpr int32_t kResettingNotice = 126;
// This heads the reset while it runs and its failure message; the confirmation before it stands
// under the options title.
constexpr int32_t kResetGameTitle = 128;
constexpr int32_t kHelpViewTitle = 130;
constexpr int32_t kAboutTitle = 131;
constexpr int32_t kExperiencesTitle = 132;
constexpr int32_t kLocationsTitle = 135;

// One line of the list below. The entry's values are the painter, the kind, the title and the
// text, in that order. The order of the rows has no effect, because buildTable places each one by
// its screen id.
struct Row {
    int32_t screen;
    Entry entry;
};

// clang-format off
constexpr Row kRows[] = {
    {ScreenId::MainMenu,                            {paintMainMenu, ScreenKind::MENU, none(), none()}},
    {ScreenId::Game,                                {paintGameScreen, ScreenKind::PUZZLE, none(), none()}},
    {ScreenId::OptionsMenu,                         {paintMenu, MENU_KIND, text(kOptionsTitle), none()}},
    {ScreenId::ResetGameConfirm,                    {paintMessage, MENU_KIND, text(kOptionsTitle), none()}},
    {ScreenId::StartTutorialQuery,                  {paintMessage, ScreenKind::MENU, none(), none()}},
    {ScreenId::WaitForPause,                        {paintGameScreen, ScreenKind::PUZZLE, none(), none()}},
    {ScreenId::TutorialMessage,                     {paintMessage, ScreenKind::PUZZLE, none(), none()}},
    {ScreenId::TutorialCompleted,                   {paintMessage, ScreenKind::PUZZLE, none(), none()}},
    {ScreenId::Intro,                               {paintIntro, ScreenKind::WHITE, none(), none()}},
    {ScreenId::InitializationFailed,                {InitializationFailedScreen::paint, ScreenKind::WHITE, none(), none()}},
    {ScreenId::LoadGetMoreGamesSimple,              {paintBusyScreen, ScreenKind::WHITE, none(), text(kLoadingNotice)}},
    {ScreenId::LoadMenuFromGetMoreGamesSimple,      {paintBusyScreen, ScreenKind::WHITE, none(), text(kLoadingNotice)}},
    {ScreenId::LocationSelection,                   {paintMenu, ScreenKind::ROOM, text(kLocationsTitle), none()}},
    {ScreenId::LocationLocked,                      {paintMessage, ScreenKind::ROOM, none(), none()}},
    {ScreenId::AdventureRoomEnter,                  {paintAdventureRoomScreen, ScreenKind::ROOM, none(), none()}},
    {ScreenId::KeyGemView,                          {paintKeyGemScreen, ScreenKind::ROOM, none(), none()}},
    {ScreenId::AdventureRoom,                       {paintAdventureRoomScreen, ScreenKind::ROOM, none(), none()}},
    {ScreenId::AdventureEvent,                      {paintAdventureRoomScreen, ScreenKind::ROOM, none(), none()}},
    {ScreenId::EnterAdventurePuzzle,                {paintAdventureRoomScreen, ScreenKind::ROOM, none(), none()}},
    {ScreenId::AdventureLevelEnded,                 {paintLevelResult, ScreenKind::PUZZLE, none(), none()}},
    {ScreenId::SaveAdventureGameProgress,           {paintBusyScreen, ScreenKind::WHITE, none(), text(kSavingNotice)}},
    {ScreenId::SaveAdventureGameProgressFailed,     {paintMessage, ScreenKind::WHITE, none(), none()}},
    {ScreenId::KeyGemViewLast,                      {paintKeyGemScreen, ScreenKind::ROOM, none(), none()}},
    {ScreenId::KeyGemScoring,                       {paintKeyGemScreen, ScreenKind::ROOM, none(), none()}},
    {ScreenId::TreasureChamber,                     {paintTreasureChamber, ScreenKind::TREASURE_CHAMBER, none(), none()}},
    {ScreenId::AdventureResult,                     {paintAdventureResult, ScreenKind::ADVENTURE_RESULT, none(), none()}},
    {ScreenId::HighScoreViewAfterAdventureResult,   {paintHighScoresAfterGame, ScreenKind::ADVENTURE_RESULT, none(), none()}},
    {ScreenId::ExperienceUnlockedOnAdventureResult, {paintMessage, ScreenKind::ROOM, none(), none()}},
    {ScreenId::NewRuinUnlocked,                     {paintMessage, ScreenKind::ROOM, none(), none()}},
    {ScreenId::AdventureModeCompleted,              {paintMessage, ScreenKind::ROOM, none(), none()}},
    {ScreenId::LanguageMenu,                        {paintMenu, MENU_KIND, text(kLanguageMenuTitle), none()}},
    {ScreenId::LanguageSwitch,                      {paintBusyScreen, MENU_KIND, text(kLanguageMenuTitle), text(kLoadingNotice)}},
    {ScreenId::PauseGame,                           {paintGameScreen, ROOM_VIEW_KIND, none(), none()}},
    {ScreenId::PauseMenu,                           {paintMenu, ROOM_VIEW_KIND, text(kPauseTitle), none()}},
    {ScreenId::LevelGoal,                           {paintMessage, ROOM_VIEW_KIND, none(), none()}},
    {ScreenId::QuitConfirm,                         {paintMessage, ROOM_VIEW_KIND, text(kPauseTitle), none()}},
    {ScreenId::ResumeGame,                          {paintGameScreen, ROOM_VIEW_KIND, none(), none()}},
    {ScreenId::InGameExitConfirm,                   {paintMessage, ROOM_VIEW_KIND, text(kPauseTitle), none()}},
    {ScreenId::GameModeMenu,                        {paintMenu, ScreenKind::MENU, text(kGameModeMenuTitle), none()}},
    {ScreenId::ContinueGameQuery,                   {paintMessage, ScreenKind::MENU, none(), none()}},
    {ScreenId::AreYouSureQuery,                     {paintMessage, ScreenKind::MENU, none(), none()}},
    {ScreenId::LevelResult,                         {paintLevelResult, ScreenKind::PUZZLE, none(), none()}},
    {ScreenId::LevelCompleted,                      {paintLevelResult, ScreenKind::PUZZLE, none(), none()}},
    {ScreenId::LevelFailed,                         {paintLevelResult, ScreenKind::PUZZLE, none(), none()}},
    {ScreenId::HighScoreViewAfterGame,              {paintHighScoresAfterGame, ScreenKind::PUZZLE, none(), none()}},
    {ScreenId::ExitConfirm,                         {paintMessage, ScreenKind::MENU, none(), none()}},
    {ScreenId::LoadMenu,                            {paintBusyScreen, ScreenKind::WHITE, none(), text(kLoadingNotice)}},
    {ScreenId::LoadGame,                            {paintBusyScreen, ScreenKind::WHITE, none(), text(kLoadingNotice)}},
    {ScreenId::LoadSavedGame,                       {paintBusyScreen, ScreenKind::WHITE, none(), text(kLoadingNotice)}},
    {ScreenId::LoadGameFailed,                      {paintMessage, ScreenKind::WHITE, none(), none()}},
    {ScreenId::UnloadApplication,                   {paintBusyScreen, ScreenKind::WHITE_OUTRO, none(), text(kLoadingNotice)}},
    {ScreenId::UnloadApplicationAndSave,            {paintBusyScreen, ScreenKind::WHITE_OUTRO, none(), text(kLoadingNotice)}},
    {ScreenId::UnloadApplicationAndSaveFailed,      {paintMessage, ScreenKind::WHITE, none(), none()}},
    {ScreenId::SaveOptions,                         {paintBusyScreen, MENU_KIND, text(kOptionsTitle), text(kSavingNotice)}},
    {ScreenId::SaveOptionsFailed,                   {paintMessage, MENU_KIND, text(kOptionsTitle), none()}},
    {ScreenId::LoadNextLevelAndSave,                {paintBusyScreen, ScreenKind::WHITE, none(), text(kSavingNotice)}},
    {ScreenId::LoadNextLevelAndSaveFailed,          {paintMessage, ScreenKind::WHITE, none(), none()}},
    {ScreenId::QuitToMainMenu,                      {paintBusyScreen, ScreenKind::WHITE, none(), text(kLoadingNotice)}},
    {ScreenId::QuitToMenuSaveFailed,                {paintMessage, ScreenKind::WHITE, none(), none()}},
    {ScreenId::ResetGame,                           {paintBusyScreen, MENU_KIND, text(kResetGameTitle), text(kResettingNotice)}},
    {ScreenId::ResetGameFailed,                     {paintMessage, MENU_KIND, text(kResetGameTitle), none()}},
    {ScreenId::Outro,                               {paintOutro, ScreenKind::WHITE_OUTRO, none(), none()}},
    {ScreenId::HighScoreMenu,                       {paintMenu, ScreenKind::MENU, text(kHighScoreMenuTitle), none()}},
    {ScreenId::HighScoreView,                       {paintTextView, ScreenKind::MENU, from(TextSource::HIGH_SCORE_TABLE), none()}},
    {ScreenId::ExperiencesMenu,                     {paintExperiencesMenu, MENU_KIND, text(kExperiencesTitle), from(TextSource::EXPERIENCES_SUMMARY)}},
    {ScreenId::ExperiencesView,                     {paintExperiencesView, MENU_KIND, text(kExperiencesTitle), from(TextSource::EXPERIENCE_NAME)}},
    {ScreenId::LevelResultOkBeforeUnlockedExperiences, {paintLevelResult, ScreenKind::PUZZLE, none(), none()}},
    {ScreenId::ExperienceUnlocked,                  {paintMessage, ScreenKind::PUZZLE, none(), none()}},
    {ScreenId::HelpMenu,                            {paintMenu, MENU_KIND, text(kHelpMenuTitle), none()}},
    {ScreenId::OpenHelpView,                        {paintTextView, MENU_KIND, text(kHelpViewTitle), none()}},
    {ScreenId::HelpView,                            {paintTextView, MENU_KIND, text(kHelpViewTitle), none()}},
    {ScreenId::SavingNotPossibleAlert,              {paintMessage, ScreenKind::WHITE, none(), none()}},
    {ScreenId::OpenBrowserConfirm,                  {paintMessage, DIALOG_KIND, none(), none()}},
    {ScreenId::BrowserMessage,                      {paintMessage, DIALOG_KIND, none(), none()}},
    {ScreenId::ExitToOpenBrowserConfirm,            {paintMessage, DIALOG_KIND, none(), none()}},
    {ScreenId::ViewTutorialsQuery,                  {paintMessage, ScreenKind::ROOM, none(), none()}},
    {ScreenId::AdventureTutorialMessage,            {paintMessage, ScreenKind::ROOM, none(), none()}},
    {ScreenId::AboutView,                           {paintAboutView, ScreenKind::MENU, text(kAboutTitle), from(TextSource::ABOUT_PAGE_TITLE)}},
    {ScreenId::VolumeChange,                        {paintVolumeScreen, MENU_KIND, text(kOptionsTitle), none()}},
};
// clang-format on

using Table = std::array<Entry, FlowCodes::SCREEN_LIMIT>;

// Starting from an empty table leaves the painter null for every id that has no row, and
// isCatalogued and paintScreen rely on that null.
constexpr Table buildTable() {
    Table table{};
    // A row whose id lies outside SCREEN_LIMIT stops the build, since the index is evaluated at
    // compile time. Two rows with the same id are not reported: the later one replaces the
    // earlier.
    for (const Row& row : kRows)
        table[row.screen] = row.entry;
    return table;
}

// Being constexpr, the table is complete before any code runs, so it can be read during start-up
// without regard to initialisation order.
constexpr Table kTable = buildTable();
// entryOf returns a reference, so the empty entry has to be an object that lives as long as the
// program.
const Entry kNoEntry{};

// Turns a row's description into the string to show now. The texts that come from the list models
// are null while no model is set, so a painter has to accept a null title or text.
StringRef textFrom(const Text& source) {
    ListModelProvider* models = flowHooks().listModels();
    switch (source.source) {
        case TextSource::TEXT:
            return getText(source.id);
        case TextSource::HIGH_SCORE_TABLE:
            // The list chosen in the flow state decides the text, so the high-score view needs no
            // row of its own for each list.
            return models != nullptr ? models->highScoreTableText(flowState().highScoreListSelection)
                                     : nullptr;
        case TextSource::EXPERIENCES_SUMMARY:
            return ExperienceTexts::experiencesTitleText();
        case TextSource::EXPERIENCE_NAME:
            // This uses the same selected experience as paintExperiencesView, which keeps the name
            // and the page in step.
            return models != nullptr ? models->experienceRowName(Experiences::statics().selectedExperience)
                                     : nullptr;
        case TextSource::ABOUT_PAGE_TITLE:
            return models != nullptr ? models->aboutPageTitle(screenHookState().aboutPage) : nullptr;
        // With no default case, a compiler that checks enum switches can point out a source added
        // without a branch here.
        case TextSource::NONE:
            break;
    }
    return nullptr;
}

}  // namespace

const Entry& entryOf(int32_t screen) {
    // Both bounds matter: the id is signed, and a negative one would otherwise index before the
    // array. Unknown ids get the empty entry, so callers need no check of their own.
    if (screen < 0 || screen >= static_cast<int32_t>(kTable.size())) return kNoEntry;
    return kTable[screen];
}

bool isCatalogued(int32_t screen) {
    return entryOf(screen).paint != nullptr;
}

// Gives the kind to paint with. MENU_KIND, ROOM_VIEW_KIND and DIALOG_KIND are markers for screens
// whose kind is not fixed in the table; their functions are asked at each call, so the answer may
// differ between two paints. A marker must not equal a real ScreenKind, or that kind would be
// redirected as well.
int32_t kindOf(int32_t screen) {
    const int32_t kind = entryOf(screen).kind;
    switch (kind) {
        case MENU_KIND:
            return menuScreenKind();
        case ROOM_VIEW_KIND:
            return roomViewKind();
        case DIALOG_KIND:
            return urlDialogKind();
        default:
            // A row with a fixed kind passes through unchanged: ScreenKind::MENU stays as it is,
            // while MENU_KIND is replaced above.
            return kind;
    }
}

// The string is resolved anew at each call and not kept here, so a change of selection or page is
// picked up by the next call.
StringRef titleOf(int32_t screen) {
    return textFrom(entryOf(screen).title);
}

StringRef textOf(int32_t screen) {
    return textFrom(entryOf(screen).text);
}

// Paints a screen from its row and reports whether it had one. False means that nothing was drawn,
// so the caller can tell an unlisted screen from a painted one.
bool paintScreen(int32_t screen) {
    const Entry& entry = entryOf(screen);
    // This test comes before the texts are resolved, and it keeps the null painter of an unlisted
    // id from being called.
    if (entry.paint == nullptr) return false;
    // The kind must come from kindOf, as entry.kind may still be a marker. For the pause menu this
    // calls paintMenu with the result of roomViewKind() and text 123 as the title.
    entry.paint(kindOf(screen), titleOf(screen), textOf(screen));
    return true;
}

}  // namespace ScreenCatalogue
