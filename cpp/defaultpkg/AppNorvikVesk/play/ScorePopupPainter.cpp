/*
 * Draws the queued score popups, turning each one's age in play frames into a height above its
 * cell and its kind into a number, a clock with seconds or a label. Composed numbers share a
 * single text buffer, so each popup is composed and drawn before the next one is started. Time
 * popups and one-line labels are also shifted sideways to stay on the screen.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/ScorePopupPainter.h"

#include <algorithm>

#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardLayout.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/HudFonts.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/HudValues.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlaySprites.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleState.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScorePopups.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FontTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextLayout.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextTable.h"
#include "host/graphics/Anchor.h"

namespace {

constexpr int32_t kRiseFrames = 17;
constexpr int32_t kRise = 144;
constexpr int32_t kClockWidth = 34;  // the clock icon and its gap before the text
constexpr int32_t kClockHeight = 36;
constexpr int32_t kTimeBonusPrefix = 154;
constexpr int32_t kBelowCentre = Anchor::HCENTER | Anchor::BOTTOM;

ComposedText& popupText() {
    return HudValues::shownText(HudValues::ShownText::POPUP);
}

void paintLabelPopup(int32_t x, int32_t y, int32_t textId) {
    StringRef text = getText(textId);
    if (!text) return;
    const int32_t width = stringWidth(HudFont::TEXT, text);
    const int32_t boxWidth = ClipStack::statics().currentWidth;
    if (width > boxWidth) {
        // Too wide for one line: two lines at most, standing on the popup's line.
        const int32_t line = lineHeight(HudFont::TEXT);
        drawTextBox(frameGraphics(), 0, y - 2 * line, boxWidth, 2 * line, text, HudFont::TEXT, HudFont::TEXT,
                    kBelowCentre, false);
        return;
    }
    // x is the text's centre, so half the width is kept free at both sides: a 60 px text on a 240
    // px screen stays between 30 and 210.
    x = std::max(width / 2, std::min(x, layoutMetrics.screenWidth - width / 2));
    drawString(HudFont::TEXT, text, x, y, kBelowCentre);
}

void paintTimePopup(int32_t x, int32_t y, int32_t seconds) {
    StringRef text = timePopupText(seconds);
    if (!text) return;
    const int32_t width = stringWidth(HudFont::TEXT, text) + kClockWidth;
    const int32_t height = std::max(lineHeight(HudFont::TEXT), kClockHeight);
    // The upper bound is held at 0 when the popup is wider than the screen, since std::clamp needs
    // a lower bound that is not above the upper one. A 74 px popup on a 240 px screen starts
    // between 0 and 166.
    const int32_t left = std::clamp(x - (width >> 1), 0, std::max(layoutMetrics.screenWidth - width, 0));
    drawTimePopup(left, y - (height >> 1), text);
}

}  // namespace

void paintScorePopups() {
    const ScorePopupState& popups = scorePopups();
    const BoardLayoutState& layout = boardLayout();
    const int32_t count = std::clamp(popups.popupCount, 0, PopupTiming::SLOTS);
    for (int32_t i = 0; i < count; ++i) {
        const size_t slot = static_cast<size_t>(i);
        int32_t age = playTiming().playFrame - popups.popupStart[slot];
        // A popup staggered behind another on its cell has a start in the future and waits here.
        if (age < 0) continue;
        age = std::min(age, kRiseFrames);
        const int32_t cell = popups.popupCell[slot];
        // The cell indexes the layout arrays below, so a value outside the board must be skipped
        // first.
        if (cell < 0 || cell >= BOARD_CELL_LIMIT) continue;
        const int32_t x = layout.cellX[static_cast<size_t>(cell)] + layout.boardLeft;
        // Multiplying before dividing keeps the precision: age 8 gives 8 * 144 / 17 = 67 px,
        // whereas rounding 144 / 17 first would give 64.
        const int32_t y =
            layout.cellY[static_cast<size_t>(cell)] + layout.boardTop - age * kRise / kRiseFrames;
        const int32_t value = popups.popupValue[slot];
        switch (popups.popupKind[slot]) {
            case PopupKind::POINTS:
                drawString(HudFont::TEXT, popupText().clear().appendNumber(value).publish(), x, y,
                           kBelowCentre);
                break;
            case PopupKind::SECONDS:
                paintTimePopup(x, y, value);
                break;
            case PopupKind::LABEL:
                paintLabelPopup(x, y, value);
                break;
            default:
                break;
        }
    }
}

StringRef timePopupText(int32_t seconds) {
    // Null makes paintTimePopup draw nothing, not even the clock.
    if (seconds == 0) return nullptr;
    ComposedText& text = popupText().clear();
    if (seconds > 0) text.append(getText(kTimeBonusPrefix));
    return text.appendNumber(seconds).publish();
}

void drawTimePopup(int32_t x, int32_t y, const StringRef& text) {
    drawPlaySprite(frameGraphics(), PlaySprite::CLOCK, x, y + 4, 0);
    drawString(HudFont::TEXT, text, x + kClockWidth, y, Anchor::LEFT | Anchor::VCENTER);
}
