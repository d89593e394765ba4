#include "runtime/util/Timer.h"

#include <utility>

#include "runtime/util/TickSource.h"

namespace {

// The global timer list, newest first, linked through Timer::nextTimer. It holds no counts.
Timer* timerListHead = nullptr;

// Where a running pass stands. Removing an entry or destroying a timer moves the cursors of every
// active pass past it, so the pass never touches freed memory. Passes may nest (a task that runs a
// pass itself), hence the chain.
struct TimerPassCursor {
    Timer* nextTimer = nullptr;
    TimerEntry* runningEntry = nullptr;  // cleared when the running entry is removed
    TimerEntry* nextEntry = nullptr;
    TimerPassCursor* outer = nullptr;
};
TimerPassCursor* activePasses = nullptr;

int32_t wrappingAdd(int32_t a, int64_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(static_cast<uint64_t>(b)));
}

}  // namespace

Timer::Timer() {
    nextTimer_ = timerListHead;
    timerListHead = this;
}

Timer::~Timer() {
    cancel();
    unlinkFromTimerList();
}

Timer* Timer::firstTimer() {
    return timerListHead;
}

void Timer::unlinkFromTimerList() {
    for (TimerPassCursor* pass = activePasses; pass != nullptr; pass = pass->outer) {
        if (pass->nextTimer == this) pass->nextTimer = nextTimer_;
    }
    for (Timer** link = &timerListHead; *link != nullptr; link = &(*link)->nextTimer_) {
        if (*link == this) {
            *link = nextTimer_;
            break;
        }
    }
    nextTimer_ = nullptr;
}

void Timer::cancel() {
    while (first_)
        removeEntry(first_.get());
}

void Timer::schedulePeriodic(VirtualRef<TimerTask> task, int64_t delay, int64_t period) {
    if (!task) return;
    auto entry = std::make_unique<TimerEntry>();
    entry->timer = this;
    entry->period = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(period)));
    entry->due = wrappingAdd(static_cast<int32_t>(currentTickCount()), delay);
    task->timer_ = this;
    entry->task = std::move(task);

    std::unique_ptr<TimerEntry>* link = &first_;
    while (*link)
        link = &(*link)->next;
    *link = std::move(entry);
}

void Timer::schedule(VirtualRef<TimerTask> task, int64_t delay) {
    schedulePeriodic(std::move(task), delay, 0);
}

bool Timer::remove(VirtualRef<TimerTask> task) {
    return removeFirstOf(task.get());
}

bool Timer::removeFirstOf(const TimerTask* task) {
    for (TimerEntry* entry = first_.get(); entry != nullptr; entry = entry->next.get()) {
        if (entry->task.get() == task) {
            removeEntry(entry);
            return true;
        }
    }
    return false;
}

void Timer::removeEntry(TimerEntry* entry) {
    std::unique_ptr<TimerEntry>* link = &first_;
    while (*link && link->get() != entry)
        link = &(*link)->next;
    if (!*link) return;  // not an entry of this timer

    for (TimerPassCursor* pass = activePasses; pass != nullptr; pass = pass->outer) {
        if (pass->runningEntry == entry) pass->runningEntry = nullptr;
        if (pass->nextEntry == entry) pass->nextEntry = entry->next.get();
    }
    std::unique_ptr<TimerEntry> removed = std::move(*link);
    *link = std::move(removed->next);
    if (removed->task) removed->task->timer_ = nullptr;
    // Releasing the task may run its destructor, which may cancel further entries; the entry is
    // already off the list by then.
    removed->task.clear();
}

void runTimerPass() {
    TimerPassCursor pass;
    pass.outer = activePasses;
    activePasses = &pass;

    pass.nextTimer = timerListHead;
    while (Timer* timer = pass.nextTimer) {
        pass.nextTimer = timer->nextTimer_;
        const int32_t now = static_cast<int32_t>(currentTickCount());
        pass.nextEntry = timer->first_.get();
        while (TimerEntry* entry = pass.nextEntry) {
            pass.nextEntry = entry->next.get();
            if (!(entry->due < now)) continue;
            // The pass holds the task while it runs, so a task cancelled and released during its
            // own run is deleted only afterwards.
            VirtualRef<TimerTask> running = entry->task;
            pass.runningEntry = entry;
            running->run();
            if (pass.runningEntry == entry) entry->due = wrappingAdd(now, entry->period);
            pass.runningEntry = nullptr;
        }
    }

    activePasses = pass.outer;
}

std::optional<uint32_t> nextTimerRunTick(uint32_t now) {
    const int32_t signedNow = static_cast<int32_t>(now);
    std::optional<int32_t> earliest;
    for (Timer* timer = timerListHead; timer != nullptr; timer = timer->nextTimer()) {
        for (TimerEntry* entry = timer->firstEntry(); entry != nullptr; entry = entry->next.get()) {
            if (entry->due < signedNow) return now;
            if (!earliest || entry->due < *earliest) earliest = entry->due;
        }
    }
    if (!earliest) return std::nullopt;
    return static_cast<uint32_t>(*earliest) + 1;
}
