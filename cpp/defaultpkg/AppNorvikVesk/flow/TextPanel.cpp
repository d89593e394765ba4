/*
 * Paints a page of text in a frame with its page arrows, and turns pages on a touch or a key.
 * paint draws the frame, the text and the arrows in that order. An arrow tests the pointer and
 * turns the page while it is being painted, so the text drawn earlier in that pass is still the
 * old page. Whether a page comes before or after is read from TextScreen::statics(), not from the
 * screen passed in. A clip push that succeeds is paired with one pop; one that fails skips both
 * the drawing and the pop.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/TextPanel.h"

#include <algorithm>

#include "cpp/defaultpkg/AppNorvikVesk/core/KeyState.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/CutCornerBox.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ListScreen.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/PackedBoxes.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/PanelFrames.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/PointerState.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenKinds.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScrollArrows.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextLayout.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/SoundManager.h"
#include "host/graphics/Anchor.h"

namespace {

// Bits tested in KeyState::directionBits and also passed to drawScrollArrow as the arrow's
// direction. They are not the numbers that consumeAction takes, which are listed below.
constexpr int32_t kUp = 1;
constexpr int32_t kRight = 2;
constexpr int32_t kDown = 4;
constexpr int32_t kLeft = 8;
// The KeyState directions that a page turn lets go of.
constexpr int32_t kConsumedDirections[] = {0, 1, 2, 3};  // up, down, left, right

// Text screens 2, 3 and 4 show a text that fits their box centred in it.
bool drawsWholeTextCentred(int32_t index) {
    return index >= 2 && index <= 4;
}

LayoutBox movedRight(const LayoutBox& box, int32_t dx) {
    return packBox(boxX(box) + dx, boxY(box), boxWidth(box), boxHeight(box));
}

void consumeDirections() {
    for (int32_t direction : kConsumedDirections)
        KeyState::consumeAction(direction);
}

// One page arrow: hit-tested with a 24-pixel margin, turning the page on a release inside.
void paintPageArrow(const LayoutBox& area, const TextScreenRef& screen, bool next, bool horizontal) {
    // The margin widens only the touch target; the clip and the drawing keep to the arrow's own
    // area.
    const int32_t result = hitTestArea(growRect(area, 0, 0, PointerInput::TOUCH_MARGIN));
    // When the clip cannot be pushed, this leaves before the click is looked at, so an arrow that
    // is not drawn cannot turn the page.
    if (!pushClipPacked(area.size, area.position)) return;
    if ((result & PointerInput::CLICKED) != 0) {
        SoundManager::playEffect(TextPanel::PAGE_SOUND);
        if (next)
            screen->nextPage();
        else
            screen->previousPage();
    }
    const int32_t direction = horizontal ? (next ? kRight : kLeft) : (next ? kDown : kUp);
    drawScrollArrow(direction, (result & PointerInput::HIGHLIGHT) != 0, horizontal ? 0 : 1);
    popClip();
}

}  // namespace

namespace TextPanel {

bool isAtStart() {
    return TextScreen::statics().firstVisibleLine == 0;
}

bool hasMoreText() {
    return TextScreen::statics().moreText != 0;
}

void paint(int32_t kind, const TextScreenRef& screen, const LayoutBox& frame, const LayoutBox& upArrow,
           const LayoutBox& downArrow, int32_t dx, bool horizontal) {
    // The up arrow's area loses 4 pixels at its top and keeps its bottom edge: y 100 with height
    // 40 becomes y 104 with height 36. The down arrow's area only moves, from y 100 to y 104.
    const LayoutBox upArea = offsetPanelArea(upArrow, -4, 0);
    const LayoutBox downArea = offsetPanelArea(downArrow, 0, 4);
    if (frame.size != 0 || frame.position != 0) paintFrame(kind, frame, dx);
    if (!screen) return;
    // Centring needs the whole text on one page. Once there are lines before or after the visible
    // part, the screen's own paint has to draw it.
    if (drawsWholeTextCentred(textScreenIndex(screen)) && !hasMoreText() && isAtStart()) {
        if (pushClipPackedOffset(screen->boxSize, screen->boxPosition, dx, 0)) {
            const ClipStack::Statics& clip = ClipStack::statics();
            drawTextBox(frameGraphics(), 0, 0, clip.currentWidth, clip.currentHeight,
                        TextScreen::currentText(), TEXT_HEADING_FONT, TEXT_BODY_FONT,
                        Anchor::HCENTER | Anchor::VCENTER, true);
            popClip();
        }
    } else {
        screen->paint(frameGraphics(), dx);
    }
    if (hasMoreText()) paintPageArrow(movedRight(downArea, dx), screen, true, horizontal);
    if (!isAtStart()) paintPageArrow(movedRight(upArea, dx), screen, false, horizontal);
}

void paintCurrent(int32_t kind, const LayoutBox& frame, const LayoutBox& upArrow,
                  const LayoutBox& downArrow) {
    paint(kind, currentTextScreen(), frame, upArrow, downArrow, 0, false);
}

void paintFrame(int32_t kind, const LayoutBox& frame, int32_t dx) {
    if (!pushClipPackedOffset(frame.size, frame.position, dx, 0)) return;
    switch (kind) {
        case ScreenKind::ROOM:
        case ScreenKind::PUZZLE:
        case ScreenKind::ADVENTURE_RESULT:
            paintOrnateFrame(true);
            break;
        case ScreenKind::FRAMED_SOFT_KEYS: {
            fillCutCornerBox(CUT_CORNER_OUTER);
            const ClipStack::Statics& clip = ClipStack::statics();
            // Both sizes are taken before the inner push, because clip refers to the live current
            // box. A 100 x 60 box gives 96 x 56, which leaves 2 pixels of the outer colour on each
            // side; a box 4 pixels or less in width or height gets no inner one.
            const int32_t w = clip.currentWidth - 2 * CUT_CORNER_INSET;
            const int32_t h = clip.currentHeight - 2 * CUT_CORNER_INSET;
            if (w > 0 && h > 0 &&
                pushClip(CUT_CORNER_INSET, CUT_CORNER_INSET, w, h, CUT_CORNER_INSET, CUT_CORNER_INSET)) {
                fillCutCornerBox(CUT_CORNER_INNER);
                popClip();
            }
            break;
        }
        default:
            paintPanelFrame();
            break;
    }
    popClip();
}

int32_t scrollByKeys(const TextScreenRef& screen) {
    if (!screen) return 0;
    const int32_t held = KeyState::directionBits(0);
    // Up and down are let go of as well, although only left and right turn pages here.
    if (held != 0) consumeDirections();
    // Right minus left, so both held together cancel to 0. The value is answered even when no page
    // turns, for example -1 at the start of the text.
    const int32_t d = ((held & kRight) != 0 ? 1 : 0) - ((held & kLeft) != 0 ? 1 : 0);
    if (d == -1 && !isAtStart()) {
        screen->previousPage();
        consumeDirections();
    } else if (d == 1 && hasMoreText()) {
        screen->nextPage();
        consumeDirections();
    }
    return d;
}

}  // namespace TextPanel

void refreshTextOnSelection(const TextScreenRef& screen, StringRef text) {
    if (!screen || !listSelectionChanged()) return;
    if (text)
        screen->setText(std::move(text));
    else
        setUpCurrentTextScreen();
    // Remembering the selection keeps the next call from setting the same text again. Without a
    // screen the function has already left, so the change stays pending for a later call.
    rememberListSelection();
}

void refreshCurrentText() {
    refreshTextOnSelection(currentTextScreen(), nullptr);
}

LayoutBox offsetPanelArea(const LayoutBox& area, int32_t dy, int32_t extra) {
    // The two clamps work separately: y 2 and height 20 with dy 10 and extra 0 give y 0 and height
    // 30, so the bottom edge moves from 22 to 30.
    const int32_t y = std::max(0, boxY(area) + extra - dy);
    const int32_t height = std::max(0, boxHeight(area) + dy);
    return packBox(boxX(area), y, boxWidth(area), height);
}

int32_t textScreenIndex(const TextScreenRef& screen) {
    if (!screen) return -1;
    // Slots are matched by object identity, so another screen with equal contents still answers
    // -1.
    for (int32_t slot = 0; slot < TextScreen::SCREEN_COUNT; ++slot)
        if (textScreenAt(slot).get() == screen.get()) return slot;
    return -1;
}
