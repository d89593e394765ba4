/*
 * Keeps the marks of the worker slots in an array of the game's statics, where an empty entry
 * stands for the current thread. The slot number is checked against both SLOT_COUNT and the
 * array's length, so a missing or shorter array is tolerated.
 */
#include "cpp/defaultpkg/AppNorvikVesk/core/WorkerSlots.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/interfaces/WorkerTasks.h"

namespace WorkerSlots {

namespace {

bool validSlot(int32_t slot) {
    const ObjectArrayRef& slots = mainStatics().workerSlots;
    return slots && slot >= 0 && slot < SLOT_COUNT && slot < slots->length();
}

}  // namespace

void start(int32_t slot) {
    if (!validSlot(slot)) return;
    (*mainStatics().workerSlots)[slot] = makeRef<Object>();
}

int32_t currentSlot() {
    const ObjectArrayRef& slots = mainStatics().workerSlots;
    if (!slots) return -1;
    for (int32_t slot = 0; slot < SLOT_COUNT && slot < slots->length(); ++slot)
        if (!(*slots)[slot]) return slot;
    return -1;
}

bool isOtherThread(int32_t slot) {
    // A slot that cannot be used counts as another thread's, so a caller does not take it for its
    // own.
    if (!validSlot(slot)) return true;
    return static_cast<bool>((*mainStatics().workerSlots)[slot]);
}

void release(int32_t slot) {
    if (!validSlot(slot)) return;
    (*mainStatics().workerSlots)[slot].clear();
}

void run(WorkerTasks& tasks) {
    if (!mainStatics().workerSlots) return;
    // With slots 0 and 1 marked this gives 2, and the start-up loader runs; with all four marked
    // it gives -1, and nothing runs.
    const int32_t slot = currentSlot();
    switch (slot) {
        case 0:
            tasks.runWorkerTask0();
            break;
        case 1:
            tasks.runWorkerTask1();
            break;
        case 2:
            tasks.runStartupLoader();
            break;
        case 3:
            tasks.runWorkerTask3(0);
            break;
        default:
            return;
    }
    // A task may have marked its own slot while it ran; that mark is kept.
    if (!isOtherThread(slot)) release(slot);
}

}  // namespace WorkerSlots
