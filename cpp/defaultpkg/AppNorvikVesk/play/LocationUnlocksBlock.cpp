/*
 * Keeps the opened locations as bits of one integer, reports only a first opening as true, and
 * stores the mask in the record as a single int.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/LocationUnlocksBlock.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/RecordCursor.h"

bool LocationUnlocksBlock::unlockLocation(int32_t location) {
    if (location < 0 || location >= LOCATION_COUNT) return false;
    const int32_t bit = 1 << location;
    if ((mask & bit) != 0) return false;
    mask |= bit;
    return true;
}

int32_t LocationUnlocksBlock::write(ByteArray& buffer, int32_t offset) const {
    RecordWriter out(buffer, offset);
    out.putInt(mask);
    return out.offset();
}

int32_t LocationUnlocksBlock::read(const ByteArray& buffer, int32_t offset) {
    RecordReader in(buffer, offset);
    // The accepted bits are (1 << 3) - 1 = 7, bits 0 to 2.
    mask = in.getIntMask((1u << LOCATION_COUNT) - 1);
    return in.offset();
}
