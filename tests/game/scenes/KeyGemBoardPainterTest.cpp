// The key gem board's painter: the cells in the shape of each location's board, large and small
// (small cells share their border pixel), the border meeting at each side's middle and the cut
// corners; what each cell value shows; the open slot's roll in stage 4; the shake of stages 9 to
// 14; the regions' flashes, glows and outline sparkles while they are scored; the rising treasure
// value of stage 12, and nothing to rise over on a board without gems.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "cpp/defaultpkg/AppNorvikVesk/flow/KeyGemBoardPainter.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/KeyGemSequence.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FontTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/SineTable.h"
#include "tests/game/scenes/SceneFixture.h"

namespace {

using scene_test::DrawCall;
using scene_test::SpriteCall;

constexpr uint8_t kEmpty = KeyGemBoard::EMPTY;
constexpr uint8_t kBlocked = KeyGemBoard::BLOCKED;

class KeyGemBoardPainterTest : public scene_test::SceneFixture {
protected:
    // A board of the location with the cells given (the rest empty).
    static void setBoard(int32_t location, const std::vector<uint8_t>& cells) {
        progress().currentLocation = location;
        KeyGemBoard::emptyBoard(location);
        std::copy(cells.begin(), cells.end(), KeyGemBoard::cells().begin());
    }
    std::vector<SpriteCall> spritesOf(std::initializer_list<int32_t> ids) const {
        std::vector<SpriteCall> found;
        for (const SpriteCall& call : sprites.calls)
            if (std::find(ids.begin(), ids.end(), call.sprite) != ids.end()) found.push_back(call);
        return found;
    }
    // The white backing's rectangle.
    DrawCall backing() {
        for (const DrawCall& call : drawn().callsOf("rect"))
            if (call.colour == 0xFFFFFF) return call;
        return {};
    }
    // The translucent white squares drawn, with their alpha.
    std::vector<std::vector<int32_t>> flashes() {
        std::vector<std::vector<int32_t>> found;
        for (const DrawCall& call : drawn().blends)
            found.push_back({call.values[0], call.values[1],
                             static_cast<int32_t>(static_cast<uint32_t>(call.values[4]) >> 24)});
        return found;
    }

    play_test::PlaySpriteRecorder sprites;
};

TEST_F(KeyGemBoardPainterTest, EachLocationsBoardHasItsShapeBorderAndHeight) {
    struct Case {
        int32_t location;
        bool small;
        std::vector<std::pair<int32_t, std::pair<int32_t, int32_t>>> cells;  // stored cell, its top left
        int32_t border;                                                      // the border's sprite
        std::vector<SpriteCall> corners;                                     // the cut corners
        int32_t height;
    };
    const Case cases[] = {
        {0, false, {{0, {144, 304}}, {2, {272, 304}}, {4, {208, 368}}, {8, {272, 432}}}, 52, {}, 3 * 64 + 24},
        // Small cells step by 23 px; the board moves 1 px right and down to stay centred.
        {0, true, {{0, {205, 365}}, {4, {228, 388}}, {8, {251, 411}}}, 53, {}, 3 * 23 + 10},
        {1, false, {{0, {112, 272}}, {5, {176, 336}}, {15, {304, 464}}}, 54, {}, 4 * 64 + 24},
        {2,
         false,
         {{0, {144, 240}},
          {2, {272, 240}},
          {3, {80, 304}},
          {17, {336, 432}},
          {18, {144, 496}},
          {20, {272, 496}}},
         56,
         {{46, 80, 240, 0}, {46, 336, 240, 1}, {46, 336, 496, 2}, {46, 80, 496, 3}},
         5 * 64 + 24},
        {2,
         true,
         {{0, {205, 342}}, {3, {182, 365}}, {20, {251, 434}}},
         57,
         {{47, 182, 342, 0}, {47, 274, 342, 1}, {47, 274, 434, 2}, {47, 182, 434, 3}},
         5 * 23 + 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "location " << c.location << (c.small ? " small" : " large"));
        sprites.calls.clear();
        setBoard(c.location, {});
        const int32_t height = paintSceneElements(frameGraphics(), 240, 400, 0, c.small);
        EXPECT_EQ(height, c.height);
        const std::vector<SpriteCall> cells = spritesOf({50, 51});
        ASSERT_EQ(static_cast<int32_t>(cells.size()), KeyGemBoard::locationCellCount(c.location));
        for (const auto& [cell, at] : c.cells)
            EXPECT_EQ(cells[static_cast<size_t>(cell)],
                      (SpriteCall{50 + (c.small ? 1 : 0), at.first, at.second, c.small ? 0 : 2 * c.location}))
                << "cell " << cell;
        EXPECT_EQ(spritesOf({46, 47}), c.corners);
        // Eight border pieces, two on each side meeting at the side's middle (240, 400).
        const std::vector<SpriteCall> border = spritesOf({c.border});
        ASSERT_EQ(border.size(), 8u);
        const int32_t length = spriteFirstImage(c.border)->getWidth();
        const int32_t thickness = spriteFirstImage(c.border)->getHeight();
        const int32_t extent = (c.small ? 23 : 64) * KeyGemBoard::boardSide(c.location) + (c.small ? 1 : 0);
        const int32_t left = cells[0].x - (c.location == 2 ? (c.small ? 23 : 64) : 0);
        const int32_t top = cells[0].y;
        const int32_t midX = left + extent / 2, midY = top + extent / 2;
        const std::vector<SpriteCall> expected = {{c.border, midX - length, top - thickness, 0},
                                                  {c.border, midX, top - thickness, 1},
                                                  {c.border, left + extent, midY - length, 2},
                                                  {c.border, left + extent, midY, 3},
                                                  {c.border, midX, top + extent, 4},
                                                  {c.border, midX - length, top + extent, 5},
                                                  {c.border, left - thickness, midY, 6},
                                                  {c.border, left - thickness, midY - length, 7}};
        EXPECT_EQ(border, expected);
        EXPECT_EQ(height, extent - (c.small ? 1 : 0) + 2 * thickness);
    }
}

TEST_F(KeyGemBoardPainterTest, ACellShowsItsGemItsOpenSlotOrItsBlock) {
    setBoard(1, {3, 0, kBlocked, kEmpty, 5});
    paintSceneElements(frameGraphics(), 240, 400, 0, false);
    const std::vector<SpriteCall> first = {
        {50, 112, 272, 2}, {48, 112, 272, 2},  // plain cell, gem kind 3
        {50, 176, 272, 2}, {50, 176, 272, 3},  // plain cell, open slot
        {50, 240, 272, 7},                     // blocked (location 1 + 6), no plain cell under it
        {50, 304, 272, 2},                     // empty: a plain cell
        {50, 112, 336, 2}, {48, 112, 336, 4}};
    const std::vector<SpriteCall> drawnCells = spritesOf({48, 50});
    EXPECT_EQ(std::vector<SpriteCall>(drawnCells.begin(), drawnCells.begin() + 8), first);

    sprites.calls.clear();
    paintSceneElements(frameGraphics(), 240, 400, 0, true);
    const std::vector<SpriteCall> small = spritesOf({49, 51});
    EXPECT_EQ(small[1], (SpriteCall{49, 193, 353, 2}));  // the small gem
    EXPECT_EQ(small[3], (SpriteCall{51, 216, 353, 1}));  // the small open slot
    EXPECT_EQ(small[4], (SpriteCall{51, 239, 353, 7}));  // blocked
}

TEST_F(KeyGemBoardPainterTest, StageFourRollsTheOpenSlotOverTheEmptyCells) {
    setBoard(0, {1, kEmpty, 2, 3, kEmpty, 4, 1, kEmpty, 2});
    KeyGemBoard::State& empties = KeyGemBoard::state();
    empties.emptyCellList.fill(KeyGemBoard::LIST_END);
    empties.emptyCellList[0] = 4;
    empties.emptyCellList[1] = 7;
    empties.emptyCellList[2] = 1;
    empties.emptyCellCount = 3;
    resultStage().stage = KeyGemSequence::OPENING_SLOT;
    const std::pair<int32_t, int32_t> rolls[] = {{0, 4}, {63, 4}, {64, 7}, {128, 1}, {192, 4}, {1023, 4}};
    for (const auto& [progress, cell] : rolls) {
        SCOPED_TRACE(progress);
        sprites.calls.clear();
        paintSceneElements(frameGraphics(), 240, 400, progress, false);
        const std::vector<SpriteCall> open = {{50, 144 + cell % 3 * 64, 304 + cell / 3 * 64, 1}};
        std::vector<SpriteCall> openDrawn;
        for (const SpriteCall& call : spritesOf({50}))
            if (call.frame == 1) openDrawn.push_back(call);
        EXPECT_EQ(openDrawn, open);
    }
    // Outside stage 4 the empty cells stay plain.
    resultStage().stage = KeyGemSequence::SLOT_OPENED;
    sprites.calls.clear();
    paintSceneElements(frameGraphics(), 240, 400, 128, false);
    for (const SpriteCall& call : spritesOf({50}))
        EXPECT_EQ(call.frame, 0);
}

TEST_F(KeyGemBoardPainterTest, FromStageNineEveryCellAndTheBackingShakeANewAmount) {
    // Regions: 1 = cells 8, 7 (kind 2), 2 = cell 5 (kind 3), 3 = cells 4, 3 (kind 4), ...
    setBoard(0, {1, 1, 2, 4, 4, 3, kBlocked, 2, 2});
    GemRegions::labelGemRegions();
    GemRegions::state().scoredRegion = 2;
    for (int32_t stage : {KeyGemSequence::SCORING_START, KeyGemSequence::SCORING_SHAKE,
                          KeyGemSequence::REGION_GLOW, KeyGemSequence::SCORING_DONE}) {
        SCOPED_TRACE(stage);
        resultStage().stage = stage;
        sprites.calls.clear();
        forgetDrawn();
        seedRandom(42);
        Random expected(42);
        const bool shaking = stage >= KeyGemSequence::SCORING_SHAKE;
        auto nextShake = [&] { return shaking ? std::abs(expected.nextInt() % 6) : 0; };
        paintSceneElements(frameGraphics(), 240, 400, 0, false);
        const int32_t backingShake = nextShake();
        EXPECT_EQ(backing().values[0], 144 + backingShake);
        const std::vector<SpriteCall> cells = spritesOf({50});
        std::vector<SpriteCall> gems;
        for (const SpriteCall& call : spritesOf({48}))
            if (call.frame < 5) gems.push_back(call);  // not the glows
        for (int32_t c = 0, gem = 0; c < 9; ++c) {
            const int32_t shake = nextShake();
            EXPECT_EQ(cells[static_cast<size_t>(c)].x, 144 + c % 3 * 64 + shake) << "cell " << c;
            if (KeyGemBoard::cells()[static_cast<size_t>(c)] == kBlocked) continue;
            // Gems shake with their cell in stage 9; from stage 10 only those not scored yet.
            const int32_t region = GemRegions::state().regionLabels[static_cast<size_t>(c)];
            const bool gemShakes = stage == KeyGemSequence::SCORING_SHAKE || (stage > 9 && region > 2);
            EXPECT_EQ(gems[static_cast<size_t>(gem++)].x, 144 + c % 3 * 64 + (gemShakes ? shake : 0))
                << "gem " << c;
        }
        // The border moves with the backing.
        EXPECT_EQ(spritesOf({52})[0].x, 240 - 96 + backingShake);
        // Nothing more was drawn from the generator.
        EXPECT_EQ(GameClock::gameRandom()->nextInt(), expected.nextInt());
    }
}

TEST_F(KeyGemBoardPainterTest, ScoredRegionsFlashAndGlowWhileTheNextOneRises) {
    setBoard(0, {1, 1, 2, 4, 4, 3, kBlocked, 2, 2});
    GemRegions::labelGemRegions();  // region 1: cells 7, 8; 2: cell 5; 3: cells 3, 4; 4: cell 2; 5: 0, 1
    GemRegions::state().scoredRegion = 2;
    auto glowsAt = [&](int32_t x, int32_t y) {
        return std::count_if(sprites.calls.begin(), sprites.calls.end(), [&](const SpriteCall& c) {
            return c.sprite == 48 && c.frame >= 5 && c.x == x && c.y == y;
        });
    };
    resultStage().stage = KeyGemSequence::REGION_FLASH;
    paintSceneElements(frameGraphics(), 240, 400, 400, false);
    // Region 1 at full level, region 2 (cell 5) at the stage's progress, nothing else.
    const std::vector<std::vector<int32_t>> stageTen = {{272, 368, 200}, {208, 432, 255}, {272, 432, 255}};
    EXPECT_EQ(flashes(), stageTen);
    EXPECT_EQ(glowsAt(272, 368), 400 >> 5);
    EXPECT_EQ(glowsAt(208, 432), 18);
    EXPECT_EQ(glowsAt(144, 368), 0);  // region 3 waits

    forgetDrawn();
    sprites.calls.clear();
    resultStage().stage = KeyGemSequence::REGION_GLOW;
    paintSceneElements(frameGraphics(), 240, 400, 400, false);
    const std::vector<std::vector<int32_t>> stageEleven = {{272, 368, 255}, {208, 432, 255}, {272, 432, 255}};
    EXPECT_EQ(flashes(), stageEleven);
    EXPECT_EQ(glowsAt(272, 368), 18);
}

TEST_F(KeyGemBoardPainterTest, SparklesTraceTheOutlineOfWhatIsScoredOnTheLargeBoardOnly) {
    //   1 1 1      regions: 1 = cell 8 (kind 3), 2 = cell 7, 3 = cells 5, 2, 1, 0, 3 (kind 1),
    //   1 2 1               4 = cell 4 (kind 2); cell 6 is blocked
    //   # 1 3
    setBoard(0, {1, 1, 1, 1, 2, 1, kBlocked, 1, 3});
    GemRegions::labelGemRegions();
    ASSERT_EQ(GemRegions::state().regionLabels[7], 2);
    resultStage().stage = KeyGemSequence::REGION_GLOW;
    struct Case {
        int32_t scored;
        size_t sides;
    };
    // Scored 1: cell 8 has the edge right and below, later regions left and above: 4 sides.
    // Scored 3: the board's edge, the blocked cell and region 4 in the middle: cell 8 2 sides,
    // cell 7 3 (above, below, the blocked cell), cell 5 2, cells 2, 1, 0 2 each, cell 3 3: 16.
    for (const Case& c : {Case{1, 4}, Case{3, 16}}) {
        SCOPED_TRACE(c.scored);
        GemRegions::state().scoredRegion = c.scored;
        sprites.calls.clear();
        paintSceneElements(frameGraphics(), 240, 400, 300, false);
        EXPECT_EQ(spritesOf({41}).size(), 10 * c.sides);  // ten sparkles a side
        sprites.calls.clear();
        paintSceneElements(frameGraphics(), 240, 400, 300, true);
        EXPECT_TRUE(spritesOf({41}).empty());
    }
}

TEST_F(KeyGemBoardPainterTest, StageTwelveRaisesTheRegionsTreasureOverItsMiddle) {
    // Region 1: the four cells 4, 5, 7, 8 (kind 2), worth 7.
    setBoard(0, {1, 3, 1, 3, 2, 2, 1, 2, 2});
    GemRegions::labelGemRegions();
    GemRegions::state().scoredRegion = 1;
    resultStage().stage = KeyGemSequence::REGION_TREASURE;
    const int32_t middleX = (208 + 272 + 208 + 272) / 4, middleY = (368 + 368 + 432 + 432) / 4;
    for (int32_t progress : {0, 512, 1023}) {
        SCOPED_TRACE(progress);
        forgetDrawn();
        paintSceneElements(frameGraphics(), 240, 400, progress, false);
        const std::vector<scene_test::DrawnText> value = textsIn(11);
        ASSERT_EQ(value.size(), 1u);
        EXPECT_EQ(value[0].text, "7x");
        const int32_t y = middleY + fixedSin(progress / 8 + 128) / 512 - 104;
        EXPECT_EQ(value[0].y, y);
        // Centred with its treasure 24 px right of the middle of the cells' corners.
        EXPECT_EQ(value[0].x, middleX + 24 - (stringWidth(11, String::fromUtf16(u"7x")) + 44) / 2);
    }
    // It rises by 128 px over the stage.
    forgetDrawn();
    paintSceneElements(frameGraphics(), 240, 400, 0, false);
    EXPECT_EQ(textsIn(11)[0].y, middleY + 24);
}

TEST_F(KeyGemBoardPainterTest, ABoardWithoutGemsHasNoTreasureToRaise) {
    // Every room failed: scoring still shows region 1, which has no cells.
    setBoard(0, std::vector<uint8_t>(9, kBlocked));
    GemRegions::labelGemRegions();
    ASSERT_EQ(GemRegions::state().scoredRegion, 1);
    resultStage().stage = KeyGemSequence::REGION_TREASURE;
    paintSceneElements(frameGraphics(), 240, 400, 600, false);
    EXPECT_TRUE(textsIn(11).empty());
    EXPECT_EQ(spritesOf({50}).size(), 9u);
}

}  // namespace
