/*
 * Connects the screen engine to the start-up painters in two ways. A screen number is dispatched
 * to its painter, and the numbered stage operations are forwarded to shared bodies that take the
 * stage as an argument. For the splash screen both meet: its painter drives the sequence through
 * the application's SplashStages operations, which lead back to SplashScreens.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/StartupHooks.h"

#include "cpp/defaultpkg/AppNorvikVesk/flow/LanguageChoiceScreen.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/SplashScreens.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/StartupScreens.h"

void GameSplashStages::beginStage0() {
    SplashScreens::beginStage(0);
}
bool GameSplashStages::tickStage0(int32_t elapsedMs) {
    return SplashScreens::tickStage(0, elapsedMs);
}
void GameSplashStages::endStage0() {
    SplashScreens::endStage(0);
}
void GameSplashStages::beginStage1() {
    SplashScreens::beginStage(1);
}
bool GameSplashStages::tickStage1(int32_t elapsedMs) {
    return SplashScreens::tickStage(1, elapsedMs);
}
void GameSplashStages::endStage1() {
    SplashScreens::endStage(1);
}
void GameSplashStages::beginStage2() {
    SplashScreens::beginStage(2);
}
bool GameSplashStages::tickStage2(int32_t elapsedMs) {
    return SplashScreens::tickStage(2, elapsedMs);
}
void GameSplashStages::endStage2() {
    SplashScreens::endStage(2);
}
// The graphics argument is not used, since the shared body paints through the clip helpers.
void GameSplashStages::paintBackground(Ref<Graphics>) {
    SplashScreens::paintBackground();
}

namespace StartupHooks {

// The result says whether the screen number was recognised, not whether anything was drawn: a
// painter may skip a partial repaint and the answer is still true.
bool paintScreen(int32_t screen) {
    switch (screen) {
        case LANGUAGE_CHOICE_SCREEN:
            paintLanguageChoiceScreen();
            return true;
        case STARTUP_PROGRESS_SCREEN:
            paintStartupProgressScreen();
            return true;
        // These three screens differ only in the screen table, so they share one painter.
        case ScreenId::WhiteScreenBeforeSplash:
        case ScreenId::WhiteScreenAfterSplash:
        case ScreenId::Startup:
            paintWhiteScreen();
            return true;
        case SPLASH_SCREEN:
            paintSplashScreen();
            return true;
        case SPLASH_BACKGROUND_SCREEN:
            paintSplashBackgroundScreen();
            return true;
        case SOUND_QUESTION_SCREEN:
            paintSoundQuestion();
            return true;
        default:
            return false;
    }
}

}  // namespace StartupHooks
