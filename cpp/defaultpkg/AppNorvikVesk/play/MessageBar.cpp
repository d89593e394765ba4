#include "cpp/defaultpkg/AppNorvikVesk/play/MessageBar.h"

#include <algorithm>

#include "GameNames.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardSubStates.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/Chain.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/HudFonts.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/HudLayout.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/HudValues.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelGoals.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/MessageQueue.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayScreenView.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayViewHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleState.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FontTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/SineTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextLayout.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextTable.h"
#include "host/graphics/Anchor.h"

namespace {

constexpr int32_t kSlideMs = 300;
constexpr int32_t kRestEndMs = 1300;  // the bar rests until here, then slides out
constexpr int32_t kHopMs = 150;
constexpr int32_t kHopHeight = 12;
constexpr int32_t kFirstChainLabel = 156;  // + the chain's colour

// The bar's horizontal offset at an age in ms: sliding in over the first 300 ms, out after 1300.
int32_t slideOffset(int32_t age, int32_t width) {
    if (age < kSlideMs) return width - static_cast<int32_t>(static_cast<int64_t>(width) * age / kSlideMs);
    if (age >= kRestEndMs)
        return -static_cast<int32_t>(static_cast<int64_t>(width) * (age - kRestEndMs) / kSlideMs);
    return 0;
}

// The narrowest width, within the given one, at which the message breaks into as many lines as at
// that width: its lines then come out about equally long, rather than a full line with a single
// word left over below it that runs across the whole bar.
int32_t balancedWidth(const StringRef& text, int32_t width, int32_t height) {
    const int32_t lines = breakLines(width, height, text, HudFont::TEXT, HudFont::TEXT);
    int32_t low = 1, high = width;
    while (low < high) {
        const int32_t middle = low + (high - low) / 2;
        if (breakLines(middle, height, text, HudFont::TEXT, HudFont::TEXT) == lines)
            high = middle;
        else
            low = middle + 1;
    }
    return high;
}

// The most lines a message takes over the board's header: three when the board's back row stands
// lower than the full board's would, two over a board of all six rows, whose back row the third line
// would reach.
int32_t mostHeaderLines() {
    return board().rows < BoardBlock::MAX_ROWS ? 3 : 2;
}

// How wide the message's lines may be: no wider than the header between the scenery's side pillars,
// so that a long message stands over the board, clear of the pillars; but a message that would take
// more lines there than the header has room for may widen up to the board's width (and never past
// the bar).
int32_t widestLine(const StringRef& text, int32_t barWidth, int32_t height) {
    const int32_t most = mostHeaderLines();
    const int32_t tallest = most * lineHeight(HudFont::TEXT);
    auto fits = [&](int32_t width) {
        return breakLines(width, height, text, HudFont::TEXT, HudFont::TEXT) <= tallest;
    };
    const int32_t header = std::min(barWidth, boardHeaderWidth());
    if (fits(header)) return header;
    int32_t low = header, high = std::min(barWidth, boardFrameWidth());
    if (!fits(high)) return high;
    while (low < high) {
        const int32_t middle = low + (high - low) / 2;
        if (fits(middle))
            high = middle;
        else
            low = middle + 1;
    }
    return high;
}

}  // namespace

void paintMessageBar() {
    const MessageQueueState& queue = messageQueue();
    if (queue.messageCount == 0) return;
    int32_t age = playClockTime() - queue.messageStart;
    if (mainStatics().currentScreen == ScreenId::ResumeGame) age = kRestEndMs;
    const int32_t dx = isPlaySuspended() ? 0 : slideOffset(age, layoutMetrics.screenWidth);
    if (!pushHudBox(hudLayout().messageBox, dx, 0)) return;
    const ClipStack::Statics& clip = ClipStack::statics();
    const int32_t widest = widestLine(queue.messages[0], clip.currentWidth, clip.currentHeight);
    const int32_t width = balancedWidth(queue.messages[0], widest, clip.currentHeight);
    drawTextBox(frameGraphics(), (clip.currentWidth - width) / 2, 0, width, clip.currentHeight,
                queue.messages[0], HudFont::TEXT, HudFont::TEXT, Anchor::TOP | Anchor::HCENTER, false);
    popClip();
}

bool chainBannerHidden() {
    const BoardStateBlock& state = boardState();
    const bool shown = state.chainLength >= 2 && !(state.chainLength == 2 && state.landingEndsChain) &&
                       state.chainColour >= 0 && !state.levelOver && !inTutorial() &&
                       !(goals().goalType == GoalType::RELICS && chainState().chainEndedByDeadEnd);
    return !shown;
}

void paintChainBanner() {
    const BoardStateBlock& state = boardState();
    const bool moving = state.boardSubState == BoardSubState::MOVING;
    const bool animating = moving || state.boardSubState == BoardSubState::REMOVAL;
    const int32_t pieces = animating ? state.chainLength : state.chainLength + 1;
    const int32_t age = playClockTime() - chainState().chainAddTime;
    int32_t dx = 0, dy = 0;
    if (pieces == 2 && !moving) {
        // The banner's first piece: it slides in from the right.
        if (age < kSlideMs && !state.landingEndsChain)
            dx = static_cast<int32_t>(static_cast<int64_t>(kSlideMs - age) * layoutMetrics.screenWidth /
                                      kSlideMs);
    } else {
        // Every further piece: a hop of the box.
        const int32_t hop = age - 60 * removalState().previousSubStateFrames;
        if (hop >= 0 && hop < kHopMs && !state.landingEndsChain) dy = -mulSin(hop * 256 / kHopMs, kHopHeight);
    }
    if (!pushHudBox(hudLayout().messageBox, dx, dy)) return;
    StringRef name = getText(kFirstChainLabel + state.chainColour);
    if (name) {
        const StringRef& label = HudValues::shownText(HudValues::ShownText::BANNER_LABEL)
                                     .clear()
                                     .append(name)
                                     .appendChar(u' ')
                                     .publish();
        const StringRef& count = HudValues::shownText(HudValues::ShownText::BANNER_COUNT)
                                     .clear()
                                     .appendNumber(std::max(pieces, 3))
                                     .publish();
        const int32_t labelWidth = stringWidth(HudFont::TEXT, label);
        const int32_t countWidth = stringWidth(HudFont::TIMER, count);
        const int32_t x = (ClipStack::statics().currentWidth >> 1) - ((labelWidth + countWidth) >> 1);
        // The label stays in place while the box hops.
        drawString(HudFont::TEXT, label, x, 2 - dy, Anchor::LEFT | Anchor::TOP);
        drawString(HudFont::TIMER, count, x + labelWidth, 0, Anchor::LEFT | Anchor::TOP);
    }
    popClip();
}
