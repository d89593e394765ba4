/*
 * Holds one process-wide choice of decoding loop, set on first use from what the processor
 * supports and read by runChosen on each call.
 */
#include "runtime/io/InflateInstructionSet.h"

#include <atomic>

#include "runtime/io/InflateFastLoop.h"

namespace {

InflateInstructionSet bestAvailable() {
    return inflateInstructionSetAvailable(InflateInstructionSet::bmi2) ? InflateInstructionSet::bmi2
                                                                       : InflateInstructionSet::plain;
}

std::atomic<InflateInstructionSet>& chosenSet() {
    // Being local to the function, it is initialized at first use, even from another file's static
    // initializer.
    static std::atomic<InflateInstructionSet> chosen{bestAvailable()};
    return chosen;
}

}  // namespace

bool inflateInstructionSetAvailable(InflateInstructionSet set) {
    switch (set) {
        case InflateInstructionSet::plain:
            return true;
        case InflateInstructionSet::bmi2:
#if defined(VESK_INFLATE_BMI2)
            // Fills the data the next line reads, which matters when this runs before static
            // constructors.
            __builtin_cpu_init();
            return __builtin_cpu_supports("bmi2");
#else
            return false;
#endif
    }
    return false;
}

InflateInstructionSet inflateInstructionSet() {
    // Relaxed order is enough because no other data is published through this value.
    return chosenSet().load(std::memory_order_relaxed);
}

void chooseInflateInstructionSet(InflateInstructionSet set) {
    // An unsupported set is never stored, so runChosen can act on the value without testing the
    // processor again.
    chosenSet().store(inflateInstructionSetAvailable(set) ? set : InflateInstructionSet::plain,
                      std::memory_order_relaxed);
}
