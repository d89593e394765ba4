/*
 * Answers which resource groups a requested mask needs, by comparing it with rows of the group
 * mask table. Every lookup goes through maskByte, which reads the loaded table directly and gives
 * 0 for a missing row, so an unknown group is never needed and adds no bits.
 */
#include "cpp/defaultpkg/AppNorvikVesk/core/ResourceGroups.h"

#include <algorithm>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameData.h"

namespace ResourceGroups {
namespace {

// Byte i of the group's mask, read straight from table 8; 0 when there is no such row.
int8_t maskByte(int32_t group, int32_t i) {
    if (group < 0 || group >= GameData::rowCount(GameData::GROUP_MASK_TABLE)) return 0;
    const ByteArray* masks = (*GameData::statics().tableBlobs)[GameData::GROUP_MASK_TABLE].get();
    // Computed in 64 bits so that a large group number cannot overflow before the length check;
    // group 8 covers bytes 24 to 26.
    int64_t offset = int64_t{MASK_BYTES} * group + i;
    if (masks == nullptr || offset >= masks->elementCount()) return 0;
    return (*masks)[static_cast<int32_t>(offset)];
}

}  // namespace

ByteArrayRef maskOf(int32_t group) {
    ByteArrayRef mask = makeRef<ByteArray>(MASK_BYTES);
    for (int32_t i = 0; i < MASK_BYTES; ++i)
        (*mask)[i] = maskByte(group, i);
    return mask;
}

bool isGroupNeeded(int32_t group, const ByteArrayRef& mask) {
    if (!mask) return false;
    int32_t bytes = std::min(MASK_BYTES, mask->elementCount());
    for (int32_t i = 0; i < bytes; ++i) {
        if ((maskByte(group, i) & (*mask)[i]) != 0) return true;
    }
    return false;
}

void orInto(const ByteArrayRef& target, const ByteArrayRef& source) {
    if (!target || !source) return;
    int32_t bytes = std::min(target->elementCount(), source->elementCount());
    for (int32_t i = 0; i < bytes; ++i)
        (*target)[i] = static_cast<int8_t>((*target)[i] | (*source)[i]);
}

ByteArrayRef withGroup8(ByteArrayRef mask) {
    // The reference is passed by value but the array is shared, so the caller's own mask changes
    // too.
    orInto(mask, maskOf(EXTRA_GROUP));
    return mask;
}

}  // namespace ResourceGroups
