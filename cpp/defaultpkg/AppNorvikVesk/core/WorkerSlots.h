// The four worker slots that a screen can name: what remains of a threaded loader. Starting a
// slot only marks it with a plain object; no thread is created and no worker task runs by itself.
// The runtime has no thread objects (the current thread is the null reference), so the "current"
// slot is the first empty one.
#pragma once

#include <cstdint>

class WorkerTasks;

namespace WorkerSlots {

inline constexpr int32_t SLOT_COUNT = 4;

// Marks the slot (0..3) with a new object, dropping the earlier one; other numbers do nothing.
void start(int32_t slot);
// The first slot whose entry is the current thread's (null) object; -1 when all four are marked.
int32_t currentSlot();
// True when the slots do not exist or the slot's entry is not the current thread's object.
bool isOtherThread(int32_t slot);
// Drops the slot's entry.
void release(int32_t slot);
// The body of the application's Runnable part: runs the worker task of the current slot, then
// releases that slot. Nothing in the game calls it.
void run(WorkerTasks& tasks);

}  // namespace WorkerSlots
