/*
 * Keeps the first fault noted since the last clear in one static slot that all readers share.
 */
#include "cpp/defaultpkg/AppNorvikVesk/core/RecordFaults.h"

namespace RecordFaults {

namespace {

std::optional<RecordFault>& firstFault() {
    static std::optional<RecordFault> fault;
    return fault;
}

}  // namespace

void clear() {
    firstFault().reset();
}

void note(const RecordFault& fault) {
    // Later faults are dropped, so the report names the earliest damaged value met in reading
    // order.
    if (!firstFault()) firstFault() = fault;
}

std::optional<RecordFault> first() {
    return firstFault();
}

std::string describe(const RecordFault& fault) {
    return "byte " + std::to_string(fault.offset) + " holds " + std::to_string(fault.value) +
           ", which the game never stores there";
}

}  // namespace RecordFaults
