// The start-up stages, run one per frame as the action of the first loading screen so that the
// screen is painted between them: the language, the fonts, the sprites, the text screens, the
// sound-bank index and the text index, one empty stage, and then the load of resource group 1,
// after which the start-up is complete and LOADING_DONE_KEY is posted (LOAD_FAILED_KEY when that
// load found the game record damaged).
#pragma once

#include <cstdint>

namespace StartupStages {

inline constexpr int32_t LAST_STAGE = 7;
inline constexpr int32_t STARTUP_GROUP = 1;

struct Statics {
    int32_t loadingStage = 0;  // the next stage; read by the loading screen's painter
    bool startLanguageGuessed = false;
};

Statics& statics();
void resetStatics();

// One stage per call (screen action 59).
void runLoadingStage();

}  // namespace StartupStages
