// Steady play allocates nothing: with a level waiting for input, the timer running, the chain
// banner, the goal panel and the board painted and nothing new happening, a hundred frames of the
// play update and the play-screen paint make no call of the global allocation functions after a
// first frame, also in the frames where the shown second changes.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/play/BoardLayout.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardSubStates.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/CellCodes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelGoals.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelTimer.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayScreenView.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayUpdate.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleBoard.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FixedMath.h"
#include "runtime/util/TickSource.h"
#include "tests/game/play/PlayScreenFixture.h"
#include "tests/game/play/ShadowedFontHooks.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<int64_t> allocations{0};

void* countedAllocation(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return countedAllocation(size);
}
void* operator new[](std::size_t size) {
    return countedAllocation(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}

namespace {

uint32_t ticks = 0;
uint32_t readTicks() {
    return ticks;
}

class PlayScreenAllocationTest : public play_test::PlayScreenFixture {
protected:
    void SetUp() override {
        PlayScreenFixture::SetUp();
        FontTable::setDrawHooks(&fonts);
        ticks = 100000;
        setTickSource(&readTicks);
        mainStatics().playClock->resume();
        // A 6 x 6 board waiting for input with a chain of two red stones, the goal of one colour.
        for (int32_t cell = 0; cell < 36; ++cell)
            setCellCode(cell, CellCode::FIRST_COLOUR + cell * 7 % 4);
        BoardStateBlock& s = boardState();
        s.boardSubState = BoardSubState::INPUT;
        s.cursorX = 2;
        s.cursorY = 5;
        s.cursorCell = cellAt(2, 5);
        s.figureFacing = MoveDirection::UP;
        s.chainLength = 2;
        s.chainColour = 1;
        s.chainMask = CellBitSet{1} << cellAt(2, 4) | CellBitSet{1} << cellAt(2, 3);
        s.landingMask = CellBitSet{1} << cellAt(0, 5) | CellBitSet{1} << cellAt(5, 5);
        removalState().cellFlash.fill(RemovalState::NO_FLASH);
        GoalBlock& goal = goals();
        goal.goalType = GoalType::ONLY_COLOUR;
        goal.colourCount = 4;
        goal.targetColour = 2;
        goal.goalTarget = 20;
        playTiming().playPhase = PlayPhase::PLAY;
        playTiming().timeLeft = 30400;
        levelTimer().shownTime = 30400;
    }
    void TearDown() override {
        counting = false;
        setTickSource(nullptr);
        PlayScreenFixture::TearDown();
    }

    // One frame as the game runs it on the play screen: the update, then the paint.
    void runFrame() {
        ticks += 60;
        mainStatics().frameCounter += 1;
        updatePlayScreen();
        beginFrame(frameBuffer);
        paintPlayScreen(false, true);
        endFrame();
    }

    play_test::ShadowedFontHooks fonts;
    // The game's 16-bit frame buffer (the fixture's recording screen keeps what it is asked for).
    std::vector<uint16_t> pixels = std::vector<uint16_t>(480 * 800);
    Ref<Graphics> frameBuffer = makeRef<Graphics>(pixels.data(), 480, 800, 16, true);
};

TEST_F(PlayScreenAllocationTest, SteadyPlayAllocatesNothing) {
    runFrame();  // the first frame may make what lives on
    const std::string firstTimer = toUtf8(timerText());
    allocations = 0;
    counting = true;
    for (int32_t frame = 0; frame < 100; ++frame)
        runFrame();
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    // The frames ran the clock: six seconds off the timer, and the banner and panel were painted.
    EXPECT_EQ(playTiming().timeLeft, 30400 - 101 * 60);
    EXPECT_NE(toUtf8(timerText()), firstTimer);
    EXPECT_TRUE(chainBannerShown());
    EXPECT_EQ(boardState().boardSubState, BoardSubState::INPUT);
}

}  // namespace
