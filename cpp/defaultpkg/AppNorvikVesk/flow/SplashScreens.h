// The splash sequence of screen 61: three full-screen images, two seconds each, the publisher's,
// the studio's and the game's, each centred on its own background colour (or hung from the top
// edge when it is taller than the screen), with the screen's soft keys over it. After the third
// image the splash is over, and the screen may offer "Start" once loading has finished.
//
// The stages run through the application's SplashStages interface (begin, tick, end of each stage
// and the background of screen 62); the bodies of those operations are here.
#pragma once

#include <cstdint>

#include "host/graphics/Image.h"

class SplashStages;

namespace SplashScreens {

inline constexpr int32_t STAGE_COUNT = 3;
inline constexpr int32_t STAGE_MS = 2000;
inline constexpr int32_t BEGIN_STAGE_ACTION = 78;
inline constexpr int32_t END_STAGE_ACTION = 79;
inline constexpr int32_t SOFT_KEY_KIND = 3;
inline constexpr int32_t GAME_IMAGE_ID = 3;
inline constexpr int32_t GAME_BACKGROUND = 0x361C10;

struct Statics {
    int32_t stage = 0;       // 0, 1, 2: the image being shown
    int32_t stageStart = 0;  // flow-clock time at which the stage began
    int32_t imageId = 0;     // 0, 1 or 3
    bool ended = false;      // the third stage has run its course
};

Statics& statics();
// The start state; the splash image is released.
void resetStatics();

// The image id and background colour of a stage (0..2).
int32_t stageImageId(int32_t stage);
int32_t stageBackground(int32_t stage);

// The SplashStages bodies: loads the stage's image (releasing the previous one), paints the stage on
// a full repaint and answers whether its two seconds are over, releases the image.
void beginStage(int32_t stage);
bool tickStage(int32_t stage, int32_t elapsedMs);
void endStage(int32_t stage);
// Screen 62: the whole screen in the third image's brown while it is shown, else white, on a full
// repaint.
void paintBackground();

// The splash image now held (null when none).
Ref<Image> splashImage();

// Action 78: begins the current stage (none from stage 3 on) and stamps its start.
void beginCurrentStage(SplashStages& stages);
// Action 79: ends the current stage.
void endCurrentStage(SplashStages& stages);

// The paint of screen 61 with the given stage operations: ticks the current stage and moves on
// when it is done.
void paintSplashSequence(SplashStages& stages);

}  // namespace SplashScreens

// Screen 61 and screen 62 through the application's SplashStages; nothing without an application.
void paintSplashScreen();
void paintSplashBackgroundScreen();
