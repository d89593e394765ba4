// The figure on the board: a long move hanging from the rope, whose upper end stands above the
// middle of the move; a short move gliding from the cell it left; the winner cheering and swaying;
// a board restored from a save never asking for a frame before the first.
#include <gtest/gtest.h>

#include <cstdlib>

#include "cpp/defaultpkg/AppNorvikVesk/play/BoardLayout.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardSubStates.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/FigureMoves.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/FigurePainter.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlaySprites.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleBoard.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScreenHookState.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FixedMath.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/SineTable.h"
#include "tests/game/play/PlayScreenFixture.h"
#include "tests/game/play/PlaySpriteRecorder.h"

namespace {

using play_test::DrawCall;
using play_test::SpriteCall;

class FigurePainterTest : public play_test::PlayScreenFixture {
protected:
    void SetUp() override {
        PlayScreenFixture::SetUp();
        board().width = 6;
        board().rows = 6;
        layoutBoardCells();
        playTiming().playFrame = 100;
        boardState().subStateFrame = 100;
    }

    // A move along the bottom row from column `from` to column `to`, `frames` frames in.
    void moveAlongBottomRow(int32_t from, int32_t to, int32_t facing, int32_t frames) {
        BoardStateBlock& s = boardState();
        s.boardSubState = BoardSubState::MOVING;
        s.previousCell = cellAt(from, 5);
        s.cursorX = to;
        s.cursorY = 5;
        s.cursorCell = cellAt(to, 5);
        s.figureFacing = facing;
        figureState().moveDistance = std::abs(to - from);
        figureState().ropeAnchorX = -1;
        playTiming().playFrame = s.subStateFrame + frames;
    }
    int32_t cellX(int32_t cell) const { return boardLayout().cellX[cell] + boardLayout().boardLeft; }
    int32_t cellY(int32_t cell) const { return boardLayout().cellY[cell] + boardLayout().boardTop; }

    // The figure's body as drawn last.
    SpriteCall body() const {
        const std::vector<SpriteCall> drawn = sprites.of(PlaySprite::FIGURE_UPPER);
        return drawn.empty() ? SpriteCall{} : drawn.back();
    }

    play_test::PlaySpriteRecorder sprites;
};

TEST_F(FigurePainterTest, ALongMoveHangsFromARopeAboveTheMiddleOfTheMove) {
    moveAlongBottomRow(0, 3, MoveDirection::RIGHT, 5);
    const int32_t cursor = boardState().cursorCell;
    const int32_t x = cellX(cursor), y = cellY(cursor);
    paintFigure(x, y, true);
    // Step 5 of the long move: 18/32 of the way still to go, hanging 6 x 48 / 32 = 9 px lower.
    const int32_t distance = boardLayout().cellX[cursor] - boardLayout().cellX[boardState().previousCell];
    const int32_t figureX = x - (distance * 18 >> 5);
    const int32_t frame = 52 + 15 + 5;
    EXPECT_EQ(sprites.calls, (std::vector<SpriteCall>{{PlaySprite::FIGURE_LOWER, figureX, y + 9, frame},
                                                      {PlaySprite::FIGURE_UPPER, figureX, y + 9, frame}}));
    // Three lines from the hand (row 2 of facing right: 138, 34) to the rope's upper end.
    const int32_t from = cellXAt(0, 5) + boardLayout().boardLeft,
                  to = cellXAt(3, 5) + boardLayout().boardLeft;
    const int32_t anchorX = from + ((to - from) >> 1);
    EXPECT_EQ(figureState().ropeAnchorX, anchorX);
    EXPECT_EQ(figureState().ropeAnchorY, 0);
    const int32_t handX = figureX + 138 - 142, handY = y + 9 + 34 - 190;
    const std::vector<DrawCall> expected = {
        {"line", 0x411403, {handX, handY, anchorX, 0}},
        {"line", 0x79280C, {handX + 1, handY, anchorX + 1, 0}},
        {"line", 0x411403, {handX + 2, handY, anchorX + 2, 0}},
    };
    EXPECT_EQ(screen.recorder().callsOf("line"), expected);
    EXPECT_FALSE(screenHookState().ropeCue) << "the rope's sound belongs to its first step";
}

TEST_F(FigurePainterTest, TheRopeHangsHalfAsLowOnVerticalMovesAndSoundsAtItsFirstStep) {
    struct Case {
        int32_t facing, step, shift;
        bool sound;
    };
    for (const Case& c : {Case{MoveDirection::DOWN, 5, 4, false}, Case{MoveDirection::UP, 5, 4, false},
                          Case{MoveDirection::LEFT, 5, 9, false}, Case{MoveDirection::RIGHT, 1, 0, true},
                          Case{MoveDirection::RIGHT, 11, 0, false}, Case{0, 5, 0, false}}) {
        screenHookState().ropeCue = false;
        EXPECT_EQ(paintFigureRope(frameGraphics(), 200, 400, c.facing, c.step, 3), c.shift) << c.facing;
        EXPECT_EQ(screenHookState().ropeCue, c.sound) << c.facing;
    }
    EXPECT_EQ(paintFigureRope(frameGraphics(), 200, 400, MoveDirection::RIGHT, 5, 2), 0)
        << "no rope on short moves";
}

TEST_F(FigurePainterTest, AShortMoveGlidesFromTheCellItLeft) {
    const int32_t cursor = cellAt(2, 5);
    const int32_t distance = boardLayout().cellX[cursor] - boardLayout().cellX[cellAt(0, 5)];
    // Steps 0 and 1 at the old cell, then 20/32 and 10/32 short, then at the new cell.
    const int32_t behind[] = {distance, distance, distance * 20 >> 5, distance * 10 >> 5, 0, 0};
    for (int32_t frames = 0; frames < 6; ++frames) {
        moveAlongBottomRow(0, 2, MoveDirection::RIGHT, frames);
        sprites.calls.clear();
        paintFigure(cellX(cursor), cellY(cursor), true);
        EXPECT_EQ(body(), (SpriteCall{PlaySprite::FIGURE_UPPER, cellX(cursor) - behind[frames], cellY(cursor),
                                      28 + 6 + frames}))
            << frames;
    }
}

TEST_F(FigurePainterTest, TheWinnerFacesFrontStopsAtStepTenAndSways) {
    BoardStateBlock& s = boardState();
    s.boardSubState = BoardSubState::LEVEL_END_FADE;
    s.levelWon = true;
    s.cursorCell = cellAt(2, 4);
    s.previousCell = s.cursorCell;
    s.figureFacing = MoveDirection::LEFT;
    figureState().ropeAnchorX = -1;
    const int32_t x = cellX(s.cursorCell), y = cellY(s.cursorCell);
    const int32_t front = 52 + 15 * 2;
    struct Case {
        int32_t frames, sway;
    };
    for (const Case& c : {Case{4, 0}, Case{10, 0}, Case{18, 12}, Case{26, 0}, Case{34, -12}}) {
        playTiming().playFrame = s.subStateFrame + c.frames;
        sprites.calls.clear();
        paintFigure(x, y + 30, true);  // the given y is not used: the winner stands on its cell
        const int32_t step = std::min(c.frames, 10);
        const int32_t lift =
            c.frames >= 1 && step <= 10 ? paintFigureRope(frameGraphics(), x + c.sway, y, 4, step, 4) : 0;
        EXPECT_TRUE(sprites.of(PlaySprite::FIGURE_LOWER).empty()) << "no legs while cheering";
        EXPECT_EQ(body(), (SpriteCall{PlaySprite::FIGURE_UPPER, x + c.sway, y + lift, front + step}))
            << c.frames;
    }
}

TEST_F(FigurePainterTest, ABoardRestoredFromASaveStartsAtTheFirstFrame) {
    moveAlongBottomRow(0, 2, MoveDirection::LEFT, 0);
    // The save keeps the sub-state's start frame, the play frame starts again from 0.
    playTiming().playFrame = 0;
    boardState().subStateFrame = 40;
    const int32_t cursor = boardState().cursorCell;
    paintFigure(cellX(cursor), cellY(cursor), true);
    EXPECT_EQ(body().frame, 28 + 6 * 3);
}

}  // namespace
