// The faults the block readers find while a record is read: a value outside what the game itself
// stores in its place. The readers keep the game safe on their own (a faulty value reads as one in
// range); the store that holds the record learns from the first fault noted here that the record
// was damaged, so that it keeps the bytes and starts from its defaults instead.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct RecordFault {
    int32_t offset = 0;  // the first byte of the value in the buffer it was read from
    int64_t value = 0;   // the value as stored
};

namespace RecordFaults {

// Forgets the faults noted so far (before a record is read).
void clear();
// Notes a fault; only the first one since the last clear is kept.
void note(const RecordFault& fault);
// The first fault noted since the last clear.
std::optional<RecordFault> first();
// The fault as a sentence part: "byte 233 holds 2147483647, which the game never stores there".
std::string describe(const RecordFault& fault);

}  // namespace RecordFaults
