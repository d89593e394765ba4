/*
 * Takes the game from start to shut-down and hands the requests that reach the application object
 * on to the modules that do the work. startGame sets up the canvas, words, timer and game data,
 * then resumes the game and enters the first screen. From then on pausing and resuming move
 * GameState between RUNNING and PAUSED, and take the flow clock, frame task and sound with it.
 * Load jobs arrive by number and go to the stores, the mode hooks or the more-games item. The
 * methods and the free functions at the end share their state through mainStatics(), so the order
 * of writes there matters.
 */
#include "cpp/defaultpkg/MainApplication.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/ContentPackCheck.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameData.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStores.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/MainCanvas.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/StagedLoader.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ModeHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/MoreGamesItem.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/PointerState.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenCatalogue.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenContent.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenFlow.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenHookActions.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenHookConditions.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenTrace.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ShadowedText.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/StartupScreens.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/CheatCodes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayScreenHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayViewHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScreenHookState.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/AppPropertyText.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FontTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/Languages.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ListFields.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/SoundCommand.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/SoundManager.h"

namespace {

// The interface parts that instanceOf accepts. The list has to match the cases of castTo: an id
// that stands only here would pass the type test and then be cast to null.
constexpr TypeId kPartTypeIds[] = {
    FrameDriver::TYPE_ID,         AudioFactory::TYPE_ID,      TextDrawHooks::TYPE_ID,
    IdleQueries::TYPE_ID,         SaveData::TYPE_ID,          CoreEventHooks::TYPE_ID,
    LanguageSelector::TYPE_ID,    IdlePaint::TYPE_ID,         ScreenTextSource::TYPE_ID,
    DynamicTextProvider::TYPE_ID, ListModelProvider::TYPE_ID, WorkerTasks::TYPE_ID,
    PauseHooks::TYPE_ID,          SplashStages::TYPE_ID,      ScreenHooks::TYPE_ID,
    ApplicationMarker::TYPE_ID,
};

// The codes of the languages the descriptor offers, whose text packs the start-up needs.
std::vector<std::u16string> offeredCodesOf(MIDlet& application) {
    StringRef offered =
        offeredLanguageCodes(application.getAppProperty(String::fromUtf16(Languages::LANGUAGE_PROPERTY_KEY)));
    std::vector<std::u16string> codes;
    // The fields keep the order of the descriptor's list, and a list that counts no fields gives
    // an empty vector.
    for (int32_t i = 0; i < countListFields(offered); ++i)
        codes.emplace_back(listField(offered, i)->view());
    return codes;
}

// Clears what the game knows of held keys and the pointer.
void clearInput(MainStatics& s) {
    s.actionDownMask = 0;
    // The map may not exist yet. When it does, it is zeroed in place and not replaced, so whoever
    // else holds the array sees the keys released too.
    if (s.keyDownMap) {
        for (int32_t i = 0; i < s.keyDownMap->elementCount(); ++i)
            (*s.keyDownMap)[i] = 0;
    }
    s.PointerState = 0;
}

}  // namespace

MainApplication::MainApplication() = default;

// Only the references are dropped here. Stopping the task is the work of stopFrameTask, which
// shutdownGame calls.
MainApplication::~MainApplication() {
    frameTask_.clear();
    frameTimer_.clear();
}

bool MainApplication::instanceOf(TypeId id) {
    if (id == TypeIds::Object || id == TYPE_ID) return true;
    for (TypeId partId : kPartTypeIds) {
        if (partId == id) return true;
    }
    return false;
}

// Each part lies at its own address inside the object, so the pointer must be converted to the
// part before it becomes a void pointer. Returning plain this for a part would make the caller use
// the wrong subobject. An unknown id gives null.
void* MainApplication::castTo(TypeId id) {
    switch (id) {
        case TypeIds::Object:
            return static_cast<Object*>(this);
        case TYPE_ID:
            return this;
        case FrameDriver::TYPE_ID:
            return static_cast<FrameDriver*>(this);
        case AudioFactory::TYPE_ID:
            return static_cast<AudioFactory*>(this);
        case TextDrawHooks::TYPE_ID:
            return static_cast<TextDrawHooks*>(this);
        case IdleQueries::TYPE_ID:
            return static_cast<IdleQueries*>(this);
        case SaveData::TYPE_ID:
            return static_cast<SaveData*>(this);
        case CoreEventHooks::TYPE_ID:
            return static_cast<CoreEventHooks*>(this);
        case LanguageSelector::TYPE_ID:
            return static_cast<LanguageSelector*>(this);
        case IdlePaint::TYPE_ID:
            return static_cast<IdlePaint*>(this);
        case ScreenTextSource::TYPE_ID:
            return static_cast<ScreenTextSource*>(this);
        case DynamicTextProvider::TYPE_ID:
            return static_cast<DynamicTextProvider*>(this);
        case ListModelProvider::TYPE_ID:
            return static_cast<ListModelProvider*>(this);
        case WorkerTasks::TYPE_ID:
            return static_cast<WorkerTasks*>(this);
        case PauseHooks::TYPE_ID:
            return static_cast<PauseHooks*>(this);
        case SplashStages::TYPE_ID:
            return static_cast<SplashStages*>(this);
        case ScreenHooks::TYPE_ID:
            return static_cast<ScreenHooks*>(this);
        case ApplicationMarker::TYPE_ID:
            return static_cast<ApplicationMarker*>(this);
        default:
            return nullptr;
    }
}

void MainApplication::destroyApp(int32_t unconditional) {
    shutdownGame(unconditional);
}

void MainApplication::pauseApp() {
    pauseRunningGame(1);
}

void MainApplication::startApp() {
    startGame();
}

// Does its work once. The platform may call startApp again after a pause, but GameState has then
// left NOT_STARTED and the call returns without resuming anything; a resume has to go through
// resumePausedGame.
void MainApplication::startGame() {
    MainStatics& s = mainStatics();
    if (s.GameState != GameStates::NOT_STARTED) return;
    s.GameState = GameStates::PAUSED;  // the resume below starts everything
    startMainCanvas(CountedRef<MainApplication>(this));
    initSharedWords();
    createTimer();
    // A missing or damaged content pack is not read at all: the start ends on the failure screen.
    const std::optional<ContentPackCheck::PackFault> packFault =
        ContentPackCheck::findFault(*this, offeredCodesOf(*this));
    // Only the definitions are skipped on a fault. The hooks, clock and screens are still set up,
    // because the failure screen needs them.
    if (!packFault) GameData::loadDefinitions();
    installPlayScreenHooks();
    // The landing marks of the board are touch areas grown by the touch margin.
    playViewHooks().hitTestTouchArea = [](LayoutBox area) {
        return hitTestArea(growRect(area, 0, 0, PointerInput::TOUCH_MARGIN));
    };
    onStart();
    // Takes effect only because GameState was set to PAUSED above; from NOT_STARTED it would clear
    // the input and return. It comes after createTimer because it reaches startFrameTask.
    resumePausedGame(0);
    if (s.mainCanvas) {
        s.mainCanvas->makeCurrent(s.gameDisplay);
        ScreenFlow::initScreens(s.mainCanvas);
    }
    // Reported once the first screen is entered, so that the failure it posts moves the flow on
    // from there.
    if (packFault) ContentPackCheck::reportFault(*packFault);
}

void MainApplication::shutdownGame(int32_t) {
    MainStatics& s = mainStatics();
    // The clock is reset and the frame task stopped whether or not the start-up load had finished;
    // the sound is stopped only after that load.
    if (s.flowClock) s.flowClock->reset();
    stopFrameTask();
    if (s.startupLoaded != 0) {
        SoundManager::stopAll();
        SoundManager::appendWord(SoundCommand::STOP_ALL_WORD);
        // From here on pauseRunningGame returns at once, so a pause that arrives during the exit
        // does not suspend sound or paint again.
        s.exitInProgress = 1;
    }
    // An address stored for the exit is opened whether or not the start-up load had finished.
    openPendingExitUrl(*this);
}

void MainApplication::openWebAddress(StringRef url) {
    // The trace has to come first, since the next line moves the reference away.
    ScreenTrace::noteWebAddress(url);
    platformRequest(std::move(url));
}

// Maps a job number to its body. Numbers 0 and 5 share one body, as do 2 and 6. Bodies that return
// nothing count as done and give 1, while jobs 4, 11 and 13 pass on their own answer.
int32_t MainApplication::runLoadJob(int32_t job) {
    switch (job) {
        case 0:
        case 5:
            saveGameRecordJob();
            return 1;
        case 1:
            loadGameRecordJob();
            return 1;
        case 2:
        case 6:
            savePuzzleJob();
            return 1;
        case 3:
            loadPuzzleJob();
            return 1;
        case 4:
            return startPuzzleJob() ? 1 : 0;
        case 7:
            resetAndSaveAllJob();
            return 1;
        case 9:
            loadPublisherSplashJob();
            return 1;
        case 10:
            // Once start-up is done the job leaves the more-games item as it is and still answers
            // 1, so a later job plan that contains it goes on as if it had run.
            if (!screenHookState().startupDone) initGetMoreGamesJob();
            return 1;
        case 11:
            return loadMoreGamesImageJob() ? 1 : 0;
        case 12:
            // No body belongs to this number; it answers 1, unlike an unknown number, which
            // answers 0.
            return 1;
        case 13:
            return loadLayoutsJob() ? 1 : 0;
        default:
            return 0;  // job 8 is stepLoadJob's; any other number names no job
    }
}

// Takes the language from languageListSelection at the moment the job runs, so the selection must
// be stored before then. runLoadJob answers 0 for job 8, so the language is set here and not a
// second time there.
int32_t MainApplication::stepLoadJob(int32_t job) {
    if (job != 8) return 0;
    setLanguage(mainStatics().languageListSelection);
    return 1;
}

// The answer is 0 for every job, so it does not tell whether something was undone.
int32_t MainApplication::prepareLoadJob(int32_t job) {
    if (job == 11) MoreGamesItem::prepareImageJob();
    return 0;
}

void MainApplication::saveGameRecordJob() {
    GameStores::saveRecordStore(mainStatics().gameRecordStoreKey, *this);
}

void MainApplication::loadGameRecordJob() {
    GameStores::runLoadGameRecordJob(mainStatics().gameRecordStoreKey, *this);
}

// GameMode is read when the job runs and picks the puzzle record. A change of mode between asking
// for the job and running it changes which record is written; loadPuzzleJob depends on it in the
// same way.
void MainApplication::savePuzzleJob() {
    GameStores::runSavePuzzleJob(mainStatics().GameMode, *this);
}

void MainApplication::loadPuzzleJob() {
    GameStores::runLoadPuzzleJob(mainStatics().GameMode, *this);
}

void MainApplication::resetAndSaveAllJob() {
    GameStores::resetAndSaveAll(*this);
}

void MainApplication::loadPublisherSplashJob() {
    loadPublisherSplash();
}

bool MainApplication::startPuzzleJob() {
    return ModeHooks::runStartPuzzleJob();
}

bool MainApplication::loadLayoutsJob() {
    return ModeHooks::runLoadLayoutsJob();
}

int32_t MainApplication::write(StringRef key, CountedRef<ByteArray> buffer, int32_t offset) {
    // Without a buffer nothing is written and the offset comes back unchanged: 40 in gives 40 out.
    return buffer ? GameStores::writeRecord(std::move(key), *buffer, offset) : offset;
}

int32_t MainApplication::read(StringRef key, CountedRef<ByteArray> buffer, int32_t offset) {
    return buffer ? GameStores::readRecord(std::move(key), *buffer, offset) : offset;
}

void MainApplication::setDefaults(StringRef key) {
    GameStores::setRecordDefaults(std::move(key));
}

void MainApplication::markStoreError() {
    GameStores::markStoreError();
}

void MainApplication::initGetMoreGamesJob() {
    MoreGamesItem::initGetMoreGames(*this);
}

bool MainApplication::loadMoreGamesImageJob() {
    return MoreGamesItem::loadMoreGamesImage();
}

StringRef MainApplication::unescapedAppProperty(StringRef key) {
    return getAppPropertyUnescaped(*this, std::move(key));
}

// Only fonts 4 and 11 are drawn in two layers. Any other font draws nothing here and gives an
// advance of 0.
int32_t MainApplication::drawCompositeText(int32_t font, Ref<Graphics> graphics, StringRef text,
                                           int32_t start, int32_t count, int32_t x, int32_t y,
                                           int32_t anchor) {
    if (font == 4) return drawFont4(std::move(graphics), std::move(text), start, count, x, y, anchor);
    if (font == 11) return drawFont11(std::move(graphics), std::move(text), start, count, x, y, anchor);
    return 0;
}

// The two shadowed fonts: the text drawn first in its shadow font, moved left and down, then in
// its own font at the place asked for; the advance is that of the text in its own font.
int32_t MainApplication::drawFont4(Ref<Graphics> graphics, StringRef text, int32_t start, int32_t count,
                                   int32_t x, int32_t y, int32_t anchor) {
    return drawShadowedFont4(graphics, std::move(text), start, count, x, y, anchor);
}

int32_t MainApplication::drawFont11(Ref<Graphics> graphics, StringRef text, int32_t start, int32_t count,
                                    int32_t x, int32_t y, int32_t anchor) {
    return drawShadowedFont11(graphics, std::move(text), start, count, x, y, anchor);
}

// The screens paint into the frame that the screen engine opened; the reference passed here is
// released at once. The start-up screens have painters of their own; every other screen is
// painted by its template from the screen catalogue.
void MainApplication::paintScreen(int32_t screen, Ref<Graphics> graphics) {
    graphics.clear();
    if (StartupHooks::paintScreen(screen)) return;
    ScreenCatalogue::paintScreen(screen);
}

void MainApplication::onStateChange() {
    ScreenTrace::noteScreenChange();
}

int32_t MainApplication::runAction(int32_t action) {
    // The application fills both places of the context. The context lives on the stack for this
    // one call, so an action must not keep a pointer to it.
    HookContext context{*this, *this};
    return ScreenHookActions::run(action, context);
}

bool MainApplication::testCondition(int32_t condition) {
    HookContext context{*this, *this};
    return ScreenHookConditions::test(condition, context);
}

int32_t MainApplication::applyCheatCodeSlot(int32_t code) {
    ::applyCheatCode(code);
    // The answer is 0 for every code and does not show whether the code had an effect.
    return 0;
}

StringRef MainApplication::dynamicScreenText() {
    return ScreenFlow::dynamicTextOf(mainStatics().currentScreen, *this);
}

StringRef MainApplication::readAppProperty(StringRef key) {
    return getAppProperty(std::move(key));
}

bool MainApplication::isLanguageScreen() {
    return mainStatics().currentScreen == Languages::LANGUAGE_SCREEN;
}

// The language has a store key of its own, so it can be loaded and saved without touching the game
// record.
void MainApplication::loadLanguageRecord() {
    GameStores::loadRecordStore(mainStatics().languageStoreKey, *this);
}

void MainApplication::storeLanguageRecord() {
    GameStores::saveRecordStore(mainStatics().languageStoreKey, *this);
}

void MainApplication::reloadFonts() {
    loadFonts();
}

ByteArrayRef MainApplication::activeGroupMask() {
    return StagedLoader::activeGroupMask();
}

void MainApplication::setTextsDone(bool done) {
    StagedLoader::statics().textsDone = done;
}

// Forgets held keys and the pointer, so that input from before the change does not act on the
// screen in its new language.
void MainApplication::onLanguageCycled() {
    clearInput(mainStatics());
    ScreenFlow::requestRepaint(true);
    onStateChange();
}

VirtualRef<MainApplication> mainObject() {
    return mainStatics().applicationObject;
}

void pauseRunningGame(int32_t) {
    MainStatics& s = mainStatics();
    // A game that is not started, already paused or on its way out is left alone, so repeated
    // pause requests suspend the sound and call the hooks only once.
    if (s.exitInProgress != 0 || s.GameState != GameStates::RUNNING) return;
    // Set before the steps below, so that a pause request made from within one of them returns at
    // the check above.
    s.GameState = GameStates::PAUSED;
    clearInput(s);
    SoundManager::suspendAll();
    ScreenFlow::requestRepaint(true);
    if (s.flowClock) s.flowClock->pause();
    VirtualRef<MainApplication> application = mainObject();
    // Without an application object the state, sound and clock are already paused; only the frame
    // task, the hooks and the immediate paint are left out.
    if (!application) return;
    application->stopFrameTask();
    application->onStateChange();
    application->onPause();
    // The paused picture shows at once. A desktop window that loses the focus stays in sight, and
    // without this paint its last frame would stand there frozen with no sign of the pause and no
    // resume button until the focus came back. A pause during a frame's paint is drawn by that
    // paint.
    if (VirtualRef<MainCanvas> canvas = s.mainCanvas; canvas && !canvas->isPainting()) canvas->paintStep();
}

void resumePausedGame(int32_t) {
    MainStatics& s = mainStatics();
    clearInput(s);
    // Stops a second resume of a running game from starting the frame task again, and keeps a game
    // that has not started from running.
    if (s.GameState != GameStates::PAUSED) return;
    s.GameState = GameStates::RUNNING;
    if (s.flowClock) s.flowClock->resume();
    VirtualRef<MainApplication> application = mainObject();
    if (application) application->startFrameTask();
    SoundManager::resumeAll();
    ScreenFlow::requestRepaint(true);
    // Paints at once instead of waiting for the first frame. The local reference keeps the canvas
    // alive during the paint.
    if (VirtualRef<MainCanvas> canvas = s.mainCanvas) canvas->paintStep();
}

// With a start of 1000 and a deadline of 4000 the limit is 3000: a clock at 2500 gives 1500, a
// clock at 9000 gives 3000 and not 8000.
int32_t screenElapsedMs() {
    MainStatics& s = mainStatics();
    const int32_t now = s.flowClock ? s.flowClock->time : 0;
    // Subtracting as unsigned keeps the difference right when the clock wraps, where signed
    // arithmetic would overflow. From a start of 2147483000 to a clock of -2147483000 it gives
    // 1296.
    const int32_t elapsed =
        static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(s.screenStartTime));
    const int32_t allowed = static_cast<int32_t>(static_cast<uint32_t>(s.screenDeadline) -
                                                 static_cast<uint32_t>(s.screenStartTime));
    return elapsed < allowed ? elapsed : allowed;
}

// startGame calls this before the content pack is checked, so the words and these two fonts are
// set up even when the pack is refused.
void initSharedWords() {
    constexpr int32_t kLinkFont = 8;
    constexpr int32_t kLinkColour = 0x006AA6;
    constexpr int32_t kLightFont = 9;
    constexpr int32_t kLightColour = 0xFFFFFF;
    buildWordArray();
    setSystemFont(kLinkFont, kLinkColour);
    setSystemFont(kLightFont, kLightColour);
}

void openPendingExitUrl(MainApplication& application) {
    StringRef url = std::move(mainStatics().pendingExitUrl);
    // Empties the stored reference whatever the move left in it, and does so before the address is
    // opened. A second call, such as one at exit after shutdownGame, then finds null and opens
    // nothing.
    mainStatics().pendingExitUrl.clear();
    if (url) application.openWebAddress(std::move(url));
}
