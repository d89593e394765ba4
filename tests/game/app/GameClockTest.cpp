// The pausable game clock: start, pause, resume and update against the tick count, wrapping with
// it, nesting under a parent clock; and the game's random generator seeded with the tick count.
#include "cpp/defaultpkg/AppNorvikVesk/core/GameClock.h"

#include <gtest/gtest.h>

#include "runtime/util/TickSource.h"

namespace {

uint32_t ticks = 0;
uint32_t readTicks() {
    return ticks;
}

class GameClockTest : public ::testing::Test {
protected:
    // Starting at 5000 separates the moment a clock started (5000) from its reading at that moment
    // (0).
    void SetUp() override {
        ticks = 5000;
        setTickSource(&readTicks);
    }
    void TearDown() override {
        GameClock::releaseStatics();
        setTickSource(nullptr);
    }
};

// The run in numbers: started at 5000, paused at 5300, resumed at 6300, read at 6350. The reading
// is 6350 - 5000 - 1000 = 350.
TEST_F(GameClockTest, ReadsTheTimeSinceItsStartLessThePausedTime) {
    auto clock = makeRef<GameClock>(GameClockRef());
    EXPECT_EQ(clock->state, GameClock::NOT_STARTED);
    // On a clock that has not started, resume acts as the start and takes the present tick as its
    // base.
    clock->resume();
    EXPECT_EQ(clock->start, 5000);
    EXPECT_EQ(clock->time, 0);
    ticks += 300;
    clock->update();
    EXPECT_EQ(clock->time, 300);

    EXPECT_EQ(clock->pause(), 5300);
    ticks += 1000;
    clock->update();  // a paused clock keeps its reading
    EXPECT_EQ(clock->time, 300);
    clock->resume();
    EXPECT_EQ(clock->pausedTotal, 1000);
    EXPECT_EQ(clock->time, 300);
    ticks += 50;
    clock->update();
    EXPECT_EQ(clock->time, 350);
}

TEST_F(GameClockTest, ResumingARunningClockOnlyRecomputesItsTime) {
    auto clock = makeRef<GameClock>(GameClockRef());
    clock->resume();
    ticks += 40;
    clock->resume();
    EXPECT_EQ(clock->start, 5000);
    EXPECT_EQ(clock->pausedTotal, 0);
    EXPECT_EQ(clock->time, 40);
}

// Paused at 5100 and again at 5300, resumed at 5600: only the last 300 count as paused, so the
// reading is 600 - 300 = 300. Had the first pause moment been kept, it would be 100.
TEST_F(GameClockTest, PausingAPausedClockCountsTheTimeBetweenAsRunning) {
    auto clock = makeRef<GameClock>(GameClockRef());
    clock->resume();
    ticks += 100;
    clock->pause();
    ticks += 200;
    clock->pause();  // the pause moment moves to the present
    ticks += 300;
    clock->resume();
    EXPECT_EQ(clock->pausedTotal, 300);
    EXPECT_EQ(clock->time, 300);
}

// The count goes from 0xFFFFFF00 to 0x100, which is smaller than the start; the difference taken
// modulo 2^32 is still 0x200.
TEST_F(GameClockTest, WrapsWithTheTickCount) {
    ticks = 0xFFFFFF00u;
    auto clock = makeRef<GameClock>(GameClockRef());
    clock->resume();
    ticks += 0x200;  // the tick count passes 2^32
    clock->update();
    EXPECT_EQ(clock->time, 0x200);
}

// The parent is updated before the child each time, so that the child measures against a current
// reading. At the end the parent reads 16560 - 5000 - 10000 = 1560, and the child 1560 - 1000 =
// 560, with no paused time of its own.
TEST_F(GameClockTest, AChildClockStandsStillWhileItsParentIsPaused) {
    auto flow = makeRef<GameClock>(GameClockRef());
    auto play = makeRef<GameClock>(flow);
    EXPECT_EQ(play->parent.get(), flow.get());
    flow->resume();
    ticks += 1000;
    flow->update();
    play->resume();  // starts at the parent's reading, 1000
    EXPECT_EQ(play->start, 1000);
    ticks += 500;
    flow->update();
    play->update();
    EXPECT_EQ(play->time, 500);

    flow->pause();
    ticks += 10000;
    flow->update();
    play->update();
    EXPECT_EQ(play->time, 500);  // running, but its base stands still

    flow->resume();
    ticks += 60;
    flow->update();
    play->update();
    EXPECT_EQ(play->time, 560);
}

// The clock is reset while paused, so the last resume also shows that the old pause is forgotten:
// it takes a new start instead of adding paused time.
TEST_F(GameClockTest, ResetReturnsToTheStateAfterConstruction) {
    auto clock = makeRef<GameClock>(GameClockRef());
    clock->resume();
    ticks += 70;
    clock->pause();
    clock->reset();
    EXPECT_EQ(clock->time, 0);
    EXPECT_EQ(clock->start, 0);
    EXPECT_EQ(clock->pausedTotal, 0);
    EXPECT_EQ(clock->pauseMoment, 0);
    EXPECT_EQ(clock->state, GameClock::NOT_STARTED);
    ticks += 30;
    clock->resume();  // starts anew
    EXPECT_EQ(clock->time, 0);
}

TEST_F(GameClockTest, AnswersItsTypeIds) {
    auto clock = makeRef<GameClock>(GameClockRef());
    EXPECT_TRUE(clock->instanceOf(0x70000014));
    EXPECT_TRUE(clock->instanceOf(TypeIds::Object));
    EXPECT_FALSE(clock->instanceOf(0x7000001A));
    EXPECT_EQ(clock->castTo(0x70000014), clock.get());
    EXPECT_EQ(clock->castTo(2), nullptr);
}

// The seed is compared with that of a Random built from the same number, so the test holds however
// the constructor stores it. Holding first keeps the object alive, so the equal pointers after the
// second initStatics mean the same generator and not a new one at a reused address.
TEST_F(GameClockTest, TheGameRandomIsSeededWithTheTickCountOnce) {
    ticks = 123456;
    GameClock::initStatics();
    Ref<Random> first = GameClock::gameRandom();
    ASSERT_TRUE(first);
    Random reference(123456);
    EXPECT_EQ(first->seed(), reference.seed());
    ticks = 999;
    GameClock::initStatics();  // a second run changes nothing
    EXPECT_EQ(GameClock::gameRandom().get(), first.get());
    GameClock::releaseStatics();
    EXPECT_FALSE(GameClock::gameRandom());
    EXPECT_FALSE(GameClock::staticsReady());
}

}  // namespace
