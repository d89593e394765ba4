// The board painter: gates turning, cracking stones in layers, the landing marks bobbing and
// bursting and answering a tap, refilled pieces popping in in chain order, the shiver of the
// pieces when time runs low (never in the tutorial), the wandering treasure on its way, the figure
// painted again over the cells after its own, and only the winner behind the tally.
#include <gtest/gtest.h>

#include "cpp/defaultpkg/AppNorvikVesk/play/BoardCellMotion.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardCellPainters.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardLayout.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardPainter.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardSubStates.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BonusItems.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/CellCodes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/FigureMoves.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/GatesAndStones.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlaySprites.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleBoard.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/Treasures.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FixedMath.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/SineTable.h"
#include "tests/game/play/PlayScreenFixture.h"
#include "tests/game/play/PlaySpriteRecorder.h"

namespace {

using play_test::SpriteCall;

// Sets up a still board on which a test changes just the state it is about. The sprite recorder
// keeps adding calls until it is cleared, so tests that paint more than once empty it between
// paints.
class BoardPainterTest : public play_test::PlayScreenFixture {
protected:
    void SetUp() override {
        PlayScreenFixture::SetUp();
        // A 4 x 4 board of red stones, the figure in column 1 of the bottom row.
        board().width = 4;
        board().rows = 4;
        for (int32_t cell = 0; cell < 16; ++cell)
            setCellCode(cell, CellCode::FIRST_COLOUR);
        // The layout depends on the width and rows set above. It fills the cell positions from
        // which the tests work out the places they expect.
        layoutBoardCells();
        BoardStateBlock& s = boardState();
        s.cursorX = 1;
        s.cursorY = 3;
        s.cursorCell = cellAt(1, 3);
        s.previousCell = s.cursorCell;
        s.figureFacing = MoveDirection::DOWN;
        s.boardSubState = BoardSubState::INPUT;
        playTiming().playPhase = PlayPhase::PLAY;
        // Plenty of time keeps the pieces from shivering, which would shift their x and break the
        // exact position checks.
        playTiming().timeLeft = 60000;
        removalState().cellFlash.fill(RemovalState::NO_FLASH);
        // The pressed landing is kept apart from the board state, with -1 for none. It is cleared
        // before and after each test so that a press cannot carry over.
        pressedLandingCell() = -1;
    }
    void TearDown() override {
        pressedLandingCell() = -1;
        PlayScreenFixture::TearDown();
    }

    // The layout's cell positions are relative to the board, while the recorded sprites are in
    // screen coordinates, so the board's origin is added.
    int32_t cellX(int32_t cell) const { return boardLayout().cellX[cell] + boardLayout().boardLeft; }
    int32_t cellY(int32_t cell) const { return boardLayout().cellY[cell] + boardLayout().boardTop; }

    play_test::PlaySpriteRecorder sprites;
};

TEST_F(BoardPainterTest, GatesTurnOverFourFramesOf64MsAfterASwitch) {
    struct Case {
        int32_t code, age, frame;
    };
    // The frame is age / 64, held between 0 and 3; a closed gate counts up and an open one counts
    // down from 3. At 100 ms, 100 / 64 = 1 gives frame 1 closed and 3 - 1 = 2 open. A negative age
    // counts as 0.
    const Case cases[] = {
        {CellCode::CLOSED_GATE, 0, 0},    {CellCode::OPEN_GATE, 0, 3},     {CellCode::CLOSED_GATE, 100, 1},
        {CellCode::OPEN_GATE, 100, 2},    {CellCode::CLOSED_GATE, 192, 3}, {CellCode::OPEN_GATE, 192, 0},
        {CellCode::CLOSED_GATE, 9999, 3}, {CellCode::OPEN_GATE, -50, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gateFrame(c.code, c.age), c.frame) << c.code << " after " << c.age;

    // On the board: the time since the switch is taken from the play clock, + 4 in the far rows.
    setCellCode(0, CellCode::CLOSED_GATE);
    setCellCode(15, CellCode::OPEN_GATE);
    gateState().gateToggleTime = 1000;
    // The age is 1100 - 1000 = 100 ms. Cell 0 lies in the top rows and gets 1 + 4 = 5, cell 15 in
    // the bottom row gets plain 2.
    setPlayTime(1100);
    paintBoard();
    const std::vector<SpriteCall> gates = sprites.of(PlaySprite::GATES);
    ASSERT_EQ(gates.size(), 2u);
    EXPECT_EQ(gates[0], (SpriteCall{PlaySprite::GATES, cellX(0), cellY(0), 1 + 4})) << "top row";
    EXPECT_EQ(gates[1], (SpriteCall{PlaySprite::GATES, cellX(15), cellY(15), 2}));
}

TEST_F(BoardPainterTest, CrackingStonesSinkAndLoseTheirTopAsTheyWear) {
    struct Case {
        int32_t code;
        std::vector<int32_t> layerYs;  // y of layers 0.. relative to the cell
    };
    // The number of layers matters as much as their height: a crumbling stone has only two left,
    // and comparing whole vectors catches a layer too many.
    const Case cases[] = {
        {CellCode::FRESH_STONE, {0, 0, 0, 0}},
        {CellCode::CRACKED_STONE, {0, 3, 3, 3}},
        {CellCode::CRUMBLING_STONE, {0, 3}},
    };
    for (const Case& c : cases) {
        sprites.calls.clear();
        paintCrackingStone(frameGraphics(), 100, 200, c.code, true);
        std::vector<int32_t> ys;
        for (size_t layer = 0; layer < sprites.calls.size(); ++layer) {
            // Each layer takes the frame of its own number, and the last argument, true, picks the
            // set that starts at 4.
            EXPECT_EQ(sprites.calls[layer].frame, static_cast<int32_t>(layer) + 4) << "top-row frames";
            ys.push_back(sprites.calls[layer].y - 200);
        }
        EXPECT_EQ(ys, c.layerYs) << c.code;
    }
}

TEST_F(BoardPainterTest, LandingMarksBobAboveTheirCells) {
    BoardStateBlock& s = boardState();
    s.subStateFrame = 100;
    struct Case {
        int32_t frames;
        int32_t lift;
    };
    // Floating 10 px above the cell with an 8 px swing, then 8 px with a 6 px swing.
    for (const Case& c :
         {Case{0, -10}, Case{4, -18}, Case{8, -10}, Case{12, -2}, Case{16, -8}, Case{20, -14}}) {
        playTiming().playFrame = 100 + c.frames;
        EXPECT_EQ(landingMarkBob(), c.lift) << c.frames;
    }
    // While the figure moves the marks sink back 2 px a frame until they rest.
    s.boardSubState = BoardSubState::MOVING;
    removalState().previousSubStateFrames = 4;  // the bob stood at -18 + 8 = -10 when the move began
    playTiming().playFrame = 100;
    EXPECT_EQ(landingMarkBob(), mulSin(-128, 6) - 8);
    // Seven frames at 2 px make 14 px. The mark started at most 6 + 8 = 14 px up, so it has come
    // to rest, and the lift stops at 0.
    playTiming().playFrame = 107;
    EXPECT_EQ(landingMarkBob(), 0);

    // Only marks bob, and while one is pressed only that one.
    s.boardSubState = BoardSubState::INPUT;
    // Four frames after the sub-state began the lift is -18, its highest, which cannot be mistaken
    // for a mark at rest.
    playTiming().playFrame = 104;
    const int32_t landing = cellAt(1, 0), other = cellAt(3, 3);
    s.landingMask = CellBitSet{1} << landing | CellBitSet{1} << other;
    paintBoard();
    // Finds a stone by its x alone, because y carries the lift being measured. The cell asked for
    // must therefore not share its x with a stone painted earlier. A result of 9999 means no stone
    // was found.
    auto stoneAt = [&](int32_t cell) {
        for (const SpriteCall& call : sprites.between(PlaySprite::STONES, PlaySprite::STONES + 2))
            if (call.x == cellX(cell)) return call.y - cellY(cell);
        return 9999;
    };
    EXPECT_EQ(stoneAt(landing), -18);
    EXPECT_EQ(stoneAt(cellAt(0, 0)), 0);
    // The press moves the bobbing to the other mark: the first falls back to 0 although it is
    // still in the landing mask.
    pressedLandingCell() = other;
    sprites.calls.clear();
    paintBoard();
    EXPECT_EQ(stoneAt(landing), 0);
    EXPECT_EQ(stoneAt(other), -18);
}

TEST_F(BoardPainterTest, ATapOnALandingAsksForAMoveTowardIt) {
    BoardStateBlock& s = boardState();
    // Two columns right of the figure and one row above: right and up.
    const int32_t target = cellAt(3, 2);
    s.landingMask = CellBitSet{1} << target | CellBitSet{1} << cellAt(1, 0);
    // The hook's lambda captures nothing, so what it reads has to be static. The values are
    // assigned separately because a static initialiser runs only once, even if the test is
    // repeated.
    static LayoutBox targetSquare;
    // The touch square is 72 px wide and centred on the cell, hence the 36 px taken off each way.
    // The hook compares the whole box, so a square of another size or place gets 0, as does the
    // other landing.
    targetSquare = makeLayoutBox(72, 72, cellX(target) - 36, cellY(target) - 36);
    static int32_t answer = 0;
    playViewHooks().hitTestTouchArea = [](LayoutBox square) { return square == targetSquare ? answer : 0; };
    answer = 2;  // released on it
    paintBoard();
    EXPECT_EQ(figureState().pointerDirection, MoveDirection::RIGHT | MoveDirection::UP);
    EXPECT_EQ(pressedLandingCell(), -1);
    // Cleared by hand so that the next check sees only what its own paint does. A press remembers
    // the cell but asks for no move; that comes with the release.
    figureState().pointerDirection = 0;
    answer = 1;  // pressed on it
    paintBoard();
    EXPECT_EQ(figureState().pointerDirection, 0);
    EXPECT_EQ(pressedLandingCell(), target);
    // Suspended play and the tutorial's message screen take no taps.
    answer = 2;
    playTiming().playPhase = PlayPhase::SUSPENDED;
    paintBoard();
    EXPECT_EQ(figureState().pointerDirection, 0);
}

TEST_F(BoardPainterTest, RefilledChainPiecesPopInOneByOneAfterThePoints) {
    BoardStateBlock& s = boardState();
    RemovalState& removal = removalState();
    const int32_t first = cellAt(0, 0), third = cellAt(2, 0);
    s.poppedMask = CellBitSet{1} << first | CellBitSet{1} << third;
    s.chainIndexOfCell[first] = 0;
    // The delay follows the place in the chain, not the cell number. Index 1 is left out to show
    // that the wait depends on the index and not on how many pieces are popping.
    s.chainIndexOfCell[third] = 2;
    const int32_t flash = 120;
    struct Case {
        bool shown;
        int32_t time;
        int32_t firstOffset, thirdOffset;
    };
    // The offsets fit a rise of 400 ms in 128 steps, starting 100 ms later for each place in the
    // chain. At 200 ms the first piece is at step 64: (127 - 64) x 96 >> 7 = 47. The third, at
    // index 2, starts then with 95 and arrives at 600 ms. Before its start a piece is held at 768.
    const Case cases[] = {
        {false, 0, 768, 768},  // the points are not shown yet: out of sight
        {true, 0, 95, 768},    // the first rises from 23 px down ((127 - 0) x 96 >> 7)
        {true, 199, 48, 768},  // half way; the third waits for 200 ms
        {true, 200, 47, 95},  {true, 400, 0, 47}, {true, 600, 0, 0},
    };
    for (const Case& c : cases) {
        removal.scorePopupShown = c.shown;
        removal.scorePopupTime = c.time;
        EXPECT_EQ(popInOffset(flash, first), c.firstOffset) << c.time;
        EXPECT_EQ(popInOffset(flash, third), c.thirdOffset) << c.time;
    }
    EXPECT_EQ(popInOffset(RemovalState::NO_FLASH, first), 0);
    EXPECT_EQ(popInOffset(90, first), 0) << "a flash of 95 or less is the cracking, not the pop-in";
    s.levelOver = true;
    EXPECT_EQ(popInOffset(flash, first), 768) << "a finished level's removed pieces stay away";
}

TEST_F(BoardPainterTest, RemovedPiecesShowTheirOldCodeWithCracks) {
    BoardStateBlock& s = boardState();
    s.boardSubState = BoardSubState::REMOVAL;
    const int32_t cell = cellAt(2, 1);
    setCellCode(cell, 3);  // the refill already stands in the board
    // The mask says that the cell belongs to the chain, and its index finds the removed code in
    // the chain's list. Both are needed to look past the refill.
    s.chainMask = CellBitSet{1} << cell;
    s.chainIndexOfCell[cell] = 0;
    s.chainCodes[0] = 2;
    removalState().cellFlash[cell] = 57;  // 57 x 5 / 95 = 3 crack layers
    // The old code, 2, comes back negated, which sets it apart from the code of a piece standing
    // on the board.
    EXPECT_EQ(removalShownCode(3, cell), -2);
    EXPECT_EQ(crackLayerCount(57), 3);
    EXPECT_EQ(crackLayerCount(95), 5);
    // A flash of 95 gives the full five layers, 95 x 5 / 95. One more ends the cracking, and -1
    // says so.
    EXPECT_EQ(crackLayerCount(96), -1);
    paintBoard();
    const std::vector<SpriteCall> cracks = sprites.of(PlaySprite::CRACKS);
    ASSERT_EQ(cracks.size(), 3u);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(cracks[i], (SpriteCall{PlaySprite::CRACKS, cellX(cell), cellY(cell), i}));
    bool blueStoneShown = false;
    for (const SpriteCall& stone : sprites.between(PlaySprite::STONES, PlaySprite::STONES + 2))
        blueStoneShown |= stone.x == cellX(cell) && stone.frame % 4 == 1;
    EXPECT_TRUE(blueStoneShown) << "the removed piece's colour, not the refill's";
}

TEST_F(BoardPainterTest, ALandingBurstsForSixPaintedFramesOnly) {
    const int32_t cell = cellAt(2, 2);
    boardLayout().cellAnim[cell] = 6;
    std::vector<int32_t> left;
    std::vector<size_t> burstPieces;
    // The counter goes down by one for each paint, not with time, and stops at 0. Paints that
    // begin at 6 down to 1 draw the burst; the seventh begins at 0 and draws none. Clearing before
    // each paint keeps the counts separate.
    for (int32_t paint = 0; paint < 8; ++paint) {
        clearDrawn();
        paintBoard();
        left.push_back(boardLayout().cellAnim[cell]);
        // Discs and rectangles are added up because the burst may use either. The zero at the
        // seventh paint also shows that nothing else on this board draws them.
        burstPieces.push_back(screen.recorder().callsOf("arc").size() +
                              screen.recorder().callsOf("rect").size());
    }
    EXPECT_EQ(left, (std::vector<int32_t>{5, 4, 3, 2, 1, 0, 0, 0}));
    for (int32_t paint = 0; paint < 6; ++paint)
        EXPECT_GT(burstPieces[paint], 0u) << paint;
    EXPECT_EQ(burstPieces[6], 0u);
    // The first frame is the burst at progress 170: eleven discs of 19 px.
    clearDrawn();
    boardLayout().cellAnim[cell] = 6;
    paintBoard();
    ASSERT_EQ(screen.recorder().callsOf("arc").size(), 11u);
    // In whole numbers 170 x 48 / 1024 is 7, and 7 + 12 makes the 19 px.
    EXPECT_EQ(screen.recorder().callsOf("arc")[0].values[2], 170 * 48 / 1024 + 12);
    // Not once the level is over.
    boardLayout().cellAnim[cell] = 6;
    boardState().levelOver = true;
    clearDrawn();
    paintBoard();
    // The counter must stay at 6: a finished level leaves the burst alone instead of counting it
    // down unseen.
    EXPECT_EQ(boardLayout().cellAnim[cell], 6);
    EXPECT_TRUE(screen.recorder().callsOf("arc").empty());
}

TEST_F(BoardPainterTest, PiecesShiverWhenTimeRunsLowButNeverInTheTutorial) {
    playTiming().timeLeft = 1000;
    paintBoard();
    int32_t shifted = 0;
    for (const SpriteCall& stone : sprites.between(PlaySprite::STONES, PlaySprite::STONES + 2)) {
        bool onACell = false;
        for (int32_t cell = 0; cell < 16; ++cell) {
            const int32_t dx = stone.x - cellX(cell);
            // A shiver moves a piece sideways only, by 0 to 2 px to the left. A stone with any
            // other offset belongs to no cell and fails the check below.
            if (stone.y == cellY(cell) && dx >= -2 && dx <= 0) {
                onACell = true;
                shifted += dx != 0;
                break;
            }
        }
        EXPECT_TRUE(onACell) << stone.x << "," << stone.y;
    }
    // Some pieces may have an offset of 0 at this moment, so the test asks for at least one that
    // moved, not for all.
    EXPECT_GT(shifted, 0);
    // The same state and time shiver the same way.
    const std::vector<SpriteCall> first = sprites.calls;
    // The first calls were copied before this, so the comparison covers one whole paint against
    // another. Equal lists mean that the shiver follows from state and time, without a random
    // draw.
    sprites.calls.clear();
    paintBoard();
    EXPECT_EQ(sprites.calls, first);

    mainStatics().GameMode = GameModes::TUTORIAL;
    for (int32_t cell = 0; cell < 16; ++cell)
        EXPECT_EQ(trembleOffset(cell, 1000), 0);
    // With plenty of time the pieces stand still.
    mainStatics().GameMode = GameModes::CLASSIC;
    playTiming().timeLeft = 15000;
    sprites.calls.clear();
    paintBoard();
    for (const SpriteCall& stone : sprites.between(PlaySprite::STONES, PlaySprite::STONES + 2)) {
        bool onACell = false;
        // No tolerance here, unlike above: x and y must both match a cell exactly.
        for (int32_t cell = 0; cell < 16; ++cell)
            onACell |= stone.x == cellX(cell) && stone.y == cellY(cell);
        EXPECT_TRUE(onACell);
    }
}

TEST_F(BoardPainterTest, AWanderingTreasureIsDrawnOnItsWayForTenFrames) {
    const int32_t from = cellAt(1, 1), to = cellAt(2, 1);
    setBonusItem(BonusItemKind::TREASURE, to, true);
    TreasureState& treasures = treasureState();
    // The record holds the cell the treasure has already reached and the direction it went. The
    // board has it at its goal from the start, and only the drawing lags behind.
    treasures.records[0] = {static_cast<int8_t>(to), static_cast<int8_t>(MoveDirection::RIGHT)};
    treasures.treasureMoveFrame = 100;
    // Both cells are in one row, so the way is a plain difference in x and y stays that of the
    // goal.
    const int32_t distance = boardLayout().cellX[to] - boardLayout().cellX[from];
    struct Case {
        int32_t age;
        int32_t shortBy;
        int32_t frame;
    };
    // Up to age 2 the treasure is still drawn at its old cell. After that it has covered (age - 2)
    // / 8 of the way: at age 5 that is 3 / 8, with frame 3 + 8 = 11. At age 10, and before the
    // move's frame, it is drawn at its goal with frame 31.
    const Case cases[] = {
        {0, distance, 8},
        {2, distance, 8},
        {5, distance - distance * 3 / 8, 3 + 8},
        {9, distance - distance * 7 / 8, 7 + 8},
        {10, 0, 31},
        {-1, 0, 31},
    };
    for (const Case& c : cases) {
        playTiming().playFrame = 100 + c.age;
        sprites.calls.clear();
        paintBoard();
        const std::vector<SpriteCall> drawn = sprites.of(PlaySprite::WANDERING_TREASURE);
        ASSERT_FALSE(drawn.empty()) << c.age;
        EXPECT_EQ(drawn[0],
                  (SpriteCall{PlaySprite::WANDERING_TREASURE, cellX(to) - c.shortBy, cellY(to), c.frame}))
            << c.age;
    }
}

TEST_F(BoardPainterTest, AFigureMovingUpOrLeftIsPaintedAgainOverTheLaterCells) {
    BoardStateBlock& s = boardState();
    s.boardSubState = BoardSubState::MOVING;
    figureState().moveDistance = 1;
    for (int32_t facing :
         {MoveDirection::UP, MoveDirection::RIGHT, MoveDirection::DOWN, MoveDirection::LEFT}) {
        s.figureFacing = facing;
        sprites.calls.clear();
        paintBoard();
        // Going up or left takes the figure over cells on either side of its turn in the painting
        // order, so a second pass draws it on top. Right and down need just the one.
        const size_t expected = facing == MoveDirection::UP || facing == MoveDirection::LEFT ? 2u : 1u;
        EXPECT_EQ(sprites.of(PlaySprite::FIGURE_UPPER).size(), expected) << facing;
    }
}

TEST_F(BoardPainterTest, BehindTheTallyOnlyTheWinnerIsPainted) {
    playRuleHooks().isResultTemplatePainting = [] { return true; };
    boardState().levelWon = true;
    paintBoard();
    // The loop below would pass on an empty list, so the winner's presence is checked first.
    ASSERT_FALSE(sprites.calls.empty());
    for (const SpriteCall& call : sprites.calls)
        EXPECT_TRUE(call.sprite == PlaySprite::FIGURE_UPPER || call.sprite == PlaySprite::FIGURE_LOWER);
    // Without a win there is no figure to show either, and the board paints nothing at all behind
    // the tally.
    boardState().levelWon = false;
    sprites.calls.clear();
    paintBoard();
    EXPECT_TRUE(sprites.calls.empty());
}

}  // namespace
