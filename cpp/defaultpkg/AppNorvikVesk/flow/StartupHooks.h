// The start-up part of the application's screen hooks: the paints of the start-up screens and the
// SplashStages operations. (Their actions and conditions are rows of the hook tables,
// ScreenHookActions.h and ScreenHookConditions.h.)
#pragma once

#include "GameNames.h"

#include <cstdint>

#include "cpp/defaultpkg/interfaces/SplashStages.h"

// The SplashStages operations of the game: each stage loads, paints and releases its image.
// The application object takes this part in place of the empty one.
class GameSplashStages : public SplashStages {
public:
    void beginStage0() override;
    bool tickStage0(int32_t elapsedMs) override;
    void endStage0() override;
    void beginStage1() override;
    bool tickStage1(int32_t elapsedMs) override;
    void endStage1() override;
    void beginStage2() override;
    bool tickStage2(int32_t elapsedMs) override;
    void endStage2() override;
    void paintBackground(Ref<Graphics> graphics) override;

protected:
    ~GameSplashStages() = default;
};

namespace StartupHooks {

inline constexpr int32_t LANGUAGE_CHOICE_SCREEN = ScreenId::LanguageChoice;
inline constexpr int32_t STARTUP_PROGRESS_SCREEN = ScreenId::StartupProgress;
inline constexpr int32_t SPLASH_SCREEN = ScreenId::Splash;
inline constexpr int32_t SPLASH_BACKGROUND_SCREEN = ScreenId::SplashBackground;
inline constexpr int32_t SOUND_QUESTION_SCREEN = ScreenId::SoundQuestion;

// Paints screen 44, 51, 59, 60, 61, 62, 82 or 83 on the frame the screen engine opened; false
// for any other screen.
bool paintScreen(int32_t screen);

}  // namespace StartupHooks
