/*
 * Draws one frame of the key gem scene from the shared result stage. The sequence is advanced
 * first, and its progress then sets the board's position and the size of the rays and disc.
 * Painting goes from back to front, so the board, drawn last, lies over both.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/KeyGemScene.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/KeyGemBoardPainter.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/KeyGemSequence.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ResultStage.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/GraphicsHelpers.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/SineTable.h"

using namespace KeyGemScene;

namespace {

constexpr int32_t kWhite = 0xFFFFFF;

// The diameter that grows with the progress to the screen's width plus its height.
int32_t growingDiameter(int32_t progress) {
    // The sum is taken in 64 bits so that the product cannot overflow. On a 240 x 320 screen
    // progress 512 gives 280 and 1023 gives 559, well over the 400 pixel diagonal, so a disc of
    // that size covers the corners.
    const int64_t span = static_cast<int64_t>(layoutMetrics.screenWidth) + layoutMetrics.screenHeight;
    return static_cast<int32_t>(progress * span >> 10);
}

}  // namespace

void paintKeyGemScene() {
    if (resultStage().stage == KeyGemSequence::VIEW_DONE) return;
    const int32_t progress = updateKeyGemSequence();
    // A negative progress means there is no frame to draw.
    if (progress < 0) return;
    const ClipStack::Statics& clip = ClipStack::statics();
    const int32_t w = clip.currentWidth, h = clip.currentHeight;
    // Read after the update, which may have moved the sequence on, so that stage and progress
    // belong together.
    const int32_t stage = resultStage().stage;
    int32_t x = w / 2;
    // With w = 240 the centre eases from 360 to about 120 here, and on leaving from 120 to about
    // -120.
    if (stage == KeyGemSequence::VIEW_START) x += w - mulSin(progress / 8, w);
    if (stage == KeyGemSequence::VIEW_LEAVING) x += mulSin(progress / 8 + 128, w) - w;
    if (stage == KeyGemSequence::SCORING_SHAKE) paintLightRays(progress);
    // Later scoring stages restart their own progress, so the rays are held at full size.
    if (stage > KeyGemSequence::SCORING_SHAKE) paintLightRays(1023);
    if (stage == KeyGemSequence::SCORING_DONE) paintFlashDisc(progress);
    paintSceneElements(frameGraphics(), x, h / 2, progress, false);
}

void paintLightRays(int32_t progress) {
    const Ref<Graphics> g = frameGraphics();
    if (!g) return;
    setDrawColor(g, kWhite);
    const int32_t d = growingDiameter(progress);
    // Progress 512 gives 10 degrees and 1023 gives 19, which leaves gaps between rays spaced 36
    // degrees apart.
    const int32_t arc = progress * MAX_RAY_ARC >> 10;
    int32_t start = flowClock().time >> RAY_TURN_SHIFT;
    const int32_t x = layoutMetrics.screenWidth / 2 - d / 2, y = layoutMetrics.screenHeight / 2 - d / 2;
    for (int32_t i = 0; i < RAY_COUNT; ++i) {
        g->fillArc(x, y, d, d, start, arc);
        start += RAY_SPACING;
    }
}

void paintFlashDisc(int32_t progress) {
    const Ref<Graphics> g = frameGraphics();
    if (!g) return;
    setDrawColor(g, kWhite);
    const int32_t d = growingDiameter(progress);
    fillEllipse(g, (layoutMetrics.screenWidth - d) / 2, (layoutMetrics.screenHeight - d) / 2, d, d);
}
