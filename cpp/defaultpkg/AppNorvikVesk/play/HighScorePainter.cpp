/*
 * Draws the list from the tables and statics of HighScores, changing neither. normalRowStep and
 * newRowStep serve twice: firstRowY works out from them how far the list must scroll, and
 * paintHighScores advances by them from row to row, so they have to match the fonts and lines
 * drawn. The new row is the one whose index equals newEntryIndex, and a score that did not enter
 * gets a seventh row.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/HighScorePainter.h"

#include <algorithm>

#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/HighScores.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayViewHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FontTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/SineTable.h"
#include "cpp/defaultpkg/MainApplication.h"
#include "host/graphics/Anchor.h"

namespace HighScorePainter {

namespace {

constexpr int32_t RANK_FONT = 0;
constexpr int32_t SCORE_FONT = 4;
constexpr int32_t NEW_ROW_FONT = 11;
constexpr int32_t ROW_GAP = 6;
constexpr int32_t NEW_ROW_LINE_GAP = 3;
constexpr int32_t TEXT_ANCHOR = Anchor::TOP | Anchor::HCENTER;

// Blinking of the new row once it is in view.
constexpr int32_t BLINK_DELAY_BASE_MS = 400;
constexpr int32_t BLINK_DELAY_PER_ROW_MS = 200;
constexpr int32_t BLINK_LENGTH_MS = 900;
constexpr int32_t BLINK_PERIOD_MS = 300;
constexpr int32_t BLINK_DARK_MS = 150;

int32_t listBoxWidth() {
    return layoutMetrics.highScoreListBox.size >> 16;
}

int32_t listBoxHeight() {
    return layoutMetrics.highScoreListBox.size & 0xFFFF;
}

}  // namespace

int32_t normalRowStep() {
    return lineHeight(RANK_FONT) + lineHeight(SCORE_FONT) + ROW_GAP;
}

int32_t newRowStep() {
    return (lineHeight(NEW_ROW_FONT) + NEW_ROW_LINE_GAP) * 2;
}

int32_t firstRowY() {
    const int32_t reveal = HighScores::statics().highScoreReveal;
    if (reveal < 0) return 0;
    const int32_t newEntry = HighScores::statics().newEntryIndex;
    // The overhang is how far the new row's lower edge lies below the box. With an overhang of 50
    // the list starts at 0, stands at -25 at reveal 512 and ends at -50.
    const int32_t overhang = std::max(0, newEntry * normalRowStep() + newRowStep() - listBoxHeight());
    // A cosine over half a turn: from +overhang / 2 at progress 0 to -overhang / 2 at 1024.
    return mulSin(SineTable::QUARTER_TURN + reveal / 4, overhang / 2) - overhang / 2;
}

bool isNewRowVisible(int32_t screenMs) {
    if (!HighScores::isRevealDone()) return true;
    const int32_t newEntry = HighScores::statics().newEntryIndex;
    // For row 2 the delay is 2 * 200 + 400 = 800 ms. Each period then starts dark for w 0 to 150
    // and is lit from 151 to 299, until the row stays on from 1700 ms.
    const int32_t w = screenMs - (BLINK_DELAY_PER_ROW_MS * newEntry + BLINK_DELAY_BASE_MS);
    if (w < 0) return false;
    return w >= BLINK_LENGTH_MS || w % BLINK_PERIOD_MS > BLINK_DARK_MS;
}

void paintHighScores(int32_t kind) {
    const HighScores::Statics& s = HighScores::statics();
    const LayoutBox& frame = layoutMetrics.highScoreFrameBox;
    if (frame.size != 0 || frame.position != 0) playViewHooks().paintPanelFrame(kind, frame);
    const int32_t table = HighScores::currentTable();
    const int32_t rows =
        s.newEntryIndex == HighScores::NOT_ENTERED ? HighScores::ENTRY_COUNT + 1 : HighScores::ENTRY_COUNT;
    const LayoutBox& box = layoutMetrics.highScoreListBox;
    // A refused clip returns here, so that popClip below runs only after a successful push.
    if (!pushClipPacked(box.size, box.position)) return;
    // The rows are centred in the list box.
    const int32_t x = listBoxWidth() / 2;
    const bool newRowVisible = isNewRowVisible(screenElapsedMs());
    int32_t y = firstRowY();
    for (int32_t row = 0; row < rows; ++row) {
        const bool isNew = row == s.newEntryIndex;
        const int32_t rankFont = isNew ? NEW_ROW_FONT : RANK_FONT;
        const int32_t scoreFont = isNew ? NEW_ROW_FONT : SCORE_FONT;
        if (!isNew || newRowVisible) {
            drawString(rankFont, HighScores::highScoreRankText(table, row), x, y, TEXT_ANCHOR);
            drawString(scoreFont, HighScores::highScoreScoreText(table, row), x, y + lineHeight(rankFont),
                       TEXT_ANCHOR);
        }
        // y advances even while the new row is blinked out, so the rows below it keep their place.
        y += isNew ? newRowStep() : normalRowStep();
    }
    popClip();
}

}  // namespace HighScorePainter
