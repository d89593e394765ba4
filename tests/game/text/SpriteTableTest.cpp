/*
 * Checks how sprites are looked up, animated and drawn once the fixture has loaded its outfits and
 * images. Most tests draw on a small fresh surface and read back pixels or bounds, so a request
 * that draws nothing shows as untouched background. The last test feeds damaged outfit files to
 * the loader and checks that the table loaded before is still there.
 */
#include "cpp/defaultpkg/AppNorvikVesk/text/SpriteTable.h"

#include <gtest/gtest.h>

#include "DrawingSurface.h"
#include "FontSpriteFixture.h"

using namespace fixture;

namespace {

class SpriteTableTest : public FontSpriteFixture {
protected:
    void SetUp() override {
        FontSpriteFixture::SetUp();
        loadAll();
    }

    // Draws away from the surface's corner and reads the pixel at the drawing position itself.
    uint32_t colourAt(int32_t id, int32_t time) {
        DrawingSurface surface(4, 4);
        drawSprite(surface.graphics(), id, 1, 1, time);
        return surface.at(1, 1);
    }
};

TEST_F(SpriteTableTest, FramesFollowTheTime) {
    struct Case {
        int32_t id, time;
        uint32_t colour;
    };
    // The frame is the time divided by the frame duration, wrapped at three frames. For sprite 20
    // with 50 per frame, 99 gives frame 1 and 150 gives frame 3, which is frame 0 again; sprite 21
    // changes every 5.
    const Case cases[] = {
        {20, 0, RED},    {20, 49, RED},  {20, 50, GREEN}, {20, 99, GREEN}, {20, 100, BLUE},
        {20, 149, BLUE}, {20, 150, RED}, {21, 4, RED},    {21, 5, GREEN},  {21, 10, BLUE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(colourAt(c.id, c.time), c.colour) << c.id << " at " << c.time;
    EXPECT_EQ(frameDuration(spriteRecord(20)), 50);
    EXPECT_EQ(frameDuration(spriteRecord(21)), 5);
}

TEST_F(SpriteTableTest, FramelessSpriteTakesTheTimeAsItsCell) {
    DrawingSurface surface(6, 6);
    drawSprite(surface.graphics(), 0, 0, 0, 2);
    // Cell 2 is the C glyph.
    EXPECT_EQ(surface.at(0, 0), DrawingSurface::kBackground);
    EXPECT_EQ(surface.at(1, 0), WHITE);
    EXPECT_EQ(surface.at(0, 1), WHITE);
}

TEST_F(SpriteTableTest, ImageOfExactlyTheCellSizeIsAnchoredByItsSize) {
    DrawingSurface surface(6, 6);
    drawSpriteStill(surface.graphics(), 23, 3, 3);
    // The bounds are x, y, width and height. The 2 x 2 image starts at 3 - 1 = 2 in both
    // directions, half its size before the requested point.
    EXPECT_EQ(surface.boundsOf(YELLOW), (std::vector<int32_t>{2, 2, 2, 2}));
}

TEST_F(SpriteTableTest, NothingIsDrawnForBadRequests) {
    struct Case {
        const char* what;
        int32_t id, time;
    };
    // Each case must return without drawing. A frame duration of 0 must not be used as a divisor,
    // and id 5 is a valid number for which the file holds no sprite.
    const Case cases[] = {
        {"negative time", 20, -1},        {"zero frame duration", 24, 10}, {"cell outside the strip", 0, 3},
        {"sprite not in the file", 5, 0}, {"id out of range", 107, 0},     {"negative id", -1, 0},
        {"image not loaded", 22, 0},
    };
    for (const Case& c : cases) {
        DrawingSurface surface(8, 8);
        drawSprite(surface.graphics(), c.id, 0, 0, c.time);
        // 64 is the whole 8 x 8 surface.
        EXPECT_EQ(surface.countOf(DrawingSurface::kBackground), 64) << c.what;
    }
}

TEST_F(SpriteTableTest, SequenceEntriesWrapBothWays) {
    Ref<CharArray> r = spriteRecord(20);
    EXPECT_EQ(spriteSequenceEntry(r, 0), 6);
    // Positions past the end and below zero wrap into the sequence instead of reading outside it;
    // both of these land on image 6, as position 0 does.
    EXPECT_EQ(spriteSequenceEntry(r, 7), 6);
    EXPECT_EQ(spriteSequenceEntry(r, -3), 6);
    EXPECT_EQ(spriteCellWidth(0), 4);
    EXPECT_EQ(spriteCellHeight(0), 5);
    // An id without a sprite has a cell height of 0.
    EXPECT_EQ(spriteCellHeight(200), 0);
    EXPECT_TRUE(spriteFirstImage(0));
    EXPECT_FALSE(spriteFirstImage(22));
}

TEST_F(SpriteTableTest, MalformedOutfitsAreRefused) {
    struct Case {
        const char* what;
        Bytes bytes;
    };
    std::vector<SpriteSpec> badImage = standardSprites();
    // One reference in the first sprite is made to point at an image, and below at a palette, that
    // the file does not provide.
    badImage[0].sequence = {9};
    std::vector<SpriteSpec> badPalette = standardSprites();
    badPalette[0].palette = 2;
    std::vector<Case> cases = {
        {"image index", encodeOutfits(standardImages(), badImage, standardPalettes())},
        {"palette id", encodeOutfits(standardImages(), badPalette, standardPalettes())},
        {"sprite count", encodeOutfits(standardImages(), standardSprites(), standardPalettes(), 108)},
    };
    const Bytes good = encodeOutfits(standardImages(), standardSprites(), standardPalettes());
    // Cuts the valid file at every fifth length, beginning with an empty file, so that the end of
    // the data falls in many different places.
    for (size_t cut = 0; cut < good.size(); cut += 5)
        cases.push_back({"truncated", Bytes(good.begin(), good.begin() + static_cast<ptrdiff_t>(cut))});
    for (const Case& c : cases) {
        resources.put("/outfits", c.bytes);
        EXPECT_FALSE(loadOutfits()) << c.what << " " << c.bytes.size();
        // A refused file leaves the earlier table in use: sprite 20 still has the record that
        // SetUp loaded.
        EXPECT_TRUE(spriteRecord(20)) << c.what;
    }
}

}  // namespace
