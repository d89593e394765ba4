/*
 * Opens font files with FreeType and turns them into pixel metrics and one-byte-per-pixel glyph
 * images. A request goes from obtain() through the cache of faces to openFace(), which takes the
 * file's bytes from the shared library state; the constructor then scales the font's design units
 * to pixels. Glyphs are rendered on first use and kept in the typeface. One process-wide lock
 * covers both the shared caches and the glyph loading, and the private helpers expect their caller
 * to hold it.
 */
#include "platform/Typeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

namespace platform {

namespace {

constexpr int kSmallestEmPixels = 1;
constexpr int kLargestEmPixels = 1024;

// Every glyph is loaded with these flags, for measuring as for drawing: hinted for monochrome
// output, no embedded bitmaps, so the advance and the image come from the same outline.
constexpr FT_Int32 kLoadFlags = FT_LOAD_TARGET_MONO | FT_LOAD_NO_BITMAP;

const char* fileNameOf(TypefaceStyle style) {
    switch (style) {
        case TypefaceStyle::Bold:
            return "DejaVuSans-Bold.ttf";
        case TypefaceStyle::Oblique:
            return "DejaVuSans-Oblique.ttf";
        case TypefaceStyle::BoldOblique:
            return "DejaVuSans-BoldOblique.ttf";
        case TypefaceStyle::Regular:
            break;
    }
    return "DejaVuSans.ttf";
}

// The FreeType library and the font files' bytes, loaded once per style and shared by the faces
// made from them.
// The FreeType library lives until the last face made from it is gone, whatever order statics
// are destroyed in at exit.
using SharedLibrary = std::shared_ptr<FT_LibraryRec_>;

struct FontLibrary {
    SharedLibrary library;
    std::string folder = "/usr/share/fonts/truetype/dejavu";
    std::map<TypefaceStyle, std::shared_ptr<const std::vector<FT_Byte>>> fileBytes;
    std::map<std::pair<TypefaceStyle, int>, std::shared_ptr<Typeface>> faces;

    // If FreeType cannot start, library stays null and openFace() returns null for every style.
    FontLibrary() {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) == 0) library = SharedLibrary(made, FT_Done_FreeType);
    }

    // The caller holds fontLock(). A file that cannot be opened leaves no entry, so the next
    // request tries the disk again.
    std::shared_ptr<const std::vector<FT_Byte>> bytesOf(TypefaceStyle style) {
        auto found = fileBytes.find(style);
        if (found != fileBytes.end()) return found->second;
        std::ifstream file(folder + "/" + fileNameOf(style), std::ios::binary);
        if (!file) return nullptr;
        auto bytes = std::make_shared<std::vector<FT_Byte>>(std::istreambuf_iterator<char>(file),
                                                            std::istreambuf_iterator<char>());
        fileBytes.emplace(style, bytes);
        return bytes;
    }
};

FontLibrary& fontLibrary() {
    static FontLibrary instance;
    return instance;
}

std::mutex& fontLock() {
    static std::mutex lock;
    return lock;
}

// Rounds to the nearest pixel: 1901 units at 16 pixels with 2048 units per em is 14.85, which
// gives 15.
int scaled(long fontUnits, int emPixels, int unitsPerEm) {
    return static_cast<int>(std::lround(static_cast<double>(fontUnits) * emPixels / unitsPerEm));
}

// Rounds up so that no part of the extent is cut off. The small subtraction keeps a result that is
// whole, but a hair too large in floating point, from gaining an extra pixel.
int scaledUp(long fontUnits, int emPixels, int unitsPerEm) {
    return static_cast<int>(std::ceil(static_cast<double>(fontUnits) * emPixels / unitsPerEm - 1e-9));
}

}  // namespace

struct Typeface::FaceHandle {
    SharedLibrary library;  // declared first: released after the face
    FT_Face face = nullptr;
    std::shared_ptr<const std::vector<FT_Byte>> bytes;  // FreeType reads the file from here

    // The destructor body runs before the members are destroyed, so the library and the bytes are
    // both still alive while FreeType closes the face.
    ~FaceHandle() {
        if (face != nullptr) FT_Done_Face(face);
    }

    // The handset measures lines with the font's Windows ascent and descent when it has them.
    long ascender() const {
        // FreeType marks an absent OS/2 table with version 0xFFFF, so a non-null pointer alone is
        // not enough.
        auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        return os2 != nullptr && os2->version != 0xFFFF ? os2->usWinAscent : face->ascender;
    }
    long descender() const {
        auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        // FreeType gives the descender as negative below the baseline, while usWinDescent is
        // positive; the sign is turned so that callers can add ascent and descent.
        return os2 != nullptr && os2->version != 0xFFFF ? os2->usWinDescent : -face->descender;
    }
};

namespace {

// Makes a new FreeType face on each call, while the file bytes are shared. The handle takes its
// references to bytes and library because FT_New_Memory_Face does not copy the data it is given.
std::unique_ptr<Typeface::FaceHandle> openFace(FontLibrary& library, TypefaceStyle style) {
    if (library.library == nullptr) return nullptr;
    auto bytes = library.bytesOf(style);
    if (!bytes || bytes->empty()) return nullptr;
    auto handle = std::make_unique<Typeface::FaceHandle>();
    handle->bytes = bytes;
    handle->library = library.library;
    if (FT_New_Memory_Face(library.library.get(), bytes->data(), static_cast<FT_Long>(bytes->size()), 0,
                           &handle->face) != 0) {
        handle->face = nullptr;
        return nullptr;
    }
    // The metrics divide by units_per_EM, so zero is refused here. Returning drops the handle,
    // which closes the face.
    if (!FT_IS_SCALABLE(handle->face) || handle->face->units_per_EM == 0) return nullptr;
    return handle;
}

}  // namespace

// Needs a non-null handle from openFace(). The metrics are computed from font units, so they do
// not depend on the pixel size set at the end.
Typeface::Typeface(std::unique_ptr<FaceHandle> face, int emPixels) : face_(std::move(face)) {
    FT_Face ft = face_->face;
    int units = ft->units_per_EM;
    TypefaceMetrics& m = metrics_;
    m.emPixels = emPixels;
    m.ascent = scaledUp(face_->ascender(), emPixels, units);
    m.descent = scaledUp(face_->descender(), emPixels, units);
    m.height = m.ascent + m.descent;
    m.maxWidth = scaled(ft->max_advance_width, emPixels, units);
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
    m.averageWidth = os2 != nullptr ? scaled(os2->xAvgCharWidth, emPixels, units) : m.maxWidth / 2;
    m.firstChar = os2 != nullptr ? static_cast<WCHAR>(os2->usFirstCharIndex) : 0x20;
    m.lastChar = os2 != nullptr ? static_cast<WCHAR>(os2->usLastCharIndex) : 0xFFFD;
    m.underlineThickness = std::max(1, scaled(ft->underline_thickness, emPixels, units));
    // FreeType's position is the middle of the line and negative below the baseline, so half the
    // thickness is taken off to reach its top. A scaled depth of 3 with thickness 3 gives 3 - 1 =
    // 2. The minimum of 1 keeps the line off the baseline.
    m.underlineTop = std::max(1, scaled(-ft->underline_position, emPixels, units) - m.underlineThickness / 2);
    long strikeSize = os2 != nullptr ? os2->yStrikeoutSize : ft->underline_thickness;
    long strikePosition = os2 != nullptr ? os2->yStrikeoutPosition : units / 4;
    m.strikeoutThickness = std::max(1, scaled(strikeSize, emPixels, units));
    m.strikeoutTop = scaled(strikePosition, emPixels, units) + m.strikeoutThickness / 2;
    // Must happen before any FT_Load_Glyph; a width of 0 means the same as the height.
    FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(emPixels));
}

Typeface::~Typeface() = default;

std::shared_ptr<Typeface> Typeface::obtain(TypefaceStyle style, int emPixels) {
    // Clamping comes before the key is built, so requests for 0 and 1 pixels share one cache
    // entry.
    emPixels = std::clamp(emPixels, kSmallestEmPixels, kLargestEmPixels);
    std::lock_guard<std::mutex> guard(fontLock());
    FontLibrary& library = fontLibrary();
    auto key = std::make_pair(style, emPixels);
    auto found = library.faces.find(key);
    if (found != library.faces.end()) return found->second;
    std::unique_ptr<FaceHandle> face = openFace(library, style);
    if (!face) return nullptr;
    auto typeface = std::make_shared<Typeface>(std::move(face), emPixels);
    // The cache holds its own reference, so a face stays loaded until setFontDirectory() even when
    // no font uses it.
    library.faces.emplace(key, typeface);
    return typeface;
}

// Opens a temporary face that is closed on return. When the font cannot be used, the requested
// height itself is returned as the em.
int Typeface::emPixelsForCellHeight(TypefaceStyle style, int cellHeight) {
    std::lock_guard<std::mutex> guard(fontLock());
    std::unique_ptr<FaceHandle> face = openFace(fontLibrary(), style);
    if (!face) return cellHeight;
    long cellUnits = face->ascender() + face->descender();
    int units = face->face->units_per_EM;
    if (cellUnits <= 0) return cellHeight;
    // The largest em whose rounded-up ascent and descent still fit the requested cell.
    int emPixels = std::clamp(scaled(cellHeight, units, static_cast<int>(cellUnits)), kSmallestEmPixels,
                              kLargestEmPixels);
    auto cellAt = [&](int em) {
        return scaledUp(face->ascender(), em, units) + scaledUp(face->descender(), em, units);
    };
    while (emPixels > kSmallestEmPixels && cellAt(emPixels) > cellHeight)
        --emPixels;
    while (emPixels < kLargestEmPixels && cellAt(emPixels + 1) <= cellHeight)
        ++emPixels;
    return emPixels;
}

// The cache keys do not contain the folder, so both caches must be emptied or old files would
// still be served. Typefaces already handed out keep working, since each holds its own bytes and
// library.
void Typeface::setFontDirectory(const std::string& folder) {
    std::lock_guard<std::mutex> guard(fontLock());
    FontLibrary& library = fontLibrary();
    library.folder = folder;
    library.fileBytes.clear();
    library.faces.clear();
}

// The reference stays valid as long as the typeface, because unordered_map does not move its
// elements when it grows. A glyph that failed to load is cached too, as an empty image.
const GlyphImage& Typeface::glyph(char32_t codePoint) {
    std::lock_guard<std::mutex> guard(fontLock());
    auto found = glyphs_.find(codePoint);
    if (found != glyphs_.end()) return found->second;
    return glyphs_.emplace(codePoint, renderGlyph(codePoint)).first->second;
}

GlyphImage Typeface::renderGlyph(char32_t codePoint) {
    GlyphImage image;
    FT_Face ft = face_->face;
    // Index 0 is the missing-glyph shape, which a character without a glyph gets.
    FT_UInt index = FT_Get_Char_Index(ft, codePoint);
    // When the character's own glyph fails to load, the missing-glyph shape is tried, unless that
    // was the one that failed. If nothing loads, the image is empty with advance 0.
    if (FT_Load_Glyph(ft, index, kLoadFlags) != 0 && (index == 0 || FT_Load_Glyph(ft, 0, kLoadFlags) != 0)) {
        return image;
    }
    FT_GlyphSlot slot = ft->glyph;
    // The advance is in 64ths of a pixel, and adding 32 rounds it to the nearest: 610 becomes 642
    // >> 6 = 10.
    image.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    // The advance is already set, so a glyph that cannot be rendered still moves the pen.
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return image;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO) return image;
    image.left = slot->bitmap_left;
    image.top = slot->bitmap_top;
    image.width = static_cast<int>(bitmap.width);
    image.rows = static_cast<int>(bitmap.rows);
    image.coverage.assign(static_cast<size_t>(image.width) * image.rows, 0);
    for (int y = 0; y < image.rows; ++y) {
        const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
        for (int x = 0; x < image.width; ++x) {
            // Eight pixels share a byte, the leftmost in the highest bit: x = 10 is byte 1,
            // shifted right by 5.
            image.coverage[static_cast<size_t>(y) * image.width + x] = (row[x >> 3] >> (7 - (x & 7))) & 1;
        }
    }
    return image;
}

}  // namespace platform
