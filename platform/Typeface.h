// DejaVu Sans at one pixel size and style, loaded with FreeType: the metrics of the size and the
// monochrome glyph images, cached per character. Measuring and drawing both take glyphs from
// here, so they always agree.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/WinTypes.h"

namespace platform {

enum class TypefaceStyle { Regular, Bold, Oblique, BoldOblique };

struct TypefaceMetrics {
    int emPixels = 0;
    int ascent = 0;   // pixels above the baseline, rounded up
    int descent = 0;  // pixels below the baseline, rounded up
    int height = 0;   // ascent + descent: the line height
    int averageWidth = 0;
    int maxWidth = 0;
    int underlineTop = 0;  // rows below the baseline where the underline starts
    int underlineThickness = 1;
    int strikeoutTop = 0;  // rows above the baseline where the strike-out line starts
    int strikeoutThickness = 1;
    WCHAR firstChar = 0;
    WCHAR lastChar = 0;
};

// One glyph: its advance in whole pixels and its coverage, one byte (0 or 1) per pixel, rows from
// the top. `left` is the offset of the image from the pen position, `top` the rows above the
// baseline.
struct GlyphImage {
    int advance = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int rows = 0;
    std::vector<uint8_t> coverage;
};

class Typeface {
public:
    // The face at the em height, shared by every font of that style and size; null when the font
    // file cannot be loaded.
    static std::shared_ptr<Typeface> obtain(TypefaceStyle style, int emPixels);
    // The em height that gives a cell (ascent + descent) of the requested height.
    static int emPixelsForCellHeight(TypefaceStyle style, int cellHeight);
    static void setFontDirectory(const std::string& folder);

    ~Typeface();
    Typeface(const Typeface&) = delete;
    Typeface& operator=(const Typeface&) = delete;

    const TypefaceMetrics& metrics() const { return metrics_; }
    // The glyph of a character; the face's missing-glyph shape when it has none.
    const GlyphImage& glyph(char32_t codePoint);

    // The FreeType face behind a typeface; made only by obtain().
    struct FaceHandle;
    Typeface(std::unique_ptr<FaceHandle> face, int emPixels);

private:
    GlyphImage renderGlyph(char32_t codePoint);

    std::unique_ptr<FaceHandle> face_;
    TypefaceMetrics metrics_;
    std::unordered_map<char32_t, GlyphImage> glyphs_;
};

}  // namespace platform
