#include "cpp/defaultpkg/AppNorvikVesk/flow/PanelFrames.h"

#include "cpp/defaultpkg/AppNorvikVesk/flow/WidgetPainters.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/GraphicsHelpers.h"

using namespace PanelFrames;

namespace {

// One edge: whole pieces every 96 px from `start` while at least a piece's length is left and the
// next place lies before the far corner, their frames cycling through four from firstFrame; the
// rest of the edge, when there is any, is a one-pixel line in the line colour. `across` is the
// edge's place across its length (y of a horizontal edge, x of a vertical one).
struct TiledEdge {
    bool horizontal;
    int32_t sprite;
    int32_t firstFrame;
    int32_t across;
    int32_t lineAcross;
};

void paintTiledEdge(const TiledEdge& edge, int32_t start, int32_t length, int32_t farCorner,
                    int32_t lineColour) {
    int32_t position = start;
    int32_t rest = length;
    for (int32_t piece = 0; rest >= EDGE_PIECE_LENGTH && position < farCorner; ++piece) {
        const int32_t frame = edge.firstFrame + piece % 4;
        if (edge.horizontal)
            drawWidgetSprite(edge.sprite, position, edge.across, frame);
        else
            drawWidgetSprite(edge.sprite, edge.across, position, frame);
        position += EDGE_PIECE_LENGTH;
        rest -= EDGE_PIECE_LENGTH;
    }
    if (rest <= 0) return;
    const Ref<Graphics> g = frameGraphics();
    if (!g) return;
    g->setColor(lineColour);
    if (edge.horizontal)
        drawHLine(g, position, edge.lineAcross, position + rest - 1);
    else
        drawVLine(g, edge.lineAcross, position, position + rest - 1);
}

int32_t boxWidthNow() {
    return ClipStack::statics().currentWidth;
}

int32_t boxHeightNow() {
    return ClipStack::statics().currentHeight;
}

// Pushes a box inside the current one; refuses (pushing nothing) when it has no area.
bool pushInnerBox(int32_t x, int32_t y, int32_t w, int32_t h) {
    if (w < 1 || h < 1) return false;
    return pushClip(x, y, w, h, x, y);
}

// The vine ornament inside the ornate frame's border, in the current box.
void paintOrnament(bool filled) {
    const Ref<Graphics> g = frameGraphics();
    const int32_t w = boxWidthNow();
    const int32_t h = boxHeightNow();
    if (filled && g) {
        g->setColor(ORNATE_FILL);
        fillRectChecked(g, 0, 0, w, h);
    }
    paintFrameCorners(ORNAMENT_CORNER_SPRITE, ORNAMENT_PIECE, ORNAMENT_PIECE);
    const int32_t bandWidth = w - 2 * ORNAMENT_PIECE;
    if (pushInnerBox(ORNAMENT_PIECE, 0, bandWidth, h)) {
        for (int32_t x = 0; x < bandWidth; x += ORNAMENT_PIECE) {
            drawWidgetSprite(ORNAMENT_BAND_SPRITE, x, 0, 0);
            drawWidgetSprite(ORNAMENT_BAND_SPRITE, x, h - ORNAMENT_PIECE, 2);
        }
        popClip();
    }
    const int32_t bandHeight = h - 2 * ORNAMENT_PIECE;
    if (pushInnerBox(0, ORNAMENT_PIECE, w, bandHeight)) {
        for (int32_t y = 0; y < bandHeight; y += ORNAMENT_PIECE) {
            drawWidgetSprite(ORNAMENT_BAND_SPRITE, 0, y, 3);
            drawWidgetSprite(ORNAMENT_BAND_SPRITE, w - ORNAMENT_PIECE, y, 1);
        }
        popClip();
    }
}

// The sprites of a frame's border: corners of one size, edge pieces (frames 0-3 on the top and left
// edges, 4-7 on the bottom and right), the band's thickness and the colour of the line that
// finishes an edge too short for a whole piece.
struct BorderLook {
    int32_t cornerSprite;
    int32_t corner;
    int32_t topSprite;
    int32_t bottomSprite;
    int32_t leftSprite;
    int32_t rightSprite;
    int32_t band;
    int32_t lineColour;
};

// Corners, then the top and bottom edges, then the side edges between the corners.
void paintBorder(const BorderLook& look) {
    const Ref<Graphics> g = frameGraphics();
    if (!g) return;
    const int32_t w = boxWidthNow();
    const int32_t h = boxHeightNow();
    const int32_t corner = look.corner;
    paintFrameCorners(look.cornerSprite, corner, corner);
    if (w - corner > corner) {
        paintTiledEdge({true, look.topSprite, 0, 0, look.band - 1}, corner, w - 2 * corner, w - corner,
                       look.lineColour);
        paintTiledEdge({true, look.bottomSprite, 4, h - look.band, h - look.band}, corner, w - 2 * corner,
                       w - corner, look.lineColour);
    }
    // The side edges stay between the corners. The clip is narrowed, not replaced, so that a frame
    // reaching past its enclosing box never draws outside it.
    saveClip(g);
    g->clipRect(0, corner, w, h - 2 * corner);
    if (h - corner > corner) {
        paintTiledEdge({false, look.leftSprite, 0, 0, look.band - 1}, corner, h - 2 * corner, h - corner,
                       look.lineColour);
        paintTiledEdge({false, look.rightSprite, 4, w - look.band, w - look.band}, corner, h - 2 * corner,
                       h - corner, look.lineColour);
    }
    restoreClip(g);
}

}  // namespace

void paintFrameCorners(int32_t sprite, int32_t w, int32_t h) {
    const int32_t boxW = boxWidthNow();
    const int32_t boxH = boxHeightNow();
    drawWidgetSprite(sprite, 0, 0, 0);
    drawWidgetSprite(sprite, boxW - w, 0, 1);
    drawWidgetSprite(sprite, boxW - w, boxH - h, 2);
    drawWidgetSprite(sprite, 0, boxH - h, 3);
}

void paintPanelFrame() {
    const Ref<Graphics> g = frameGraphics();
    if (!g) return;
    g->setColor(PANEL_FILL);
    fillRectChecked(g, PANEL_BAND, PANEL_BAND, boxWidthNow() - 2 * PANEL_BAND,
                    boxHeightNow() - 2 * PANEL_BAND);
    paintBorder({PANEL_CORNER_SPRITE, PANEL_CORNER, PANEL_TOP_RIGHT_SPRITE, PANEL_LEFT_BOTTOM_SPRITE,
                 PANEL_LEFT_BOTTOM_SPRITE, PANEL_TOP_RIGHT_SPRITE, PANEL_BAND, PANEL_LINE});
}

void paintOrnateFrame(bool filled) {
    paintBorder({ORNATE_CORNER_SPRITE, ORNATE_CORNER, ORNATE_HORIZONTAL_SPRITE, ORNATE_HORIZONTAL_SPRITE,
                 ORNATE_VERTICAL_SPRITE, ORNATE_VERTICAL_SPRITE, ORNATE_BAND, ORNATE_LINE});
    if (pushInnerBox(ORNATE_BAND, ORNATE_BAND, boxWidthNow() - 2 * ORNATE_BAND,
                     boxHeightNow() - 2 * ORNATE_BAND)) {
        paintOrnament(filled);
        popClip();
    }
}
