/*
 * Draws the goal panel of the play screen, choosing a layout by goal type. paintGoalPanel clips to
 * the panel's box, and the painter for the type then moves a PanelCursor along, placing icons and
 * counters and wrapping at the right edge. Counters pass through laggedGoalCount, which holds the
 * number back while a chain is being removed, and then through paintGoalCounter, which eases and
 * draws it. Colour indices here start at 0, while the stored colours start at 1.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/GoalPanel.h"

#include <algorithm>

#include "cpp/defaultpkg/AppNorvikVesk/play/BoardSubStates.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/Chain.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/HudFonts.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/HudLayout.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/HudValues.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelGoals.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayRuleHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlaySprites.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleState.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FontTable.h"
#include "host/graphics/Anchor.h"

namespace {

constexpr int32_t kIcon = 18;        // icons stand this far apart, rows this far below each other
constexpr int32_t kGreyIcon = 4;     // the goal icon's grey frame
constexpr int32_t kRowGap = 42;      // the plain panel's second row
constexpr int32_t kGap = 3;          // between a counter and the marked colour
constexpr int32_t kMarkedIcon = 48;  // the target icon with its mark
constexpr int32_t kLastTutorialStepWithPanel = 5;

// Where the next element of a panel goes; elements wrap to a new row at the panel's right edge.
struct PanelCursor {
    int32_t width;  // the panel box's width
    int32_t x0;     // where a row starts
    int32_t x;
    int32_t y = 0;

    // Before an element of width w: a new row when it would pass the right edge.
    void wrap(int32_t w) { wrapTo(w, x0); }
    void wrapTo(int32_t w, int32_t start) {
        // The element still fits when it ends exactly at the edge: in a panel 60 wide an 18 wide
        // icon stays at x 42 and wraps from 43 on.
        if (x > width - w) {
            x = start;
            y += kIcon;
        }
    }
};

PanelCursor cursorCentredOn(int32_t width, int32_t contentWidth) {
    // Width 100 and content 54 start at 50 - 27 = 23. Content wider than the panel gives a
    // negative start.
    const int32_t x0 = (width >> 1) - (contentWidth >> 1);
    return PanelCursor{width, x0, x0};
}

// Whether the colour's bit (colour c: bit c) is set in the mask of colours no longer on the board.
bool colourGone(int32_t colourIndex) {
    // Index 0 tests bit 1, since bit 0 of the mask belongs to no colour.
    return (goals().coloursGoneMask >> (colourIndex + 1) & 1) != 0;
}

void paintPlainPanel(int32_t width) {
    if (inTutorial() && playRuleHooks().tutorialStep() > kLastTutorialStepWithPanel) return;
    const GoalBlock& goal = goals();
    const int32_t cell = hudLayout().counterWidth + kIcon;
    const int32_t colours = std::clamp(goal.colourCount, 0, GoalBlock::COLOURS);
    // With a counter 30 wide a cell takes 48, so four colours need 192; a narrower panel breaks
    // the row after every second colour.
    const bool twoRows = width < colours * cell;
    PanelCursor at = cursorCentredOn(width, colours * cell);
    for (int32_t i = 0; i < colours; ++i) {
        drawGoalIcon(at.x, at.y, i);
        const bool counts = boardState().chainColour == i + 1;
        // Every colour has its own HUD slot, so the four numbers ease independently of each other.
        paintGoalCounter(at.x + kIcon, at.y, goal.piecesPerColour,
                         laggedGoalCount(goal.colourCounters[static_cast<size_t>(i)], counts),
                         HudValues::FIRST_COLOUR_SLOT + i);
        at.x += cell;
        if (twoRows && i % 2 == 1) {
            at.x = at.x0;
            at.y += kRowGap;
        }
    }
}

void paintLongChainPanel(int32_t width) {
    const BoardStateBlock& state = boardState();
    const int32_t icons = std::max(goals().goalTarget, 0);
    PanelCursor at = cursorCentredOn(width, icons * kIcon);
    for (int32_t i = 0; i < icons; ++i) {
        at.wrap(kIcon);
        // The chain so far fills the row from the left: with a target of 6 and a chain of 4, four
        // icons take the chain's colour and two stay grey.
        drawGoalIcon(at.x, at.y, i < state.chainLength ? state.chainColour - 1 : kGreyIcon);
        at.x += kIcon;
    }
}

// Types 2, 3 and 4: the colours in play (grey once gone), then the count left to reach.
void paintFillPanel(int32_t width, bool wrapToLeftEdge) {
    const GoalBlock& goal = goals();
    const int32_t colours = std::clamp(goal.colourCount, 0, GoalBlock::COLOURS);
    PanelCursor at = cursorCentredOn(width, colours * kIcon);
    for (int32_t i = 0; i < colours; ++i) {
        // Icons that wrap go to the panel's very edge for one goal type and to the centred start
        // for the others; the counter below uses the centred start in both cases.
        at.wrapTo(kIcon, wrapToLeftEdge ? 0 : at.x0);
        drawGoalIcon(at.x, at.y, colourGone(i) ? kGreyIcon : i);
        at.x += kIcon;
    }
    at.wrap(hudLayout().counterWidth);
    paintGoalCounter(at.x, at.y, goal.goalTarget, laggedGoalCount(goal.goalProgress, true),
                     HudValues::GOAL_REMAINING);
}

// The icons of every colour in play but the target colour.
void paintOtherColours(PanelCursor& at) {
    const GoalBlock& goal = goals();
    const int32_t colours = std::clamp(goal.colourCount, 0, GoalBlock::COLOURS);
    for (int32_t i = 0; i < colours; ++i) {
        at.wrap(kIcon);
        // The wrap comes before this skip, so the target colour can still push the cursor to a new
        // row although it draws nothing.
        if (i + 1 == goal.targetColour) continue;
        drawGoalIcon(at.x, at.y, i);
        at.x += kIcon;
    }
}

PanelCursor colourGoalCursor(int32_t width) {
    const int32_t colours = std::clamp(goals().colourCount, 0, GoalBlock::COLOURS);
    // Both colour goal panels start from this same sum; a counter 30 wide and four colours give 30
    // + 72 + 3 + 48 = 153.
    return cursorCentredOn(width, hudLayout().counterWidth + colours * kIcon + kGap + kMarkedIcon);
}

void paintAvoidColourPanel(int32_t width) {
    const GoalBlock& goal = goals();
    const int32_t counterWidth = hudLayout().counterWidth;
    PanelCursor at = colourGoalCursor(width);
    paintOtherColours(at);
    at.wrap(counterWidth);
    // A chain of the target colour adds nothing to this goal, so the count is held back only for
    // chains of other colours.
    const bool counts = boardState().chainColour != goal.targetColour;
    paintGoalCounter(at.x, at.y, goal.goalTarget, laggedGoalCount(goal.goalProgress, counts),
                     HudValues::GOAL_REMAINING);
    at.x += counterWidth;
    // Icon and mark are wrapped as one element of 51, so the mark cannot end up on a different row
    // from the icon it belongs to.
    at.wrap(kGap + kMarkedIcon);
    drawGoalIcon(at.x, at.y, goal.targetColour - 1);
    drawGoalMark(at.x + 21, at.y + 7);
}

void paintOnlyColourPanel(int32_t width) {
    const GoalBlock& goal = goals();
    const int32_t counterWidth = hudLayout().counterWidth;
    PanelCursor at = colourGoalCursor(width);
    drawGoalIcon(at.x0, 0, goal.targetColour - 1);
    at.x = at.x0 + kIcon;
    at.wrap(kIcon);
    // The chain has to be of the target colour and must not have gone off target for its pieces to
    // count one by one.
    const bool counts = boardState().chainColour == goal.targetColour && !chainState().chainOffTarget;
    paintGoalCounter(at.x, at.y, goal.goalTarget, laggedGoalCount(goal.goalProgress, counts),
                     HudValues::GOAL_REMAINING);
    at.x += counterWidth;
    // A wider limit than wrap would use for one icon: the row breaks unless 87 pixels remain, so
    // at width 176 it breaks once x is above 89.
    if (at.x > width - kGap - 84) {
        at.x = at.x0;
        at.y += kIcon;
    }
    paintOtherColours(at);
    at.x += kGap;
    at.wrap(30);
    drawGoalMark(at.x, at.y + 7);
}

void paintRelicsPanel(int32_t width) {
    const GoalBlock& goal = goals();
    // The icons stand for the difference between target and progress: target 5 and progress 3 show
    // two, and more appear as the progress falls. The progress is used directly, without the lag
    // of the other panels.
    const int32_t icons = std::max(goal.goalTarget - goal.goalProgress, 0);
    PanelCursor at = cursorCentredOn(width, icons * kIcon);
    for (int32_t i = 0; i < icons; ++i) {
        at.wrap(kIcon);
        drawGoalIcon(at.x, at.y, kGreyIcon);
        at.x += kIcon;
    }
}

}  // namespace

void paintGoalPanel(int32_t dx) {
    // When the box is not pushed there is nothing to pop, hence the early return. Past this point
    // the switch must always reach popClip, so a new case has to break and not return.
    if (!pushHudBox(hudLayout().goalPanelBox, dx, 0)) return;
    // Taken after the push, so that it is the width of the panel's box and not of the clip around
    // it.
    const int32_t width = ClipStack::statics().currentWidth;
    switch (goals().goalType) {
        case GoalType::LONG_CHAIN:
            paintLongChainPanel(width);
            break;
        case GoalType::HOLES:
        case GoalType::WALLS:
            paintFillPanel(width, false);
            break;
        case GoalType::MARKERS:
            paintFillPanel(width, true);
            break;
        case GoalType::AVOID_COLOUR:
            paintAvoidColourPanel(width);
            break;
        case GoalType::ONLY_COLOUR:
            paintOnlyColourPanel(width);
            break;
        case GoalType::RELICS:
            paintRelicsPanel(width);
            break;
        // A level without a goal type, stored as -1, also ends up here.
        default:
            paintPlainPanel(width);
            break;
    }
    popClip();
}

void drawGoalIcon(int32_t x, int32_t y, int32_t frame) {
    // Lines the icon up with the counter text beside it: a line height of 20 puts it 6 below y.
    drawPlaySprite(frameGraphics(), PlaySprite::GOAL_ICONS, x, y + (lineHeight(HudFont::TEXT) >> 1) - 4,
                   frame);
}

void drawGoalMark(int32_t x, int32_t y) {
    drawPlaySprite(frameGraphics(), PlaySprite::GOAL_MARK, x, y, 0);
}

// During a removal the stored count already includes the whole chain, so the pieces not yet popped
// are taken off again. For a count of 12 and a chain of 5 that counts, phase 0 shows 7, phase 1
// with two popped shows 9, and with all five popped 12.
int32_t laggedGoalCount(int32_t count, bool countsChain) {
    const BoardStateBlock& state = boardState();
    if (state.boardSubState != BoardSubState::REMOVAL) return count;
    const int32_t phase = removalState().removalPhase;
    if (phase == 0) return count - state.removingLength;
    if (phase == 1 && countsChain) return count + state.poppedCount - state.removingLength;
    return count;
}

void paintGoalCounter(int32_t x, int32_t y, int32_t target, int32_t count, int32_t slot) {
    // The panel shows what is left, not what is done: target 20 and count 12 aim at 8, and a count
    // past the target stays at 0. The slot tells easeHudValue which number on the screen is
    // moving, so two counters shown together need different slots.
    const int32_t shown = easeHudValue(slot, std::max(target - count, 0));
    drawString(HudFont::TEXT, counterNumberText(shown), x + 4, y, Anchor::LEFT | Anchor::TOP);
}
