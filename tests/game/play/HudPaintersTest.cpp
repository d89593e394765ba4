// The head-up display's painters: the timer, the goal panel of every goal type, the message bar
// sliding in and resting while play is suspended, the chain banner with its count and slide, and
// the score popups of points, time and labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "cpp/defaultpkg/AppNorvikVesk/play/BoardLayout.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardSubStates.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/Chain.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/GoalPanel.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/HudFonts.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/HudTimer.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelGoals.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/MessageBar.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/MessageQueue.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayScreenView.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScorePopupPainter.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScorePopups.h"
#include "host/graphics/Anchor.h"
#include "tests/game/play/PlayScreenFixture.h"

namespace {

using play_test::DrawCall;
using play_test::DrawnText;

constexpr int32_t kGoalIconStripWidth = 90;  // five 18 px icons
constexpr int32_t kTopLeft = Anchor::LEFT | Anchor::TOP;
// With this anchor a text's y is its lower edge, so the text stands above the point it is drawn
// at.
constexpr int32_t kBelowCentre = Anchor::HCENTER | Anchor::BOTTOM;

// The painters draw into recorders instead of a screen: texts end up in textRecorder, images and
// image regions in the screen's recorder. Both keep growing until clearDrawn, so a test that
// paints more than once clears them in between.
class HudPaintersTest : public play_test::PlayScreenFixture {
protected:
    // The goal icon frames drawn (sprite 38's strip), and -1 for each mark (sprite 39), in order.
    std::vector<int32_t> goalIconsDrawn() {
        std::vector<int32_t> frames;
        // Only regions cut from an image as wide as the icon strip count, which leaves out other
        // sprites. The source x gives the frame: 36 / 18 is frame 2.
        for (const DrawCall& call : screen.recorder().callsOf("region")) {
            if (call.values[8] == kGoalIconStripWidth) frames.push_back(call.values[0] / 18);
        }
        // The marks are collected in a second pass, so a -1 stands after all the icons in the
        // list, whenever the mark was drawn.
        for (const DrawCall& call : screen.recorder().calls) {
            if (call.kind == "image") frames.push_back(-1);
        }
        return frames;
    }
    // A message of `words` times "stone", queued and painted in the middle of its rest: its lines.
    std::vector<DrawnText> paintStones(int32_t words) {
        std::string message;
        for (int32_t i = 0; i < words; ++i)
            message += i ? " stone" : "stone";
        // The queue is emptied first so that an earlier message is not the one painted, and the
        // recorders are cleared so that the result holds this message's lines alone, one entry for
        // each line.
        clearMessages();
        queueMessage(String::fromUtf8(message.c_str()));
        clearDrawn();
        setPlayTime(messageQueue().messageStart + 800);
        paintMessageBar();
        return textsIn(HudFont::TEXT);
    }
};

TEST_F(HudPaintersTest, TimerShowsTheShownTimeOutsideTheTutorial) {
    // 61499 ms is one minute and one second; the 499 ms left over do not raise the display to
    // 01:02.
    updateTimerText(61499);
    paintTimer();
    const LayoutBox box = hudLayout().timerBox;
    const std::vector<DrawnText> expected = {
        {HudFont::TIMER, "01:01", boxX(box) + (FontTable::bitmapSpacing(10) >> 1), boxY(box), kTopLeft}};
    EXPECT_EQ(textsIn(HudFont::TIMER), expected);

    clearDrawn();
    mainStatics().GameMode = GameModes::TUTORIAL;
    paintTimer();
    EXPECT_TRUE(textRecorder.texts.empty());
    // The tally slides the text with the box.
    paintTimerText(timerText(), 100);
    ASSERT_EQ(textRecorder.texts.size(), 1u);
    EXPECT_EQ(textRecorder.texts[0].x, expected[0].x + 100);
}

TEST_F(HudPaintersTest, EachGoalTypeHasItsPanel) {
    struct Case {
        const char* what;
        int32_t type, colours, target, progress, targetColour, gone;
        std::vector<int32_t> icons;  // frames, -1 for the mark
        size_t counters;
    };
    // Colours count from 1 and icon frames from 0, so bit 2 of the gone mask greys the second
    // icon, and frame 4 is the grey one. The long chain shows its two pieces of colour 3 as frame
    // 2 and the three still needed of five in grey. The colour to avoid moves to the end beside
    // the mark, and the relics show one icon for each of the 4 - 1 still to find.
    const Case cases[] = {
        {"plain", GoalType::PLAIN, 4, 0, 0, 0, 0, {0, 1, 2, 3}, 4},
        {"no goal", GoalType::NONE, 3, 0, 0, 0, 0, {0, 1, 2}, 3},
        {"long chain", GoalType::LONG_CHAIN, 4, 5, 0, 0, 0, {2, 2, 4, 4, 4}, 0},
        {"holes grey the gone colours", GoalType::HOLES, 3, 20, 4, 0, 1 << 2, {0, 4, 2}, 1},
        {"walls", GoalType::WALLS, 3, 20, 4, 0, 0, {0, 1, 2}, 1},
        {"markers", GoalType::MARKERS, 4, 20, 4, 0, 1 << 1 | 1 << 4, {4, 1, 2, 4}, 1},
        {"avoid a colour", GoalType::AVOID_COLOUR, 4, 900, 0, 2, 0, {0, 2, 3, 1, -1}, 1},
        {"only a colour", GoalType::ONLY_COLOUR, 3, 900, 0, 1, 0, {0, 1, 2, -1}, 1},
        {"relics", GoalType::RELICS, 4, 4, 1, 0, 0, {4, 4, 4}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GoalBlock& goal = goals();
        goal.goalType = c.type;
        goal.colourCount = c.colours;
        goal.goalTarget = c.target;
        goal.goalProgress = c.progress;
        goal.targetColour = c.targetColour;
        goal.coloursGoneMask = c.gone;
        goal.piecesPerColour = 10;
        // The chain is set for every case, but just the long chain's panel shows it.
        boardState().chainLength = 2;
        boardState().chainColour = 3;
        clearDrawn();
        paintGoalPanel(0);
        EXPECT_EQ(goalIconsDrawn(), c.icons);
        EXPECT_EQ(textsIn(HudFont::TEXT).size(), c.counters);
        for (const DrawnText& counter : textsIn(HudFont::TEXT)) {
            // The panel is 42 px high, so each counter has to start inside it.
            EXPECT_GE(counter.y, boxY(hudLayout().goalPanelBox));
            EXPECT_LT(counter.y, boxY(hudLayout().goalPanelBox) + 42);
        }
    }
}

TEST_F(HudPaintersTest, CountersFallAsTheRemovedPiecesPop) {
    goals().goalType = GoalType::WALLS;
    goals().colourCount = 2;
    goals().goalTarget = 20;
    // The goal's progress jumps by the whole removal at once, while the pieces pop one after
    // another; the shown count has to lag behind by those that have not popped yet.
    goals().goalProgress = 8;  // the removal of 5 is counted already
    BoardStateBlock& state = boardState();
    state.boardSubState = BoardSubState::REMOVAL;
    state.removingLength = 5;
    state.poppedCount = 2;
    removalState().removalPhase = 1;
    // Two of the five have popped, so three are held back: 8 - 3 = 5. With false as the second
    // argument nothing is held back in this phase.
    EXPECT_EQ(laggedGoalCount(8, true), 5);
    EXPECT_EQ(laggedGoalCount(8, false), 8);
    // In phase 0 the two popped pieces make no difference: 8 - 5 = 3.
    removalState().removalPhase = 0;
    EXPECT_EQ(laggedGoalCount(8, false), 3) << "a bonus clear is taken off whole";
    // Outside a removal the lengths left over from the last one are ignored, so the full count
    // shows.
    state.boardSubState = BoardSubState::INPUT;
    EXPECT_EQ(laggedGoalCount(8, true), 8);
}

TEST_F(HudPaintersTest, PlainPanelLeavesTheTutorialAfterItsSixthStep) {
    mainStatics().GameMode = GameModes::TUTORIAL;
    goals().colourCount = 2;
    // The hook's lambda captures nothing, so the step has to be static for the lambda to read it
    // and for the test to change it between the two paints.
    static int32_t step = 0;
    playRuleHooks().tutorialStep = [] { return step; };
    step = 5;
    paintGoalPanel(0);
    EXPECT_EQ(goalIconsDrawn().size(), 2u);
    clearDrawn();
    step = 6;
    paintGoalPanel(0);
    EXPECT_TRUE(goalIconsDrawn().empty());
}

TEST_F(HudPaintersTest, MessageSlidesInRestsAndRestsWhileSuspended) {
    queueMessage(String::fromUtf8("Go"));
    const int32_t start = messageQueue().messageStart;
    // An age of 800 ms is in the middle of the message's rest; the x found there is what the
    // offsets in the cases are measured from.
    setPlayTime(start + 800);
    paintMessageBar();
    ASSERT_EQ(textsIn(HudFont::TEXT).size(), 1u);
    const int32_t restX = textsIn(HudFont::TEXT)[0].x;
    struct Case {
        const char* what;
        int32_t age;
        int32_t playPhase;
        int32_t screen;
        int32_t dx;
    };
    // The text comes in from the right and goes out to the left, 240 px from its rest at half way.
    // The ages 150 and 1450 come up again with play suspended and with screen 49, and there the
    // text stays at its resting place.
    const Case cases[] = {
        {"half way in", 150, PlayPhase::PLAY, 7, 240},    {"resting", 800, PlayPhase::PLAY, 7, 0},
        {"half way out", 1450, PlayPhase::PLAY, 7, -240}, {"suspended", 150, PlayPhase::SUSPENDED, 7, 0},
        {"resuming", 1450, PlayPhase::PLAY, 49, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One queued message serves all the cases, and the time jumps back from 1450 to 150: its
        // place follows from the play time less its start, not from what was painted before.
        setPlayTime(start + c.age);
        playTiming().playPhase = c.playPhase;
        mainStatics().currentScreen = c.screen;
        clearDrawn();
        paintMessageBar();
        const std::vector<DrawnText> texts = textsIn(HudFont::TEXT);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, "Go");
        EXPECT_EQ(texts[0].x - restX, c.dx);
    }
    clearMessages();
    clearDrawn();
    paintMessageBar();
    EXPECT_TRUE(textRecorder.texts.empty());
}

// A message one word too long for a line over the board's header (the header between the side
// pillars, 11/16 of the 456 px of a six-wide board) is broken into lines of about equal length in the
// middle of the bar, not into a full line and a single word under it.
TEST_F(HudPaintersTest, ALongMessageBreaksIntoEvenLines) {
    // 456 x 11 / 16 is 313 in whole pixels.
    const int32_t header = 456 * 11 / 16;
    ASSERT_EQ(boardHeaderWidth(), header);
    const int32_t wordWidth = stringWidth(HudFont::TEXT, String::fromUtf8("stone "));
    // One word more than the header holds. If "stone " were 60 px wide, five would fit into 313
    // px, so six are queued and should come out as three and three.
    const int32_t words = header / wordWidth + 1;
    const std::vector<DrawnText> lines = paintStones(words);
    ASSERT_EQ(lines.size(), 2u);
    // Each "stone" has exactly one t, so counting them counts the words, whatever spaces the line
    // break keeps or drops.
    auto wordsIn = [](const std::string& line) {
        return static_cast<int32_t>(std::count(line.begin(), line.end(), 't'));
    };
    EXPECT_LE(std::abs(wordsIn(lines[0].text) - wordsIn(lines[1].text)), 1)
        << lines[0].text << " / " << lines[1].text;
    // The break must not lose or repeat a word.
    EXPECT_EQ(wordsIn(lines[0].text) + wordsIn(lines[1].text), words);
}

// The lines stand over the board clear of its side pillars: no wider than the header between them,
// in as many lines as the room above the board's back row allows (three over a board of fewer than
// six rows, two over a full one); a message too long for that widens, up to the board's width.
TEST_F(HudPaintersTest, AMessageStaysOverTheBoardBetweenItsPillars) {
    const int32_t header = 456 * 11 / 16, frame = 456;
    const int32_t wordWidth = stringWidth(HudFont::TEXT, String::fromUtf8("stone "));
    struct Case {
        int32_t rows, headerWidths;  // the message's length in header widths, rounded up
        size_t lines;
        int32_t widest;
    };
    // The same length of three header widths is tried over six, five and four rows. Over six rows
    // there is room for two lines, so they may grow to the 456 px of the board; over fewer rows a
    // third line fits and all of them stay within the header.
    const Case cases[] = {
        {6, 2, 2, header},
        {6, 3, 2, frame},
        {5, 3, 3, header},
        {4, 3, 3, header},
    };
    for (const Case& c : cases) {
        board().rows = c.rows;
        // Makes the message just longer than one header width less than the case names. With words
        // of 60 px, two header widths give 313 / 60 + 2 = 7 words, or 420 px, and three give 626 /
        // 60 + 2 = 12 words, or 720 px.
        const std::vector<DrawnText> lines = paintStones((c.headerWidths - 1) * header / wordWidth + 2);
        EXPECT_EQ(lines.size(), c.lines) << c.rows << " rows, " << c.headerWidths << " header widths";
        for (const DrawnText& line : lines)
            EXPECT_LE(stringWidth(HudFont::TEXT, String::fromUtf8(line.text.c_str())), c.widest) << line.text;
    }
}

TEST_F(HudPaintersTest, ChainBannerShowsItsColourAndTheCountOfTheNextPiece) {
    BoardStateBlock& state = boardState();
    state.boardSubState = BoardSubState::INPUT;
    state.chainLength = 2;
    state.chainColour = 1;
    // With the last piece added at time 0, the play time is also the age of that piece. At 1000 ms
    // both the slide and the hop are over.
    chainState().chainAddTime = 0;
    setPlayTime(1000);
    EXPECT_FALSE(chainBannerHidden());
    paintChainBanner();
    const LayoutBox box = hudLayout().messageBox;
    ASSERT_EQ(textRecorder.texts.size(), 2u);
    const DrawnText label = textRecorder.texts[0], count = textRecorder.texts[1];
    EXPECT_EQ(label.text, "Red chain ");
    EXPECT_EQ(count.text, "3") << "a two-piece chain shows 3";
    EXPECT_EQ(label.y, boxY(box) + 2);
    EXPECT_EQ(count.y, boxY(box));
    const int32_t labelWidth = stringWidth(HudFont::TEXT, String::fromUtf8("Red chain "));
    const int32_t countWidth = stringWidth(HudFont::TIMER, String::fromUtf8("3"));
    // Label and count are centred as one text, although they use two fonts; the space at the end
    // of the label keeps them apart.
    EXPECT_EQ(label.x, boxX(box) + (boxWidth(box) >> 1) - ((labelWidth + countWidth) >> 1));
    EXPECT_EQ(count.x, label.x + labelWidth);

    // A count of two, outside a move, slides the banner in from the right; a later piece hops it.
    state.boardSubState = BoardSubState::REMOVAL;
    // At an age of 150 ms the slide is half way, 240 px to the right of its resting place, and the
    // count does not hop during it.
    setPlayTime(150);
    clearDrawn();
    paintChainBanner();
    ASSERT_EQ(textRecorder.texts.size(), 2u);
    EXPECT_EQ(textRecorder.texts[0].x, label.x + 240);
    EXPECT_EQ(textRecorder.texts[1].y, boxY(box));
    // Back in the input state the two-piece chain counts as 3 again, so the banner stays in its
    // place and the count alone moves.
    state.boardSubState = BoardSubState::INPUT;
    setPlayTime(75);  // half way through the hop
    clearDrawn();
    paintChainBanner();
    ASSERT_EQ(textRecorder.texts.size(), 2u);
    EXPECT_EQ(textRecorder.texts[0].x, label.x);
    EXPECT_EQ(textRecorder.texts[0].y, boxY(box) + 2) << "the label stays in place";
    EXPECT_EQ(textRecorder.texts[1].y, boxY(box) - 12) << "the count hops";
}

TEST_F(HudPaintersTest, ChainBannerIsHiddenUnlessAChainRuns) {
    struct Case {
        const char* what;
        int32_t length, colour, mode;
        bool endsChain, levelOver;
        bool hidden;
    };
    // Two pieces are enough while the chain can go on, since the piece being placed may be the
    // third. When the landing ends the chain, three must already be there. A colour of -1 stands
    // for no colour.
    const Case cases[] = {
        {"two pieces", 2, 1, GameModes::CLASSIC, false, false, false},
        {"one piece", 1, 1, GameModes::CLASSIC, false, false, true},
        {"two that the landing ends", 2, 1, GameModes::CLASSIC, true, false, true},
        {"three that the landing ends", 3, 2, GameModes::CLASSIC, true, false, false},
        {"no colour", 3, -1, GameModes::CLASSIC, false, false, true},
        {"level over", 3, 2, GameModes::CLASSIC, false, true, true},
        {"tutorial", 3, 2, GameModes::TUTORIAL, false, false, true},
    };
    for (const Case& c : cases) {
        BoardStateBlock& state = boardState();
        state.chainLength = c.length;
        state.chainColour = static_cast<int8_t>(c.colour);
        state.landingEndsChain = c.endsChain;
        state.levelOver = c.levelOver;
        mainStatics().GameMode = c.mode;
        EXPECT_EQ(chainBannerHidden(), c.hidden) << c.what;
    }
    goals().goalType = GoalType::RELICS;
    // The last case leaves a three-piece chain of colour 2 in the tutorial, which would hide the
    // banner by itself, so the mode is changed before the dead end is tried.
    mainStatics().GameMode = GameModes::CHALLENGE;
    boardState().levelOver = false;
    chainState().chainEndedByDeadEnd = true;
    EXPECT_TRUE(chainBannerHidden()) << "a relic chain ended by a dead end";
}

TEST_F(HudPaintersTest, PopupsRiseOverTheirCellsWithPointsTimeAndLabels) {
    const BoardLayoutState& layout = boardLayout();
    const int32_t cell = 14;
    // Cell positions are relative to the board, so the board's own corner is added to get the
    // place on the screen.
    const int32_t x = layout.cellX[cell] + layout.boardLeft;
    const int32_t y = layout.cellY[cell] + layout.boardTop;
    playTiming().playFrame = 100;
    ScorePopupState& popups = scorePopups();
    // Appends a popup: the arrays run in parallel, and the count, raised here, is the index of the
    // next free entry in each of them.
    auto add = [&](int32_t kind, int32_t value, int32_t start) {
        const size_t i = static_cast<size_t>(popups.popupCount++);
        popups.popupKind[i] = static_cast<int8_t>(kind);
        popups.popupValue[i] = value;
        popups.popupCell[i] = static_cast<int8_t>(cell);
        popups.popupStart[i] = start;
    };
    add(PopupKind::POINTS, 250, 100);  // just started
    add(PopupKind::POINTS, 50, 200);   // not yet shown
    add(PopupKind::SECONDS, 0, 90);    // nothing for no time
    add(PopupKind::SECONDS, -5, 60);   // old: capped at 17 frames
    add(PopupKind::SECONDS, 15, 100);
    paintScorePopups();
    const std::vector<DrawnText> texts = textsIn(HudFont::TEXT);
    // Of the five popups, the one that starts at frame 200 and the one worth 0 seconds are left
    // out.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], (DrawnText{HudFont::TEXT, "250", x, y, kBelowCentre}));
    EXPECT_EQ(texts[1].text, "-5");
    EXPECT_EQ(texts[2].text, "+15");
    // The clock takes 34 px to the left of the number. Clock and number are centred over the cell
    // together, so the text starts 34 px right of the pair's left edge.
    const int32_t lossWidth = stringWidth(HudFont::TEXT, String::fromUtf8("-5")) + 34;
    EXPECT_EQ(texts[1].x, x - (lossWidth >> 1) + 34);
    // The popup is 40 frames old, but its rise stops at 144 px, the value for 17 frames. The clock
    // may be taller than the text, so the middle of the pair is found from the larger of the line
    // height and 36.
    EXPECT_EQ(texts[1].y, y - 144 - (std::max(lineHeight(HudFont::TEXT), 36) >> 1));
    EXPECT_EQ(screen.recorder().spriteDraws(), 2u) << "a clock for each time popup";
}

TEST_F(HudPaintersTest, TextsThatAreNotLoadedDrawNothing) {
    // A label popup and a chain banner whose texts the pack does not have (ids past the last text).
    ScorePopupState& popups = scorePopups();
    popups.popupCount = 1;
    popups.popupKind[0] = PopupKind::LABEL;
    popups.popupValue[0] = 300;
    paintScorePopups();
    BoardStateBlock& state = boardState();
    // Three pieces with a colour set would be enough to show the banner, so what keeps it from
    // being drawn is the missing text.
    state.chainLength = 3;
    state.chainColour = 100;
    paintChainBanner();
    EXPECT_TRUE(textRecorder.texts.empty());
    // No clock, icon or other image may be left standing without its text either.
    EXPECT_TRUE(screen.recorder().calls.empty());
}

TEST_F(HudPaintersTest, LabelWiderThanTheScreenWrapsIntoTwoLinesAboveItsCell) {
    const int32_t cell = 20;
    const int32_t y = boardLayout().cellY[cell] + boardLayout().boardTop;
    ScorePopupState& popups = scorePopups();
    // Popups are painted in the order of their index, so the last text drawn is the short label
    // and all those before it are lines of the long one.
    popups.popupCount = 2;
    popups.popupKind = {PopupKind::LABEL, PopupKind::LABEL};
    popups.popupValue = {3, 155};  // the story (long), "treasure found" (short)
    popups.popupCell = {static_cast<int8_t>(cell), static_cast<int8_t>(cell)};
    paintScorePopups();
    const std::vector<DrawnText> texts = textsIn(HudFont::TEXT);
    ASSERT_GE(texts.size(), 2u);
    const int32_t line = lineHeight(HudFont::TEXT);
    // If this text fitted into the 480 px of the screen, nothing would wrap and the checks below
    // would prove nothing.
    ASSERT_GT(stringWidth(HudFont::TEXT, getText(3)), 480);
    // Stops before the last text, which is the short label. The lines of the long one have to
    // start within two line heights above the cell.
    for (size_t i = 0; i + 1 < texts.size(); ++i) {
        EXPECT_GE(texts[i].y, y - 2 * line);
        EXPECT_LT(texts[i].y, y);
    }
    EXPECT_LE(texts.size() - 1, 2u) << "at most two lines";
    EXPECT_EQ(texts.back().text, toUtf8(getText(155)));
    EXPECT_EQ(texts.back().anchor, kBelowCentre);
}

}  // namespace
