/*
 * Draws the suspended notice and its soft key in one full-screen box, and acts on a click on that
 * key within the same call. While the graphics scope is open the click is only carried outwards as
 * a flag. The game state changes once the scope has closed, and only if the key was clicked.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/PauseOverlay.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/FrameGraphicsScope.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/PointerState.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/SoftKeyBar.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/LocalizedWords.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TestOverlay.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextLayout.h"
#include "cpp/defaultpkg/MainApplication.h"
#include "host/graphics/Anchor.h"

using namespace PauseOverlay;

namespace {

// Draws the panel; true when its soft key was clicked.
bool drawPanel() {
    const int32_t width = layoutMetrics.screenWidth;
    const int32_t height = layoutMetrics.screenHeight;
    // Nothing is popped on this early return, while every path past it has to reach popClip so
    // that the clip stack stays balanced.
    if (!pushClip(0, 0, width, height, 0, 0)) return false;
    fillClip(PANEL_COLOUR);
    drawWrappedText(frameGraphics(), 0, width, height, getLocalizedWord(LocalizedWords::GAME_SUSPENDED),
                    TEXT_FONT, TEXT_FONT, Anchor::HCENTER | Anchor::VCENTER);
    const bool clicked =
        SoftKeyBar::paintLabels(true, getLocalizedWord(LocalizedWords::CONTINUE), nullptr, true, true);
    popClip();
    return clicked;
}

}  // namespace

void paintPauseOverlay(Ref<Graphics> graphics) {
    if (!graphics) return;
    bool clicked = false;
    {
        FrameGraphicsScope scope(graphics);
        clicked = drawPanel();
        // The panel is the whole frame while paused, so the test-mode notice goes over it.
        drawTestNoticeIfDue(graphics);
    }
    if (!clicked) return;
    resumePausedGame(0);
    if (VirtualRef<MainApplication> application = mainObject()) application->onResume();
    // The next pointer step then starts from idle instead of carrying the state that clicked the
    // key into the resumed game.
    mainStatics().PointerState = PointerInput::IDLE;
}
