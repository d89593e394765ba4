/*
 * Reports which instruction sets can run, combining what the build targets with a run-time
 * processor check for SSSE3, and picks the most capable one.
 */
#include "host/graphics/PngInstructionSet.h"

bool pngInstructionSetAvailable(PngInstructionSet set) {
    switch (set) {
        case PngInstructionSet::plain:
            return true;
        case PngInstructionSet::sse2:
#if defined(__SSE2__)
            return true;
#else
            return false;
#endif
        case PngInstructionSet::ssse3:
#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
        {
            // The static is initialised once, on the first call, so later calls skip the processor
            // query.
            static const bool present = [] {
                __builtin_cpu_init();
                return __builtin_cpu_supports("ssse3") != 0;
            }();
            return present;
        }
#else
            return false;
#endif
    }
    return false;
}

PngInstructionSet bestPngInstructionSet() {
    static const PngInstructionSet best = [] {
        // Tried from most to least capable, so the first hit wins.
        if (pngInstructionSetAvailable(PngInstructionSet::ssse3)) return PngInstructionSet::ssse3;
        if (pngInstructionSetAvailable(PngInstructionSet::sse2)) return PngInstructionSet::sse2;
        return PngInstructionSet::plain;
    }();
    return best;
}
