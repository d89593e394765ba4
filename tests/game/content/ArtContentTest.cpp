// The art of the content pack that the build compiles, read back through the game's own readers:
// every sprite id resolves to loaded images and frames that lie inside them, the stones differ in
// shape as well as colour, the frames' edge pieces and the tiled panel's middle tile look the same
// all along an edge or a row, the splash and more-games PNGs decode with the game's decoder; and the
// art compiler's checks on broken recipes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameData.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/ResourceGroups.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SharedByteBuffer.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/PanelFrames.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/TiledPanel.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/GraphicsHelpers.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/PackedImages.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/SharedResourceStream.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/SpriteTable.h"
#include "host/graphics/Image.h"
#include "host/graphics/ScreenPresenter.h"
#include "runtime/io/InstallDirectory.h"
#include "tests/e2e/LabelContrast.h"
#include "tests/game/content/ContentFixture.h"
#include "tests/graphics/png/PngTestCodec.h"

namespace {

namespace fs = std::filesystem;
using namespace SpriteTable;

// Sprites that stay empty unless a font takes the id for its glyphs.
bool mayBeEmpty(int32_t id) {
    return (id >= 4 && id <= 17) || (id >= 102 && id <= 105);
}

std::vector<uint32_t> pixelsOf(const Ref<Image>& image) {
    const int32_t w = image->getWidth(), h = image->getHeight();
    auto rgb = makeRef<IntArray>(w * h);
    image->getRGB(rgb, 0, w, 0, 0, w, h);
    return std::vector<uint32_t>(reinterpret_cast<const uint32_t*>(rgb->data()),
                                 reinterpret_cast<const uint32_t*>(rgb->data()) + w * h);
}

// A display of 32-bit pixels, so that drawn colours read back exactly.
class TrueColourPresenter : public ScreenPresenter {
public:
    int32_t bitCount() override { return 32; }
    void present(int32_t, int32_t, const void*) override {}
};

class ArtContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        setScreenPresenter(makeRef<TrueColourPresenter>());
        setInstallDirectory(String::fromUtf8(VESK_BINARY_DIR));
        SharedByteBuffer::initStatics();
        GameData::initStatics();
        ASSERT_EQ(GameData::loadDefinitions(), GameData::Status::Loaded);
        SharedResourceStream::initStatics();
        SpriteTable::initStatics();
        GraphicsHelpers::initStatics();
    }
    void TearDown() override {
        GraphicsHelpers::releaseStatics();
        SpriteTable::releaseStatics();
        SharedResourceStream::releaseStatics();
        GameData::releaseStatics();
        SharedByteBuffer::releaseStatics();
        releaseInstallDirectory();
        setScreenPresenter(nullptr);
    }

    // Loads the outfits and every image the first load (the start-up group) asks for.
    static int32_t loadStartupImages() {
        if (!loadOutfits()) return -1;
        const int32_t needed = markNeededImages(ResourceGroups::maskOf(ResourceGroups::STARTUP_GROUP));
        for (int32_t step = 0; step <= imageCount() && loadNextImage(nullptr) == 0; ++step) {
        }
        return needed;
    }

    // How many cells the sprite's frames can pick from: the cells of its strip, or its sequence.
    static int32_t cellsOf(const Ref<CharArray>& record) {
        const int32_t w = spriteUnsignedElement(record, Element::CELL_WIDTH);
        const int32_t h = spriteUnsignedElement(record, Element::CELL_HEIGHT);
        const int32_t m = spriteSequenceLength(record);
        const Ref<Image> first = decodedImage(spriteSequenceEntry(record, 0));
        const int32_t W = first->getWidth(), H = first->getHeight();
        const bool strip = m <= 4 && w > 0 && h > 0 && !(W <= w && H <= h) && !(H <= w && W <= h);
        return strip ? (W / w) * (H / h) : m;
    }

    // The sprite's frame drawn at (kAt, kAt) on a white canvas: the pixels it changed, as
    // (x - kAt, y - kAt, colour) in reading order.
    struct Pixel {
        int32_t x, y;
        uint32_t rgb;
        bool operator==(const Pixel&) const = default;
    };
    static constexpr int32_t kAt = 200;
    static std::vector<Pixel> drawnPixels(int32_t id, int32_t frame) {
        Ref<Image> canvas = Image::createMutableImage(2 * kAt, 2 * kAt);
        Ref<Graphics> g = canvas->getGraphics();
        g->setColor(0xFFFFFF);
        g->fillRect(0, 0, 2 * kAt, 2 * kAt);
        drawSprite(g, id, kAt, kAt, frame);
        std::vector<Pixel> drawn;
        const std::vector<uint32_t> pixels = pixelsOf(canvas);
        for (int32_t i = 0; i < static_cast<int32_t>(pixels.size()); ++i)
            if ((pixels[i] & 0xFFFFFF) != 0xFFFFFF)
                drawn.push_back({i % (2 * kAt) - kAt, i / (2 * kAt) - kAt, pixels[i] & 0xFFFFFF});
        return drawn;
    }

    // Draws the sprite still on white and answers the changed pixel count.
    static int32_t paintedPixels(int32_t id, int32_t frame) {
        Ref<Image> canvas = Image::createMutableImage(700, 700);
        Ref<Graphics> g = canvas->getGraphics();
        g->setColor(0xFFFFFF);
        g->fillRect(0, 0, 700, 700);
        drawSprite(g, id, 350, 350, frame);
        int32_t changed = 0;
        for (uint32_t p : pixelsOf(canvas))
            changed += (p & 0xFFFFFF) != 0xFFFFFF;
        return changed;
    }
};

TEST_F(ArtContentTest, EverySpriteResolvesToLoadedImagesAndFramesInsideThem) {
    const int32_t needed = loadStartupImages();
    ASSERT_GT(needed, 0);
    EXPECT_EQ(needed, imageCount()) << "every image loads with the first request";
    for (int32_t id = 0; id < SPRITE_COUNT; ++id) {
        SCOPED_TRACE(id);
        Ref<CharArray> record = spriteRecord(id);
        ASSERT_TRUE(record);
        const int32_t m = spriteSequenceLength(record);
        ASSERT_GE(m, 1);
        for (int32_t n = 0; n < m; ++n)
            ASSERT_TRUE(decodedImage(spriteSequenceEntry(record, n))) << "image at " << n;
        const int32_t cells = cellsOf(record);
        const int32_t k = spriteFrameCount(record);
        if (k > 0) {
            EXPECT_GE(frameDuration(record), 1);
        }
        for (int32_t f = 0; f < k; ++f)
            EXPECT_LT(spriteUnsignedElement(record, Element::FIRST_FRAME + f * Element::FRAME_ELEMENTS),
                      cells);
    }
}

TEST_F(ArtContentTest, TheSpritesThePaintersUseShowEveryFrameTheyAskFor) {
    ASSERT_GT(loadStartupImages(), 0);
    // (sprite, highest frame argument a painter passes)
    const std::vector<std::pair<int32_t, int32_t>> uses = {
        {0, 7},  {1, 7},   {2, 2},   {18, 223}, {19, 111}, {20, 5},  {21, 23}, {27, 23}, {29, 4},
        {30, 7}, {31, 15}, {34, 13}, {37, 7},   {38, 4},   {43, 16}, {44, 2},  {45, 31}, {48, 9},
        {50, 8}, {52, 7},  {58, 1},  {65, 1},   {66, 15},  {75, 15}, {80, 40}, {82, 3},  {87, 1},
        {89, 3}, {90, 3},  {91, 3},  {92, 7},   {95, 7},   {96, 7},  {97, 3},  {98, 3},  {99, 1}};
    for (const auto& [id, last] : uses)
        for (int32_t frame = 0; frame <= last; ++frame)
            EXPECT_GT(paintedPixels(id, frame), 0) << "sprite " << id << " frame " << frame;
    for (int32_t id = 0; id < SPRITE_COUNT; ++id)
        if (!mayBeEmpty(id)) {
            EXPECT_GT(paintedPixels(id, 0), 0) << "sprite " << id;
        }
    // Frame arguments far beyond the frame count still pick a frame (sparks take hash values).
    EXPECT_GT(paintedPixels(78, 0x3FFFFFF), 0);
    EXPECT_GT(paintedPixels(41, 123457), 0);
}

// The icons of the head-up display stand on the dark board above the play area (0x35241D, and
// 0x002534 in the sunken halls): every pixel of an icon's edge, where it meets the board, has a
// contrast of at least 3:1 with it (tests/e2e/LabelContrast.h), so that no colour sinks into it.
TEST_F(ArtContentTest, TheHudIconsStandOutFromTheBoardBehindThem) {
    ASSERT_GT(loadStartupImages(), 0);
    struct Icon {
        int32_t sprite, frame;
    };
    const Icon icons[] = {{38, 0}, {38, 1}, {38, 2}, {38, 3}, {38, 4}, {39, 0}};
    for (uint32_t ground : {0x35241Du, 0x002534u}) {
        for (const Icon& icon : icons) {
            constexpr int32_t kSize = 80;
            Ref<Image> canvas = Image::createMutableImage(kSize, kSize);
            Ref<Graphics> g = canvas->getGraphics();
            g->setColor(static_cast<int32_t>(ground));
            g->fillRect(0, 0, kSize, kSize);
            drawSprite(g, icon.sprite, kSize / 2, kSize / 2, icon.frame);
            const std::vector<uint32_t> pixels = pixelsOf(canvas);
            const uint32_t shownGround = pixels[0] & 0xFFFFFF;
            auto at = [&](int32_t x, int32_t y) {
                return pixels[static_cast<size_t>(y * kSize + x)] & 0xFFFFFF;
            };
            int32_t edge = 0;
            double lowest = 21;
            for (int32_t y = 1; y < kSize - 1; ++y)
                for (int32_t x = 1; x < kSize - 1; ++x) {
                    if (at(x, y) == shownGround) continue;
                    if (at(x - 1, y) != shownGround && at(x + 1, y) != shownGround &&
                        at(x, y - 1) != shownGround && at(x, y + 1) != shownGround)
                        continue;
                    ++edge;
                    lowest = std::min(lowest, e2e::contrastRatio(at(x, y), shownGround));
                }
            EXPECT_GT(edge, 20) << "sprite " << icon.sprite << " frame " << icon.frame;
            EXPECT_GE(lowest, 3.0) << "sprite " << icon.sprite << " frame " << icon.frame << " on 0x"
                                   << std::hex << ground;
        }
    }
}

// The runner's upper body (sprite 18) stands in front of the row behind its cell on the board, so
// its frames 0-111 are see-through but for the outline: drawn over black and over white, most of
// its pixels differ. Frames 112-223, which the adventure room's hero draws, are the same body
// solid: the same over either ground.
TEST_F(ArtContentTest, TheRunnersBodyShowsTheStoneBehindItButTheHeroInTheRoomIsSolid) {
    ASSERT_GT(loadStartupImages(), 0);
    auto drawnOver = [](uint32_t ground, int32_t frame) {
        constexpr int32_t kSize = 120;
        Ref<Image> canvas = Image::createMutableImage(kSize, kSize);
        Ref<Graphics> g = canvas->getGraphics();
        g->setColor(static_cast<int32_t>(ground));
        g->fillRect(0, 0, kSize, kSize);
        drawSprite(g, 18, kSize / 2, kSize - 10, frame);
        return pixelsOf(canvas);
    };
    for (int32_t frame : {0, 1, 2, 3, 10, 40, 70, 111}) {
        const std::vector<uint32_t> onBlack = drawnOver(0x000000, frame),
                                    onWhite = drawnOver(0xFFFFFF, frame);
        int32_t body = 0, seeThrough = 0;
        for (size_t i = 0; i < onBlack.size(); ++i) {
            const uint32_t black = onBlack[i] & 0xFFFFFF, white = onWhite[i] & 0xFFFFFF;
            if (black == 0x000000 && white == 0xFFFFFF) continue;  // not drawn
            ++body;
            seeThrough += black != white;
        }
        EXPECT_GT(body, 300) << "frame " << frame;
        EXPECT_GT(seeThrough * 2, body) << "frame " << frame << ": the board's runner";
        const std::vector<uint32_t> solidOnBlack = drawnOver(0x000000, frame + 112);
        const std::vector<uint32_t> solidOnWhite = drawnOver(0xFFFFFF, frame + 112);
        int32_t solid = 0, differing = 0;
        for (size_t i = 0; i < solidOnBlack.size(); ++i) {
            const uint32_t black = solidOnBlack[i] & 0xFFFFFF, white = solidOnWhite[i] & 0xFFFFFF;
            if (black == 0x000000 && white == 0xFFFFFF) continue;
            ++solid;
            differing += black != white;
        }
        EXPECT_EQ(solid, body) << "frame " << frame + 112 << " is the same body";
        EXPECT_EQ(differing, 0) << "frame " << frame + 112 << ": the room's hero";
    }
}

// The loading screens draw thin lines in the panels' gold (0xFFDA75) over the menus' wall every
// 288 px from x 48 and from y 96: on the wall's tiles (sprite 88, 240 px, laid from the top left)
// they lie on the gilded joints and vanish, on a portrait and on a landscape screen. The tiles
// themselves are of another colour than the gold panels that stand on them.
TEST_F(ArtContentTest, TheLoadingGridLiesOnTheWallsGildedJoints) {
    ASSERT_GT(loadStartupImages(), 0);
    constexpr uint32_t kGold = 0xFFDA75;
    for (const auto& [width, height] : {std::pair{480, 800}, std::pair{800, 480}}) {
        Ref<Image> canvas = Image::createMutableImage(width, height);
        Ref<Graphics> g = canvas->getGraphics();
        for (int32_t y = 0; y <= height; y += 240)
            for (int32_t x = 0; x <= width; x += 240)
                drawSprite(g, 88, x, y, 0);
        const std::vector<uint32_t> pixels = pixelsOf(canvas);
        auto at = [&](int32_t x, int32_t y) { return pixels[static_cast<size_t>(y * width + x)] & 0xFFFFFF; };
        int32_t offTheJoints = 0;
        for (int32_t x = 48; x < width; x += 288)
            for (int32_t y = 0; y < height; ++y)
                offTheJoints += at(x, y) != kGold;
        for (int32_t y = 96; y < height; y += 288)
            for (int32_t x = 0; x < width; ++x)
                offTheJoints += at(x, y) != kGold;
        EXPECT_EQ(offTheJoints, 0) << width << " x " << height;
        int32_t unlikeThePanels = 0;
        for (uint32_t p : pixels) {
            const int32_t r = static_cast<int32_t>(p >> 16 & 0xFF), gr = static_cast<int32_t>(p >> 8 & 0xFF),
                          b = static_cast<int32_t>(p & 0xFF);
            unlikeThePanels += std::abs(r - 0xFF) + std::abs(gr - 0xDA) + std::abs(b - 0x75) >= 60;
        }
        EXPECT_GT(unlikeThePanels, width * height * 3 / 4) << width << " x " << height;
    }
}

TEST_F(ArtContentTest, TheFourStonesDifferInShapeNotOnlyInColour) {
    ASSERT_GT(loadStartupImages(), 0);
    // The opaque outline of each stone, drawn alone.
    auto shapeOf = [](int32_t cell) {
        Ref<Image> canvas = Image::createMutableImage(120, 120);
        Ref<Graphics> g = canvas->getGraphics();
        g->setColor(0xFFFFFF);
        g->fillRect(0, 0, 120, 120);
        drawSprite(g, 31, 60, 80, cell);
        std::vector<bool> mask;
        for (uint32_t p : pixelsOf(canvas))
            mask.push_back((p & 0xFFFFFF) != 0xFFFFFF);
        return mask;
    };
    std::vector<std::vector<bool>> shapes;
    for (int32_t colour = 0; colour < 4; ++colour)
        shapes.push_back(shapeOf(colour));
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b) {
            int differ = 0;
            for (size_t i = 0; i < shapes[a].size(); ++i)
                differ += shapes[a][i] != shapes[b][i];
            EXPECT_GT(differ, 150) << "stones " << a + 1 << " and " << b + 1 << " have nearly one shape";
        }
}

// A frame finishes an edge too short for a whole 96-pixel piece with a one-pixel line of the
// frame's line colour on the band's inner side. Every edge piece must be exactly that line over its
// whole length, or the edge's look (studs, a line in another place) stops short of the far corner.
TEST_F(ArtContentTest, TheFramesEdgePiecesAreTheLineThatFinishesAShortEdge) {
    using namespace PanelFrames;
    ASSERT_GT(loadStartupImages(), 0);
    struct Edge {
        const char* name;
        int32_t sprite;
        int32_t firstFrame;
        bool vertical;
        int32_t across;  // the line's place across the piece, from where the piece is drawn
        uint32_t colour;
    };
    const Edge edges[] = {
        {"panel top", PANEL_TOP_RIGHT_SPRITE, 0, false, PANEL_BAND - 1, PANEL_LINE},
        {"panel right", PANEL_TOP_RIGHT_SPRITE, 4, true, 0, PANEL_LINE},
        {"panel left", PANEL_LEFT_BOTTOM_SPRITE, 0, true, PANEL_BAND - 1, PANEL_LINE},
        {"panel bottom", PANEL_LEFT_BOTTOM_SPRITE, 4, false, 0, PANEL_LINE},
        {"ornate top", ORNATE_HORIZONTAL_SPRITE, 0, false, ORNATE_BAND - 1, ORNATE_LINE},
        {"ornate bottom", ORNATE_HORIZONTAL_SPRITE, 4, false, 0, ORNATE_LINE},
        {"ornate left", ORNATE_VERTICAL_SPRITE, 0, true, ORNATE_BAND - 1, ORNATE_LINE},
        {"ornate right", ORNATE_VERTICAL_SPRITE, 4, true, 0, ORNATE_LINE},
    };
    for (const Edge& edge : edges)
        for (int32_t frame = edge.firstFrame; frame < edge.firstFrame + 4; ++frame) {
            SCOPED_TRACE(std::string(edge.name) + " frame " + std::to_string(frame));
            std::vector<Pixel> line;
            for (int32_t along = 0; along < EDGE_PIECE_LENGTH; ++along)
                line.push_back(edge.vertical ? Pixel{edge.across, along, edge.colour}
                                             : Pixel{along, edge.across, edge.colour});
            if (edge.vertical)
                std::sort(line.begin(), line.end(),
                          [](const Pixel& a, const Pixel& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
            EXPECT_EQ(drawnPixels(edge.sprite, frame), line);
        }
}

// The tiled panel's row repeats its middle tile between the two ends: a tile whose columns differ
// shows a seam (a thin upright line) wherever two tiles meet.
TEST_F(ArtContentTest, TheTiledPanelsMiddleTileIsTheSameInEveryColumn) {
    ASSERT_GT(loadStartupImages(), 0);
    const std::vector<Pixel> tile = drawnPixels(TiledPanel::MIDDLE_TILE_SPRITE, 0);
    ASSERT_FALSE(tile.empty());
    for (const Pixel& p : tile) {
        ASSERT_GE(p.x, 0);
        ASSERT_LT(p.x, TiledPanel::MIDDLE_TILE_WIDTH);
    }
    for (const Pixel& p : tile)
        EXPECT_NE(std::find(tile.begin(), tile.end(), Pixel{0, p.y, p.rgb}), tile.end())
            << "column " << p.x << " row " << p.y << " differs from the first column";
    for (int32_t x = 1; x < TiledPanel::MIDDLE_TILE_WIDTH; ++x)
        for (const Pixel& p : tile)
            if (p.x == 0) {
                EXPECT_NE(std::find(tile.begin(), tile.end(), Pixel{x, p.y, p.rgb}), tile.end())
                    << "column " << x << " row " << p.y;
            }
}

TEST_F(ArtContentTest, SplashAndMoreGamesImagesDecodeWithTheGamesDecoder) {
    struct Case {
        const char16_t* name;
        int32_t width, height;
        uint32_t corner;  // the colour at the top left, or 1 for any
    };
    // The logos are squares that both screen sizes show whole; the title art is laid out for both.
    const Case cases[] = {{u"/splash-norvik.png", 480, 480, 0xFFFFFF},
                          {u"/splash-kel.png", 480, 480, 0x3A1404},
                          {u"/splash-game.png", 800, 800, 1},
                          {u"/gmg-ad.png", 440, 320, 1}};
    for (const Case& c : cases) {
        Ref<Image> image = loadImageResource(String::fromUtf16(c.name));
        ASSERT_TRUE(image) << toUtf8(String::fromUtf16(c.name));
        EXPECT_EQ(image->getWidth(), c.width);
        EXPECT_EQ(image->getHeight(), c.height);
        if (c.corner != 1) {
            EXPECT_EQ(pixelsOf(image)[0] & 0xFFFFFF, c.corner);
        }
    }
}

// Draws a board, the figure and the interface pieces into one picture for people to look at:
// build/art-preview.png.
TEST_F(ArtContentTest, APreviewOfTheBoardIsWritten) {
    ASSERT_GT(loadStartupImages(), 0);
    Ref<Image> canvas = Image::createMutableImage(480, 800);
    Ref<Graphics> g = canvas->getGraphics();
    g->setColor(0x35241D);
    g->fillRect(0, 0, 480, 800);
    // The play screen's frame around a 6 x 6 board, placed as the play screen places it.
    const int32_t boardX[36] = {34, 92, 152, 214, 276, 332, 26, 90, 152, 210, 278, 342,
                                20, 84, 150, 218, 284, 348, 12, 84, 148, 220, 284, 356,
                                6,  78, 148, 220, 290, 362, 0,  74, 148, 220, 296, 368};
    const int32_t boardY[6] = {0, 38, 78, 118, 166, 214};
    const int32_t left = 12, top = 200, width = 368 + 88, bottom = top + 214 + 68;
    drawSprite(g, 58 + 4, left + width / 2, top, 1);
    drawSprite(g, 66 + 1, left - (spriteCellWidth(67) * 7 >> 4), top - (spriteCellHeight(67) * 4 >> 4), 1);
    drawSprite(g, 66 + 1, left + (width * 22 >> 5), top - (spriteCellHeight(67) * 4 >> 4), 0);
    for (int32_t row = 0; row < 6; ++row)
        for (int32_t col = 0; col < 6; ++col) {
            const int32_t x = left + boardX[row * 6 + col] + 44, y = top + boardY[row] + 34;
            const bool topRow = row == 0, right = col >= 3;
            const int32_t code = (row * 5 + col * 3) % 9;
            const int32_t kind = code < 4 ? code : code == 4 ? 5 : 4;
            drawSprite(g, 21, x, y, kind + (topRow ? 12 : 0) + (right ? 6 : 0));
            if (code < 4) drawSprite(g, 31, x, y, code + (topRow ? 4 : 0) + (right ? 8 : 0));
            if (code == 5 || code == 6) drawSprite(g, 34, x, y, code + (topRow ? 7 : 0));
            if (code == 7) drawSprite(g, 37, x, y, 2 + (topRow ? 4 : 0));
            if (code == 8) {
                for (int32_t layer = 0; layer < 4; ++layer)
                    drawSprite(g, 30, x, y, layer + (topRow ? 4 : 0));
            }
            if (row == 3 && col == 2) {
                drawSprite(g, 19, x, y, 2);
                drawSprite(g, 18, x, y, 2);
            }
        }
    g->setColor(0x35241D);
    g->fillRect(0, bottom, 480, 800 - bottom);
    for (int32_t x = left; x < left + width; x += 88)
        drawSprite(g, 72, x, bottom, 0);
    drawSprite(g, 75, left, bottom, 0);
    drawSprite(g, 75, left + width, bottom, 1);
    for (int32_t i = 0; i < 8; ++i)
        drawSprite(g, 0, 30 + i * 40, 620, i);
    for (int32_t i = 0; i < 5; ++i)
        drawSprite(g, 38, 20 + i * 18, 660, i);
    drawSprite(g, 40, 220, 660, 0);
    drawSprite(g, 106, 300, 660, 0);
    for (int32_t i = 0; i < 5; ++i)
        drawSprite(g, 48, 20 + i * 70, 700, i);
    std::vector<uint32_t> argb = pixelsOf(canvas);
    pngtest::PngRecipe recipe;
    recipe.width = 480;
    recipe.height = 800;
    recipe.colourType = PNG_COLOR_TYPE_RGB;
    for (uint32_t p : argb)
        recipe.samples.insert(recipe.samples.end(), {static_cast<uint8_t>(p >> 16),
                                                     static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p)});
    const std::vector<uint8_t> png = pngtest::writePng(recipe);
    std::ofstream(fs::path(VESK_BINARY_DIR) / "art-preview.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    EXPECT_FALSE(png.empty());
}

// The compiler over a copy of the content with one recipe line replaced.
class ArtCompilerTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("vesk-art-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "out");
        fs::copy(content_fixture::contentSource(), root_ / "content", fs::copy_options::recursive);
    }
    void TearDown() override { content_fixture::removeQuietly(root_); }
    void replaceLine(const std::string& name, int line, const std::string& text) {
        content_fixture::replaceLine(root_ / "content" / name, line, text);
    }
    int lineOf(const std::string& name, const std::string& text) {
        std::ifstream in(root_ / "content" / name);
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            if (line == text) return number;
        }
        return 0;
    }
    // The "sprite" line that starts the block holding the line.
    int blockLineAbove(const std::string& name, int line) {
        std::ifstream in(root_ / "content" / name);
        int number = 0, block = 0;
        for (std::string text; std::getline(in, text) && ++number <= line;)
            if (text.rfind("sprite ", 0) == 0) block = number;
        return block;
    }
    std::string compile() { return content_fixture::respackVerdict(root_ / "content", root_ / "out"); }
    std::string at(const std::string& name, int line) const {
        return (root_ / "content" / name).string() + ":" + std::to_string(line) + ": error: ";
    }
    fs::path root_;
};

TEST_F(ArtCompilerTest, ABrokenRecipeNamesItsFileAndLine) {
    struct Case {
        std::string file, original, replacement, message;
        bool atSpriteLine;  // the error names the block's first line instead of the replaced one
    };
    const std::vector<Case> cases = {
        {"art/interface.art", "  draw clock", "  draw sundial", "there is no painter 'sundial'", false},
        {"art/interface.art", "  cell 28 28", "  cell 28", "expected: cell WIDTH HEIGHT", false},
        {"art/interface.art", "  cell 32 32", "  cell 0 32", "cell width '0' is not a number from 1", false},
        {"art/interface.art", "  anchor left vcenter", "  anchor middle", "anchor words are", false},
        {"art/interface.art", "  anchor left vcenter", "  anchor left right",
         "at most one of left, hcenter, right", false},
        {"art/scenes.art", "  cells 2", "  frames 0 2", "has a frame of cell 2 but only 1 cells", true},
        {"art/interface.art", "sprite 39 goal-mark", "sprite 107 goal-mark",
         "sprite id '107' is not a number", false},
        {"art/splash.art", "  size 440 320", "  size 440 wide", "height 'wide' is not a number", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replacement);
        fs::remove_all(root_ / "content");
        fs::copy(fs::path(VESK_SOURCE_DIR) / "content", root_ / "content", fs::copy_options::recursive);
        const int line = lineOf(c.file, c.original);
        ASSERT_GT(line, 0);
        replaceLine(c.file, line, c.replacement);
        const int where = c.atSpriteLine ? blockLineAbove(c.file, line) : line;
        const std::string output = compile();
        EXPECT_NE(output.find(at(c.file, where)), std::string::npos) << output;
        EXPECT_NE(output.find(c.message), std::string::npos) << output;
    }
}

TEST_F(ArtCompilerTest, EverySpriteIdNeedsExactlyOnePicture) {
    const int goalMark = lineOf("art/interface.art", "sprite 39 goal-mark");
    ASSERT_GT(goalMark, 0);
    replaceLine("art/interface.art", goalMark, "sprite 38 goal-mark");
    std::string output = compile();
    EXPECT_NE(output.find(at("art/interface.art", goalMark) + "sprite 38 is also drawn by"),
              std::string::npos)
        << output;
    replaceLine("art/interface.art", goalMark, "sprite 39 goal-mark");
    // Without its header line, the last block's lines join the block before it.
    replaceLine("art/interface.art", lineOf("art/interface.art", "sprite 105 unused-105"), "# left out");
    output = compile();
    EXPECT_NE(output.find("error: no recipe draws sprite 105"), std::string::npos) << output;
}

}  // namespace
