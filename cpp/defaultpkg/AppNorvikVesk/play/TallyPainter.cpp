/*
 * Paints the end-of-level tally as a small state machine driven by the flow clock. Each paint
 * first works out how far the current stage is, moves on if its time is over, then draws
 * everything that belongs to the stage reached. The stage and its start time live in the shared
 * result stage, so painting changes state and a stage advances only when a paint happens. Stage
 * numbers rise in order of appearance, which lets the rows use plain comparisons to stay visible
 * once shown.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/TallyPainter.h"

#include <algorithm>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/GameModes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/GoalPanel.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/HudFonts.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/HudTimer.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/HudValues.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelGoals.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelScore.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayViewHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleState.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ResultStage.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScreenHookState.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FontTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/GraphicsHelpers.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/SineTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextTable.h"
#include "host/graphics/Anchor.h"

namespace {

using namespace TallyStage;
using HudValues::ShownText;
using HudValues::shownText;

constexpr int32_t kLevelRowText = 161;
constexpr int32_t kTotalRowText = 163;
constexpr int32_t kHighScoreText = 164;
constexpr int32_t kGameOverText = 165;
// Black at alpha 128, the value the fade of TITLE_OUT climbs towards, so the dimming does not jump
// when LEVEL begins.
constexpr int32_t kDimColour = static_cast<int32_t>(0x80000000u);
constexpr int32_t kCentredBelow = Anchor::HCENTER | Anchor::BOTTOM;
constexpr int32_t kCentredAbove = Anchor::HCENTER | Anchor::TOP;

// The stage that follows when the current one's time is over; the same stage for those that
// wait for the screen flow (0, 5 and 10).
int32_t nextStage(int32_t stage, bool showHighScore) {
    switch (stage) {
        case TITLE_IN:
        case TITLE_OUT:
        case LEVEL:
            return stage + 1;
        case COUNT_SCORE:
            // Stage 5 is skipped: it has no successor here, so adding one to 4 would leave the
            // tally waiting there.
            return COUNTED;
        case COUNTED:
        case TOTAL_HEADING:
            return stage + 1;
        case TOTAL:
            return showHighScore ? HIGH_SCORE : DONE;
        case HIGH_SCORE:
            return DONE;
        default:
            return stage;
    }
}

struct ShownValues {
    int32_t time;
    int32_t score;
};

// The timer and score as the tally counts them: the score rises by the time bonus while the timer
// runs down in stage 4. A won level's score never shows below 0.
ShownValues shownValues(int32_t stage, int32_t progress, bool failedGame) {
    const int32_t timeLeft = playTiming().timeLeft;
    const int32_t score = levelScores().levelScore;
    ShownValues shown{timeLeft, score};
    // A failed game counts nothing up or down and shows its stored time and score throughout.
    if (failedGame) return shown;
    const int64_t bonus = timeBonusPoints();
    // The level score already contains the bonus, so the count starts below it and ends on it.
    // With a score of 5000, a bonus of 1000 and 90000 left on the timer, progress 512 shows 4500
    // and 45000.
    if (stage == COUNT_SCORE) {
        shown.time = static_cast<int32_t>((1024 - static_cast<int64_t>(progress)) * timeLeft / 1024);
        shown.score = static_cast<int32_t>(std::max<int64_t>(score - bonus + bonus * progress / 1024, 0));
    } else if (stage < COUNT_SCORE) {
        shown.score = static_cast<int32_t>(std::max<int64_t>(score - bonus, 0));
    } else {
        shown.time = 0;
    }
    return shown;
}

}  // namespace

int32_t tallyStageDuration(int32_t stage) {
    switch (stage) {
        case TITLE_IN:
            return 1600;
        case TITLE_OUT:
        case COUNT_SCORE:
            return 800;
        case LEVEL:
            return 200;
        case COUNTED:
        case TOTAL_HEADING:
            return 400;
        case TOTAL:
            return 300;
        case HIGH_SCORE:
            return 900;
        default:
            // Never 0, because tallyStageProgress divides by it. A waiting stage passes 1024 after
            // one millisecond, but nextStage keeps it where it is.
            return 1;
    }
}

int32_t tallyStageProgress() {
    const ResultStage& stage = resultStage();
    const int64_t elapsed = static_cast<int64_t>(flowClock().time) - stage.start;
    // Clamped before narrowing: a waiting stage adds 1024 per millisecond and would leave the
    // 32-bit range after about 35 minutes.
    return static_cast<int32_t>(
        std::clamp<int64_t>(elapsed * 1024 / tallyStageDuration(stage.stage), INT32_MIN, INT32_MAX));
}

void paintTally() {
    // Returns before the stage is touched, so the tally stands still during the tutorial.
    if (inTutorial()) return;
    ResultStage& result = resultStage();
    int32_t progress = tallyStageProgress();
    const int32_t lines = lineHeight(HudFont::NUMBER) + lineHeight(HudFont::TEXT);
    // Three quarters of a heading and number together: lines of 40 give a gap of 30. That needs an
    // area 140 high; in a lower one the gap shrinks to 20.
    int32_t rowGap = lines / 2 + lines / 4;
    if (layoutMetrics.tallyAreaHeight < 2 * (rowGap + lines)) rowGap = lines / 2;
    // An adventure level never counts as failed here, whatever levelWon says.
    const bool failedGame = currentGameMode() != GameModes::ADVENTURE && !boardState().levelWon;
    const bool showHighScore = failedGame && GameModes::statics().newHighScore;
    const int32_t rowFont = failedGame ? HudFont::PLAIN : HudFont::TEXT;

    // One stage at most per paint, however long the last stage is over.
    if (progress >= 1024) {
        const int32_t next = nextStage(result.stage, showHighScore);
        if (next != result.stage) {
            // Raised on the change into TOTAL only, so later paints of that stage do not raise it
            // again.
            if (next == TOTAL && showHighScore) screenHookState().tallyCue = true;
            result.stage = next;
            // The new stage starts now, not when the old one ran out, so a late paint does not
            // shorten it.
            result.start = flowClock().time;
        }
        // From here on progress is below 1024. Waiting stages land here on nearly every paint and
        // are drawn with progress 0.
        progress = 0;
    }
    const int32_t stage = result.stage;
    const ShownValues shown = shownValues(stage, progress, failedGame);
    const Ref<Graphics> g = frameGraphics();
    const ClipStack::Statics& clip = ClipStack::statics();
    const int32_t W = clip.currentWidth, H = clip.currentHeight;

    if (stage >= TITLE_OUT) {
        const int32_t alpha = stage == TITLE_OUT ? mulSin(progress / 8, 128) : 128;
        // The shift is done unsigned because an alpha of 128 moved up 24 bits does not fit a
        // signed int.
        fillRectTranslucent(
            g, 0, 0, W, H,
            stage == TITLE_OUT ? static_cast<int32_t>(static_cast<uint32_t>(alpha) << 24) : kDimColour);
    }
    int32_t slide = 0, panelOffset = 0;
    if (stage == TITLE_IN || stage == TITLE_OUT) {
        if (stage == TITLE_IN) {
            // The sine peaks at angle 128: progress 512 already gives W and a slide of 0, and the
            // minimum sends the angle back no further than 128 afterwards.
            slide = W - mulSin(std::min(2 * progress, 1024) / 8, W);  // in from the right, resting half way
        } else {
            // Starts at the peak with slide 0 and falls towards -W, taking up the title where
            // TITLE_IN left it.
            slide = mulSin(progress / 8 + 128, W) - W;  // out to the left
            panelOffset = slide;
        }
        drawString(HudFont::TEXT, levelResultTitle(), W / 2 + slide, H / 4, kCentredAbove);
    }
    const StringRef& timeText = formatMinutesSeconds(shown.time, shownText(ShownText::TALLY_TIME));
    if (failedGame) {
        if (stage >= TITLE_OUT) {
            // Slides from W to 0 as the title leaves, so the panel enters from the right directly
            // behind it.
            const int32_t panelX = stage == TITLE_OUT ? W + slide : 0;
            playViewHooks().paintResultTextPanel(panelX);
            const int32_t bandCentre = layoutMetrics.gameOverBandTop + layoutMetrics.gameOverBandHeight / 2;
            drawString(HudFont::TEXT, getText(kGameOverText), panelX + W / 2, bandCentre, kCentredAbove);
        }
        // After a failed game the timer leaves together with the goal panel. After a won one it
        // stays in place, since stage 4 still has to run it down.
        if (stage <= TITLE_OUT) {
            paintTimerText(timeText, panelOffset);
            paintGoalPanel(panelOffset);
        }
    } else {
        if (stage <= TITLE_OUT) paintGoalPanel(panelOffset);
        paintTimerText(timeText, 0);
    }

    // Each pair of rows hangs on one line, heading above it and number below. With H = 200 and a
    // gap of 30 the lines are at 70 and 130, and the high-score text starts at 160.
    const int32_t y1 = H / 2 - rowGap, y2 = H / 2 + rowGap;
    if (stage >= LEVEL) {
        const int32_t level = GameModes::statics().resultLevel + 1;
        drawString(rowFont,
                   shownText(ShownText::TALLY_LEVEL)
                       .clear()
                       .appendFilled(getText(kLevelRowText), 0, level)
                       .publish(),
                   W / 2, y1, kCentredBelow);
    }
    if (stage >= COUNT_SCORE)
        drawString(HudFont::TIMER,
                   shownText(ShownText::TALLY_SCORE).clear().appendNumber(shown.score).publish(), W / 2, y1,
                   kCentredAbove);
    if (stage >= TOTAL_HEADING) drawString(rowFont, getText(kTotalRowText), W / 2, y2, kCentredBelow);
    if (stage >= TOTAL)
        drawString(HudFont::TIMER,
                   shownText(ShownText::TALLY_TOTAL).clear().appendNumber(runningGameScore()).publish(),
                   W / 2, y2, kCentredAbove);
    // Blinks four times during its 900 ms, on for 128 of every 256 progress units, then stays lit
    // in DONE.
    if (showHighScore && (stage >= DONE || (stage == HIGH_SCORE && progress % 256 < 128)))
        drawString(rowFont, getText(kHighScoreText), W / 2, y2 + rowGap, kCentredAbove);
}
