/*
 * Picks a board's scenery at random and packs it into small fields of the goal block. rollScenery
 * chooses the set by game mode, draws frame and variant through rollSceneryByte and splits them
 * again; the location previews keep the same byte format packed, while the decoration nibbles are
 * unpacked on request.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/Scenery.h"

#include "cpp/defaultpkg/AppNorvikVesk/play/AdventureProgress.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/GameModes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleState.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FixedMath.h"

namespace {

const Scenery::SetRanges& rangesOf(int32_t set) {
    return Scenery::RANGES[static_cast<size_t>(set >= 0 && set < Scenery::SET_COUNT ? set : 0)];
}

bool randomOdd() {
    return randomBelow(2) != 0;
}

int32_t nibble(int8_t bits, bool high) {
    // The unsigned copy stops the right shift from dragging a sign bit into the high nibble.
    const auto value = static_cast<uint8_t>(bits);
    return high ? value >> 4 : value & 15;
}

}  // namespace

int8_t rollSceneryByte(int32_t set) {
    const Scenery::SetRanges& ranges = rangesOf(set);
    const int32_t frame = ranges.frameBase + randomBelow(ranges.frameRange);
    const int32_t variant = randomBelow(2);
    // The largest value is frame 7 with variant 1, 7 * 16 + 1 = 113, which still fits the signed
    // byte.
    return static_cast<int8_t>(frame << 4 | variant);
}

void rollScenery() {
    GoalBlock& level = goals();
    const int32_t set = currentGameMode() == GameModes::ADVENTURE ? AdventureProgress::currentLocation()
                                                                  : GameModes::levelSceneryVariant();
    const int8_t scenery = rollSceneryByte(set);
    level.scenerySet = static_cast<int8_t>(set);
    level.sceneryFrame = static_cast<int8_t>(nibble(scenery, true));
    level.sceneryVariant = static_cast<int8_t>(nibble(scenery, false));
    const Scenery::SetRanges& ranges = rangesOf(set);
    level.sceneryExtra = static_cast<int8_t>(ranges.extraBase + randomBelow(ranges.extraRange));
    const bool r1 = randomOdd();
    const bool r2 = randomOdd();
    // r1 puts 2 or 1 in the high nibble and r2 puts 3 or 0 in the low one; both true give 35.
    level.decorationBitsA = static_cast<int8_t>((r2 ? 3 : 0) | (r1 ? 32 : 16));
    const bool r3 = randomOdd();
    const bool r4 = randomOdd();
    // r3 makes the high nibble 3 or 0 and r4 the low one 2 or 1, so 50 unpacks to 3 and 2.
    level.decorationBitsB = static_cast<int8_t>(r4 ? (r3 ? 50 : 2) : (r3 ? 49 : 1));
}

int32_t decorationNibbleA(bool high) {
    return nibble(goals().decorationBitsA, high);
}

int32_t decorationNibbleB(bool high) {
    return nibble(goals().decorationBitsB, high);
}

void rollLocationScenery() {
    auto& bytes = AdventureProgress::statics().locationScenery;
    for (int32_t location = 0; location < AdventureProgress::LOCATION_COUNT; ++location)
        bytes[static_cast<size_t>(location)] = rollSceneryByte(location);
}
