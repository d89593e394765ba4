/*
 * Paints the layers behind a screen's own content, picked by a kind number. paintScreenBackground
 * either fills and draws directly or lays a cached picture first and lets a paint hook add the
 * changing parts over it. The title comes afterwards in its own clip box, so that the background
 * can't cover it. The boxes are read from the layout metrics at each call.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenBackgrounds.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/BackgroundCache.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/MenuBackdrop.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/MessageBox.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/PaintTiming.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenKinds.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenPaintHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"

void paintScreenFrame(int32_t kind, StringRef title) {
    paintScreenBackground(kind);
    paintScreenTitle(std::move(title), kind);
}

void paintScreenBackground(int32_t kind) {
    // The room, play, treasure and result scenes are reached through this table of functions, so
    // its entries must be set before those kinds are painted.
    const ScreenPaintHooks& hooks = screenPaintHooks();
    switch (kind) {
        case ScreenKind::MENU:
            paintCachedBackground(kind);
            break;
        case ScreenKind::ROOM:
            // The cached picture must come first, as the room drawn next goes over it.
            paintCachedBackground(kind);
            hooks.paintAdventureRoom(false, true);
            break;
        case ScreenKind::PUZZLE:
            paintCachedBackground(kind);
            // The painter is handed over as a function, not called here, so that PaintTiming runs
            // it.
            PaintTiming::paintLivePlayScreen(hooks.paintPlayScreen);
            break;
        case ScreenKind::WHITE:
        case ScreenKind::WHITE_OUTRO:
            paintContentBox();
            break;
        // The more-games dialog would show black behind an advertisement picture, but no
        // configuration asks for the picture, so its backdrop is the menus' one.
        case ScreenKind::MORE_GAMES:
        case ScreenKind::DIRECT_MENU:
        case ScreenKind::DIRECT_MENU_ALSO:
            paintMenuBackdrop();
            break;
        case ScreenKind::TREASURE_CHAMBER:
            // This fills the whole current clip, whereas paintContentBox fills just the layout's
            // content box.
            fillClip(CONTENT_BOX_COLOUR);
            hooks.paintTreasureShower();
            break;
        case ScreenKind::ADVENTURE_RESULT:
            hooks.paintAdventureResultScene();
            break;
        default:
            break;
    }
}

void paintScreenTitle(StringRef title, int32_t kind) {
    if (!title) return;
    const LayoutBox& box = layoutMetrics.titleBox;
    // A failed push returns before the pop, which would otherwise remove a clip that belongs to
    // the caller.
    if (!pushClipPacked(box.size, box.position)) return;
    paintMessageBox(std::move(title), kind);
    popClip();
}

void paintContentBox() {
    const LayoutBox& box = layoutMetrics.contentBox;
    if (!pushClipPacked(box.size, box.position)) return;
    fillClip(CONTENT_BOX_COLOUR);
    popClip();
}
