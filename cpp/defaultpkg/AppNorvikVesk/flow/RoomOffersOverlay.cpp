/*
 * Draws the layer that shows two offers side by side above the room's floor line.
 * paintOffersOverlay opens an outer box larger than the current one for the frame, and inside it
 * an inner box for the backdrop, the lines, the scene elements and both panels. The offers are
 * read from the save record on each call, and paintOfferPanel mirrors one layout for the two
 * sides. Each successful push is matched by one pop, so the caller's clip is restored.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/RoomOffersOverlay.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/SaveRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/KeyGemBoardPainter.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/MenuBackdrop.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/PanelFrames.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelGoals.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlaySprites.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/GraphicsHelpers.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextLayout.h"
#include "host/graphics/Anchor.h"

using namespace RoomOffersOverlay;

namespace {

// One offer's panel in a box of (width x 64) at (x, y): the arrow, the gem and the goal's name,
// laid out towards the panel's side of the screen.
void paintOfferPanel(const Ref<Graphics>& g, int32_t x, int32_t y, int32_t width, bool left, int32_t gemKind,
                     int32_t goalType) {
    // A rejected push is not popped, so the return here keeps the clip stack balanced.
    if (!pushClip(x, y, width, PANEL_HEIGHT, x, y)) return;
    const int32_t middle = PANEL_HEIGHT / 2;
    const StringRef name = goalTypeName(goalType);
    if (left) {
        drawPlaySprite(g, ARROW_SPRITE, 12, middle, LEFT_ARROW_FRAME);
        // Gem kinds count from 1 and sprite frames from 0. The gem's slot runs from x 24 to 88,
        // where the name begins.
        drawPlaySprite(g, GEM_SPRITE, 24, 0, gemKind - 1);
        drawTextBox(g, NAME_INSET, 0, width - NAME_INSET, PANEL_HEIGHT, name, NAME_FONT, NAME_FONT,
                    Anchor::VCENTER | Anchor::LEFT, false);
    } else {
        drawPlaySprite(g, ARROW_SPRITE, width - 12, middle, RIGHT_ARROW_FRAME);
        // This mirrors the left panel: the gem's slot runs from width - 88 to width - 24, and the
        // name ends where it begins.
        drawPlaySprite(g, GEM_SPRITE, width - NAME_INSET, 0, gemKind - 1);
        drawTextBox(g, 0, 0, width - NAME_INSET, PANEL_HEIGHT, name, NAME_FONT, NAME_FONT,
                    Anchor::VCENTER | Anchor::RIGHT, false);
    }
    popClip();
}

}  // namespace

void paintOffersOverlay(int32_t floorLine) {
    const Ref<Graphics> g = frameGraphics();
    const ClipStack::Statics& clip = ClipStack::statics();
    const int32_t outerWidth = clip.currentWidth + 2 * FRAME_MARGIN;
    const int32_t outerHeight = floorLine + FRAME_MARGIN;
    if (!g || !pushClip(-FRAME_MARGIN, -FRAME_MARGIN, outerWidth, outerHeight, -FRAME_MARGIN, -FRAME_MARGIN))
        return;
    const int32_t innerWidth = outerWidth - 2 * FRAME_MARGIN;
    // With a floor line of 300 the outer height is 348 and the inner one 348 - 48 - 12 = 288,
    // counted from the top of the caller's box.
    const int32_t innerHeight = outerHeight - FRAME_MARGIN - GAP_ABOVE_FLOOR;
    if (pushClip(FRAME_MARGIN, FRAME_MARGIN, innerWidth, innerHeight, FRAME_MARGIN, FRAME_MARGIN)) {
        const int32_t w = innerWidth, h = innerHeight;
        paintBackdropTiles();
        setDrawColor(g, LINE_COLOUR);
        drawVLine(g, w * 7 / 32, 0, h);
        drawVLine(g, w * 25 / 32, 0, h);
        drawHLine(g, 0, h * 11 / 16, w);
        paintSceneElements(g, w / 2, h / 3, 0, true);
        const ProgressBlock& offers = saveRecord().progress;
        // For w = 480 each panel is 232 wide: the left spans 6 to 238 and the right 242 to 474,
        // leaving 4 px between them.
        const int32_t panelWidth = (w - 12) / 2 - 2;
        const int32_t panelY = h - PANEL_BOTTOM_GAP;
        paintOfferPanel(g, PANEL_MARGIN, panelY, panelWidth, true, offers.offerGemKindA,
                        offers.offerGoalTypeA);
        paintOfferPanel(g, w - panelWidth - PANEL_MARGIN, panelY, panelWidth, false, offers.offerGemKindB,
                        offers.offerGoalTypeB);
        popClip();
    }
    // The frame is painted after the inner pop so that it follows the outer box, and last so that
    // it lies over the content.
    paintOrnateFrame(false);
    popClip();
}
