#include "cpp/defaultpkg/AppNorvikVesk/play/FigureAnimTable.h"

#include <array>

#include "cpp/defaultpkg/AppNorvikVesk/text/FixedMath.h"

namespace FigureAnimTable {
namespace {

constexpr std::array<AnimKind, KIND_COUNT> kKinds = {{
    {1, 1, 0, 0},     // standing
    {6, 2, 4, 1},     // walking
    {6, 1, 28, 7},    // short move
    {15, 1, 52, 13},  // long move with the rope
    {15, 1, 52, 13},  // level won
    {6, 1, 28, 7},    // level failed
    {15, 1, 52, 13},  // the figure's cell cleared
}};

// The share of the move still to go, in 32nds, by the kinds' progress rows: entry 0 standing,
// 1..6 walking, 7..12 the short move, 13..27 the long move; the rest 0.
constexpr std::array<int8_t, 64> kMoveProgress = {
    0,  32, 32, 32, 0, 0, 0, 32, 32, 20, 10, 0, 0, 32, 32, 32, 32, 20, 18, 16, 14, 12,
    10, 8,  6,  4,  0, 0, 0, 0,  0,  0,  0,  0, 0, 0,  0,  0,  0,  0,  0,  0,  0,  0,
    0,  0,  0,  0,  0, 0, 0, 0,  0,  0,  0,  0, 0, 0,  0,  0,  0,  0,  0,  0};

}  // namespace

const AnimKind& kind(int32_t animKind) {
    if (animKind < 0 || animKind >= KIND_COUNT) animKind = STANDING;
    return kKinds[static_cast<size_t>(animKind)];
}

}  // namespace FigureAnimTable

int32_t figureFrameIndex(int32_t animKind, int32_t facing) {
    const FigureAnimTable::AnimKind& k = FigureAnimTable::kind(animKind);
    int32_t facingIndex = -1;
    switch (facing) {
        case MoveDirection::UP:
            facingIndex = 0;
            break;
        case MoveDirection::RIGHT:
            facingIndex = 1;
            break;
        case MoveDirection::DOWN:
            facingIndex = 2;
            break;
        case MoveDirection::LEFT:
            facingIndex = 3;
            break;
        default:
            break;
    }
    return k.firstFrame + k.steps * facingIndex;
}

int32_t figureMoveProgress(int32_t animKind, int32_t step) {
    const size_t index = static_cast<size_t>(FigureAnimTable::kind(animKind).progressStart) +
                         static_cast<size_t>(step > 0 ? step : 0);
    return index < FigureAnimTable::kMoveProgress.size() ? FigureAnimTable::kMoveProgress[index] : 0;
}
