/*
 * Draws two kinds of progress bar in the same layout box. The startup bar paints a button frame
 * twice, the second time clipped to the finished part. The loading bar is built from sprites:
 * paintProgressBar takes total and done from the shared progress array, and paintProgressBarOf
 * brings them into range and draws ends, caps and a tiled middle.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/ProgressBars.h"

#include <algorithm>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/Buttons.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/PackedBoxes.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/WidgetPainters.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FontTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/GraphicsHelpers.h"
#include "host/graphics/Anchor.h"

using namespace ProgressBars;

void paintStartupProgress(StringRef title, int32_t step) {
    const LayoutMetrics& m = layoutMetrics;
    if (title && mainStatics().startupLoaded != 0) {
        if (pushClipPacked(m.busyTextBox.size, m.busyTextBox.position)) {
            drawAnchoredText(TITLE_FONT, std::move(title), Anchor::HCENTER | Anchor::VCENTER);
            popClip();
        }
    }
    if (!pushClipPacked(m.progressBarBox.size, m.progressBarBox.position)) return;
    drawButtonFrame(false, false);
    const Ref<Graphics> g = frameGraphics();
    const int32_t w = boxWidth(m.progressBarBox);
    const int32_t h = boxHeight(m.progressBarBox);
    // step counts from 0, so step STARTUP_STEPS - 1 fills the whole width. The product is formed
    // in 64 bits so that it cannot overflow.
    const int64_t filled = int64_t{w} * (step + 1) / STARTUP_STEPS;
    saveClip(g);
    if (g) g->clipRect(0, 0, static_cast<int32_t>(filled), h);
    drawButtonFrame(true, false);
    restoreClip(g);
    popClip();
}

void paintProgressBar() {
    const Ref<IntArray> progress = mainStatics().loadProgress;
    // Without usable progress data the bar is drawn full, since paintProgressBarOf turns a total
    // of 0 into 1 of 1.
    if (!progress || progress->elementCount() < 2) return paintProgressBarOf(0, 0);
    paintProgressBarOf((*progress)[0], (*progress)[1]);
}

void paintProgressBarOf(int32_t total, int32_t done) {
    const LayoutMetrics& m = layoutMetrics;
    // The order matters: 15 of 10 becomes 10 of 10, a total of 0 becomes 1 of 1, which also rules
    // out dividing by zero, and -3 of 10 becomes 0 of 10.
    done = std::min(done, total);
    if (total <= 0) total = done = 1;
    done = std::max(done, 0);
    const ClipStack::Statics& clip = ClipStack::statics();
    const int32_t barX = boxX(m.progressBarBox) - clip.originX;
    const int32_t barY = boxY(m.progressBarBox) - clip.originY;
    const int32_t barWidth = boxWidth(m.progressBarBox);
    const int32_t barHeight = boxHeight(m.progressBarBox);
    // The end pieces are drawn before the bar's own clip is pushed, so that it does not cut them;
    // their position is therefore converted to the surrounding box's coordinates.
    drawWidgetSprite(END_SPRITE, barX + 9, barY + 13, 0);
    drawWidgetSprite(END_SPRITE, barX + barWidth - 9, barY + 13, 0);
    if (!pushClipPacked(m.progressBarBox.size, m.progressBarBox.position)) return;
    // A bar 200 wide with 3 of 8 done is filled to 75.
    const int32_t filled = static_cast<int32_t>(int64_t{barWidth} * done / total);
    const int32_t capSpan = 2 * TILE_WIDTH + 1;  // a bar shorter than this shows only its caps
    drawWidgetSprite(TILE_SPRITE, 0, 13, 0);
    // Below capSpan the right cap sits directly after the left one, so even 0 done shows both
    // caps.
    drawWidgetSprite(TILE_SPRITE, filled < capSpan ? TILE_WIDTH : filled - TILE_WIDTH, 13, 2);
    // The middle tiles run over the whole bar and this clip cuts them to the span between the
    // caps, which is at least 1 wide here.
    if (filled >= capSpan && pushClip(TILE_WIDTH, 0, filled - 2 * TILE_WIDTH, barHeight, TILE_WIDTH, 0)) {
        for (int32_t x = 0; x < barWidth; x += TILE_WIDTH)
            drawWidgetSprite(TILE_SPRITE, x, 13, 1);
        popClip();
    }
    popClip();
}
