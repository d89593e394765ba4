#include "cpp/defaultpkg/AppNorvikVesk/text/SineTable.h"

namespace SineTable {
namespace {

CountedRef<IntArray>& tableRef() {
    static CountedRef<IntArray> entries;
    return entries;
}

// One step of the rotation in fixed point with 24 fraction bits: the angle step 2 pi / 512 and
// half its square.
constexpr int64_t FRACTION_BITS = 24;
constexpr int64_t UNIT = int64_t{1} << FRACTION_BITS;
constexpr int64_t ANGLE_STEP = 205882;
constexpr int64_t HALF_STEP_SQUARED = 1263;

// Product of two 24-bit fixed-point values, rounded toward minus infinity.
int64_t fixedProduct(int64_t a, int64_t b) {
    return (a * b) >> FRACTION_BITS;
}

}  // namespace

CountedRef<IntArray> table() {
    return tableRef();
}

void fillQuarterSine(IntArray& entries) {
    int64_t s = 0;
    int64_t c = UNIT;
    entries[0] = 0;
    for (int32_t i = 1; i < ENTRY_COUNT; ++i) {
        const int64_t sA = fixedProduct(s, ANGLE_STEP);
        const int64_t cB = fixedProduct(c, HALF_STEP_SQUARED);
        const int64_t cA = fixedProduct(c, ANGLE_STEP);
        const int64_t sB = fixedProduct(s, HALF_STEP_SQUARED);
        c = c - sA - cB;
        s = s + cA - sB;
        entries[i] = static_cast<int32_t>(s >> 8);
    }
}

void initStatics() {
    tableRef() = nullptr;
    CountedRef<IntArray> entries = makeRef<IntArray>(ENTRY_COUNT);
    fillQuarterSine(*entries);
    tableRef() = entries;
}

void releaseStatics() {
    tableRef() = nullptr;
}

}  // namespace SineTable

namespace {

// The quarter-table entry for an angle of any quadrant, with its sign. Without a table (before
// the statics exist) every sine reads 0.
int32_t signedSine(int32_t angle) {
    CountedRef<IntArray> table = SineTable::table();
    if (!table) return 0;
    const int32_t b = angle & (SineTable::STEPS_PER_TURN - 1);
    switch (b >> 7) {
        case 0:
            return (*table)[b];
        case 1:
            return (*table)[256 - b];
        case 2:
            return -(*table)[b - 256];
        default:
            return -(*table)[512 - b];
    }
}

}  // namespace

int32_t fixedSin(int32_t angle) {
    return signedSine(angle);
}

int32_t mulSin(int32_t angle, int32_t value) {
    const int64_t product = static_cast<int64_t>(value) * signedSine(angle);
    return static_cast<int32_t>(product >> 16);
}
