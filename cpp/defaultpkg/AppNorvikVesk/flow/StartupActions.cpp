/*
 * Small actions that change shared state and leave the consequences to the screen flow: they set a
 * flag, post a command or ask for a repaint instead of switching screens themselves.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/StartupActions.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStores.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/StartupStages.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenFlow.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenTrace.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScreenHookState.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/Languages.h"
#include "cpp/defaultpkg/MainApplication.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/SoundManager.h"

namespace StartupActions {

void toggleChannel(int32_t channel) {
    GameStores::statics().soundSettingsChanged = true;
    SoundManager::switchChannel(!SoundManager::isChannelEnabled(channel), channel);
    ScreenFlow::requestRepaint(true);
}

void postTimeoutAfterDelay() {
    // The comparison is strict: at 150 ms nothing is posted, at 151 ms the command is.
    if (screenElapsedMs() > SHORT_DELAY_MS) mainStatics().postedCommand = ScreenFlow::TIMEOUT_KEY;
}

void markStartupDone() {
    screenHookState().startupDone = true;
}

void runLoadingStage() {
    // Taken before the call, which may advance the number: going from 4 to 5 is traced as 4. The
    // loaded flag turning nonzero also counts as completion, so a last stage that keeps its number
    // is still traced.
    const int32_t stage = StartupStages::statics().loadingStage;
    const bool wasLoaded = mainStatics().startupLoaded != 0;
    StartupStages::runLoadingStage();
    const bool nowLoaded = mainStatics().startupLoaded != 0;
    if (StartupStages::statics().loadingStage != stage || (nowLoaded && !wasLoaded))
        ScreenTrace::noteStageDone(stage);
}

// Clearing bit 31 keeps the mask from turning negative in the signed argument.
void cycleLanguageByKeys(LanguageSelector& languages) {
    // The game actions held now, bit n for game action n.
    cycleLanguage(languages, static_cast<int32_t>(mainStatics().actionDownMask & 0x7FFFFFFF));
}

}  // namespace StartupActions
