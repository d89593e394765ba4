/*
 * Paints the plain start-up screens and supplies the actions and the condition that move the flow
 * past them. The painters fill the screen only on a full repaint or while paused, and balance each
 * successful clip push with a pop. The actions do not change screens directly: they post the
 * stage-done key for the flow to handle, switch sound channels or load an image. The condition
 * combines loading progress with the end of the splash sequence, which advance independently.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/StartupScreens.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/ResourceGroups.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/ResourcePath.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/StagedLoader.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/StartupStages.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/PackedBoxes.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ProgressBars.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenFlow.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/SoftKeyBar.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/SplashScreens.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/WidgetPainters.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/GraphicsHelpers.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/LocalizedWords.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextLayout.h"
#include "cpp/defaultpkg/MainApplication.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/SoundManager.h"
#include "host/graphics/Anchor.h"

using namespace StartupScreens;

namespace {

constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kMusicChannel = 1;
constexpr int32_t kEffectsChannel = 0;

bool drawsThisPaint() {
    const MainStatics& s = mainStatics();
    return s.fullRepaintThisPaint != 0 || s.GameState == GameStates::PAUSED;
}

bool pushWholeScreen() {
    return pushClip(0, 0, layoutMetrics.screenWidth, layoutMetrics.screenHeight, 0, 0);
}

}  // namespace

void paintWhiteScreen() {
    if (!drawsThisPaint() || !pushWholeScreen()) return;
    fillClip(kWhite);
    popClip();
}

// The white fill is skipped on partial repaints, but the progress is painted on every call, so it
// can advance over a background that is already there.
void paintStartupProgressScreen() {
    paintWhiteScreen();
    paintStartupProgress(nullptr, StartupStages::statics().loadingStage);
}

// Positions scale from a layout 512 units high, while the icon and the text width stay fixed in
// pixels. Multiplying before dividing keeps the precision: on a screen 800 high the question
// starts at 236 * 800 / 512 = 368.
void paintSoundQuestion() {
    if (!drawsThisPaint() || !pushWholeScreen()) return;
    fillClip(kWhite);
    const int32_t width = layoutMetrics.screenWidth;
    const int32_t height = layoutMetrics.screenHeight;
    const int32_t questionY = height * 236 / 512;
    // The icon's box ends 24 pixels above the question, since it starts 76 above and is 52 high.
    // Its clip is popped before the text box is pushed, so both boxes are placed within the
    // whole-screen clip.
    if (pushScreenBox(width / 2 - 26, questionY - 76, 54, 52)) {
        drawWidgetSprite(QUESTION_SPRITE, 54 / 2, 52 / 2, 0);
        popClip();
    }
    const int32_t questionHeight = height * 146 / 512;
    if (pushScreenBox(width / 2 - 198, questionY, 396, questionHeight)) {
        drawWrappedText(frameGraphics(), 0, 396, questionHeight,
                        getLocalizedWord(LocalizedWords::ENABLE_SOUNDS), QUESTION_FONT, QUESTION_FONT,
                        Anchor::TOP | Anchor::HCENTER);
        popClip();
    }
    // The null labels are fine here because the bar takes its texts from the command slots.
    SoftKeyBar::paint(nullptr, nullptr);
    popClip();
}

// Meant to be called repeatedly: it returns 0 until the group is complete. The key is posted after
// the request so that it overrides a command the loader may have posted during the same step.
int32_t requestMenuResources() {
    const bool complete = StagedLoader::requestGroups(ResourceGroups::maskOf(MENU_GROUP));
    if (complete) mainStatics().postedCommand = ScreenFlow::STAGE_DONE_KEY;
    return complete ? 1 : 0;
}

void postStageDoneAfter3s() {
    MainStatics& s = mainStatics();
    if (s.exitingFlag != 0 || screenElapsedMs() > STAGE_DONE_WAIT_MS)
        s.postedCommand = ScreenFlow::STAGE_DONE_KEY;
}

void enableAllSound() {
    SoundManager::switchChannel(true, kMusicChannel);
    SoundManager::switchChannel(true, kEffectsChannel);
}

void disableAllSound() {
    SoundManager::switchChannel(false, kMusicChannel);
    SoundManager::switchChannel(false, kEffectsChannel);
}

// Both halves are needed because either can finish first: the images may run out while loading
// continues, or loading may end during an image.
bool isStartupComplete() {
    return mainStatics().startupLoaded != 0 && SplashScreens::statics().ended;
}

// Uses the same slot as the splash stages, so the next stage to begin replaces this image.
void loadPublisherSplash() {
    MainStatics& s = mainStatics();
    if (s.exitingFlag != 0) return;
    Ref<Image> image = loadImageResource(normaliseResourcePath(s.publisherSplashImage));
    s.splashImage = ObjectRef(image.get());
}
