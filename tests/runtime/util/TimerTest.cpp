// Timer passes on a clock the test moves by hand, including tasks that cancel, schedule and drop
// tasks and timers while the pass runs.
#include "runtime/util/Timer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/util/TickSource.h"

namespace {

// Unsigned, so a test can set ticks above 0x7FFFFFFF, which the timer's signed due times see as
// negative.
uint32_t fakeNow = 0;
uint32_t fakeTick() {
    return fakeNow;
}

// Names in the order the tasks ran. All tests share it, so SetUp has to clear it.
std::vector<std::string> events;

// Logs its name before calling the action, so the run is recorded even when the action cancels the
// task or drops its timer. The flag behind destroyed must outlive the task, because the destructor
// writes to it.
class ScriptedTask : public TimerTask {
public:
    ScriptedTask(std::string name, std::function<void()> action = {}, bool* destroyed = nullptr)
        : name_(std::move(name)), action_(std::move(action)), destroyed_(destroyed) {}
    ~ScriptedTask() override {
        if (destroyed_ != nullptr) *destroyed_ = true;
    }
    void run() override {
        events.push_back(name_);
        if (action_) action_();
    }
    void setAction(std::function<void()> action) { action_ = std::move(action); }

private:
    std::string name_;
    std::function<void()> action_;
    bool* destroyed_;
};

// Counts entries, not distinct tasks: a task scheduled twice counts as two.
int entryCount(Timer* timer) {
    int count = 0;
    for (TimerEntry* entry = timer->firstEntry(); entry != nullptr; entry = entry->next.get())
        ++count;
    return count;
}

// Compares addresses and never dereferences the argument, so the address of a destroyed timer can
// be looked up too.
bool onTimerList(Timer* timer) {
    for (Timer* t = Timer::firstTimer(); t != nullptr; t = t->nextTimer()) {
        if (t == timer) return true;
    }
    return false;
}

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A task scheduled with delay 0 is due at 1000, and the first pass that can run it is at
        // 1001.
        fakeNow = 1000;
        events.clear();
        setTickSource(fakeTick);
    }
    void TearDown() override { setTickSource(nullptr); }

    // Moves the clock and runs one pass.
    void passAt(uint32_t now) {
        fakeNow = now;
        runTimerPass();
    }
};

TEST_F(TimerTest, TaskRunsOnlyAfterItsDueTime) {
    auto timer = makeRef<Timer>();
    timer->schedule(makeRef<ScriptedTask>("a"), 0);
    passAt(1000);  // due exactly now: waits
    EXPECT_TRUE(events.empty());
    passAt(1001);
    EXPECT_EQ(events, std::vector<std::string>{"a"});
}

TEST_F(TimerTest, PeriodCountsFromThePassThatRanTheTask) {
    auto timer = makeRef<Timer>();
    timer->schedulePeriodic(makeRef<ScriptedTask>("frame"), 60, 60);
    passAt(1060);
    EXPECT_TRUE(events.empty());
    passAt(1061);
    ASSERT_EQ(events.size(), 1u);
    // 1061 + 60: the period is added to the tick of the pass, not to the old due time, which would
    // give 1120.
    EXPECT_EQ(timer->firstEntry()->due, 1121);
    // The tick is several periods past 1121, yet the task runs once and is next due at 1500 + 60.
    passAt(1500);  // missed periods are not caught up
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(timer->firstEntry()->due, 1560);
    passAt(1560);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(TimerTest, PeriodZeroRunsAtEveryPassWithALaterTick) {
    auto timer = makeRef<Timer>();
    // The 5 is only the first delay, and the period stays 0. The task is due at 1005, runs at 1006
    // and is then due at 1006 again, so the second pass at 1006 skips it.
    timer->schedule(makeRef<ScriptedTask>("again"), 5);
    passAt(1006);
    passAt(1006);  // tick count did not move past the new due time
    passAt(1007);
    passAt(1008);
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(TimerTest, DueTimesCompareAsSignedNumbers) {
    auto timer = makeRef<Timer>();
    fakeNow = 0x7FFFFFF0u;
    timer->schedulePeriodic(makeRef<ScriptedTask>("wrap"), 0, 100);
    // The new due time is 0x7FFFFFF1 + 100 = 0x80000055, which is negative as a signed number.
    passAt(0x7FFFFFF1u);  // runs; the new due time wraps to a negative number
    EXPECT_LT(timer->firstEntry()->due, 0);
    passAt(0x7FFFFFF2u);  // negative due reads as passed: runs again
    EXPECT_EQ(events.size(), 2u);
    passAt(0x80000001u);  // tick count negative too, but before the due time 0x80000056
    EXPECT_EQ(events.size(), 2u);
    // Past 0x80000056, with both numbers negative, so the order is the normal one again.
    passAt(0x80000060u);
    EXPECT_EQ(events.size(), 3u);
    passAt(0x80000061u);  // due is now 0x80000060 + 100
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(TimerTest, TasksRunInScheduleOrderAndTimersNewestFirst) {
    auto older = makeRef<Timer>();
    auto newer = makeRef<Timer>();
    older->schedule(makeRef<ScriptedTask>("old1"), 0);
    older->schedule(makeRef<ScriptedTask>("old2"), 0);
    // Scheduled last but run first: the pass visits the newest timer before older ones, and keeps
    // schedule order only within one timer.
    newer->schedule(makeRef<ScriptedTask>("new1"), 0);
    passAt(1001);
    EXPECT_EQ(events, (std::vector<std::string>{"new1", "old1", "old2"}));
}

TEST_F(TimerTest, SelfCancelDuringRunDeletesTaskOnlyAfterRun) {
    auto timer = makeRef<Timer>();
    bool destroyed = false;
    bool aliveDuringRun = false;
    auto task = makeRef<ScriptedTask>("self", nullptr, &destroyed);
    // The action needs the plain pointer, because it captures by reference and task is already
    // null when the pass calls it.
    ScriptedTask* raw = task.get();
    raw->setAction([&] {
        raw->cancel();
        // The cancel has removed the entry that held the last count, so the task must be kept
        // alive until run() returns; otherwise it would be executing inside a deleted object.
        aliveDuringRun = !destroyed;
    });
    timer->schedulePeriodic(task, 0, 10);
    task = nullptr;  // the entry holds the only count now
    passAt(1001);
    EXPECT_TRUE(aliveDuringRun);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(timer->firstEntry(), nullptr);
    // Far past 1011, when the period of 10 would have come round, to show that the pass did not
    // arm the cancelled task again.
    passAt(2000);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(TimerTest, CancelRemovesEveryEntryAndClearsTaskTimers) {
    auto timer = makeRef<Timer>();
    auto a = makeRef<ScriptedTask>("a");
    auto b = makeRef<ScriptedTask>("b");
    auto c = makeRef<ScriptedTask>("c");
    timer->schedule(a, 0);
    timer->schedule(b, 0);
    timer->schedule(c, 0);
    EXPECT_EQ(a->timer(), timer.get());
    EXPECT_EQ(entryCount(timer.get()), 3);
    // One count for the local reference and one for the timer's entry. The cancel below must give
    // back exactly the second.
    EXPECT_EQ(a->referenceCount(), 2);
    timer->cancel();
    EXPECT_EQ(entryCount(timer.get()), 0);
    for (auto* task : {a.get(), b.get(), c.get()}) {
        EXPECT_EQ(task->timer(), nullptr);
        EXPECT_EQ(task->referenceCount(), 1);
    }
    EXPECT_FALSE(a->cancel());
    timer->cancel();  // an empty timer: nothing happens
}

TEST_F(TimerTest, DestroyedTimerLeavesTheList) {
    auto first = makeRef<Timer>();
    auto second = makeRef<Timer>();
    auto third = makeRef<Timer>();
    // Kept only to look up the address after the timer is gone.
    Timer* middle = second.get();
    second->schedule(makeRef<ScriptedTask>("gone"), 0);
    second = nullptr;
    EXPECT_FALSE(onTimerList(middle));
    EXPECT_TRUE(onTimerList(first.get()));
    EXPECT_TRUE(onTimerList(third.get()));
    // The list links newer to older, so third pointed at second before and must now skip to first.
    EXPECT_EQ(third->nextTimer(), first.get());
    passAt(1001);
    EXPECT_TRUE(events.empty());
}

TEST_F(TimerTest, TaskScheduledTwiceRunsTwiceAndCancelRemovesOneEntry) {
    auto timer = makeRef<Timer>();
    auto task = makeRef<ScriptedTask>("twice");
    timer->schedule(task, 0);
    timer->schedule(task, 10);
    // Later than both due times, 1000 and 1010, so each entry runs once in this pass.
    passAt(1020);
    EXPECT_EQ(events.size(), 2u);
    EXPECT_TRUE(task->cancel());
    EXPECT_EQ(entryCount(timer.get()), 1);
    EXPECT_EQ(timer->firstEntry()->period, 0);
    EXPECT_EQ(task->timer(), nullptr);
    EXPECT_FALSE(task->cancel());  // its timer field is cleared although one entry is left
    // remove() finds the leftover entry although the task's timer field is already null. The
    // second call has nothing left to find.
    EXPECT_TRUE(timer->remove(task));
    EXPECT_FALSE(timer->remove(task));
}

TEST_F(TimerTest, TaskCancellingALaterTaskKeepsItFromRunning) {
    auto timer = makeRef<Timer>();
    auto later = makeRef<ScriptedTask>("later");
    // The action runs before the pass reaches the entry of later, so the cancel unlinks an entry
    // still ahead in the walk. "last" proves that the walk continues behind the gap.
    timer->schedule(makeRef<ScriptedTask>("first", [&] { later->cancel(); }), 0);
    timer->schedule(later, 0);
    timer->schedule(makeRef<ScriptedTask>("last"), 0);
    passAt(1001);
    EXPECT_EQ(events, (std::vector<std::string>{"first", "last"}));
}

TEST_F(TimerTest, TaskDroppingTheLastReferenceOfALaterTaskIsSafe) {
    auto timer = makeRef<Timer>();
    bool destroyed = false;
    auto victim = makeRef<ScriptedTask>("victim", nullptr, &destroyed);
    timer->schedule(makeRef<ScriptedTask>("killer",
                                          [&] {
                                              // The entry and the local reference hold the only
                                              // two counts. Dropping both destroys the victim
                                              // while the pass is still on the timer that held it,
                                              // so the pass must not reach for it afterwards.
                                              victim->cancel();
                                              victim = nullptr;
                                          }),
                    0);
    timer->schedule(victim, 0);
    passAt(1001);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(events, std::vector<std::string>{"killer"});
}

TEST_F(TimerTest, TaskDroppingItsOwnTimerStopsThatTimer) {
    auto timer = makeRef<Timer>();
    auto other = makeRef<Timer>();  // newer: visited first
    other->schedule(makeRef<ScriptedTask>("other"), 0);
    // Clears the test's only reference to the timer whose entries are being walked. "never" is due
    // as well, but must go with its timer.
    timer->schedule(makeRef<ScriptedTask>("dropper", [&] { timer = nullptr; }), 0);
    timer->schedule(makeRef<ScriptedTask>("never"), 0);
    passAt(1001);
    EXPECT_EQ(events, (std::vector<std::string>{"other", "dropper"}));
}

TEST_F(TimerTest, TaskDroppingTheNextTimerKeepsThePassFromVisitingIt) {
    auto oldest = makeRef<Timer>();
    auto middle = makeRef<Timer>();
    auto newest = makeRef<Timer>();
    oldest->schedule(makeRef<ScriptedTask>("oldest"), 0);
    middle->schedule(makeRef<ScriptedTask>("middle"), 0);
    // Timers are visited from newest to oldest, so middle is the very next one. The pass must not
    // follow a link to it, yet still has to reach oldest.
    newest->schedule(makeRef<ScriptedTask>("newest", [&] { middle = nullptr; }), 0);
    passAt(1001);
    EXPECT_EQ(events, (std::vector<std::string>{"newest", "oldest"}));
}

TEST_F(TimerTest, TaskCancellingItsTimerWhileOthersWait) {
    auto timer = makeRef<Timer>();
    bool destroyed = false;
    // The cancel removes the running task's own entry together with the one behind it. The flag
    // shows that the task is still released by the end of the pass.
    timer->schedule(makeRef<ScriptedTask>(
                        "stopper", [&] { timer->cancel(); }, &destroyed),
                    0);
    timer->schedule(makeRef<ScriptedTask>("waiting"), 0);
    passAt(1001);
    EXPECT_EQ(events, std::vector<std::string>{"stopper"});
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(timer->firstEntry(), nullptr);
}

TEST_F(TimerTest, WorkAddedDuringThePassWaitsForALaterPass) {
    auto timer = makeRef<Timer>();
    CountedRef<Timer> created;
    timer->schedule(makeRef<ScriptedTask>("spawner",
                                          [&] {
                                              // The spawner has period 0 and runs again at 1002.
                                              // This guard keeps it from adding a second child and
                                              // timer.
                                              if (created) return;
                                              timer->schedule(makeRef<ScriptedTask>("child"), 0);
                                              created = makeRef<Timer>();
                                              // Due at 1001 - 5000 = -3999, long past, so only the
                                              // rule that new work waits can hold it back in this
                                              // pass.
                                              created->schedule(makeRef<ScriptedTask>("fresh"), -5000);
                                          }),
                    0);
    passAt(1001);
    EXPECT_EQ(events, std::vector<std::string>{"spawner"});
    EXPECT_EQ(entryCount(timer.get()), 2);
    passAt(1002);
    // "fresh" comes first because its timer is the newest. "child" follows the spawner on the
    // older timer.
    EXPECT_EQ(events, (std::vector<std::string>{"spawner", "fresh", "spawner", "child"}));
}

TEST_F(TimerTest, TaskRescheduledInsideItsRunKeepsBothEntries) {
    auto timer = makeRef<Timer>();
    auto task = makeRef<ScriptedTask>("re");
    ScriptedTask* raw = task.get();
    int runs = 0;
    raw->setAction([&] {
        if (++runs == 1) {
            raw->cancel();
            // The new entry is made while the pass is still handling the cancelled one. Arming the
            // task after its run must not touch this entry, or its due time would become 1001
            // instead of 1051.
            timer->schedulePeriodic(CountedRef<TimerTask>(raw), 50, 50);
        }
    });
    timer->schedule(task, 0);
    passAt(1001);
    ASSERT_EQ(entryCount(timer.get()), 1);
    EXPECT_EQ(timer->firstEntry()->due, 1051);  // the new entry keeps its own due time
    EXPECT_EQ(raw->timer(), timer.get());
    passAt(1052);
    EXPECT_EQ(runs, 2);
}

TEST_F(TimerTest, TaskDestroyedByTheTimerDestructorCanCancelOthers) {
    // A task whose destructor cancels another task of the same timer while the timer is being
    // cancelled must not disturb the cancel loop.
    auto timer = makeRef<Timer>();
    auto survivor = makeRef<ScriptedTask>("survivor");
    // The timer's entry holds the only count of this task, so its destructor runs in the middle of
    // the timer's own teardown and calls back into cancel() for the other task.
    class CancelOnDestroy : public TimerTask {
    public:
        explicit CancelOnDestroy(CountedRef<ScriptedTask> other) : other_(std::move(other)) {}
        ~CancelOnDestroy() override { other_->cancel(); }
        void run() override {}

    private:
        CountedRef<ScriptedTask> other_;
    };
    timer->schedule(makeRef<CancelOnDestroy>(survivor), 0);
    timer->schedule(survivor, 0);
    timer = nullptr;
    EXPECT_EQ(survivor->timer(), nullptr);
    // The entry and other_ have both given back their counts, leaving the local one.
    EXPECT_EQ(survivor->referenceCount(), 1);
}

TEST_F(TimerTest, NextRunTickIsTheEarliestDuePlusOne) {
    // Needs an empty timer list, so timers of earlier tests must have been destroyed by now.
    EXPECT_FALSE(nextTimerRunTick(1000));
    auto slow = makeRef<Timer>();
    auto fast = makeRef<Timer>();
    slow->schedulePeriodic(makeRef<ScriptedTask>("slow"), 500, 500);
    fast->schedulePeriodic(makeRef<ScriptedTask>("fast"), 60, 60);
    // The earliest due time is 1060, and a task runs only after it, hence 1061.
    EXPECT_EQ(nextTimerRunTick(1000), 1061u);
    EXPECT_EQ(nextTimerRunTick(1070), 1070u);  // already due
    passAt(1061);
    // The pass at 1061 made fast due at 1121, still ahead of slow at 1500.
    EXPECT_EQ(nextTimerRunTick(1061), 1122u);
    fast->cancel();
    EXPECT_EQ(nextTimerRunTick(1061), 1501u);
    slow = nullptr;
    // The timer fast still exists but has no entries, so there is no tick to report.
    EXPECT_FALSE(nextTimerRunTick(1061));
}

TEST_F(TimerTest, NextRunTickAfterADueTimeWrappedNegative) {
    auto timer = makeRef<Timer>();
    fakeNow = 0x7FFFFFF0u;
    timer->schedulePeriodic(makeRef<ScriptedTask>("wrap"), 0, 100);
    passAt(0x7FFFFFF1u);
    // The due time is 0x80000055, which is negative and so counts as passed. The answer is the
    // given tick, not the due time plus one.
    EXPECT_EQ(nextTimerRunTick(0x7FFFFFF2u), 0x7FFFFFF2u);  // the pass runs it at once
}

}  // namespace
