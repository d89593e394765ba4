// Test helper: a small set of sprites, packed images and fonts served from memory.
//
// Images (run key in brackets): 0 the glyph strip [1] (three 4 x 5 cells: A, B, C in white);
// 1 the overlay strip [2] (one 4 x 2 green cell); 2..5 one 2 x 2 palette PNG [3] whose file colour
// is green, shown without palette, in palette 0 (red), in palette 1 (blue) and without palette;
// 6 an animation strip [4] of three 2 x 2 cells red, green, blue; 7 an image [5] of group 9 only;
// 8 a 2 x 2 yellow image [6].
//
// Sprites: 0 glyphs, 1 overlays, 10..13 the palette images 2..5, 20 the animation (3 frames of
// 50 ms), 21 the same strip at 5 ms frames, 22 image 7 (group 9), 23 image 8 centred, 24 a sprite
// with frames but a zero duration. Every sprite but 22 is in group 1.
//
// Fonts: 0 bitmap (advance 5, space 3, margins 1 and 2, overlays, spacing 1); 1 proportional bitmap
// (A 6, B 3, others 5, spacing 0); 2 system font; 3 system font with spacing 2; 4 alias of 0;
// 5 fixed metrics (line 10, baseline 8, width 7, further 6); 6..13 aliases of 2. One character map:
// A, B, C have glyphs 0, 1, 2, 'D' has none; A has overlay 0. Language block 1 gives B glyph 2.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameData.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/ResourceGroups.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SharedByteBuffer.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FontTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/GraphicsHelpers.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/Languages.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/PackedImages.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/SharedResourceStream.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/SpriteTable.h"
#include "cpp/defaultpkg/interfaces/TextDrawHooks.h"
#include "tests/game/core/GameDatabaseFixture.h"
#include "tests/game/core/MemoryResources.h"
#include "tests/graphics/png/PngTestCodec.h"

namespace fixture {

constexpr uint32_t WHITE = 0xFFFFFF, GREEN = 0x00FF00, RED = 0xFF0000, BLUE = 0x0000FF, YELLOW = 0xFFFF00;

inline void put16(Bytes& out, int value) {
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

// A palette PNG: index 0 transparent, the others the given colours; one index byte per pixel.
inline Bytes palettePng(int width, int height, const std::vector<uint32_t>& colours, const Bytes& indices) {
    pngtest::PngRecipe recipe;
    recipe.width = width;
    recipe.height = height;
    recipe.colourType = PNG_COLOR_TYPE_PALETTE;
    for (uint32_t c : colours) {
        recipe.palette.push_back(static_cast<uint8_t>(c >> 16));
        recipe.palette.push_back(static_cast<uint8_t>(c >> 8));
        recipe.palette.push_back(static_cast<uint8_t>(c));
    }
    recipe.samples = indices;
    return pngtest::writePng(recipe);
}

// Glyph cells as text rows, '#' ink.
inline const char* const GLYPHS[3][5] = {
    {".##.", "#..#", "####", "#..#", "#..#"},
    {"###.", "#..#", "###.", "#..#", "###."},
    {".###", "#...", "#...", "#...", ".###"},
};

inline Bytes glyphStripPng() {
    Bytes indices(12 * 5, 0);
    for (int cell = 0; cell < 3; ++cell)
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 4; ++x)
                indices[y * 12 + cell * 4 + x] = GLYPHS[cell][y][x] == '#' ? 1 : 0;
    pngtest::PngRecipe recipe;
    recipe.width = 12;
    recipe.height = 5;
    recipe.colourType = PNG_COLOR_TYPE_PALETTE;
    recipe.palette = {0, 0, 0, 255, 255, 255};
    recipe.transparency = {0, 255};
    recipe.samples = indices;
    return pngtest::writePng(recipe);
}

struct SpriteSpec {
    int id = 0;
    int palette = SpriteTable::NO_PALETTE;
    int anchor = 20;
    int duration = 0;
    int offsetX = 0, offsetY = 0, cellW = 0, cellH = 0;
    std::vector<std::vector<int>> frames;  // cell, transform, dx, dy
    std::vector<int> sequence;
};

struct ImageSpec {
    int runKey = 0;
};

inline Bytes encodeOutfits(const std::vector<ImageSpec>& images, const std::vector<SpriteSpec>& sprites,
                           const std::vector<Bytes>& palettes, int spriteCount = -1) {
    Bytes out = {0, 0, 0};
    put16(out, static_cast<int>(images.size()));
    for (const ImageSpec& image : images) {
        out.push_back(0);
        put16(out, image.runKey);
    }
    int count = 0;
    for (const SpriteSpec& s : sprites)
        count = std::max(count, s.id + 1);
    put16(out, spriteCount >= 0 ? spriteCount : count);
    out.push_back(0);
    for (int id = 0; id < count; ++id) {
        SpriteSpec entry;
        for (const SpriteSpec& s : sprites)
            if (s.id == id) entry = s;
        for (int v : {entry.palette, entry.anchor, entry.duration, entry.offsetX, entry.offsetY, entry.cellW,
                      entry.cellH})
            put16(out, v);
        put16(out, static_cast<int>(entry.frames.size()));
        for (const auto& frame : entry.frames)
            for (int v : frame)
                put16(out, v);
        put16(out, static_cast<int>(entry.sequence.size()));
        for (int v : entry.sequence)
            put16(out, v);
    }
    put16(out, static_cast<int>(palettes.size()));
    for (const Bytes& p : palettes) {
        put16(out, static_cast<int>(p.size() / 3));
        out.insert(out.end(), p.begin(), p.end());
        put16(out, 1);
        out.push_back(0xEE);
    }
    return out;
}

inline Bytes encodeImages(const std::vector<Bytes>& entries) {
    Bytes out = {1, 2, 3, 4, 5};
    for (const Bytes& png : entries) {
        put16(out, static_cast<int>(png.size()));
        out.insert(out.end(), png.begin(), png.end());
    }
    return out;
}

inline SpriteSpec sprite(int id, int palette, int anchor, int duration, int cellW, int cellH,
                         std::vector<std::vector<int>> frames, std::vector<int> sequence) {
    SpriteSpec s;
    s.id = id;
    s.palette = palette;
    s.anchor = anchor;
    s.duration = duration;
    s.cellW = cellW;
    s.cellH = cellH;
    s.frames = std::move(frames);
    s.sequence = std::move(sequence);
    return s;
}

inline std::vector<SpriteSpec> standardSprites() {
    constexpr int NONE = SpriteTable::NO_PALETTE;
    const std::vector<std::vector<int>> frames = {{0, 0, 0, 0}, {1, 0, 0, 0}, {2, 0, 0, 0}};
    return {sprite(0, NONE, 20, 0, 4, 5, {}, {0}),         sprite(1, NONE, 20, 0, 4, 2, {}, {1}),
            sprite(10, NONE, 20, 0, 2, 2, {}, {2}),        sprite(11, 0, 20, 0, 2, 2, {}, {3}),
            sprite(12, 1, 20, 0, 2, 2, {}, {4}),           sprite(13, NONE, 20, 0, 2, 2, {}, {5}),
            sprite(20, NONE, 20, 0x85, 2, 2, frames, {6}), sprite(21, NONE, 20, 0x05, 2, 2, frames, {6}),
            sprite(22, NONE, 20, 0, 2, 2, {}, {7}),        sprite(23, NONE, 3, 0, 2, 2, {}, {8}),
            sprite(24, NONE, 20, 0x80, 2, 2, frames, {6})};
}

inline std::vector<ImageSpec> standardImages() {
    return {{1}, {2}, {3}, {3}, {3}, {3}, {4}, {5}, {6}};
}

inline std::vector<Bytes> standardPalettes() {
    return {{0xFF, 0, 0}, {0, 0, 0xFF}};
}

inline std::vector<Bytes> standardImageEntries() {
    return {glyphStripPng(),
            palettePng(4, 2, {GREEN}, Bytes(8, 0)),
            palettePng(2, 2, {GREEN}, Bytes(4, 0)),
            palettePng(6, 2, {RED, GREEN, BLUE}, {0, 0, 1, 1, 2, 2, 0, 0, 1, 1, 2, 2}),
            palettePng(2, 2, {WHITE}, Bytes(4, 0)),
            palettePng(2, 2, {YELLOW}, Bytes(4, 0))};
}

// The database with table 6 giving each sprite's image group (9 for sprite 22, else 1), table 5
// each text's group (2 for text 12, else 1) and group 24, the text-fit check's, needing everything.
inline DatabaseSpec spriteDatabase() {
    DatabaseSpec db = standardDatabase();
    db.tables[8].rows[24] = {0xFFFFFF};
    TableSpec& texts = db.tables[5];
    texts.widths = {1};
    texts.rows.clear();
    for (int id = 0; id < 244; ++id)
        texts.rows.push_back({id == 12 ? 2 : 1});
    TableSpec& groups = db.tables[6];
    groups.widths = {1};
    groups.rows.clear();
    for (int id = 0; id < SpriteTable::SPRITE_COUNT; ++id)
        groups.rows.push_back({id == 22 ? 9 : 1});
    return db;
}

// "/fnt" writer.
struct PageEntry {
    int page = 0;
    int first = 0;
    Bytes values;  // empty: absent page
};

inline void appendPageTable(Bytes& out, int pageCount, const std::vector<PageEntry>& pages) {
    put16(out, pageCount);
    for (int p = 0; p < pageCount; ++p) {
        const PageEntry* found = nullptr;
        for (const PageEntry& e : pages)
            if (e.page == p) found = &e;
        if (!found || found->values.empty()) {
            out.push_back(0);
            continue;
        }
        out.push_back(static_cast<uint8_t>(found->values.size()));
        out.push_back(static_cast<uint8_t>(found->first));
        out.insert(out.end(), found->values.begin(), found->values.end());
    }
}

struct FontFile {
    int glyphPageCount = 2;
    int firstGlyph = 'A' - 64;  // page 1 holds A..C
    int languageBlocks = 2;
    std::vector<Bytes> records;
    std::vector<std::vector<PageEntry>> widthPages;  // per font, used when proportional

    Bytes encode() const {
        Bytes out = {0, 0, 0, 1};
        out.push_back(0);
        out.push_back(0);
        appendPageTable(out, glyphPageCount, {{1, firstGlyph, {0, 1, 2}}});
        appendPageTable(out, 2, {{1, 'A' - 64, {0}}});
        for (int block = 0; block < languageBlocks; ++block) {
            if (block == 1) {
                out.push_back(1);
                put16(out, 'B');
                out.push_back(2);
                out.push_back(0xFF);
            } else {
                out.push_back(0);
            }
        }
        out.push_back(static_cast<uint8_t>(records.size()));
        for (size_t n = 0; n < records.size(); ++n) {
            out.push_back(0);
            out.push_back(0);
            put16(out, static_cast<int>(records[n].size()));
            out.insert(out.end(), records[n].begin(), records[n].end());
            if (records[n].size() > 12 && records[n][0] == 1 && records[n][12] == 1)
                appendPageTable(out, 2, widthPages[n]);
        }
        return out;
    }
};

inline FontFile standardFonts() {
    FontFile f;
    f.records.push_back({1, 5, 3, 1, 2, 0, 5, 0, 0, 1, 1, 0, 0, 0, 1});
    f.records.push_back({1, 5, 3, 1, 2, 0, 5, 0, 0, 0, 1, 0, 1, 0, 0});
    f.records.push_back({0, 0, 0x11, 0x22, 0x33, 0, 3});
    f.records.push_back({0, 0, 0x11, 0x22, 0x33, 2, 3});
    f.records.push_back({2, 0, 0, 0, 0, 0, 0});
    f.records.push_back({2, 1, 0, 10, 8, 7, 6});
    for (int n = 6; n < 14; ++n)
        f.records.push_back({2, 0, 2, 0, 0, 0, 0});
    f.widthPages.resize(14);
    f.widthPages[1] = {{1, 'A' - 64, {6, 3}}};
    return f;
}

}  // namespace fixture

// Records the derived-font calls.
struct RecordingDrawHooks : TextDrawHooks {
    int32_t drawCompositeText(int32_t font, Ref<Graphics>, StringRef, int32_t, int32_t count, int32_t,
                              int32_t, int32_t) override {
        lastFont = font;
        ++calls;
        return count * 100;
    }
    int32_t drawFont4(Ref<Graphics>, StringRef, int32_t, int32_t, int32_t, int32_t, int32_t) override {
        return 0;
    }
    int32_t drawFont11(Ref<Graphics>, StringRef, int32_t, int32_t, int32_t, int32_t, int32_t) override {
        return 0;
    }
    int lastFont = -1;
    int calls = 0;
};

class FontSpriteFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SharedByteBuffer::initStatics();
        GameData::initStatics();
        putDatabase(resources, fixture::spriteDatabase());
        ASSERT_EQ(GameData::loadDefinitions(), GameData::Status::Loaded);
        SharedResourceStream::initStatics();
        Languages::initStatics();
        Languages::statics().languageCount = 2;
        Languages::statics().languageChoice = 0;
        SpriteTable::initStatics();
        FontTable::initStatics();
        FontTable::setDrawHooks(&hooks);
        ClipStack::initStatics();
        GraphicsHelpers::initStatics();
        resources.put("/outfits",
                      fixture::encodeOutfits(fixture::standardImages(), fixture::standardSprites(),
                                             fixture::standardPalettes()));
        resources.put("/images", fixture::encodeImages(fixture::standardImageEntries()));
        resources.put("/fnt", fixture::standardFonts().encode());
    }
    void TearDown() override {
        GraphicsHelpers::releaseStatics();
        ClipStack::releaseStatics();
        FontTable::setDrawHooks(nullptr);
        FontTable::releaseStatics();
        SpriteTable::releaseStatics();
        Languages::releaseStatics();
        SharedResourceStream::releaseStatics();
        GameData::releaseStatics();
        SharedByteBuffer::releaseStatics();
    }

    // Loads outfits, every image of group 1 and the fonts.
    void loadAll() {
        ASSERT_TRUE(loadOutfits());
        const ByteArrayRef mask = ResourceGroups::maskOf(1);
        markNeededImages(mask);
        int steps = 0;
        while (loadNextImage(nullptr) == 0 && steps < 100)
            ++steps;
        ASSERT_TRUE(loadFonts());
    }

    MemoryResources resources;
    RecordingDrawHooks hooks;
};
