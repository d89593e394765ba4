/*
 * Creates and drops the state that the whole game shares. One MainStatics instance sits in a
 * function-local static; initMainStatics fills it through small helpers, interleaved with the
 * set-up calls of modules that keep statics of their own. The order matters where one value is
 * built from another, as the play clock is from the flow clock. A ready flag makes further set-up
 * calls do nothing until releaseMainStatics has let the references go and cleared it, after which
 * the state can be built afresh.
 */
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/ConfigTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameData.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStores.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/KeyGemSizes.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/MainCanvas.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/PuzzleRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SaveRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SharedByteBuffer.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/StagedLoader.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/StartupStages.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/StaticTables.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/MoreGamesItem.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenTrace.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/UrlDialog.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/AdventureProgress.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/CheatCodes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/EffectPool.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/Experiences.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/GameModes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/HighScores.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/HudLayout.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/HudValues.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelLayouts.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleRuleState.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScreenHookState.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/TutorialSteps.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FontTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/GraphicsHelpers.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/Languages.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/LocalizedWords.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/SharedResourceStream.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/SineTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/SpriteTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TestOverlay.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextBuffer.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextLayout.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextTable.h"
#include "cpp/defaultpkg/MainApplication.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/SoundBank.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/SoundManager.h"
#include "host/graphics/Display.h"

namespace {

// Sizes the three per-screen arrays (command masks, list selections and back chain), so a screen
// number used as an index must lie in 0 to 98.
constexpr int32_t kScreenTableLength = 99;

void initClassSetUp(MainStatics& s) {
    s.gameDataPending = 1;
    s.initErrorText.clear();
}

void initApplicationHandles(MainStatics& s) {
    s.FRAME_PERIOD_MS = 60;
    s.mainCanvas.clear();
    s.gameDisplay.clear();
    s.applicationObject.clear();
}

void initLoading(MainStatics& s) {
    s.loadProgress = zeroInts(2);
    SharedByteBuffer::initStatics();
    SharedResourceStream::initStatics();
    s.activeGroupMask.clear();
    s.textFitSavedMask.clear();
    s.requestedGroupMask.clear();
    s.stopAllPending = true;
    StagedLoader::resetStatics();
    StartupStages::resetStatics();
}

void initFontsAndQualityTools(MainStatics& s) {
    FontTable::initStatics();
    s.fontPreviewSample.clear();
    s.fontPreviewPage = 0;
    // Both this and debugCodeEntry are 0 in a freshly built MainStatics and become -1 here, so
    // code that tells -1 from 0 needs set-up to have run.
    s.fontPreviewFont = -1;
    s.debugCodeEntry = -1;
}

// Three separate arrays, so marking a key in one leaves the others alone; an index must lie in 0
// to 63. The 64-bit action masks and the last key times are not reset here and carry over from
// before a release.
void initKeys(MainStatics& s) {
    s.keyDownMap = zeroBytes(64);
    s.keyPressedMap = zeroBytes(64);
    s.keyReleasedMap = zeroBytes(64);
}

void initRecordKeysAndDatabase(MainStatics& s) {
    s.gameRecordStoreKey = literal(u"gd");
    s.languageStoreKey = literal(u"la");
    GameStores::resetStatics();
    // Assigning a default-built record replaces its values in place, so a reference obtained
    // earlier from saveRecord() still points at the live record. The playing defaults, such as
    // reset high scores and mode slots, come later through initGameData or resetNewGame.
    saveRecord() = SaveRecord{};
    puzzleRecord() = PuzzleRecord{};
    GameData::initStatics();
    GraphicsHelpers::initStatics();
}

void initLanguagesTextScreensAndLayout(MainStatics& s) {
    Languages::initStatics();
    s.textScreens = makeRef<ObjectArray>(6);
    TextLayout::initStatics();
    s.crc32Table.clear();
    s.workerSlots = makeRef<ObjectArray>(4);
    initLayoutMetrics();
}

void initScreenFlowState(MainStatics& s) {
    s.GameState = GameStates::NOT_STARTED;
    s.screenCommandMasks = arrayOfByteArrays(kScreenTableLength, 7);
    s.listSelectionPerScreen = zeroInts(kScreenTableLength);
    // Built on an empty clock reference, whereas playClock is later handed this clock. This line
    // must therefore run before initCheatsAndPlayScreen, or playClock would be given an empty
    // reference as well.
    s.flowClock = makeRef<GameClock>(GameClockRef());
    s.currentScreen = 0;
    s.postedCommand = -1;
    s.commandSlots = zeroInts(6);
    s.commandList = zeroInts(16);
    // The largest int32_t, so no 32-bit time can lie beyond it: until a real deadline is stored, a
    // test for a time past the deadline cannot succeed.
    s.screenDeadline = 0x7FFFFFFF;
    s.currentTextScreen.clear();
    s.screenChangeRunning = 0;
    s.textScreenCommand = -128;
    s.backChain = zeroInts(kScreenTableLength);
    s.pendingPointerPress = 0;
    s.pendingPointerRelease = 0;
    s.pendingExitUrl.clear();
    ScreenTrace::reset();
    resetScreenHookState();
}

void initPlayScreenPairs(MainStatics& s) {
    s.playScreenLayoutA.clear();
    s.playScreenLayoutB.clear();
}

void initAdventureTables(MainStatics& s) {
    EffectPool::resetStatics();
    KeyGemSizes::initStatics();
    s.adventureHookValue = -1;
    s.levelStartValue = 0;
    LevelLayouts::resetStatics();
}

void initCheatsAndPlayScreen(MainStatics& s) {
    CheatCodes::resetStatics();
    s.playClock = makeRef<GameClock>(s.flowClock);
    s.font4ShadowOffsetX = -2;
    s.font4ShadowOffsetY = 2;
    s.font11ShadowOffsetX = -2;
    s.font11ShadowOffsetY = 4;
    initHudLayout();
}

void initListsDialogsAndStartScreens(MainStatics& s) {
    // currentScreen starts at 0, so a 0 in lastPaintedListScreen would equal it before anything
    // has been painted; -1 matches no screen index and no list entry.
    s.lastPaintedListSelection = -1;
    s.lastPaintedListScreen = -1;
    s.resultSceneColoursA = intTable({0xBDEAEE, 0xA5DDFB, 0x2C87FF});
    s.resultSceneColoursB = intTable({0x421F11, 0xDDB073, 0x002534});
    UrlDialog::resetStatics();
    MoreGamesItem::resetStatics();
    s.moreGamesFile = literal(u"/get-more-games-simple.txt");
    s.moreGamesEnableKey = literal(u"GetMoreGamesSimpleEnabled");
    s.moreGamesEnableValue = literal(u"TRUE");
    s.moreGamesMenuKeyPrefix = literal(u"MenuItem-");
    s.moreGamesUrlKeyPrefix = literal(u"Url-");
    s.moreGamesImageName = literal(u"/gmg-ad.png");
    s.firstSplashImage = literal(u"/splash-norvik.png");
    s.secondSplashImage = literal(u"/splash-kel.png");
    s.thirdSplashImage = literal(u"/splash-game.png");
    s.publisherSplashImage = literal(u"/splash-norvik.png");
    s.splashImage.clear();
    // Three entries, matching the modes 0 to 2 that modeStoreKey in GameStores accepts. Mode 3,
    // the tutorial, has no key and so no slot here.
    s.modeStoreKeys[0] = literal(u"sf");
    s.modeStoreKeys[1] = literal(u"af");
    s.modeStoreKeys[2] = literal(u"rf");
    ConfigTable::initStatics();
}

}  // namespace

// The instance is built on the first call, so it can be reached from another static's set-up
// regardless of link order. Until initMainStatics has run, its references are empty, and
// flowClock() would dereference an empty one.
MainStatics& mainStatics() {
    static MainStatics instance;
    return instance;
}

void initMainStatics() {
    MainStatics& s = mainStatics();
    if (s.mainStaticsReady) return;
    // Raised before the work, not after it: a module set-up below that led back here would return
    // at once instead of starting the sequence again. Such a caller sees only the statics created
    // so far.
    s.mainStaticsReady = true;
    initClassSetUp(s);
    LocalizedWords::initStatics();
    initApplicationHandles(s);
    TestOverlay::initStatics();
    ClipStack::initStatics();
    SoundManager::initStatics();
    SoundBank::initStatics();
    s.checkListName = literal(u"/$check");
    TextTable::initStatics();
    s.textFitReport.clear();
    SineTable::initStatics();
    initLoading(s);
    SpriteTable::initStatics();
    initFontsAndQualityTools(s);
    initKeys(s);
    initRecordKeysAndDatabase(s);
    initLanguagesTextScreensAndLayout(s);
    initScreenFlowState(s);
    initPlayScreenPairs(s);
    TextBuffer::initStatics();
    initAdventureTables(s);
    resetPuzzleRuleState();
    initCheatsAndPlayScreen(s);
    HudValues::initStatics();
    initListsDialogsAndStartScreens(s);
}

namespace {

// Drops each reference in the order given; used once per stretch of statics.
template <class... Refs>
void releaseInOrder(Refs&... refs) {
    (refs.clear(), ...);
}

// N is taken from the array type, so for modeStoreKeys the loop covers all three entries and
// follows along if the array grows.
template <class T, size_t N>
void releaseAll(CountedRef<T> (&refs)[N]) {
    for (CountedRef<T>& ref : refs)
        ref.clear();
}

}  // namespace

// clear() gives up only the reference held here; an object still counted elsewhere lives on.
// mainStaticsReady is not tested first, and clearing an empty reference is what set-up does to a
// new instance too.
void releaseMainStatics() {
    MainStatics& s = mainStatics();
    releaseInOrder(s.initErrorText, s.mainCanvas, s.gameDisplay, s.applicationObject);
    TestOverlay::releaseStatics();
    ClipStack::releaseStatics();
    SoundManager::releaseStatics();
    SoundBank::releaseStatics();
    releaseInOrder(s.checkListName);
    TextTable::releaseStatics();
    releaseInOrder(s.textFitReport);
    SineTable::releaseStatics();
    releaseInOrder(s.loadProgress);
    SharedByteBuffer::releaseStatics();
    SharedResourceStream::releaseStatics();
    releaseInOrder(s.activeGroupMask, s.textFitSavedMask, s.requestedGroupMask);
    StagedLoader::resetStatics();
    StartupStages::resetStatics();
    SpriteTable::releaseStatics();
    FontTable::releaseStatics();
    releaseInOrder(s.fontPreviewSample);
    releaseInOrder(s.keyDownMap, s.keyPressedMap, s.keyReleasedMap);
    releaseInOrder(s.gameRecordStoreKey, s.languageStoreKey);
    GameStores::resetStatics();
    saveRecord() = SaveRecord{};
    puzzleRecord() = PuzzleRecord{};
    // The meta-game's state beside the game record (the high scores' row buffer among it).
    GameModes::resetStatics();
    AdventureProgress::resetStatics();
    HighScores::resetStatics();
    Experiences::resetStatics();
    TutorialSteps::resetStatics();
    GameData::releaseStatics();
    GraphicsHelpers::releaseStatics();
    Languages::releaseStatics();
    releaseInOrder(s.textScreens);
    TextLayout::releaseStatics();
    releaseInOrder(s.crc32Table, s.workerSlots);
    // From here on flowClock() has nothing to dereference, so the releases that follow cannot read
    // the flow clock through it.
    releaseInOrder(s.screenCommandMasks, s.listSelectionPerScreen, s.flowClock, s.commandSlots, s.commandList,
                   s.currentTextScreen, s.backChain, s.pendingExitUrl);
    releaseInOrder(s.playScreenLayoutA, s.playScreenLayoutB);
    TextBuffer::releaseStatics();
    EffectPool::resetStatics();
    LevelLayouts::resetStatics();
    resetPuzzleRuleState();
    CheatCodes::resetStatics();
    releaseInOrder(s.playClock);
    releaseHudLayout();
    HudValues::releaseStatics();
    releaseInOrder(s.resultSceneColoursA, s.resultSceneColoursB);
    UrlDialog::resetStatics();
    releaseInOrder(s.moreGamesFile, s.moreGamesEnableKey, s.moreGamesEnableValue, s.moreGamesMenuKeyPrefix,
                   s.moreGamesUrlKeyPrefix, s.moreGamesImageName);
    MoreGamesItem::resetStatics();
    releaseInOrder(s.firstSplashImage, s.secondSplashImage, s.thirdSplashImage, s.publisherSplashImage,
                   s.splashImage);
    releaseAll(s.modeStoreKeys);
    ConfigTable::releaseStatics();
    // Cleared last, so a call to initMainStatics during the release returns without rebuilding
    // half of what is being dropped. After this line it builds everything again.
    s.mainStaticsReady = false;
}
