// The hero in the adventure room: the shared figure animation table, the walk (its direction
// chosen once per room by keys or a tap, a step of 74 px every 6 frames, leaving the room or
// stopping after one step before an event), the hop and the swing-in on the rope.
#include <gtest/gtest.h>

#include <vector>

#include "AdventureFixture.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/FigureAnimTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/HeroWalk.h"

namespace {

using adventure_test::AdventureTest;
using adventure_test::recorded;

constexpr int32_t kRightKey = 5;
constexpr int32_t kLeftKey = 2;

class HeroWalkTest : public AdventureTest {
protected:
    static void holdKey(int32_t code, bool down) {
        ByteArray& map = *mainStatics().keyDownMap;
        const int8_t bit = static_cast<int8_t>(1 << (code & 7));
        map[code >> 3] = static_cast<int8_t>(down ? map[code >> 3] | bit : map[code >> 3] & ~bit);
    }
    static void releasePointerAt(int32_t x, int32_t y) {
        MainStatics& s = mainStatics();
        s.PointerState = 3;
        s.hitTestX = x;
        s.hitTestY = y;
    }

    // Walks frame by frame until the walk reports its end; lists heroX after every move, with the
    // play frame of the move.
    struct Move {
        int32_t frame;
        int32_t x;
        bool onLeftBefore;
    };
    static std::vector<Move> walk(int32_t maxFrames, bool& ended) {
        std::vector<Move> moves;
        ended = false;
        for (int32_t i = 0; i < maxFrames && !ended; ++i) {
            const int32_t before = HeroWalk::state().heroX;
            ended = stepHeroWalk();
            if (HeroWalk::state().heroX != before)
                moves.push_back(
                    {puzzleRecord().timing.playFrame, HeroWalk::state().heroX, progress().heroOnLeft});
            advancePlayFrames(1);
        }
        return moves;
    }
};

TEST_F(HeroWalkTest, TheFigureAnimationTableAndItsFramesByFacing) {
    struct Row {
        int32_t kind, steps, ticks, first, progressStart;
    };
    const std::vector<Row> rows = {{0, 1, 1, 0, 0},    {1, 6, 2, 4, 1},    {2, 6, 1, 28, 7},
                                   {3, 15, 1, 52, 13}, {4, 15, 1, 52, 13}, {5, 6, 1, 28, 7},
                                   {6, 15, 1, 52, 13}};
    for (const Row& r : rows) {
        const FigureAnimTable::AnimKind& k = FigureAnimTable::kind(r.kind);
        EXPECT_EQ((std::vector<int32_t>{k.steps, k.ticksPerStep, k.firstFrame, k.progressStart}),
                  (std::vector<int32_t>{r.steps, r.ticks, r.first, r.progressStart}))
            << r.kind;
    }
    // Facing up, right, down, left; any other facing one sequence before the first.
    EXPECT_EQ(figureFrameIndex(1, 1), 4);
    EXPECT_EQ(figureFrameIndex(1, 2), 10);
    EXPECT_EQ(figureFrameIndex(3, 4), 82);
    EXPECT_EQ(figureFrameIndex(3, 8), 97);
    EXPECT_EQ(figureFrameIndex(2, 3), 22);
    EXPECT_EQ(heroAnimationDuration(2), 6);
    EXPECT_EQ(heroAnimationDuration(3), 15);
}

TEST_F(HeroWalkTest, FourStepsLeaveASixColumnRoom) {
    setPlayFrame(100);
    holdKey(kRightKey, true);
    bool ended = false;
    const std::vector<Move> moves = walk(100, ended);
    ASSERT_TRUE(ended);
    ASSERT_EQ(moves.size(), 4u);
    const std::vector<int32_t> xs = {74, 148, 222, 296};
    for (size_t i = 0; i < moves.size(); ++i) {
        EXPECT_EQ(moves[i].x, xs[i]);
        // The walk starts at frame 101; a step every 6 frames after it.
        EXPECT_EQ(moves[i].frame, 101 + 6 * static_cast<int32_t>(i + 1));
        EXPECT_FALSE(moves[i].onLeftBefore);
    }
    EXPECT_EQ(heroAnimationKind(), FigureAnimTable::WALKING);  // it keeps walking off screen
    EXPECT_EQ(HeroWalk::state().walkDirection, 1);
}

TEST_F(HeroWalkTest, TheRoomWidthSetsWhereTheHeroLeaves) {
    boardLayout().roomColumns = 11;  // an 800-pixel-wide screen
    HeroWalk::state().walkDirection = -1;
    bool ended = false;
    const std::vector<Move> moves = walk(200, ended);
    ASSERT_TRUE(ended);
    EXPECT_EQ(moves.back().x, -444);
    EXPECT_TRUE(HeroWalk::isOutOfRoom(-444));
    EXPECT_FALSE(HeroWalk::isOutOfRoom(-443));
    // The side flag is the side before each move: the centre counts as right.
    EXPECT_FALSE(moves.front().onLeftBefore);
    EXPECT_TRUE(moves.back().onLeftBefore);
}

TEST_F(HeroWalkTest, WithAnEventPendingTheWalkEndsAfterOneStep) {
    progress().pendingEventKind = 3;
    HeroWalk::state().walkDirection = 1;
    bool ended = false;
    const std::vector<Move> moves = walk(100, ended);
    ASSERT_TRUE(ended);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].x, 74);
    EXPECT_EQ(heroAnimationKind(), FigureAnimTable::STANDING);
    EXPECT_EQ(heroFrame(), figureFrameIndex(0, 2));
}

TEST_F(HeroWalkTest, ATapChoosesTheSideOnceAndKeysDoNotTurnTheHeroLater) {
    layoutMetrics.screenWidth = 480;
    layoutMetrics.groundLineY = 748;
    // A tap on the soft-key band chooses nothing.
    releasePointerAt(10, 760);
    stepHeroWalk();
    EXPECT_EQ(HeroWalk::state().walkDirection, 0);
    // A tap left of the hero (who stands at x 240 on screen) chooses left.
    releasePointerAt(239, 300);
    stepHeroWalk();
    EXPECT_EQ(HeroWalk::state().walkDirection, -1);
    mainStatics().PointerState = 0;
    holdKey(kRightKey, true);
    bool ended = false;
    const std::vector<Move> moves = walk(100, ended);
    ASSERT_TRUE(ended);
    for (const Move& move : moves)
        EXPECT_LT(move.x, 0);
    // Both direction keys held choose nothing.
    HeroWalk::resetState();
    holdKey(kLeftKey, true);
    stepHeroWalk();
    EXPECT_EQ(HeroWalk::state().walkDirection, 0);
    EXPECT_EQ(heroAnimationKind(), FigureAnimTable::STANDING);
}

TEST_F(HeroWalkTest, AHopMovesOnceAtItsThirdFrame) {
    setPlayFrame(10);
    startHeroAnimation(FigureAnimTable::SHORT_MOVE, -1);
    std::vector<int32_t> xs;
    bool ended = false;
    for (int i = 0; i < 10 && !ended; ++i) {
        advancePlayFrames(1);
        ended = updateHeroAnimation();
        xs.push_back(HeroWalk::state().heroX);
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(xs, (std::vector<int32_t>{0, 0, 0, -74, -74, -74, -74}));
    EXPECT_TRUE(progress().heroOnLeft == false);  // the side before the hop
}

TEST_F(HeroWalkTest, TheSwingInCrossesFromTheRopesSideAndEndsAtFrameFifteen) {
    layoutMetrics.screenWidth = 480;
    for (int64_t seed : {1, 2, 3, 4}) {
        seedRandom(seed);
        Random coin(seed);
        const int32_t flip = coin.nextInt();
        const bool ropeOnLeft = flip % 2 == 0;
        setPlayFrame(50);
        startHeroAnimation(FigureAnimTable::ROPE_MOVE, 0);
        EXPECT_EQ(figureState().ropeAnchorX, ropeOnLeft ? 120 : 360);
        EXPECT_EQ(figureState().ropeAnchorY, 0);
        EXPECT_EQ(HeroWalk::state().heroFacing, ropeOnLeft ? 2 : 8);
        EXPECT_EQ(heroEntersFromLeft(), ropeOnLeft);
        std::vector<int32_t> xs;
        int32_t endFrame = -1;
        for (int32_t e = 0; e <= 16 && endFrame < 0; ++e) {
            setPlayFrame(51 + e);
            xs.push_back(heroScreenX());
            const int32_t frameBefore = HeroWalk::state().heroFrame;
            if (updateHeroAnimation()) {
                endFrame = e;
                EXPECT_EQ(HeroWalk::state().heroFrame, frameBefore);  // no new sprite frame
            } else {
                EXPECT_EQ(heroFrame(), figureFrameIndex(3, ropeOnLeft ? 2 : 8) + 10);
            }
        }
        EXPECT_EQ(endFrame, 15);
        // From 528 pixels beyond the centre on the rope's side to 35 short of it.
        EXPECT_EQ(xs.front(), ropeOnLeft ? -528 : 528);
        EXPECT_EQ(xs[14], ropeOnLeft ? -36 : 36);
    }
}

TEST_F(HeroWalkTest, StoppingShowsTheStandingFrameAndTheFrameIsNeverNegative) {
    HeroWalk::state().heroFacing = 8;
    startHeroAnimation(FigureAnimTable::WALKING, -1);
    EXPECT_EQ(heroAnimationKind(), FigureAnimTable::WALKING);
    stopHeroAnimation();
    EXPECT_EQ(heroAnimationKind(), FigureAnimTable::STANDING);
    EXPECT_EQ(heroFrame(), 3);
    HeroWalk::state().heroFrame = -1;
    EXPECT_EQ(heroFrame(), 0);
}

}  // namespace
