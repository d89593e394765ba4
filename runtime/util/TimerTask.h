// Base of all tasks that a Timer runs. Its Object part is a virtual base, so subclasses can add
// interfaces of their own.
#pragma once

#include "runtime/lang/Object.h"

class Timer;

class TimerTask : public virtual Object {
public:
    // The work of one run, on the main thread.
    virtual void run() = 0;
    // Removes this task's first entry from the timer it was last scheduled on; false when it is on
    // none.
    virtual bool cancel();

    // The Timer on which the task was last scheduled, null when it is on none.
    Timer* timer() const { return timer_; }

private:
    friend class Timer;
    Timer* timer_ = nullptr;
};
