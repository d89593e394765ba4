/*
 * Runs a timed sequence of full-screen images. Each paint works out how long the current stage has
 * lasted and ticks it through the SplashStages interface, whose game implementation calls back
 * into the stage functions here. When a tick reports that its time is up, the end and begin
 * actions replace the image. The stage number, start time and image id share one static struct,
 * while the image itself is held in the application-wide statics. A stage has to be begun before
 * its elapsed time means anything, because beginning it stamps the start.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/SplashScreens.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/ResourcePath.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/FlowHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenCommands.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenFlow.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/TemplateSoftKeys.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/GraphicsHelpers.h"
#include "cpp/defaultpkg/MainApplication.h"
#include "cpp/defaultpkg/interfaces/SplashStages.h"
#include "host/graphics/Anchor.h"

namespace SplashScreens {

namespace {

constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kBackgrounds[STAGE_COUNT] = {0xFFFFFF, 0x3A1404, GAME_BACKGROUND};
// An image id is not interchangeable with a stage number: stage 2 has id 3.
constexpr int32_t kImageIds[STAGE_COUNT] = {0, 1, GAME_IMAGE_ID};

StringRef stageResource(int32_t stage) {
    const MainStatics& s = mainStatics();
    switch (stage) {
        case 0:
            return s.firstSplashImage;
        case 1:
            return s.secondSplashImage;
        default:
            return s.thirdSplashImage;
    }
}

bool drawsThisPaint() {
    const MainStatics& s = mainStatics();
    return s.fullRepaintThisPaint != 0 || s.GameState == GameStates::PAUSED;
}

int32_t flowTime() {
    const MainStatics& s = mainStatics();
    return s.flowClock ? s.flowClock->time : 0;
}

bool isStage(int32_t stage) {
    return stage >= 0 && stage < STAGE_COUNT;
}

}  // namespace

Statics& statics() {
    static Statics state;
    return state;
}

// The image lives outside the struct, so resetting the struct alone would leave it held.
void resetStatics() {
    statics() = Statics{};
    mainStatics().splashImage.clear();
}

int32_t stageImageId(int32_t stage) {
    return isStage(stage) ? kImageIds[stage] : 0;
}

int32_t stageBackground(int32_t stage) {
    return isStage(stage) ? kBackgrounds[stage] : kWhite;
}

// The shared slot holds a plain Object, so the cast checks its type: an empty slot or an object
// that is no Image comes back as null.
Ref<Image> splashImage() {
    Object* object = mainStatics().splashImage.get();
    return Ref<Image>(dynamic_cast<Image*>(object));
}

// The image id outlives endStage, which clears only the image, so paintBackground can still choose
// its colour after the release.
void beginStage(int32_t stage) {
    if (!isStage(stage)) return;
    statics().imageId = stageImageId(stage);
    Ref<Image> image = loadImageResource(normaliseResourcePath(stageResource(stage)));
    mainStatics().splashImage = ObjectRef(image.get());
}

// The answer depends on elapsedMs alone, so a paint that draws nothing still lets the stage end:
// 1999 gives false, 2000 gives true.
bool tickStage(int32_t stage, int32_t elapsedMs) {
    if (drawsThisPaint() && pushClip(0, 0, layoutMetrics.screenWidth, layoutMetrics.screenHeight, 0, 0)) {
        fillClip(stageBackground(stage));
        const Ref<Image> image = splashImage();
        const Ref<Graphics> g = frameGraphics();
        const int32_t width = layoutMetrics.screenWidth;
        const int32_t height = layoutMetrics.screenHeight;
        if (image && g) {
            // Centring an image 600 high on a screen 512 high would cut 44 rows from both its top
            // and bottom; hung from the top edge, it loses only the lowest 88.
            if (height < image->getHeight())
                g->drawImage(image, width / 2, 0, Anchor::TOP | Anchor::HCENTER);
            else
                g->drawImage(image, width / 2, height / 2, Anchor::HCENTER | Anchor::VCENTER);
        }
        paintTemplateSoftKeys(SOFT_KEY_KIND);
        popClip();
    }
    return elapsedMs >= STAGE_MS;
}

void endStage(int32_t) {
    mainStatics().splashImage.clear();
}

void paintBackground() {
    if (!drawsThisPaint()) return;
    if (!pushClip(0, 0, layoutMetrics.screenWidth, layoutMetrics.screenHeight, 0, 0)) return;
    fillClip(statics().imageId == GAME_IMAGE_ID ? GAME_BACKGROUND : kWhite);
    popClip();
}

void beginCurrentStage(SplashStages& stages) {
    Statics& state = statics();
    switch (state.stage) {
        case 0:
            stages.beginStage0();
            break;
        case 1:
            stages.beginStage1();
            break;
        case 2:
            stages.beginStage2();
            break;
        default:
            break;
    }
    // Read after the begin call, so any clock time that passes during the image load is not
    // charged to the stage.
    state.stageStart = flowTime();
}

void endCurrentStage(SplashStages& stages) {
    switch (statics().stage) {
        case 0:
            stages.endStage0();
            break;
        case 1:
            stages.endStage1();
            break;
        case 2:
            stages.endStage2();
            break;
        default:
            break;
    }
}

namespace {

bool tickCurrentStage(SplashStages& stages, int32_t elapsed) {
    switch (statics().stage) {
        case 0:
            return stages.tickStage0(elapsed);
        case 1:
            return stages.tickStage1(elapsed);
        case 2:
            return stages.tickStage2(elapsed);
        default:
            return false;
    }
}

}  // namespace

void paintSplashSequence(SplashStages& stages) {
    Statics& state = statics();
    // Unsigned subtraction keeps the difference right when the clock wraps: a start of 2147483600
    // and a time of -2147483600 give 96, where signed arithmetic would overflow.
    const int32_t elapsed =
        static_cast<int32_t>(static_cast<uint32_t>(flowTime()) - static_cast<uint32_t>(state.stageStart));
    if (!tickCurrentStage(stages, elapsed)) return;
    if (state.stage < STAGE_COUNT - 1) {
        // The stage actions run through the screen hooks, as the screen table would run them.
        flowHooks().runAction(END_STAGE_ACTION);
        // The end action picks its stage by this number, so it has to run before the increment,
        // and the begin action after it. The full repaint is needed because tickStage otherwise
        // draws only while paused, which would leave the old image on the screen.
        ++state.stage;
        ScreenFlow::requestRepaint(true);
        flowHooks().runAction(BEGIN_STAGE_ACTION);
        return;
    }
    // The last stage stays current with its image in place, so later ticks keep reporting that it
    // is done. This guard lets the command refresh run once until the statics are reset.
    if (state.ended) return;
    state.ended = true;
    // "Start" may now be offered (its condition needs the splash to be over).
    ScreenFlow::refreshCommandsIfChanged();
}

}  // namespace SplashScreens

void paintSplashScreen() {
    if (VirtualRef<MainApplication> application = mainObject())
        SplashScreens::paintSplashSequence(*application);
}

void paintSplashBackgroundScreen() {
    if (VirtualRef<MainApplication> application = mainObject())
        static_cast<SplashStages&>(*application).paintBackground(frameGraphics());
}
