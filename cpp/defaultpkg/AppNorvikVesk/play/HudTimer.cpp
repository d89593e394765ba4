/*
 * Draws an already composed time text inside the timer box, clipped to that box.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/HudTimer.h"

#include "cpp/defaultpkg/AppNorvikVesk/play/HudFonts.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/HudLayout.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/HudValues.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleState.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FontTable.h"
#include "host/graphics/Anchor.h"

void paintTimer() {
    if (inTutorial()) return;
    paintTimerText(timerText(), 0);
}

void paintTimerText(const StringRef& text, int32_t dx) {
    // A push that fails leaves no clip to remove, so this returns before popClip; popping anyway
    // would unbalance the clip stack for the caller.
    if (!pushHudBox(hudLayout().timerBox, dx, 0)) return;
    // The shadowed timer font is placed by half its face's spacing.
    drawString(HudFont::TIMER, text, FontTable::bitmapSpacing(HudFont::NUMBER) >> 1, 0,
               Anchor::LEFT | Anchor::TOP);
    popClip();
}
