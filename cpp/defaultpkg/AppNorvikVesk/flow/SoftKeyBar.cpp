/*
 * Paints up to two buttons at the bottom of the screen and handles their clicks in the same call.
 * paintLabels settles the labels, buttonBox sizes a box around each, and paintButton hit-tests it,
 * draws it and posts its command. The commands come from the screen flow even when the caller
 * gives the labels.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/SoftKeyBar.h"

#include <algorithm>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/Buttons.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/PackedBoxes.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/PointerState.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenCommands.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/SoftKeyLabels.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FontTable.h"
#include "host/graphics/Anchor.h"

namespace SoftKeyBar {

bool paint(StringRef leftLabel, StringRef rightLabel) {
    // The labels passed in are dropped: with labelsGiven false, paintLabels asks the screen flow
    // for them.
    leftLabel.clear();
    rightLabel.clear();
    return paintLabels(false, nullptr, nullptr, false, false);
}

LayoutBox buttonBox(bool left, const StringRef& label, bool bold, bool fitToFont) {
    const LayoutMetrics& m = layoutMetrics;
    const int32_t font = bold ? BOLD_FONT : PLAIN_FONT;
    const int32_t width = stringWidth(font, label) + LABEL_PADDING;
    int32_t height = BUTTON_HEIGHT;
    // A taller font makes the button grow upwards, since its bottom edge stays BOTTOM_GAP above
    // the screen's end.
    if (fitToFont) height = std::max(BUTTON_HEIGHT, lineHeight(font) + FIT_PADDING);
    const int32_t top = m.screenHeight - BOTTOM_GAP - height;  // H - 52 for the standard height
    const int32_t x = left ? EDGE_GAP : m.screenWidth - EDGE_GAP - width;
    return packBox(x, top, width, height);
}

bool paintLabels(bool labelsGiven, StringRef leftLabel, StringRef rightLabel, bool bold, bool fitToFont) {
    if (!labelsGiven) {
        leftLabel = ScreenFlow::leftSoftKeyLabel();
        rightLabel = ScreenFlow::rightSoftKeyLabel();
    }
    bool clicked = false;
    // A null label means no button on that side, also when the caller gave the labels.
    if (leftLabel) {
        const LayoutBox box = buttonBox(true, leftLabel, bold, fitToFont);
        clicked |= paintButton(bold, box, ScreenFlow::leftSoftKeyCommand(), std::move(leftLabel));
    }
    if (rightLabel) {
        const LayoutBox box = buttonBox(false, rightLabel, bold, fitToFont);
        // The |= evaluates its right side even after a click on the left button, so this button is
        // still painted.
        clicked |= paintButton(bold, box, ScreenFlow::rightSoftKeyCommand(), std::move(rightLabel));
    }
    return clicked;
}

bool paintButton(bool bold, LayoutBox box, int32_t command, StringRef label) {
    if (!pushScreenBox(boxX(box), boxY(box), boxWidth(box), boxHeight(box))) return false;
    const int32_t result = hitTestButton(box, box, false, false, false, true);
    const bool highlighted = (result & PointerInput::HIGHLIGHT) != 0;
    drawButtonFrame(highlighted, false);
    const int32_t font = bold ? (highlighted ? BOLD_HIGHLIGHTED_FONT : BOLD_FONT)
                              : (highlighted ? PLAIN_HIGHLIGHTED_FONT : PLAIN_FONT);
    drawAnchoredText(font, std::move(label), Anchor::HCENTER | Anchor::VCENTER);
    // Answered to the caller even while paused, when no command is posted.
    const bool clicked = (result & PointerInput::CLICKED) != 0;
    // While paused the click only tells the pause panel to resume.
    if (clicked && mainStatics().GameState != GameStates::PAUSED) mainStatics().postedCommand = command;
    popClip();
    return clicked;
}

}  // namespace SoftKeyBar
