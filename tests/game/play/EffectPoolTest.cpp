// The effect pool: slots taken from the top, a full pool refusing, delayed starts, the 500 ms life
// of a flash on the frame clock (also after the clock has passed the 32-bit range of its
// milliseconds), and the flash's shape.
#include "cpp/defaultpkg/AppNorvikVesk/play/EffectPool.h"

#include <gtest/gtest.h>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/SineTable.h"
#include "tests/game/play/RecordingGraphics.h"

namespace {

using play_test::DrawCall;
using play_test::RecordingScreen;

class EffectPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        SineTable::initStatics();
        mainStatics().frameCounter = 0;
        initEffectPool();
    }
    void TearDown() override {
        EffectPool::resetStatics();
        SineTable::releaseStatics();
        mainStatics().frameCounter = 0;
    }

    // Runs the pool's frame on a fresh recording and answers the number of flashes painted.
    static size_t paintedFlashes(RecordingScreen& screen) {
        screen.recorder().calls.clear();
        updateEffects(screen.graphics());
        return screen.recorder().callsOf("arc").size();
    }

    RecordingScreen screen_{480, 800};
};

TEST_F(EffectPoolTest, SlotsAreTakenFromTheTopAndAFullPoolRefuses) {
    for (int32_t expected = 127; expected >= 0; --expected)
        ASSERT_EQ(spawnEffect(0, expected, 2 * expected, 0), expected);
    EXPECT_EQ(EffectPool::statics().liveEffects, 128);
    EXPECT_EQ(spawnEffect(0, 1, 1, 0), -1);
    EXPECT_EQ(EffectPool::statics().liveEffects, 128);
    EXPECT_EQ((*EffectPool::statics().effectX)[0], 0) << "the refused flash changed no slot";
    EXPECT_EQ(paintedFlashes(screen_), 128u);

    clearEffects();
    EXPECT_EQ(EffectPool::statics().liveEffects, 0);
    EXPECT_EQ(paintedFlashes(screen_), 0u);
    EXPECT_EQ(spawnEffect(0, 5, 5, 0), 127) << "a cleared pool starts from the top again";
}

TEST_F(EffectPoolTest, DelayedFlashWaitsItsFramesThenLastsFiveHundredMs) {
    mainStatics().frameCounter = 10;
    ASSERT_EQ(spawnEffect(0, 100, 200, 5), 127);
    for (int32_t frame = 10; frame < 15; ++frame) {
        mainStatics().frameCounter = frame;
        EXPECT_EQ(paintedFlashes(screen_), 0u) << "frame " << frame;
    }
    // Started at frame 15; frame 23 is 480 ms in, frame 24 540 ms: over and freed.
    for (int32_t frame = 15; frame <= 23; ++frame) {
        mainStatics().frameCounter = frame;
        EXPECT_EQ(paintedFlashes(screen_), 1u) << "frame " << frame;
    }
    mainStatics().frameCounter = 24;
    EXPECT_EQ(paintedFlashes(screen_), 0u);
    EXPECT_EQ(EffectPool::statics().liveEffects, 0);
    EXPECT_EQ((*EffectPool::statics().effectType)[127], EffectPool::FREE);
}

TEST_F(EffectPoolTest, FlashIsADiscTwoScreenLinesAndGrowingDiagonals) {
    // 256 ms in: progress 524, the diagonals near their longest (mulSin of a quarter turn).
    const int32_t progress = 524;
    paintFlashCross(screen_.graphics(), 100, 200, progress);
    const int32_t d = mulSin(progress / 4, 96);
    EXPECT_EQ(d, 95);
    const std::vector<DrawCall> expected = {
        {"arc", 0xFFFFFF, {68, 168, 64, 64, 0, 360}},
        {"line", 0xFFFFFF, {100, 0, 100, 800}},
        {"line", 0xFFFFFF, {0, 200, 480, 200}},
        {"line", 0xFFFFFF, {100 - d, 200 - d, 100 + d, 200 + d}},
        {"line", 0xFFFFFF, {100 - d, 200 + d, 100 + d, 200 - d}},
    };
    EXPECT_EQ(screen_.recorder().calls, expected);
}

TEST_F(EffectPoolTest, FlashesKeepTheirProgressAfterTheFrameClockWraps) {
    // 40 million frames (about 28 days) put the frame clock's milliseconds past 2^31.
    for (int32_t spawnFrame : {35791390, 35791394, 40000000, 0x7FFFFFFE}) {
        clearEffects();
        mainStatics().frameCounter = spawnFrame;
        ASSERT_GE(spawnEffect(0, 50, 60, 0), 0);
        mainStatics().frameCounter = static_cast<int32_t>(static_cast<uint32_t>(spawnFrame) + 4);
        screen_.recorder().calls.clear();
        updateEffects(screen_.graphics());
        // 240 ms in: progress 491, so the diagonals reach mulSin(122, 96).
        const int32_t d = mulSin(491 / 4, 96);
        const std::vector<DrawCall> lines = screen_.recorder().callsOf("line");
        ASSERT_EQ(lines.size(), 4u) << "frame " << spawnFrame;
        EXPECT_EQ(lines[2].values, (std::vector<int32_t>{50 - d, 60 - d, 50 + d, 60 + d}))
            << "frame " << spawnFrame;
    }
}

TEST_F(EffectPoolTest, PoolWithoutItsArraysRefusesAndPaintsNothing) {
    EffectPool::resetStatics();
    EXPECT_EQ(spawnEffect(0, 1, 1, 0), -1);
    updateEffects(screen_.graphics());
    clearEffects();
    EXPECT_TRUE(screen_.recorder().calls.empty());
}

}  // namespace
