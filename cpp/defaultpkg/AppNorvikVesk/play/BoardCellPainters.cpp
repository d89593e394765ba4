/*
 * Draws the single layers of a board cell by turning a cell code, its place on the board and the
 * clock into sprite frame numbers. tileKindOf picks the floor kind that paintCellTile expects,
 * gateFrame feeds paintGate, and crackLayerCount feeds paintCracks. The functions keep no state of
 * their own; trembleOffset alone writes to shared state, the EffectHash value.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardCellPainters.h"

#include <algorithm>

#include "cpp/defaultpkg/AppNorvikVesk/play/CellCodes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/EffectHash.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlaySprites.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleState.h"

namespace {

// Frame offsets of the far rows and of the right half of the board.
constexpr int32_t kTileTopRow = 12, kTileRightHalf = 6;
// Stones count the far rows before the right half, unlike tiles: colour 3 at the far right is
// frame 2 + 4 + 8 = 14, while tile kind 2 there is 2 + 12 + 6 = 20.
constexpr int32_t kStoneTopRow = 4, kStoneRightHalf = 8;
constexpr int32_t kRelicTopRow = 7;
constexpr int32_t kLayerTopRow = 4;  // cracking stones and gates
constexpr int32_t kLastGateFrame = 3;
constexpr int32_t kStoneLayers = 4;
constexpr int32_t kLoweredLayers = 3;  // px that the upper layers of a worn stone sink
constexpr int32_t kNoRemovalFlash = 95;

}  // namespace

int32_t tileKindOf(int32_t code) {
    if (isColourCode(code)) return code - CellCode::FIRST_COLOUR;
    if (code == CellCode::JOKER) return TileKind::JOKER;
    if (isRelicCode(code) || code == CellCode::MARKER || code == CellCode::OPEN_GATE ||
        code == CellCode::CLOSED_GATE)
        return TileKind::PLAIN;
    return TileKind::NONE;
}

void paintCellTile(const Ref<Graphics>& g, int32_t kind, bool top, bool right, int32_t x, int32_t y,
                   int32_t scenerySet, bool highlight, bool offTarget) {
    const int32_t frame = kind + (top ? kTileTopRow : 0) + (right ? kTileRightHalf : 0);
    drawPlaySprite(g, PlaySprite::TILES + scenerySet, x, y, frame);
    if (!highlight) return;
    drawPlaySprite(g, offTarget ? PlaySprite::CHAIN_HIGHLIGHT_OFF_TARGET : PlaySprite::CHAIN_HIGHLIGHT, x, y,
                   frame);
}

void paintColourPiece(const Ref<Graphics>& g, int32_t colour, bool top, bool right, int32_t x, int32_t y,
                      int32_t scenerySet) {
    const int32_t frame = colour - 1 + (top ? kStoneTopRow : 0) + (right ? kStoneRightHalf : 0);
    drawPlaySprite(g, PlaySprite::STONES + scenerySet, x, y, frame);
}

void paintRelic(const Ref<Graphics>& g, int32_t rank, bool top, int32_t x, int32_t y, int32_t scenerySet) {
    drawPlaySprite(g, PlaySprite::RELICS + scenerySet, x, y, rank + (top ? kRelicTopRow : 0));
}

void paintCrackingStone(const Ref<Graphics>& g, int32_t x, int32_t y, int32_t code, bool top) {
    const int32_t base = top ? kLayerTopRow : 0;
    // The base slab always; the upper layers sink as the stone wears, and the last stage has lost
    // its top.
    const int32_t layers = code == CellCode::CRUMBLING_STONE ? 2 : kStoneLayers;
    const int32_t sink = code == CellCode::FRESH_STONE ? 0 : kLoweredLayers;
    // Layer 0 alone keeps y in every stage; a crumbling stone in a far row draws frames 4 and 5,
    // the second 3 px lower.
    for (int32_t layer = 0; layer < layers; ++layer)
        drawPlaySprite(g, PlaySprite::CRACKING_STONE, x, layer == 0 ? y : y + sink, base + layer);
}

int32_t gateFrame(int32_t code, int32_t sinceToggle) {
    // 130 ms after the switch gives 130 >> 6 = 2, so a closing gate shows frame 2 and an opening
    // one 3 - 2 = 1; from 192 ms on the turn is finished.
    const int32_t turned = std::clamp(sinceToggle >> 6, 0, kLastGateFrame);
    return code == CellCode::OPEN_GATE ? kLastGateFrame - turned : turned;
}

void paintGate(const Ref<Graphics>& g, int32_t frame, bool top, int32_t x, int32_t y) {
    drawPlaySprite(g, PlaySprite::GATES, x, y, frame + (top ? kLayerTopRow : 0));
}

int32_t crackLayerCount(int32_t flash) {
    const int32_t f = flash & 0xFF;
    if (f > kNoRemovalFlash) return -1;
    // A flash of 95 gives 5 layers, 40 gives 2 and anything below 19 gives 0. The -1 above makes
    // paintCracks draw nothing.
    return f * 5 / kNoRemovalFlash;
}

void paintCracks(const Ref<Graphics>& g, int32_t x, int32_t y, int32_t layers) {
    for (int32_t i = 0; i < layers; ++i)
        drawPlaySprite(g, PlaySprite::CRACKS, x, y, i);
}

int32_t trembleOffset(int32_t cell, int32_t timeLeft) {
    if (inTutorial()) return 0;
    // r runs from 0 to 8191 and must exceed this value to move the piece: 5000 ms left gives 3000,
    // so 5191 of the 8192 values pass.
    const int32_t threshold = timeLeft > 9191 ? 7191 : timeLeft < 2000 ? 0 : timeLeft - 2000;
    const int32_t q =
        static_cast<int32_t>(EffectHash::step(static_cast<uint32_t>(cell)) * EffectHash::MULTIPLIER);
    const int32_t v = static_cast<int32_t>(static_cast<uint32_t>(timeLeft) + static_cast<uint32_t>(q >> 3));
    uint32_t& state = EffectHash::state();
    // v >> 8 changes every 256 ms, so a cell keeps its roll that long, while the offset below uses
    // the whole of v.
    state = EffectHash::step(static_cast<uint32_t>(v >> 8));
    const int32_t r = (static_cast<int32_t>(state * 18123u + 11u) >> 3) & 0x1FFF;
    if (r <= threshold) return 0;
    const int32_t w = static_cast<int32_t>(static_cast<uint32_t>(v) * EffectHash::MULTIPLIER - 1415810542u);
    // The remainder of a negative number can be -1, which makes -2 possible.
    return (w >> 3) % 2 - 1;
}
