/*
 * Draws the backdrop only on a full repaint or when a notice turns up late, and the progress bar
 * over it on every paint. A single flag, written whenever the backdrop is drawn, tells whether the
 * notice is already on the screen.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/BusyScreen.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/MenuBackdrop.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ProgressBars.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenTemplates.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FontTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/GraphicsHelpers.h"
#include "host/graphics/Anchor.h"

namespace BusyScreen {

namespace {

bool drawnWithNotice = false;

}  // namespace

void resetStatics() {
    drawnWithNotice = false;
}

}  // namespace BusyScreen

using namespace BusyScreen;

namespace ScreenTemplates {

void paintBusyScreen(int32_t, StringRef, StringRef text) {
    // Tested before the text is moved into the backdrop painter. Once the notice is drawn the flag
    // holds this false, so the backdrop is not redrawn on every paint.
    const bool noticeArrived = text && !drawnWithNotice;
    if (repaintTest() || noticeArrived) paintBusyBackdrop(std::move(text));
    paintProgressBar();
}

void paintBusyBackdrop(StringRef text) {
    // Recorded before the text is moved away below; a backdrop drawn without text sets it back to
    // false.
    drawnWithNotice = static_cast<bool>(text);
    paintBackdropTiles();
    const ClipStack::Statics& clip = ClipStack::statics();
    const int32_t w = clip.currentWidth;
    const int32_t h = clip.currentHeight;
    if (const Ref<Graphics> g = frameGraphics()) {
        g->setColor(GRID_COLOUR);
        // On a screen 720 wide the lines stand at x = 48, 336 and 624.
        for (int32_t x = FIRST_COLUMN; x < w; x += GRID_STEP)
            drawVLine(g, x, 0, h);
        if (h > FIRST_ROW) {
            for (int32_t y = FIRST_ROW; y < h; y += GRID_STEP)
                drawHLine(g, 0, y, w);
        }
    }
    if (text) {
        const LayoutBox& box = layoutMetrics.busyTextBox;
        if (pushClipPackedOffset(box.size, box.position, NOTICE_SHIFT, 0)) {
            drawAnchoredText(NOTICE_FONT, std::move(text), Anchor::HCENTER | Anchor::BOTTOM);
            popClip();
        }
    }
    paintBackdropBorder();
}

}  // namespace ScreenTemplates
