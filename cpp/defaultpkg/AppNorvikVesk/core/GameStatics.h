// The static state of the game class that no module of its own keeps: working arrays, constant
// tables, clocks, resource names, record-store keys and scalar state, each with its start value.
// initMainStatics creates them in one fixed order (and runs the static set-up of the modules that
// keep their own part of the game class's state at their place in that order); releaseMainStatics
// releases every reference in the same order.
#pragma once

#include <cstdint>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameClock.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"
#include "runtime/lang/StringBuffer.h"

class Display;
class MainCanvas;
class MainApplication;
class Graphics;

using ByteArrayRef = CountedRef<ByteArray>;
using IntArrayRef = CountedRef<IntArray>;
using CharArrayRefT = CountedRef<CharArray>;
using StringArrayRef = CountedRef<StringArray>;
using ObjectArrayRef = CountedRef<ObjectArray>;
using ArrayArrayRef = CountedRef<ArrayArray>;

// GameState values.
namespace GameStates {
inline constexpr int32_t NOT_STARTED = 0;
inline constexpr int32_t RUNNING = 1;
inline constexpr int32_t PAUSED = 2;
}  // namespace GameStates

struct MainStatics {
    // Class set-up.
    bool mainStaticsReady = false;
    int8_t gameDataPending = 0;
    StringRef initErrorText;
    int32_t FRAME_PERIOD_MS = 0;
    VirtualRef<MainCanvas> mainCanvas;
    Ref<Display> gameDisplay;
    VirtualRef<MainApplication> applicationObject;

    // Text-fit check.
    StringRef checkListName;  // "/$check"
    StringRef textFitReport;

    // Loading and resources.
    IntArrayRef loadProgress;  // 2
    ArrayRef activeGroupMask;
    ArrayRef textFitSavedMask;
    ArrayRef requestedGroupMask;
    bool stopAllPending = false;

    // The quality tools.
    StringRef fontPreviewSample;
    int32_t fontPreviewPage = 0;
    int32_t fontPreviewFont = 0;
    int32_t debugCodeEntry = 0;

    // Keys.
    ByteArrayRef keyDownMap;      // 64
    ByteArrayRef keyPressedMap;   // 64
    ByteArrayRef keyReleasedMap;  // 64
    int64_t actionDownMask = 0;
    int64_t actionPressedMask = 0;
    int64_t actionReleasePending = 0;
    int32_t lastKeyCode = 0;
    int32_t lastKeyTime = 0;
    int32_t lastReleaseTime = 0;

    // Record keys and drawing helpers.
    StringRef gameRecordStoreKey;  // "gd"
    StringRef languageStoreKey;    // "la"

    // Languages, text screens and layout.
    ObjectArrayRef textScreens;  // 6 TextScreens
    ArrayRef crc32Table;
    ObjectArrayRef workerSlots;  // 4

    // Application and screen-flow state.
    int32_t GameState = 0;
    ArrayArrayRef screenCommandMasks;    // 99 of 7 bytes
    IntArrayRef listSelectionPerScreen;  // 99
    GameClockRef flowClock;
    int32_t currentScreen = 0;
    int32_t postedCommand = 0;
    IntArrayRef commandSlots;  // 6
    IntArrayRef commandList;   // 16
    int32_t commandListCount = 0;
    int32_t screenStartTime = 0;
    int32_t screenDeadline = 0;
    ObjectRef currentTextScreen;  // the TextScreen of the current screen
    int8_t screenChangeRunning = 0;
    int32_t textScreenCommand = 0;
    IntArrayRef backChain;  // 99
    int8_t pendingPointerPress = 0;
    int8_t pendingPointerRelease = 0;
    int32_t pendingPointerX = 0;
    int32_t pendingPointerY = 0;
    int32_t PointerState = 0;
    int32_t hitTestX = 0;
    int32_t hitTestY = 0;
    int8_t repaintPending = 0;
    int8_t fullRepaintPending = 0;
    int8_t fullRepaintThisPaint = 0;  // the paint in progress redraws everything
    StringRef pendingExitUrl;
    int8_t startupLoaded = 0;
    int8_t exitInProgress = 0;
    int8_t exitingFlag = 0;
    int32_t frameCounter = 0;
    int32_t GameMode = 0;  // the current game mode: 0 and 1 scored, 2 adventure, 3 tutorial
    int32_t languageListSelection = 0;

    // The play screen's background cache pairs (the board itself: play/).
    ArrayRef playScreenLayoutA;
    ArrayRef playScreenLayoutB;

    // Experiences, tutorial, effects and adventure.
    int32_t adventureHookValue = 0;
    int32_t levelStartValue = 0;

    // Timing and the play screen.
    GameClockRef playClock;
    int32_t font4ShadowOffsetX = 0;
    int32_t font4ShadowOffsetY = 0;
    int32_t font11ShadowOffsetX = 0;
    int32_t font11ShadowOffsetY = 0;

    // Lists, scenes, dialogs and the start screens.
    int32_t lastPaintedListSelection = 0;
    int32_t lastPaintedListScreen = 0;
    IntArrayRef resultSceneColoursA;
    IntArrayRef resultSceneColoursB;
    StringRef moreGamesFile;           // "/get-more-games-simple.txt"
    StringRef moreGamesEnableKey;      // "GetMoreGamesSimpleEnabled"
    StringRef moreGamesEnableValue;    // "TRUE"
    StringRef moreGamesMenuKeyPrefix;  // "MenuItem-"
    StringRef moreGamesUrlKeyPrefix;   // "Url-"
    StringRef moreGamesImageName;      // "/gmg-ad.png"
    StringRef firstSplashImage;        // "/splash-norvik.png"
    StringRef secondSplashImage;       // "/splash-kel.png"
    StringRef thirdSplashImage;        // "/splash-game.png"
    StringRef publisherSplashImage;    // "/splash-norvik.png"
    ObjectRef splashImage;
    StringRef modeStoreKeys[3];  // "sf", "af", "rf"
};

// The one instance.
MainStatics& mainStatics();

// Creates every static with its start value, in order; does nothing while they exist.
void initMainStatics();
// Releases every String and reference static, in the order of creation; scalars keep their values.
void releaseMainStatics();

// Short names for the statics read most often.
inline GameClock& flowClock() {
    return *mainStatics().flowClock;
}
