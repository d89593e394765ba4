// Timers without system timers or threads: a Timer keeps a list of scheduled tasks, every Timer
// is on one global timer list, and the main loop calls runTimerPass once per pass, which runs each
// task whose due time has passed. Everything runs on the main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "runtime/lang/CountedRef.h"
#include "runtime/util/TimerTask.h"

class Timer;

// One scheduled run of a task on one Timer. Not an object: the Timer owns its entries.
struct TimerEntry {
    VirtualRef<TimerTask> task;  // holds one count of the task
    std::unique_ptr<TimerEntry> next;
    Timer* timer = nullptr;
    int32_t period = 0;  // 0 for a task scheduled with Timer::schedule
    int32_t due = 0;     // tick count after which the task is to run
};

class Timer : public Object {
public:
    // An empty timer, put at the front of the global timer list.
    Timer();
    // Cancels every entry and takes the timer off the global timer list.
    ~Timer() override;

    // Removes every entry, in list order.
    virtual void cancel();
    // Adds an entry at the end of the list, due delay milliseconds from now, repeated every period
    // milliseconds (only the low 32 bits of each count).
    virtual void schedulePeriodic(VirtualRef<TimerTask> task, int64_t delay, int64_t period);
    virtual void schedule(VirtualRef<TimerTask> task, int64_t delay);

    // Removes the first entry whose task is the given object; false when there is none.
    bool remove(VirtualRef<TimerTask> task);
    // Unlinks and deletes one entry of this timer and clears its task's timer.
    void removeEntry(TimerEntry* entry);

    TimerEntry* firstEntry() const { return first_.get(); }
    Timer* nextTimer() const { return nextTimer_; }
    // The first Timer of the global timer list, null when there is none.
    static Timer* firstTimer();

private:
    friend class TimerTask;
    friend void runTimerPass();

    // Removes the first entry whose task is `task`, without taking a count of it: the caller may
    // be the task itself, which the removal can delete.
    bool removeFirstOf(const TimerTask* task);
    void unlinkFromTimerList();

    std::unique_ptr<TimerEntry> first_;
    Timer* nextTimer_ = nullptr;
};

// Runs the due tasks of every timer once: timers newest first, the entries of a timer in the
// order they were scheduled. A task that ran is next due at the tick count read before it ran plus
// its period; missed periods are not caught up. The pass stays valid while tasks cancel, schedule
// or drop tasks and timers.
void runTimerPass();

// The first tick count from `now` on at which runTimerPass would run a task: `now` itself when a
// task is due already, else the smallest due time plus 1 (due times compare as signed numbers, as
// in the pass). Nothing when no task is scheduled. The main loop waits until then instead of
// polling.
std::optional<uint32_t> nextTimerRunTick(uint32_t now);
