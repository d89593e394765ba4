/*
 * Exercises the loading of packed sprite images and the palette swapping beneath it, from marking
 * the images a group needs to reading a drawn pixel. The outfits must be loaded first; then
 * markNeededImages chooses the images for a group mask, and loadNextImage is called until it
 * answers something other than 0. What was loaded is held in the SpriteTable statics, where the
 * tests look at it directly or through the colours that the sprites draw. The last two tests need
 * no fixture and check the PNG palette chunk and its checksum against zlib and libpng.
 */
#include "cpp/defaultpkg/AppNorvikVesk/text/PackedImages.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "DrawingSurface.h"
#include "FontSpriteFixture.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/PaletteSwap.h"

using namespace fixture;

namespace {

class PackedImagesTest : public FontSpriteFixture {
protected:
    void SetUp() override {
        FontSpriteFixture::SetUp();
        ASSERT_TRUE(loadOutfits());
    }

    // Answers the number of loadNextImage calls. The count starts at 1 because the call that ends
    // the pass does not enter the loop body: seven answers of 0 and then another value give 8. The
    // limit of 100 lets a pass that never finishes fail a test instead of hanging it.
    int runPass(int group, const Ref<IntArray>& progress = nullptr) {
        markNeededImages(ResourceGroups::maskOf(group));
        int steps = 1;
        while (loadNextImage(progress) == 0 && steps < 100)
            ++steps;
        return steps;
    }

    // The surface is new for each call, so the pixel cannot be left over from an earlier sprite.
    uint32_t colourOf(int32_t id) {
        DrawingSurface surface(2, 2);
        drawSpriteStill(surface.graphics(), id, 0, 0);
        return surface.at(0, 0);
    }
};

TEST_F(PackedImagesTest, PaletteVariantsOfOneEntryEachShowTheirColours) {
    EXPECT_EQ(markNeededImages(ResourceGroups::maskOf(1)), 8);
    Ref<IntArray> progress = makeRef<IntArray>(2);
    int steps = 1;
    while (loadNextImage(progress) == 0)
        ++steps;
    EXPECT_EQ(steps, 8);
    EXPECT_EQ((*progress)[1], 8);
    // No palette, palette 0, palette 1, no palette again: the file's colours come back each time.
    EXPECT_EQ(colourOf(10), GREEN);
    EXPECT_EQ(colourOf(11), RED);
    EXPECT_EQ(colourOf(12), BLUE);
    EXPECT_EQ(colourOf(13), GREEN);
    // The eight calls share a single opening of /images, and the stream is closed by the time the
    // pass ends.
    EXPECT_FALSE(SharedResourceStream::isOpen());
    EXPECT_EQ(resources.opens("/images"), 1);
}

// A loaded image waits as its PNG until something uses it; then it is decoded once and kept.
TEST_F(PackedImagesTest, ALoadedImageIsDecodedAtItsFirstUse) {
    runPass(1);
    // Both images and imagePngs are indexed by the image number from the sprite's sequence, not by
    // the sprite id.
    const int32_t index = spriteSequenceEntry(spriteRecord(11), 0);
    SpriteTable::Statics& s = SpriteTable::statics();
    EXPECT_FALSE((*s.images)[index]);
    EXPECT_TRUE((*s.imagePngs)[index]);
    const Ref<Image> first = spriteFirstImage(11);
    ASSERT_TRUE(first);
    // Decoding moves the image from one array to the other: the PNG slot is emptied once the
    // decoded image exists.
    EXPECT_FALSE((*s.imagePngs)[index]);
    EXPECT_TRUE(spriteFirstImage(11) == first);
    // Waiting or decoded, the group's images count as loaded.
    EXPECT_EQ(markNeededImages(ResourceGroups::maskOf(1)), 0);
    EXPECT_EQ(colourOf(11), RED);
}

TEST_F(PackedImagesTest, UnneededRunsAreSkippedAndUnneededImagesDropped) {
    runPass(1);
    EXPECT_FALSE(spriteFirstImage(22));
    // A pass for another group also drops what that group does not need: sprite 0 has its image
    // after a pass for group 1 and loses it here.
    runPass(9);
    EXPECT_TRUE(spriteFirstImage(22));
    EXPECT_FALSE(spriteFirstImage(0));
    EXPECT_EQ(colourOf(22), WHITE);
}

TEST_F(PackedImagesTest, LaterVariantAloneStillSwapsFromTheFileColours) {
    // Only the blue variant needed: the run's entry is read for it and swapped.
    std::vector<SpriteSpec> sprites = standardSprites();
    // Sprites 10 and 11 are pointed at another image, so the plain and the red variants are no
    // longer asked for ahead of the blue one.
    for (SpriteSpec& s : sprites)
        if (s.id == 10 || s.id == 11) s.sequence = {7};
    resources.put("/outfits", encodeOutfits(standardImages(), sprites, standardPalettes()));
    // SetUp has already read the standard outfits, so the changed file takes effect only after a
    // second load.
    ASSERT_TRUE(loadOutfits());
    runPass(1);
    EXPECT_EQ(colourOf(12), BLUE);
    EXPECT_EQ(colourOf(13), GREEN);
}

TEST_F(PackedImagesTest, BrokenImagesEndThePassWithoutACrash) {
    Bytes images = encodeImages(standardImageEntries());
    images.resize(images.size() / 2);
    resources.put("/images", images);
    runPass(1);
    // Sprite 0's image comes before the cut and survives, while sprite 20's is lost with the
    // second half.
    EXPECT_TRUE(spriteFirstImage(0));
    EXPECT_FALSE(spriteFirstImage(20));
    EXPECT_FALSE(SharedResourceStream::isOpen());
    resources.remove("/images");
    SpriteTable::statics().images = makeRef<SpriteTable::Images>(SpriteTable::imageCount());
    // With /images gone the pass has to end by itself within two calls, far below the limit of 100
    // in runPass.
    EXPECT_LE(runPass(1), 2);
}

TEST_F(PackedImagesTest, AnEntryThatDoesNotDecodeLeavesTheNextRunsInPlace) {
    const std::vector<SpriteSpec> sprites = {sprite(0, SpriteTable::NO_PALETTE, 20, 0, 2, 2, {}, {0}),
                                             sprite(1, 0, 20, 0, 2, 2, {}, {1}),
                                             sprite(2, SpriteTable::NO_PALETTE, 20, 0, 2, 2, {}, {2})};
    // Three images are served by two packed entries. The first entry is not a PNG, and the second
    // is a 2 x 2 picture whose four pixels all use the single colour GREEN.
    resources.put("/outfits", encodeOutfits({{1}, {1}, {2}}, sprites, standardPalettes()));
    resources.put("/images", encodeImages({Bytes{'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'},
                                           palettePng(2, 2, {GREEN}, Bytes(4, 0))}));
    ASSERT_TRUE(loadOutfits());
    runPass(1);
    EXPECT_FALSE(spriteFirstImage(0));
    EXPECT_FALSE(spriteFirstImage(1));
    EXPECT_EQ(colourOf(2), GREEN);
}

TEST(PaletteSwapTest, CrcMatchesZlib) {
    Ref<ByteArray> bytes = makeRef<ByteArray>(300);
    for (int i = 0; i < 300; ++i)
        (*bytes)[i] = static_cast<int8_t>(i * 37 + 11);
    // The sums start at offset 1, so the longest length, 299, ends exactly at the last of the 300
    // bytes.
    for (int length : {1, 4, 17, 255, 299}) {
        const uLong expected = crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(bytes->data()) + 1,
                                     static_cast<uInt>(length));
        EXPECT_EQ(crc32Update(bytes, 1, length), expected) << length;
    }
    EXPECT_EQ(crc32Update(bytes, 0, 0), 0u);
    // Bytes 290 to 309 would run past the 300 in the array; such a range gives 0.
    EXPECT_EQ(crc32Update(bytes, 290, 20), 0u);
}

TEST(PaletteSwapTest, SwappedChunkCarriesTheStandardCrc) {
    const Bytes png = palettePng(2, 2, {GREEN, WHITE}, Bytes(4, 1));
    Ref<ByteArray> buffer = toByteArray(png);
    const PaletteChunk chunk = findPaletteChunk(buffer, static_cast<int32_t>(png.size()));
    // The signature takes 8 bytes and the IHDR chunk 25, so the palette chunk starts at 33; its
    // length and type take 8 more, which puts the data at 41. Two colours of three bytes make the
    // length 6.
    ASSERT_EQ(chunk.dataAt, 41);
    ASSERT_EQ(chunk.length, 6);
    // A palette shorter than the chunk is refused; a longer one is accepted and its extra bytes
    // are ignored, as with the seventh byte below.
    EXPECT_FALSE(writePalette(buffer, chunk, toByteArray({1, 2, 3})));
    ASSERT_TRUE(writePalette(buffer, chunk, toByteArray({1, 2, 3, 4, 5, 6, 7})));
    const Bytef* typeAt = reinterpret_cast<const Bytef*>(buffer->data()) + 37;
    // A PNG checksum covers the chunk's type and data but not its length: 4 + 6 = 10 bytes from
    // 37. It is stored right after the data, at 41 + 6 = 47, highest byte first.
    const uLong crc = crc32(crc32(0, nullptr, 0), typeAt, 10);
    const auto* stored = reinterpret_cast<const uint8_t*>(buffer->data()) + 47;
    EXPECT_EQ(uLong{stored[0]} << 24 | stored[1] << 16 | stored[2] << 8 | stored[3], crc);
    const auto decoded = pngtest::readPngWithLibpng(Bytes(buffer->data(), buffer->data() + png.size()));
    ASSERT_TRUE(decoded);
    // All pixels use palette index 1, so they show the second triple, 4, 5, 6. The mask leaves out
    // the alpha byte.
    EXPECT_EQ(decoded->pixels[0] & 0xFFFFFF, 0x040506u);
    // The walk stops at the end of the data and at chunks that overrun it.
    EXPECT_EQ(findPaletteChunk(buffer, 40).dataAt, -1);
    EXPECT_EQ(findPaletteChunk(buffer, 8).dataAt, -1);
}

}  // namespace
