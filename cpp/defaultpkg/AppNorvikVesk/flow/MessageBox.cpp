/*
 * Draws a message either straight over the whole clip box or on a panel whose height is estimated
 * from the text width.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/MessageBox.h"

#include <algorithm>

#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/WidgetPainters.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FontTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextLayout.h"
#include "host/graphics/Anchor.h"

using namespace MessageBoxLayout;

void paintMessageBox(StringRef text, int32_t kind) {
    const Ref<Graphics> g = frameGraphics();
    const ClipStack::Statics& clip = ClipStack::statics();
    const int32_t w = clip.currentWidth;
    const int32_t h = clip.currentHeight;
    constexpr int32_t centred = Anchor::HCENTER | Anchor::VCENTER;
    if (kind == 1 || kind == 2) {
        drawTextBox(g, 0, 0, w, h, text, FULL_BOX_FONT, FULL_BOX_FONT, centred, true);
        return;
    }
    const int32_t panelWidth = layoutMetrics.messageBoxWidth;
    const int32_t lineWidth = panelWidth * 7 / 8;
    // A panel 320 wide has lines of 280; a text 600 wide gives 2, so the panel is 44 * 2 + 44 =
    // 132 high. A line width of 0 skips the division.
    const int32_t lines = lineWidth > 0 ? stringWidth(PANEL_FONT, text) / lineWidth : 0;
    const int32_t panelHeight = ROW_HEIGHT * lines + ROW_HEIGHT;
    const int32_t panelX = w / 2 - panelWidth / 2;
    // Kept inside the bottom edge: with height 240 and a panel of 132, 114 becomes 108.
    const int32_t panelY = std::min(h - panelHeight, h * 6 / 8 - panelHeight / 2);
    if (pushClip(panelX, panelY, panelWidth, panelHeight, panelX, panelY)) {
        if (widgetPainters().paintTiledPanel) widgetPainters().paintTiledPanel(true, panelWidth, panelHeight);
        popClip();
    }
    // Drawn after the panel's clip is popped, so the text appears even when the panel could not be
    // pushed.
    drawTextBox(g, 0, panelY, w, panelHeight, text, PANEL_FONT, PANEL_FONT, centred, true);
}
