#include "cpp/defaultpkg/AppNorvikVesk/core/StartupStages.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/LoadServices.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/ResourceGroups.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/StagedLoader.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenFlow.h"

namespace StartupStages {

Statics& statics() {
    static Statics values;
    return values;
}

void resetStatics() {
    statics() = Statics{};
}

void runLoadingStage() {
    Statics& st = statics();
    LoadServices& services = loadServices();
    switch (st.loadingStage) {
        case 0:
            st.startLanguageGuessed = services.initLanguage();
            break;
        case 1:
            services.loadFonts();
            break;
        case 2:
            services.loadOutfits();
            break;
        case 3:
            services.createTextScreens();
            break;
        case 4:
            services.loadSoundBankIndex();
            break;
        case 5:
            services.buildTextIndex();
            break;
        case 6:
            break;
        default:
            if (StagedLoader::requestGroups(ResourceGroups::maskOf(STARTUP_GROUP))) {
                mainStatics().startupLoaded = 1;
                services.refreshCommandsIfChanged();
                // Replaces the key the loader posted: the start-up screen waits for this one, or for
                // LOAD_FAILED_KEY when the game record was found damaged, so that the player is
                // told before the game goes on from a new game.
                services.postCommand(StagedLoader::statics().lastLoadFailed ? ScreenFlow::LOAD_FAILED_KEY
                                                                            : ScreenFlow::LOADING_DONE_KEY);
            }
            return;
    }
    st.loadingStage += 1;
}

}  // namespace StartupStages
