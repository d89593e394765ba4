/*
 * Paints the play screen in two layers that the caller chooses, both clipped to the content box.
 * boardFrame turns the board's rows and columns into the rectangle on which the scenery and the
 * bottom edge are placed. The live layer paints the board, covers its lower edge, and then adds
 * either the tally or the messages, head-up display, overlay and moving effects. Whether the chain
 * banner has the message bar's place is settled in the message step and remembered, so later steps
 * and callers read the same answer.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayScreenView.h"

#include <algorithm>
#include <array>

#include "GameNames.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardLayout.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardPainter.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/EffectHash.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/EffectPool.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/GoalPanel.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/HudFonts.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/HudTimer.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/MessageBar.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/MessageQueue.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayRuleHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlaySprites.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayViewHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleState.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/Scenery.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScorePopupPainter.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/TallyPainter.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FontTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/GraphicsHelpers.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/SpriteTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextTable.h"
#include "host/graphics/Anchor.h"

namespace {

// Indexed by scenery set. The length also bounds the clamping of the set, so a further set needs
// an entry here.
constexpr std::array<int32_t, 3> kSceneryColours = {0x35241D, 0x35241D, 0x002534};
constexpr int32_t kTimeLow = 15000;
constexpr int32_t kBottomTileWidth = 88;
constexpr int32_t kOverlayFadeMs = 150;
constexpr int32_t kOverlayAlpha = 170;
constexpr int32_t kPausingNotice = 136;

// Kept from one paint to the next, so that a paint can tell the banner's first appearance from its
// staying on.
bool& bannerShown() {
    static bool shown = false;
    return shown;
}

// The scenery set kept inside the three sets that the colours and sprites exist for.
int32_t scenerySet() {
    return std::clamp<int32_t>(goals().scenerySet, 0, static_cast<int32_t>(kSceneryColours.size()) - 1);
}

// The right side pillar stands this many 32nds of the board's width right of the board's left edge.
constexpr int32_t kRightPillarShare = 22;

// The rectangle of the board's frame in the content area.
struct BoardFrame {
    int32_t left, top, width, height;
    int32_t bottom() const { return top + height; }
    int32_t right() const { return left + width; }
};

// Takes the horizontal extent from the grid's last row and the vertical extent from the first used
// row down to the last. The clamps keep the table indexes in range even when the board has no size
// yet.
BoardFrame boardFrame() {
    const BoardBlock& b = board();
    const BoardLayoutState& layout = boardLayout();
    const int32_t width = std::clamp(b.width, BoardBlock::MIN_WIDTH, BoardBlock::MAX_WIDTH);
    // A board of fewer rows uses the grid's bottom rows; an empty board is framed as one row.
    const int32_t firstRow = BoardGrid::SIDE - std::clamp(b.rows, 1, BoardBlock::MAX_ROWS);
    // A board narrower than the grid starts at column 1 of the last row. One as wide as the grid
    // must start at column 0, or its last column would lie past the end of the row.
    const int32_t firstColumn = (BoardGrid::SIDE - 1) * BoardGrid::SIDE + (width < BoardGrid::SIDE ? 1 : 0);
    const auto& xs = BoardGrid::X_TABLE;
    const auto& ys = BoardGrid::Y_TABLE;
    const int32_t frameLeft = xs[static_cast<size_t>(firstColumn)];
    return BoardFrame{layout.boardLeft + frameLeft, layout.boardTop + ys[static_cast<size_t>(firstRow)],
                      xs[static_cast<size_t>(firstColumn + width - 1)] - frameLeft + 88,
                      ys[BoardGrid::SIDE - 1] - ys[static_cast<size_t>(firstRow)] + 68};
}

// Paints from back to front: the background fill would wipe out anything drawn before it, and the
// pillars go over the header picture.
void paintDecorations(const BoardFrame& frame) {
    const Ref<Graphics> g = frameGraphics();
    const GoalBlock& goal = goals();
    fillClip(sceneryColour(scenerySet()));
    drawPlaySprite(g, PlaySprite::HEADER_PICTURE + goal.sceneryFrame, frame.left + (frame.width >> 1),
                   frame.top, goal.sceneryVariant);
    const int32_t side = PlaySprite::SIDE_PILLAR + goal.sceneryExtra;
    const int32_t sideWidth = spriteCellWidth(side), sideHeight = spriteCellHeight(side);
    // A quarter of the pillar's height stands above the frame: a height of 64 puts it 16 higher.
    const int32_t sideY = frame.top - (sideHeight * 4 >> 4);
    drawPlaySprite(g, side, frame.left - (sideWidth * 7 >> 4), sideY, decorationNibbleA(true));
    drawPlaySprite(g, side, frame.left + (frame.width * kRightPillarShare >> 5), sideY,
                   decorationNibbleA(false));
}

// Must run after the board, because the fill covers whatever the board has drawn below the frame.
void paintBottomEdge(const BoardFrame& frame) {
    const Ref<Graphics> g = frameGraphics();
    const ClipStack::Statics& clip = ClipStack::statics();
    const int32_t set = scenerySet();
    setDrawColor(g, sceneryColour(set));
    fillRectChecked(g, 0, frame.bottom(), clip.currentWidth, clip.currentHeight - frame.bottom());
    // Tiles are laid until the right side is reached, so the last may pass it: a frame 200 wide
    // takes three tiles, 264 in all.
    for (int32_t x = frame.left; x < frame.right(); x += kBottomTileWidth)
        drawPlaySprite(g, PlaySprite::BOTTOM_EDGE + set, x, frame.bottom(), 0);
    drawPlaySprite(g, PlaySprite::BOTTOM_EDGE_POST + set, frame.left, frame.bottom(),
                   decorationNibbleB(true));
    drawPlaySprite(g, PlaySprite::BOTTOM_EDGE_POST + set, frame.right(), frame.bottom(),
                   decorationNibbleB(false));
}

// The message bar, or the chain banner in its place: a message waiting while the banner shows
// slides in afresh once it goes.
void paintMessagesAndPopups() {
    const bool wasShown = bannerShown();
    bannerShown() = !chainBannerHidden();
    // Drops the message that the banner covers, once, when the banner appears. Doing so in every
    // paint would empty the queue text by text.
    if (bannerShown() && !wasShown) nextMessage();
    paintScorePopups();
    if (bannerShown()) {
        // Moving the start along in each paint keeps the waiting message from ageing behind the
        // banner.
        messageQueue().messageStart = playClockTime();
    } else {
        paintMessageBar();
    }
}

// The flashes and the falling sparks move from frame to frame, so they are drawn only under the
// screens that paint the board in every frame (play itself and the level results). The screens over
// held play or over the board (pause menu, hints, questions) paint it when something on them
// changes: a flash or a spark drawn then would stand still on the screen until they close.
bool effectsMove(bool suspended) {
    if (suspended) return false;
    const int32_t screen = mainStatics().currentScreen;
    return screen == ScreenId::Game || screen == ScreenId::WaitForPause ||
           playRuleHooks().isResultTemplatePainting();
}

// The order sets what covers what. The overlay comes after the messages and popups and so darkens
// them too, and the pausing notice comes last, over everything else.
void paintLive(const BoardFrame& frame, bool suspended, bool showHud) {
    const Ref<Graphics> g = frameGraphics();
    paintBoard();
    paintBottomEdge(frame);
    // During the level-end fade the message step is skipped, so the banner flag keeps its value
    // from the last paint before it.
    if (boardState().boardSubState == BoardSubState::LEVEL_END_FADE) {
        paintTally();
    } else {
        paintMessagesAndPopups();
        if (showHud) {
            paintTimer();
            paintGoalPanel(0);
            if (bannerShown()) paintChainBanner();
        }
        const ClipStack::Statics& clip = ClipStack::statics();
        if (suspended)
            fillRectTranslucent(g, 0, 0, clip.currentWidth, clip.currentHeight, suspendOverlayAlpha());
        if (effectsMove(suspended)) {
            updateEffects(g);
            const int32_t timeLeft = playTiming().timeLeft;
            if (timeLeft < kTimeLow && !inTutorial()) paintTimeSparks(g, timeLeft);
        }
    }
    if (mainStatics().currentScreen == ScreenId::WaitForPause)
        drawAnchoredText(HudFont::TEXT, getText(kPausingNotice), Anchor::HCENTER | Anchor::VCENTER);
}

}  // namespace

void paintPlayScreen(bool decorations, bool live) {
    const int32_t screen = mainStatics().currentScreen;
    // The pause and resume screens count as suspended by themselves, so that the overlay is there
    // to fade on both.
    const bool suspended =
        isPlaySuspended() || screen == ScreenId::ResumeGame || screen == ScreenId::PauseGame;
    const bool showHud = !suspended && !playRuleHooks().isResultTemplatePainting();
    const LayoutBox content = layoutMetrics.contentBox;
    // Returns without popClip when no clip was pushed; every successful push must be matched by
    // the pop at the end.
    if (!pushClipPacked(content.size, content.position)) return;
    const BoardFrame frame = boardFrame();
    if (decorations) paintDecorations(frame);
    if (live) paintLive(frame, suspended, showHud);
    popClip();
}

int32_t sceneryColour(int32_t set) {
    return kSceneryColours[static_cast<size_t>(std::clamp<int32_t>(set, 0, kSceneryColours.size() - 1))];
}

int32_t suspendOverlayAlpha() {
    const MainStatics& s = mainStatics();
    // The elapsed time is capped at the screen's planned length, so a late frame does not carry
    // the fade beyond it.
    const int32_t elapsed =
        std::min(flowClock().time - s.screenStartTime, s.screenDeadline - s.screenStartTime);
    switch (s.currentScreen) {
        case ScreenId::PauseGame:
            return progressAlpha(elapsed, kOverlayFadeMs, kOverlayAlpha);
        case ScreenId::ResumeGame:
            // Runs the fade backwards: 30 ms into the resume screen, 120 * 170 / 150 gives alpha
            // 136. Past 150 ms the value turns negative and progressAlpha returns 0.
            return progressAlpha(kOverlayFadeMs - elapsed, kOverlayFadeMs, kOverlayAlpha);
        default:
            return progressAlpha(1, 1, kOverlayAlpha);
    }
}

int32_t progressAlpha(int32_t value, int32_t range, int32_t max) {
    if (range == 0) return 0;
    // The product is formed in 64 bits so that it cannot overflow. For 75 of 150 with a maximum of
    // 170 the alpha is 85, which lands in the top byte as 0x55000000.
    const int64_t alpha = static_cast<int64_t>(value) * max / range;
    return alpha > 0 ? static_cast<int32_t>(static_cast<uint32_t>(std::min<int64_t>(alpha, 255)) << 24) : 0;
}

void paintTimeSparks(const Ref<Graphics>& g, int32_t timeLeft) {
    using namespace EffectHash;
    uint32_t& s = state();
    // The same seed in each paint gives every spark the same numbers again, so the play clock
    // alone moves them, and they stand still when it does.
    s = 5669654u;
    const int32_t sprite = PlaySprite::TIME_SPARKS + (goals().scenerySet >= 2 ? 1 : 0);
    // At 8500 ms left, 6500 * 20 / 13000 gives 10 sparks. Above 15000 ms the count is negative and
    // the loop draws nothing.
    const int32_t count = timeLeft < 2000 ? 20 : (kTimeLow - timeLeft) * 20 / 13000;
    const int32_t base = playClockTime() / 3;
    const ClipStack::Statics& clip = ClipStack::statics();
    const int32_t width = std::max(clip.currentWidth, 1);
    for (int32_t i = 0; i < count; ++i) {
        // Each spark uses four hash steps in a fixed order; one more or fewer would change all the
        // sparks after it.
        s = step(s);
        const int32_t v = static_cast<int32_t>(static_cast<uint32_t>(v3(s)) + static_cast<uint32_t>(base));
        // The low byte of v is the height fallen. It grows by one every 3 ms, so a fall takes 768
        // ms, and then v >> 8 goes up by one and shifts the next fall sideways.
        const int32_t y = (clip.currentHeight * (v & 0xFF)) >> 8;
        s = step(s);
        const int32_t b = mixedPositive(s);
        s = step(s);
        const int32_t c = (static_cast<int32_t>(11u - s * 309u) >> 3) & 0x7F;
        const int32_t x = static_cast<int32_t>(static_cast<uint32_t>(v >> 8) * static_cast<uint32_t>(c) +
                                               static_cast<uint32_t>(b >> 3)) %
                          width;
        s = step(s);
        drawPlaySprite(g, sprite, x, y, w(s));
    }
}

bool chainBannerShown() {
    return bannerShown();
}

int32_t boardFrameWidth() {
    return boardFrame().width;
}

// Shares its factor with the right pillar's position, so the two stay in line: a frame 640 wide
// gives 440.
int32_t boardHeaderWidth() {
    return boardFrame().width * kRightPillarShare >> 5;
}
