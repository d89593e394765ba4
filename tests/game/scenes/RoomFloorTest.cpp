// The room's floor: rows of tiles in perspective; the collapse column by column from the side away
// from the hero, each first-row tile raising the sound cue once (also on a room wider than 32
// columns, whose far tiles have no bit to mark); the tile under the hero crouching, dropping and
// letting a piece rise in its place.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "cpp/defaultpkg/AppNorvikVesk/flow/AdventureRoomHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/RoomFloor.h"
#include "tests/game/scenes/SceneFixture.h"

namespace {

using scene_test::SpriteCall;

class RoomFloorTest : public scene_test::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        progress().currentLocation = 1;
        puzzleRecord().goal.scenerySet = 1;
        puzzleRecord().timing.playFrame = 1000;
    }
    // An event scene running since the given play frame.
    static void runScene(int32_t eventKind, int32_t scene, int32_t state, int32_t since) {
        progress().pendingEventKind = eventKind;
        EventScene::State& s = EventScene::state();
        s.eventSceneKind = scene;
        s.eventSceneState = state;
        s.eventSceneStart = since;
        s.eventStateStart = since;
    }
    // The first-row tiles (by column) drawn lower than their row, with how far.
    std::map<int32_t, int32_t> droppedFirstRowTiles(int32_t ground) const {
        std::map<int32_t, int32_t> dropped;
        int32_t column = 0;
        for (const SpriteCall& call : sprites.of(25)) {
            if (call.x != -24 + 74 * column) continue;  // the next rows start further left
            if (call.y != ground) dropped[column] = call.y - ground;
            ++column;
        }
        return dropped;
    }

    play_test::PlaySpriteRecorder sprites;
};

TEST_F(RoomFloorTest, RowsWidenDownwardsToTheBottomOfTheScene) {
    paintRoomFloor(600, 1);
    std::map<int32_t, std::vector<SpriteCall>> rows;
    for (const SpriteCall& call : sprites.of(25))
        rows[call.y].push_back(call);
    // Rows every 53 px from the ground down to the scene's bottom (800).
    EXPECT_EQ(rows.size(), 4u);
    for (int32_t r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        const std::vector<SpriteCall>& row = rows[600 + 53 * r];
        ASSERT_FALSE(row.empty());
        for (size_t c = 0; c < row.size(); ++c) {
            const int32_t x = -3 * r - 24 + static_cast<int32_t>(c) * (74 + r);
            EXPECT_EQ(row[c], (SpriteCall{25, x, 600 + 53 * r,
                                          (7 * r + static_cast<int32_t>(c)) % 4 + (x > 240 ? 5 : 0)}));
        }
        EXPECT_LT(row.back().x, 480);
        EXPECT_GE(row.back().x + 74 + r, 480);
    }
}

TEST_F(RoomFloorTest, TheFloorCollapsesColumnByColumnAwayFromTheHero) {
    // A first-row tile starts to fall 15 frames after the column before it, plus its jitter of
    // (23 x column) mod 5 frames, and falls 2 u^2 px in its u-th frame until it is out of sight
    // (449 px below its row). The tile the hero stood on crouches 6 px with the hero.
    struct Case {
        int32_t heroX;
        int32_t frames;
        std::map<int32_t, int32_t> dropped;
    };
    const Case cases[] = {
        {74, 0, {{4, 6}}},
        {74, 1, {{0, 2}, {4, 6}}},
        {74, 14, {{0, 2 * 14 * 14}, {4, 6}}},
        {74, 19, {{0, 449}, {1, 2}, {4, 6}}},
        {74, 32, {{0, 449}, {1, 2 * 14 * 14}, {2, 2}, {4, 6}}},
        {-74, 4, {{2, 6}, {6, 2}}},  // from the right: tile 6 is the first column to fall
        {-74, 16, {{2, 6}, {5, 2}, {6, 2 * 13 * 13}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hero at " << c.heroX << ", frame " << c.frames);
        sprites.calls.clear();
        HeroWalk::state().heroX = c.heroX;
        AdventureRoomScene::prepareEventScene();
        runScene(6, EventScene::FLOOR_COLLAPSE, EventScene::LOOKING, 1000 - c.frames);
        paintRoomFloor(600, 1);
        EXPECT_EQ(droppedFirstRowTiles(600), c.dropped);
    }
}

TEST_F(RoomFloorTest, EachFirstRowTileRaisesTheCueOnceAsItStartsToFall) {
    struct Case {
        int32_t width, height, heroX;
        int32_t tiles;  // first-row tiles that can mark a bit
    };
    // A room 32 columns wide has a 33rd first-row tile, whose order 32 has no bit: it must not
    // take tile 0's.
    const Case cases[] = {{480, 800, 74, 7}, {800, 480, -74, 12}, {2400, 480, -74, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        useScreen(c.width, c.height);
        AdventureRoomScene::prepareEventScene();
        HeroWalk::state().heroX = c.heroX;
        runScene(6, EventScene::FLOOR_COLLAPSE, EventScene::LOOKING, 1000);
        std::vector<int32_t> cueFrames;
        for (int32_t frame = 0; frame < 15 * 40; ++frame) {
            puzzleRecord().timing.playFrame = 1000 + frame;
            paintRoomFloor(c.height * 12 / 16, 1);
            if (screenHookState().roomSceneCue) cueFrames.push_back(frame);
            clearSoundCues();
        }
        EXPECT_EQ(static_cast<int32_t>(cueFrames.size()), c.tiles);
        const uint32_t all = c.tiles == 32 ? 0xFFFFFFFFu : (1u << c.tiles) - 1;
        EXPECT_EQ(static_cast<uint32_t>(AdventureRoomScene::state().fallenTiles), all);
    }
}

TEST_F(RoomFloorTest, TheTileUnderTheHeroGivesWayAndAPieceRisesFromIt) {
    // The tile beside the middle on the hero's side at the puzzle's end: 4 (x 272) on the right,
    // 2 (x 124) on the left of a 480 px room.
    auto firstRowTile = [this](int32_t x) {
        for (const SpriteCall& call : sprites.of(25))
            if (call.x == x && call.y >= 600 && call.y < 653) return call.y - 600;
        return -1;
    };
    struct Case {
        bool heroLeft;
        int32_t x;
    };
    for (const Case& c : {Case{false, 272}, Case{true, 124}}) {
        SCOPED_TRACE(c.x);
        HeroWalk::state().heroX = c.heroLeft ? -74 : 74;
        AdventureRoomScene::prepareEventScene();
        // The scene starts: the tile crouches with the hero, 3 px a frame.
        sprites.calls.clear();
        runScene(5, EventScene::NONE, EventScene::STARTING, 998);
        paintRoomFloor(600, 1);
        EXPECT_EQ(firstRowTile(c.x), 6);
        // The hop: crouched, and dropping with the scene's object.
        sprites.calls.clear();
        runScene(5, EventScene::TILE_DROP, EventScene::HOPPING, 990);
        objectY(0) = 40 * 1024 + 500;
        paintRoomFloor(600, 1);
        EXPECT_EQ(firstRowTile(c.x), 6 + 40);
        EXPECT_TRUE(sprites.of(37).empty());
        // The opening: a piece and a gate rise from 48 px down, 6 px a frame.
        for (const auto& [frames, depth] :
             {std::pair{0, 48}, std::pair{5, 18}, std::pair{8, 0}, std::pair{20, 0}}) {
            sprites.calls.clear();
            runScene(5, EventScene::PIECE_RISING, EventScene::LOOKING, 1000 - frames);
            paintRoomFloor(600, 1);
            const std::vector<SpriteCall> rising = {{22, c.x + 44, 600 + depth + 34, 4},
                                                    {37, c.x + 44, 600 + depth + 34, 3}};
            std::vector<SpriteCall> drawnRising = sprites.of(22);
            for (const SpriteCall& call : sprites.of(37))
                drawnRising.push_back(call);
            EXPECT_EQ(drawnRising, rising) << frames;
        }
    }
    // Without a pending event the floor lies still.
    sprites.calls.clear();
    progress().pendingEventKind = -1;
    paintRoomFloor(600, 1);
    for (const SpriteCall& call : sprites.of(25))
        EXPECT_EQ((call.y - 600) % 53, 0);
}

}  // namespace
