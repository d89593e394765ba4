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
