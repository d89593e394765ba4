/*
 * Draws the two corner labels of templated screens and handles touches on them in the same pass.
 * For each side the label and command come from the command slots, the label's width fixes its
 * box, and the hit test on that box decides both the pressed look and whether a command is posted.
 * Since input is read while painting, a label that is not painted cannot be clicked.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/TemplateSoftKeys.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/PackedBoxes.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/PointerState.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenCommands.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/SoftKeyBar.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/SoftKeyLabels.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/WidgetPainters.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FontTable.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/SoundManager.h"
#include "host/graphics/Anchor.h"

namespace TemplateSoftKeys {

bool isPlainKind(int32_t kind) {
    return kind != 1 && kind != 2 && kind != 6 && kind != 11 && kind != 12;
}

// The right box is placed from the screen edge inwards: a label 60 pixels wide gives a width of
// 94, and on a screen 320 wide it starts at 226. Measuring with another font than the one drawn
// would spoil the margin.
LayoutBox labelBox(bool left, const StringRef& label, int32_t kind) {
    const LayoutMetrics& m = layoutMetrics;
    const int32_t width = stringWidth(isPlainKind(kind) ? LABEL_FONT : SCENE_FONT, label) + LABEL_PADDING;
    const int32_t x = left ? 0 : m.screenWidth - width;
    return packBox(x, m.templateSoftKeyTop, width, BOX_HEIGHT);
}

}  // namespace TemplateSoftKeys

using namespace TemplateSoftKeys;

namespace {

// The plate overshoots the outer side and the bottom, so those edges of its frame fall outside the
// label box. A left box at x 0 and 94 wide gets a plate from -48 to 106.
void paintPlate(bool left, LayoutBox box, int32_t kind) {
    const int32_t x = boxX(box), y = boxY(box), w = boxWidth(box), h = boxHeight(box);
    const int32_t plateLeft = left ? x - 48 : x - 12;
    const int32_t plateRight = left ? x + w + 12 : x + w + 36;
    if (!pushScreenBox(plateLeft, y - 12, plateRight - plateLeft, h + 48)) return;
    // The frame painter is an optional hook; without one the label is drawn with no plate.
    if (widgetPainters().paintListFrame) widgetPainters().paintListFrame(PLATE_LIST_STYLE, kind);
    popClip();
}

bool paintLabel(bool left, StringRef label, int32_t command, int32_t kind) {
    const bool plain = isPlainKind(kind);
    const LayoutBox box = labelBox(left, label, kind);
    if (plain) paintPlate(left, box, kind);
    // Tested before drawing, because the result selects the font and the sink. The area comes from
    // the resting box, so a label that sinks 6 pixels does not shift its own touch area.
    const int32_t result = hitTestArea(growRect(box, 0, 0, PointerInput::TOUCH_MARGIN));
    const bool pressed = (result & PointerInput::HIGHLIGHT) != 0;
    const int32_t sink = !plain && pressed ? PRESSED_SINK : 0;
    if (pushScreenBox(boxX(box), boxY(box) + sink, boxWidth(box), boxHeight(box))) {
        const int32_t font = !plain ? SCENE_FONT : pressed ? PRESSED_FONT : LABEL_FONT;
        drawAnchoredText(font, std::move(label), Anchor::HCENTER | Anchor::VCENTER);
        popClip();
    }
    if ((result & PointerInput::CLICKED) == 0) return false;
    MainStatics& s = mainStatics();
    // While paused a click is still reported to the caller, but it makes no sound and posts
    // nothing.
    if (s.GameState != GameStates::PAUSED) {
        SoundManager::playEffect(CLICK_SOUND);
        s.postedCommand = command;
    }
    return true;
}

}  // namespace

bool paintTemplateSoftKeys(int32_t kind) {
    if (kind == FRAMED_BAR_KIND) return SoftKeyBar::paint(nullptr, nullptr);
    bool clicked = false;
    // A null label skips its side. The |= operator does not short-circuit, so the right label is
    // painted and tested even after a click on the left; if both were clicked, the right one's
    // command would be the one left posted.
    if (StringRef left = ScreenFlow::leftSoftKeyLabel())
        clicked |= paintLabel(true, std::move(left), ScreenFlow::leftSoftKeyCommand(), kind);
    if (StringRef right = ScreenFlow::rightSoftKeyLabel())
        clicked |= paintLabel(false, std::move(right), ScreenFlow::rightSoftKeyCommand(), kind);
    return clicked;
}
