// Which machine code the fast loops of the inflate decoders run. The BMI2 loop (shifts and masks
// by a register count in one instruction each) is built beside the plain one and chosen at run
// time, so that the build runs on every x86-64 processor. Both give the same bytes.
#pragma once

enum class InflateInstructionSet { plain, bmi2 };

// The set in use: BMI2 where the build and the processor have it, unless plain was chosen.
InflateInstructionSet inflateInstructionSet();
bool inflateInstructionSetAvailable(InflateInstructionSet set);
// Chooses the set for every decoding from now on (tests run each one); a set the processor
// lacks falls back to plain.
void chooseInflateInstructionSet(InflateInstructionSet set);
