// The eased numbers of the head-up display: the timer text rounded to the second, and the goal
// counters' quarter steps that keep asking for a repaint while they move.
#include "cpp/defaultpkg/AppNorvikVesk/play/HudValues.h"

#include <gtest/gtest.h>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "tests/game/play/PackFixture.h"

namespace {

// Brackets each test with the set-up and release of the HudValues statics inside the pack
// fixture's own, so the tests can read and ease the shared counters directly.
class HudValuesTest : public play_test::PackFixture {
protected:
    void SetUp() override {
        PackFixture::SetUp();
        HudValues::initStatics();
    }
    void TearDown() override {
        // Undone in reverse order of SetUp, while the base fixture is still up.
        HudValues::releaseStatics();
        PackFixture::TearDown();
    }
};

TEST_F(HudValuesTest, MinutesAndSecondsAreRoundedToTheNearestSecond) {
    struct Case {
        int32_t ms;
        const char* shown;
    };
    // The pairs straddle the half second: 59499 stays at 59 seconds, while 59500 rounds to 60 and
    // carries into the minutes. From 5999500 the minutes take a third digit.
    const Case cases[] = {
        {0, "00:00"},     {499, "00:00"},    {500, "00:01"},     {59499, "00:59"},    {59500, "01:00"},
        {61499, "01:01"}, {600000, "10:00"}, {5999499, "99:59"}, {5999500, "100:00"}, {125000, "02:05"},
    };
    ComposedText into;
    for (const Case& c : cases)
        EXPECT_EQ(toUtf8(formatMinutesSeconds(c.ms, into)), c.shown) << c.ms;
}

TEST_F(HudValuesTest, TimerTextFollowsTheShownTime) {
    updateTimerText(61499);
    // The raw address is kept so that the second update can be checked for reusing the same String
    // object.
    const String* shown = timerText().get();
    EXPECT_EQ(toUtf8(timerText()), "01:01");
    updateTimerText(12000);
    EXPECT_EQ(toUtf8(timerText()), "00:12");
    EXPECT_EQ(timerText().get(), shown) << "rewritten in place";
}

TEST_F(HudValuesTest, CountersEaseByQuarterStepsAndRequestRepaintsWhileMoving) {
    struct Case {
        const char* what;
        int32_t start, target;
        std::vector<int32_t> steps;
    };
    // Each step is the remaining difference divided by four and rounded down, but at least 1 when
    // rising. From 0 to 10, the differences 10, 8, 6 give 2, 2, 1; falling from 30 to 0, -7.5
    // becomes -8.
    const Case cases[] = {
        {"ten below", 0, 10, {2, 2, 1, 1, 1, 1, 1, 1}},
        {"one above", 6, 5, {-1}},
        {"far above", 40, 0, {-10, -8, -6, -4, -3, -3, -2, -1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetHudValues();
        while (hudValue(HudValues::GOAL_REMAINING) != c.start)
            easeHudValue(HudValues::GOAL_REMAINING, c.start);
        std::vector<int32_t> steps;
        for (int32_t before = c.start; before != c.target;) {
            // Cleared before each step, so a 1 afterwards must come from this call.
            mainStatics().repaintPending = 0;
            mainStatics().fullRepaintPending = 0;
            const int32_t shown = easeHudValue(HudValues::GOAL_REMAINING, c.target);
            EXPECT_EQ(mainStatics().repaintPending, 1);
            EXPECT_EQ(mainStatics().fullRepaintPending, 1);
            steps.push_back(shown - before);
            before = shown;
            // Ends the test if the counter never settles; the longest case takes 11 steps.
            ASSERT_LT(steps.size(), 50u);
        }
        EXPECT_EQ(steps, c.steps);
        mainStatics().repaintPending = 0;
        EXPECT_EQ(easeHudValue(HudValues::GOAL_REMAINING, c.target), c.target);
        EXPECT_EQ(mainStatics().repaintPending, 0) << "a counter at rest asks for nothing";
    }
}

TEST_F(HudValuesTest, ResetCountsEverySlotUpFromZero) {
    for (int32_t slot = 1; slot < HudValues::SLOT_COUNT; ++slot)
        easeHudValue(slot, 4);
    resetHudValues();
    for (int32_t slot = 0; slot < HudValues::SLOT_COUNT; ++slot)
        EXPECT_EQ(hudValue(slot), 0);
    // From 0 towards 5, a valid slot would answer 1.
    EXPECT_EQ(easeHudValue(HudValues::SLOT_COUNT, 5), 0) << "no slot beyond the six";
}

}  // namespace
