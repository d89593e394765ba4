/*
 * Starts the game for the host and takes it down again. start sets up the class statics, installs
 * the hooks that connect the parts of the game, and creates the application object last. exit
 * first lets the application open a pending address, then detaches the hooks, releases the statics
 * and finally gives up its reference. hostEnvironment hands these functions to the host as
 * pointers.
 */
#include "cpp/defaultpkg/MIDletEnvironment.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameClock.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStores.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/KeyGemSizes.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/LevelDefinitions.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/AdventureScenes.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ResultHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenCommands.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenFlow.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenPainters.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/AdventureEvents.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/AdventureHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/CheatCodes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelLifecycleHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/MetaGameHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayRuleHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FixedMath.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/LocalizedWords.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextScreen.h"
#include "cpp/defaultpkg/MainApplication.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/AudioFactory.h"
#include "host/graphics/Display.h"

namespace {

// Both set-up and release run from top to bottom, so a release function must not count on the
// statics of the rows above it.
constexpr StaticClassStep kStaticClassSteps[] = {
    {"game class", &initMainStatics, &releaseMainStatics},
    {"KeyGemSizes", &KeyGemSizes::initStatics, &KeyGemSizes::releaseStatics},
    {"LevelDefinitions", &LevelDefinitions::initStatics, &LevelDefinitions::releaseStatics},
    {"GameClock", &GameClock::initStatics, &GameClock::releaseStatics},
    {"LocalizedWords", &LocalizedWords::initStatics, &LocalizedWords::releaseStatics},
    {"TextScreen", &TextScreen::initStatics, &TextScreen::releaseStatics},
    {"ScreenPainters", &ScreenPainters::initStatics, &ScreenPainters::releaseStatics},
};

Ref<Random> sharedGameRandom() {
    return GameClock::gameRandom();
}

// The screen-flow operations the puzzle rules ask for.
void installPlayRuleFlowHooks() {
    // Sets these three members and leaves the others as they are. exit puts the whole set back to
    // its defaults.
    PlayRuleHooks& hooks = playRuleHooks();
    hooks.requestRepaint = &ScreenFlow::requestRepaint;
    hooks.refreshCommandsIfChanged = &ScreenFlow::refreshCommandsIfChanged;
    hooks.resetHighScoreReveal = &ResultHooks::startHighScoreReveal;
}

// The cheat codes act when the descriptor enables them; the game-data set-up reads it once.
void readCheatSettingOfDescriptor() {
    // The application is looked up when the hook runs, because start installs the hook before the
    // object exists. Without an application a null setting is passed on.
    VirtualRef<MainApplication> application = mainObject();
    readCheatSetting(application ? application->readAppProperty(String::fromUtf16(CheatCodes::PROPERTY_KEY))
                                 : StringRef());
}

}  // namespace

// The span refers to the constant table itself, so it stays valid for the whole run.
std::span<const StaticClassStep> staticClassSteps() {
    return kStaticClassSteps;
}

void initAllStatics() {
    for (const StaticClassStep& step : kStaticClassSteps)
        step.init();
}

void releaseAllStatics() {
    for (const StaticClassStep& step : kStaticClassSteps)
        step.release();
}

VirtualRef<MIDlet> MIDletEnvironment::start() {
    // Comes before the hooks and the application, so that both find the statics in place.
    initAllStatics();
    // The display singleton goes with the application object.
    MIDlet::setDisplayReleaseHook(&Display::releaseInstance);
    setGameRandomSource(&sharedGameRandom);
    MetaGameHooks::install();
    installPlayRuleFlowHooks();
    installAdventureRuleHooks();
    ScreenPainters::installGameHooks();
    AdventureScenes::installPainters();
    installLevelLifecycleHooks();
    GameStores::gameDataSetUpHooks().readCheatSetting = &readCheatSettingOfDescriptor;
    VirtualRef<MainApplication> application = makeRef<MainApplication>();
    // The factory is passed as a bare pointer, so exit clears it before giving up the application.
    setAudioFactory(application.get());
    return application;
}

void MIDletEnvironment::exit(VirtualRef<MIDlet> application) {
    // Runs before the hooks and statics are taken away. An application of another class just skips
    // this step.
    if (auto* game = dynamic_cast<MainApplication*>(application.get())) openPendingExitUrl(*game);
    setAudioFactory(nullptr);
    setGameRandomSource(nullptr);
    removeLevelLifecycleHooks();
    GameStores::gameDataSetUpHooks().readCheatSetting = nullptr;
    playRuleHooks() = defaultPlayRuleHooks();
    adventureHooks() = defaultAdventureHooks();
    MetaGameHooks::remove();
    releaseAllStatics();
    // This reference goes last; if no other is held, the application's destructor runs after the
    // statics are released and must not need them.
    application.clear();
}

// An application of another class never asks to quit here.
bool MIDletEnvironment::quitRequested(MIDlet& application) {
    auto* game = dynamic_cast<MainApplication*>(&application);
    return game != nullptr && game->quitRequested;
}

ApplicationEnvironment MIDletEnvironment::hostEnvironment() {
    return ApplicationEnvironment{&MIDletEnvironment::start, &MIDletEnvironment::exit,
                                  &MIDletEnvironment::quitRequested};
}
