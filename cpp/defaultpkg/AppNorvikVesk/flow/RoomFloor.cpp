#include "cpp/defaultpkg/AppNorvikVesk/flow/RoomFloor.h"

#include <algorithm>

#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/PuzzleRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/AdventureRoomScene.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/AdventureEvents.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/EffectPool.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/EventScene.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/HeroWalk.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlaySprites.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScreenHookState.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"

using namespace RoomFloor;

namespace {

constexpr int32_t kTileVariants = 4;
constexpr int32_t kFallenTileBits = 32;

struct Floor {
    int32_t depth;        // how far a falling tile may go before it is out of sight
    int32_t sceneFrames;  // play frames since the event scene was set up
    int32_t openedTile;   // the first-row tile under the hero that gives way; -1 none
};

// How far a tile of the collapsing floor has fallen. The columns fall one after another, 15 frames
// apart, from the side away from the hero, each tile with a jitter of 0..4 frames; a first-row
// tile that starts to fall marks its bit and raises the sound cue, once.
int32_t collapseDrop(const Floor& floor, int32_t row, int32_t column) {
    const int32_t columns = HeroWalk::roomColumns();
    const int32_t order = HeroWalk::state().heroX < 0 ? columns - column : column;
    const int32_t jitter = (row * (11 * column + 117) + 23 * column) % 5;
    const int32_t falling = floor.sceneFrames - jitter - COLUMN_DELAY * order;
    if (falling < 1) return 0;
    if (row == 0 && order >= 0 && order < kFallenTileBits) {
        int32_t& fallen = AdventureRoomScene::state().fallenTiles;
        const int32_t bit = static_cast<int32_t>(1u << order);
        if ((fallen & bit) == 0) {
            fallen |= bit;
            screenHookState().roomSceneCue = true;
        }
    }
    // 2 u² pixels, kept in 64 bits and no further than out of sight.
    return static_cast<int32_t>(std::min<int64_t>(2 * static_cast<int64_t>(falling) * falling, floor.depth));
}

// The y of scene object i (pixels x 1024 below the ground).
int32_t sceneObjectY(int32_t i) {
    const Ref<IntArray>& y = EffectPool::statics().effectY;
    return y ? (*y)[i] : 0;
}

// The tile under the hero: it crouches with the hero and, in the scenes of the dropping tile, drops
// with the scene's object.
int32_t openedTileDrop(int32_t sceneKind) {
    int32_t dy = heroCrouchOffset();
    if (sceneKind == EventScene::TILE_DROP || sceneKind == EventScene::PIECE_RISING)
        dy += sceneObjectY(0) / EventScene::UNIT;
    return dy;
}

}  // namespace

void paintRoomFloor(int32_t top, int32_t scenerySet) {
    const Ref<Graphics> g = frameGraphics();
    const ClipStack::Statics& clip = ClipStack::statics();
    const int32_t width = clip.currentWidth;
    const int32_t boxHeight = clip.currentHeight - top + ABOVE_TOP;
    if (!g || !pushClip(0, top - ABOVE_TOP, width, boxHeight, 0, top - ABOVE_TOP)) return;
    const EventScene::State& scene = EventScene::state();
    const bool pending = hasAdventureEvent();
    const bool sceneRuns = pending && scene.eventSceneState != EventScene::IDLE;
    Floor floor{};
    floor.depth = boxHeight + ROW_STEP;
    floor.sceneFrames = puzzleRecord().timing.playFrame - scene.eventSceneStart;
    floor.openedTile = -1;
    if (sceneRuns)
        floor.openedTile = layoutMetrics.screenWidth / TILE_STEP / 2 +
                           (AdventureRoomScene::state().heroLeftAtFinish ? -1 : 1);
    for (int32_t row = 0; ABOVE_TOP + ROW_STEP * row < boxHeight; ++row) {
        const int32_t rowY = ABOVE_TOP + ROW_STEP * row;
        const int32_t spacing = TILE_STEP + row;
        for (int32_t column = 0, x = FIRST_TILE_X - 3 * row; x < width; ++column, x += spacing) {
            int32_t dy = 0;
            if (pending && scene.eventSceneKind == EventScene::FLOOR_COLLAPSE)
                dy = collapseDrop(floor, row, column);
            const bool opened = row == 0 && column == floor.openedTile;
            if (opened) dy += openedTileDrop(scene.eventSceneKind);
            const int32_t frame =
                (7 * row + column) % kTileVariants + (x > width / 2 ? RIGHT_HALF_FRAMES : 0);
            drawPlaySprite(g, TILE_SPRITE + scenerySet, x, rowY + dy, frame);
            if (opened && scene.eventSceneKind == EventScene::PIECE_RISING) {
                const int32_t rise = std::max(PIECE_DEPTH - floor.sceneFrames * 6, 0);
                drawPlaySprite(g, PIECE_SPRITE + scenerySet, x + PIECE_OFFSET_X, rowY + rise + PIECE_OFFSET_Y,
                               PIECE_FRAME);
                drawPlaySprite(g, OPENED_SPRITE, x + PIECE_OFFSET_X, rowY + rise + PIECE_OFFSET_Y,
                               OPENED_FRAME);
            }
        }
    }
    popClip();
}
