#include "cpp/defaultpkg/AppNorvikVesk/flow/StartupActions.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStores.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/StartupStages.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenFlow.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenTrace.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/Languages.h"
#include "cpp/defaultpkg/MainApplication.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/SoundManager.h"

namespace StartupActions {

namespace {

constexpr int32_t kMusicChannel = 1;
constexpr int32_t kEffectsChannel = 0;

// The game actions held now, bit n for game action n, as the language cycling reads them.
int32_t heldDirectionBits() {
    return static_cast<int32_t>(mainStatics().actionDownMask & 0x7FFFFFFF);
}

// One start-up loading stage; a stage that completes is noted in the screen trace.
void runTracedLoadingStage() {
    const int32_t stage = StartupStages::statics().loadingStage;
    const bool wasLoaded = mainStatics().startupLoaded != 0;
    StartupStages::runLoadingStage();
    const bool nowLoaded = mainStatics().startupLoaded != 0;
    if (StartupStages::statics().loadingStage != stage || (nowLoaded && !wasLoaded))
        ScreenTrace::noteStageDone(stage);
}

}  // namespace

void toggleChannel(int32_t channel) {
    GameStores::statics().soundSettingsChanged = true;
    SoundManager::switchChannel(!SoundManager::isChannelEnabled(channel), channel);
    ScreenFlow::requestRepaint(true);
}

void postTimeoutAfterDelay() {
    if (screenElapsedMs() > SHORT_DELAY_MS) mainStatics().postedCommand = ScreenFlow::TIMEOUT_KEY;
}

void markStartupDone() {
    mainStatics().startupDoneFlag = 1;
}

bool runStartupAction(int32_t action, LanguageSelector& languages) {
    switch (action) {
        case INIT_GAME_DATA:
            GameStores::initGameData();
            return true;
        case SET_EXITING:
            GameStores::setExiting();
            return true;
        case APPLY_SELECTED_LANGUAGE:
            applySelectedLanguage(languages);
            return true;
        case CYCLE_LANGUAGE:
            cycleLanguage(languages, heldDirectionBits());
            return true;
        case POST_TIMEOUT_AFTER_DELAY:
        case POST_TIMEOUT_AFTER_DELAY_57:
        case POST_TIMEOUT_AFTER_DELAY_108:
            postTimeoutAfterDelay();
            return true;
        case RUN_LOADING_STAGE:
            runTracedLoadingStage();
            return true;
        case TOGGLE_MUSIC:
            toggleChannel(kMusicChannel);
            return true;
        case TOGGLE_EFFECTS:
            toggleChannel(kEffectsChannel);
            return true;
        case MARK_STARTUP_DONE:
            markStartupDone();
            return true;
        default:
            return false;
    }
}

}  // namespace StartupActions
