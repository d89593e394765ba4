/*
 * Paints the adventure's result from the stage number, the play clock and the save record, all of
 * which it only reads. Every frame is worked out afresh: the backdrop covers the box first, then
 * come either the fade or the score with what the stage shows below it. Since nothing is
 * remembered between frames, a skipped or repeated frame does no harm to the count.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/AdventureResultScene.h"

#include <algorithm>
#include <array>

#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SaveRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/SceneHighlights.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/AdventureProgress.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlaySprites.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleState.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ResultStage.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ComposedText.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FontTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/GraphicsHelpers.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextTable.h"
#include "host/graphics/Anchor.h"

using namespace AdventureResultScene;

namespace {

constexpr int32_t kLastLocation = 2;
// One colour per location, as in kSkyColours; locationIndex() holds the index to 0..kLastLocation,
// so a further location needs an entry in both tables.
constexpr std::array<int32_t, 3> kFillColours = {0x421F11, 0xDDB073, 0x002534};
constexpr std::array<int32_t, 3> kSkyColours = {0xBDEAEE, 0xA5DDFB, 0x2C87FF};
constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kLastProgress = 1023;
constexpr int32_t kTopCentre = Anchor::HCENTER | Anchor::TOP;

// The stages of the sequence as this scene shows them.
constexpr int32_t kFadeIn = 0;
// Stages 1 and 4 need no constant: stage 1 shows the score alone, and stage 4 the score with the
// whole bonus.
constexpr int32_t kTreasureShown = 2;
constexpr int32_t kBonusCounted = 3;
constexpr int32_t kBestScoreShown = 5;

size_t locationIndex() {
    return static_cast<size_t>(std::clamp(saveRecord().progress.currentLocation, 0, kLastLocation));
}

// The progress 0..1023 of the current stage on the play clock (the product taken in 64 bits).
int32_t stageProgress() {
    const int64_t elapsed = static_cast<int64_t>(playClockTime()) - resultStage().start;
    // A duration of 0 is taken as 1 to avoid dividing by zero. After 1000 ms of a 2000 ms stage
    // the progress is 1000 * 1024 / 2000 = 512; past the end it stays at 1023.
    const int64_t progress = elapsed * 1024 / std::max(resultStageDuration(), 1);
    return static_cast<int32_t>(std::clamp<int64_t>(progress, 0, kLastProgress));
}

// The shown number, composed again in every frame without allocating.
const StringRef& numberText(int32_t value) {
    // Both numbers drawn by this scene share this one text, so each must be drawn before the next
    // is composed.
    static ComposedText text;
    return text.clear().appendNumber(value).publish();
}

// Adds in unsigned arithmetic, which wraps where a signed overflow would be undefined.
int32_t wrappingSum(int32_t a, int64_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

void paintAdventureResultScene() {
    const Ref<Graphics> g = frameGraphics();
    if (!g) return;
    const int32_t p = stageProgress();
    paintResultBackdrop();
    const ClipStack::Statics& clip = ClipStack::statics();
    const int32_t w = clip.currentWidth, h = clip.currentHeight;
    const int32_t a = lineHeight(HEADING_FONT), b = lineHeight(NUMBER_FONT);
    // Centres a block of two headings, two numbers and an empty number line between them. With h =
    // 400, a = 20 and b = 40, top is 120 and the second heading starts at 220, so the block ends
    // at 280, again 120 from the edge.
    const int32_t top = (h - 3 * b - 2 * a) / 2;
    const int32_t stage = resultStage().stage;
    if (stage == kFadeIn) {
        paintFadeOverlay(p);
        return;
    }
    const SaveRecord& record = saveRecord();
    const int32_t score = record.highScores.adventureScore;
    const int32_t bonus = AdventureProgress::statics().treasureBonus;
    int32_t shown = score;
    // Progress is in 1024ths: at p = 512 a bonus of 5000 adds 2500. At p = 1023 it adds only 4995,
    // so the later stages add the full bonus themselves.
    if (stage == kBonusCounted) shown = wrappingSum(score, static_cast<int64_t>(p) * bonus >> 10);
    if (stage > kBonusCounted) shown = wrappingSum(score, bonus);
    drawStringOn(HEADING_FONT, g, getText(SCORE_HEADING_TEXT), w / 2, top, kTopCentre);
    drawStringOn(NUMBER_FONT, g, numberText(shown), w / 2, top + a, kTopCentre);
    const int32_t second = top + a + 2 * b;
    const int32_t treasure = record.progress.adventureTreasure;
    if (stage == kTreasureShown) paintTreasureCount(g, treasure, w / 2, second);
    // Runs against the bonus: at p = 512 a treasure of 40 shows as 20. Using 1024 - p makes the
    // count start at the full treasure.
    if (stage == kBonusCounted)
        paintTreasureCount(g, static_cast<int32_t>(static_cast<int64_t>(1024 - p) * treasure >> 10), w / 2,
                           second);
    if (stage == kBestScoreShown) {
        drawStringOn(HEADING_FONT, g, getText(BEST_SCORE_HEADING_TEXT), w / 2, second, kTopCentre);
        // Location 1, for example, reads table 3, whose entry 0 is shown as the best score.
        const auto& table = record.highScores.tables[locationIndex() + FIRST_LOCATION_TABLE];
        drawStringOn(NUMBER_FONT, g, numberText(table[0]), w / 2, second + a, kTopCentre);
    }
}

void paintResultBackdrop() {
    const Ref<Graphics> g = frameGraphics();
    if (!g) return;
    const size_t location = locationIndex();
    fillClip(kFillColours[location]);
    const int32_t width = layoutMetrics.screenWidth, height = layoutMetrics.screenHeight;
    // A screen 800 high gets a band of 160 above the picture; at 640 or less there is no band and
    // the picture starts at the top.
    const int32_t sky = std::max(height - PICTURE_SIZE, 0);
    if (sky > 0) {
        setDrawColor(g, kSkyColours[location]);
        fillRectChecked(g, 0, 0, width, sky);
    }
    const int32_t picture = PICTURE_SPRITE + static_cast<int32_t>(location);
    drawPlaySprite(g, picture, 0, sky, 0);
    // On a screen 1000 wide this copy starts at 360 and covers part of the first; beyond 1280 the
    // fill colour shows between the two.
    drawPlaySprite(g, picture, width - PICTURE_SIZE, sky, 0);
}

void paintFadeOverlay(int32_t progress) {
    const Ref<Graphics> g = frameGraphics();
    if (!g) return;
    // Alpha falls from 255 at progress 0 through 128 at 512 to 1 at 1023.
    const int32_t alpha = 255 - ((progress * 255) >> 10);
    const ClipStack::Statics& clip = ClipStack::statics();
    // The alpha is shifted as unsigned because 255 << 24 does not fit a signed 32-bit value.
    fillRectTranslucent(
        g, 0, 0, clip.currentWidth, clip.currentHeight,
        static_cast<int32_t>(static_cast<uint32_t>(alpha) << 24 | static_cast<uint32_t>(kWhite)));
}
