/*
 * Routes widget drawing through a table of function pointers that is filled with the standard
 * painters on first use. drawWidgetSprite looks the entry up at each call, so a replacement takes
 * effect with the next sprite.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/WidgetPainters.h"

#include "cpp/defaultpkg/AppNorvikVesk/flow/ListScreen.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/TiledPanel.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/SpriteTable.h"

namespace {

WidgetPainters standardPainters() {
    WidgetPainters painters;
    painters.drawSprite = &drawSprite;
    painters.paintTiledPanel = &paintTiledPanel;
    painters.paintListFrame = &paintListFrame;
    return painters;
}

}  // namespace

WidgetPainters& widgetPainters() {
    static WidgetPainters painters = standardPainters();
    return painters;
}

// Assigns into the existing table, so references already taken from widgetPainters() stay valid
// and see the standard entries.
void resetWidgetPainters() {
    widgetPainters() = standardPainters();
}

void drawWidgetSprite(int32_t sprite, int32_t x, int32_t y, int32_t time) {
    const Ref<Graphics> g = frameGraphics();
    // Both a missing frame Graphics and a null entry make the call do nothing.
    if (g && widgetPainters().drawSprite) widgetPainters().drawSprite(g, sprite, x, y, time);
}
