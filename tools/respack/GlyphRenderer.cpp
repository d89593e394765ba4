/*
 * Renders a list of characters from one font face into one-bit cells of equal size, using
 * FreeType. A first pass renders each glyph and grows the cell to fit it; a second copies the ink
 * into the cells, which must wait because the last glyph may still change the cell's size or
 * baseline.
 */
#include "GlyphRenderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace GlyphRenderer {
namespace {

// Owns the FreeType library and one face for the duration of a render.
class FaceHandle {
public:
    // A destructor does not run for an object whose constructor throws, so each failing step frees
    // what the earlier steps opened.
    FaceHandle(const std::filesystem::path& path, int pixelSize) {
        if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("FreeType cannot start");
        if (FT_New_Face(library_, path.c_str(), 0, &face_) != 0) {
            FT_Done_FreeType(library_);
            throw std::runtime_error("cannot read the font face " + path.string());
        }
        // A width of 0 tells FreeType to use the same value as the height.
        if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
            release();
            throw std::runtime_error("the face " + path.string() + " has no size " +
                                     std::to_string(pixelSize));
        }
    }
    ~FaceHandle() { release(); }
    FaceHandle(const FaceHandle&) = delete;
    FaceHandle& operator=(const FaceHandle&) = delete;

    FT_Face face() const { return face_; }

private:
    // The face goes before the library that owns it. Clearing both pointers makes a second call
    // harmless.
    void release() {
        if (face_) FT_Done_Face(face_);
        if (library_) FT_Done_FreeType(library_);
        face_ = nullptr;
        library_ = nullptr;
    }

    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

// A glyph as FreeType renders it: the ink bits, where they sit against the pen and the advance.
struct RawGlyph {
    int advance = 0;
    int left = 0;  // columns from the pen to the first ink column
    int top = 0;   // rows from the baseline up to the first ink row
    int width = 0;
    int rows = 0;
    std::vector<uint8_t> ink;  // width x rows
};

std::string describe(char16_t c) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

RawGlyph renderOne(FT_Face face, char16_t c) {
    const FT_UInt index = FT_Get_Char_Index(face, c);
    if (index == 0) throw MissingGlyph(c, "the face has no glyph for " + describe(c));
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0)
        throw std::runtime_error("FreeType cannot render " + describe(c));
    const FT_GlyphSlot slot = face->glyph;
    RawGlyph glyph;
    // Advances come in 1/64 pixel, and adding 32 rounds to the nearest pixel: 600 (9.375 pixels)
    // gives 632 >> 6 = 9.
    glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(slot->bitmap.width);
    glyph.rows = static_cast<int>(slot->bitmap.rows);
    glyph.ink.resize(static_cast<size_t>(glyph.width) * glyph.rows);
    for (int y = 0; y < glyph.rows; ++y) {
        // The pitch is the byte distance between rows; it can include padding and can be negative,
        // hence the signed arithmetic.
        const unsigned char* row = slot->bitmap.buffer + static_cast<ptrdiff_t>(y) * slot->bitmap.pitch;
        // Eight pixels share a byte, the leftmost in the highest bit: x = 10 reads byte 1 shifted
        // right by 5.
        for (int x = 0; x < glyph.width; ++x)
            glyph.ink[static_cast<size_t>(y) * glyph.width + x] = (row[x >> 3] >> (7 - (x & 7))) & 1;
    }
    return glyph;
}

}  // namespace

GlyphSheet render(const std::filesystem::path& facePath, int pixelSize,
                  const std::vector<char16_t>& characters) {
    FaceHandle handle(facePath, pixelSize);
    FT_Face face = handle.face();
    GlyphSheet sheet;
    // Starts from the face's own line metrics, rounded up to whole pixels: 1090 / 64 gives 18.
    // FreeType counts the descender as negative below the baseline, so it is negated first.
    sheet.ascent = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
    sheet.descent = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
    std::map<char16_t, RawGlyph> raw;
    for (char16_t c : characters) {
        RawGlyph glyph = renderOne(face, c);
        // The space supplies only its advance: it gets no entry in the sheet's glyphs and does not
        // widen the cell.
        if (c == u' ') {
            sheet.spaceAdvance = glyph.advance;
            continue;
        }
        // The cell holds every pixel of every glyph: ink drawn left of the pen is cut, the rest fits.
        sheet.cellWidth = std::max({sheet.cellWidth, glyph.advance, glyph.left + glyph.width});
        sheet.ascent = std::max(sheet.ascent, glyph.top);
        // Rows below the baseline: a glyph of 14 rows with top 10 needs 4.
        sheet.descent = std::max(sheet.descent, glyph.rows - glyph.top);
        raw.emplace(c, std::move(glyph));
    }
    sheet.cellHeight = sheet.ascent + sheet.descent;
    for (const auto& [c, glyph] : raw) {
        RenderedGlyph out;
        out.advance = glyph.advance;
        out.ink.assign(static_cast<size_t>(sheet.cellWidth) * sheet.cellHeight, 0);
        for (int y = 0; y < glyph.rows; ++y) {
            // Puts all baselines on one row: with ascent 18, a glyph of top 13 starts at cell row
            // 5.
            const int cellY = sheet.ascent - glyph.top + y;
            for (int x = 0; x < glyph.width; ++x) {
                const int cellX = glyph.left + x;
                // Only cellX < 0 can occur, as the first pass sized the cell for the other edges;
                // a glyph with left -1 loses its first column.
                if (cellX < 0 || cellX >= sheet.cellWidth || cellY < 0 || cellY >= sheet.cellHeight) continue;
                if (glyph.ink[static_cast<size_t>(y) * glyph.width + x])
                    out.ink[static_cast<size_t>(cellY) * sheet.cellWidth + cellX] = 1;
            }
        }
        sheet.glyphs.emplace(c, std::move(out));
    }
    return sheet;
}

}  // namespace GlyphRenderer
