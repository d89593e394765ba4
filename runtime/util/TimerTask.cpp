#include "runtime/util/TimerTask.h"

#include "runtime/util/Timer.h"

bool TimerTask::cancel() {
    Timer* timer = timer_;
    if (timer == nullptr) return false;
    // Cleared first: the removal may release the last count of this task, after which it must
    // not be touched.
    timer_ = nullptr;
    return timer->removeFirstOf(this);
}
