// The instruction sets the PNG row routines (filters and pixel expansion) are written for. Plain
// C++ runs everywhere; SSE2 is part of every x86-64 processor; SSSE3 adds the byte shuffle that
// turns 3-byte pixels into 4-byte words in one step and is chosen at run time where the processor
// has it. The decoder takes the best one; the tests hold every one to the same bytes.
#pragma once

enum class PngInstructionSet { plain, sse2, ssse3 };

// Whether this build and this processor can run the routines of the set.
bool pngInstructionSetAvailable(PngInstructionSet set);

// The best set this processor runs.
PngInstructionSet bestPngInstructionSet();
