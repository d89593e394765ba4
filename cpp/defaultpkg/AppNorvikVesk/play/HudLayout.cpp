/*
 * Works out the boxes of the head-up display from the screen size and font measurements.
 * initHudLayout has to come first, because layoutHud measures the two probe strings it sets; while
 * blocked is set, layoutHud leaves the boxes as they are. pushHudBox then clips to a box, shifted
 * by an offset.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/HudLayout.h"

#include <algorithm>

#include "cpp/defaultpkg/AppNorvikVesk/core/StaticTables.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardLayout.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/HudFonts.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/HudValues.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FontTable.h"

namespace {

constexpr int32_t kMargin = 12;
constexpr int32_t kGoalPanelHeight = 42;
constexpr int32_t kTimerBoxExtraHeight = 4;
constexpr int32_t kCounterExtraWidth = 4;
constexpr int32_t kMessageBoxHeight = 264;
constexpr int32_t kMessageAboveBoard = 88;

}  // namespace

HudLayoutState& hudLayout() {
    static HudLayoutState state;
    return state;
}

void initHudLayout() {
    HudLayoutState& s = hudLayout();
    s = HudLayoutState{};
    s.timeWidthProbe = literal(u"88:88");
    s.numberWidthProbe = literal(u"88");
}

void releaseHudLayout() {
    HudLayoutState& s = hudLayout();
    s.timeWidthProbe.clear();
    s.numberWidthProbe.clear();
}

void unblockHudLayout() {
    // The boxes are not recomputed until layoutHud is called again.
    hudLayout().blocked = false;
}

void layoutHud(int32_t reset) {
    HudLayoutState& s = hudLayout();
    if (s.blocked) return;
    const int32_t W = layoutMetrics.screenWidth;
    const int32_t H = layoutMetrics.screenHeight;
    // Measuring a fixed probe keeps the width the same whatever number is shown.
    s.counterWidth = stringWidth(HudFont::TEXT, s.numberWidthProbe) + kCounterExtraWidth;
    const int32_t timerWidth = stringWidth(HudFont::TIMER, s.timeWidthProbe);
    const int32_t timerHeight = lineHeight(HudFont::TIMER) + kTimerBoxExtraHeight;
    s.timerBox = makeLayoutBox(timerWidth, timerHeight,
                               ((W - 2 * kMargin) >> 1) - (timerWidth >> 1) + kMargin, kMargin);
    s.goalPanelBox = makeLayoutBox(W - 2 * kMargin, kGoalPanelHeight, kMargin, kMargin + timerHeight);
    const int32_t top = timerHeight + kMargin + kGoalPanelHeight;
    s.playArea = makeLayoutBox(W, H - layoutMetrics.softKeyBandHeight - top, 0, top);
    computeBoardOrigin();
    // The width is 22 / 16 of the base: 160 gives 220, cut to the screen width if that is less.
    const int32_t messageWidth = std::min((layoutMetrics.messageWidthBase * 22) >> 4, W);
    // Placed once computeBoardOrigin has run: 88 pixels above the board's top, but at least 2
    // below the goal panel.
    const int32_t messageY = std::max(top + 2, boardLayout().boardTop - kMessageAboveBoard);
    s.messageBox = makeLayoutBox(messageWidth, kMessageBoxHeight, (W >> 1) - (messageWidth >> 1), messageY);
    if (reset != 0) resetHudValues();
}

bool pushHudBox(const LayoutBox& box, int32_t dx, int32_t dy) {
    return pushClipPackedOffset(box.size, box.position, dx, dy);
}
