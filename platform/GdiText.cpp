// Fonts, text metrics, text measuring and DrawTextW.
#include <algorithm>
#include <climits>
#include <mutex>
#include <vector>

#include "platform/Gdi.h"
#include "platform/GdiObjects.h"
#include "platform/LastError.h"
#include "platform/PathMapping.h"

using platform::DeviceContext;
using platform::GdiFont;
using platform::GlyphImage;
using platform::PixelBuffer;
using platform::Typeface;
using platform::TypefaceMetrics;

namespace {

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The character at units[index] (a surrogate pair counts as one) and how many units it takes. An
// unpaired surrogate stands for itself and is drawn as the missing glyph.
char32_t characterAt(const char16_t* units, int count, int index, int& unitCount) {
    char16_t unit = units[index];
    if (isHighSurrogate(unit) && index + 1 < count && isLowSurrogate(units[index + 1])) {
        unitCount = 2;
        // Each half carries 10 bits above the first 0x10000 values: 0xD83D 0xDE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600.
        return 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (units[index + 1] - 0xDC00);
    }
    unitCount = 1;
    return unit;
}

std::shared_ptr<Typeface> typefaceOf(const DeviceContext& dc) {
    return dc.font.object ? dc.font.object->typeface : nullptr;
}

// Two faces of weight exist, so the weight is only compared with FW_SEMIBOLD: 500 and FW_DONTCARE
// give the regular face, 600 and 900 the bold one.
platform::TypefaceStyle styleOf(const LOGFONTW& logFont) {
    bool bold = logFont.lfWeight >= FW_SEMIBOLD;
    if (logFont.lfItalic != 0)
        return bold ? platform::TypefaceStyle::BoldOblique : platform::TypefaceStyle::Oblique;
    return bold ? platform::TypefaceStyle::Bold : platform::TypefaceStyle::Regular;
}

// One character of a line to draw, with whether a "&" prefix asked for it to be underlined.
struct LaidOutCharacter {
    char32_t codePoint;
    bool underlined;
};

struct TextLine {
    std::vector<LaidOutCharacter> characters;
    // Sum of the advances of the characters, in 64 bits so that very long text cannot overflow it.
    int64_t width = 0;
};

// Splits the text into lines (unless single-line) and resolves "&" prefixes (unless DT_NOPREFIX).
std::vector<TextLine> layOutLines(const char16_t* text, int count, UINT format, Typeface& typeface) {
    // There is one line from the start, so back() is valid below, and empty text still has the
    // height of one line.
    std::vector<TextLine> lines(1);
    bool singleLine = (format & DT_SINGLELINE) != 0;
    bool prefixes = (format & DT_NOPREFIX) == 0;
    bool underlineNext = false;
    for (int index = 0; index < count;) {
        int units = 1;
        char32_t codePoint = characterAt(text, count, index, units);
        index += units;
        // A CR, an LF or a CR LF pair is one break: "a\r\nb" gives two lines, and a break at the
        // end adds an empty line that counts in the height. Single-line text keeps these
        // characters and draws their glyphs.
        if (!singleLine && (codePoint == u'\r' || codePoint == u'\n')) {
            if (codePoint == u'\r' && index < count && text[index] == u'\n') ++index;
            lines.emplace_back();
            // A "&" at the end of a line does not carry its underline over to the next one.
            underlineNext = false;
            continue;
        }
        // "&File" skips the "&" and marks F. "&&" skips the second "&" and falls through to store
        // the first one unmarked. A lone "&" at the end of the text draws nothing.
        if (prefixes && codePoint == u'&' && !underlineNext) {
            if (index < count && text[index] == u'&') {
                ++index;
            } else {
                underlineNext = true;
                continue;
            }
        }
        lines.back().characters.push_back({codePoint, underlineNext});
        // Counted only for stored characters, so skipped prefixes add no width and centred or
        // right-aligned text lines up with what is seen.
        lines.back().width += typeface.glyph(codePoint).advance;
        underlineNext = false;
    }
    return lines;
}

// The part of the target that drawing may touch.
struct ClipBox {
    // Left and top are inside, right and bottom just outside. When the text rectangle misses the
    // target, right can lie at or before left; the box is then empty and nothing is drawn.
    LONG left, top, right, bottom;
    bool contains(LONG x, LONG y) const { return x >= left && x < right && y >= top && y < bottom; }
};

void fillClipped(PixelBuffer& target, const ClipBox& clip, int64_t left, int64_t top, int64_t right,
                 int64_t bottom, uint32_t pixel) {
    // The intersection is taken in 64 bits, since text can start far outside the LONG range.
    // Afterwards a non-empty area lies within the clip box, so the casts below lose nothing.
    left = std::max<int64_t>(left, clip.left);
    top = std::max<int64_t>(top, clip.top);
    right = std::min<int64_t>(right, clip.right);
    bottom = std::min<int64_t>(bottom, clip.bottom);
    if (left < right && top < bottom) {
        target.fill(static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(right),
                    static_cast<LONG>(bottom), pixel);
    }
}

void drawGlyph(PixelBuffer& target, const ClipBox& clip, const GlyphImage& glyph, int64_t penX,
               int64_t baseline, uint32_t pixel) {
    for (int row = 0; row < glyph.rows; ++row) {
        // glyph.top counts upwards from the baseline to the glyph's first row: with the baseline
        // at 20 and a top of 12, row 0 lands on y 8.
        int64_t y = baseline - glyph.top + row;
        if (y < clip.top || y >= clip.bottom) continue;
        for (int column = 0; column < glyph.width; ++column) {
            int64_t x = penX + glyph.left + column;
            // Coverage holds one entry per pixel, row after row without padding. Each pixel is
            // checked against the clip box before it is stored, so a glyph may straddle an edge.
            if (glyph.coverage[static_cast<size_t>(row) * glyph.width + column] != 0 && x >= clip.left &&
                x < clip.right) {
                target.store(static_cast<LONG>(x), static_cast<LONG>(y), pixel);
            }
        }
    }
}

// Paints from back to front: background, glyphs with their prefix underlines, then the font's own
// underline and strikeout. The font must have a typeface, which DrawTextW checks before it gets
// here.
void drawLine(PixelBuffer& target, const ClipBox& clip, const DeviceContext& dc, const GdiFont& font,
              const TextLine& line, int64_t left, int64_t top) {
    Typeface& typeface = *font.typeface;
    const TypefaceMetrics& metrics = typeface.metrics();
    const platform::PixelFormat& format = target.format();
    uint32_t textPixel = format.encode(dc.textColor);
    if (dc.backgroundMode == OPAQUE) {
        // The background covers the advances and the full line height, so successive opaque lines
        // leave no gaps. It must come before the glyphs, or it would erase them.
        fillClipped(target, clip, left, top, left + line.width, top + metrics.height,
                    format.encode(dc.backgroundColor));
    }
    int64_t baseline = top + metrics.ascent;
    int64_t penX = left;
    for (const LaidOutCharacter& character : line.characters) {
        const GlyphImage& glyph = typeface.glyph(character.codePoint);
        drawGlyph(target, clip, glyph, penX, baseline, textPixel);
        if (character.underlined) {
            // underlineTop is measured down from the baseline and so is added, while strikeoutTop
            // further down is measured up from it and is subtracted.
            int64_t underline = baseline + metrics.underlineTop;
            fillClipped(target, clip, penX, underline, penX + glyph.advance,
                        underline + metrics.underlineThickness, textPixel);
        }
        penX += glyph.advance;
    }
    // Drawn once over the whole line, so it also runs under spaces and has no breaks between
    // characters.
    if (font.logFont.lfUnderline != 0) {
        int64_t underline = baseline + metrics.underlineTop;
        fillClipped(target, clip, left, underline, left + line.width, underline + metrics.underlineThickness,
                    textPixel);
    }
    if (font.logFont.lfStrikeOut != 0) {
        int64_t strike = baseline - metrics.strikeoutTop;
        fillClipped(target, clip, left, strike, left + line.width, strike + metrics.strikeoutThickness,
                    textPixel);
    }
}

LONG clampToLong(int64_t value) {
    return static_cast<LONG>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

HFONT CreateFontIndirectW(const LOGFONTW* logFont) {
    if (logFont == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    platform::TypefaceStyle style = styleOf(*logFont);
    int64_t requested = logFont->lfHeight;
    // A negative height is the em size itself: -20 gives 20. The 64-bit negation turns INT32_MIN
    // into 2147483648, which is then capped to INT_MAX. A positive height includes ascent and
    // descent, so the typeface works out which em size fits it.
    int emPixels = requested < 0   ? static_cast<int>(std::min<int64_t>(-requested, INT_MAX))
                   : requested > 0 ? Typeface::emPixelsForCellHeight(style, static_cast<int>(requested))
                                   : platform::kDefaultFontEmPixels;
    std::shared_ptr<Typeface> typeface = Typeface::obtain(style, emPixels);
    if (!typeface) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    auto font = std::make_shared<GdiFont>();
    // The request is kept whole: drawing reads the underline and strikeout flags from it, and
    // GetTextMetricsW the weight and style.
    font->logFont = *logFont;
    font->typeface = std::move(typeface);
    std::lock_guard<std::recursive_mutex> guard(platform::gdiLock());
    return static_cast<HFONT>(platform::registerGdiObject(font));
}

BOOL GetTextMetricsW(HDC dc, LPTEXTMETRICW metrics) {
    std::lock_guard<std::recursive_mutex> guard(platform::gdiLock());
    std::shared_ptr<DeviceContext> context = platform::findDeviceContext(dc);
    std::shared_ptr<Typeface> typeface = context ? typefaceOf(*context) : nullptr;
    if (!typeface || metrics == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // A typeface was found above, so the font object is present and needs no check of its own.
    const LOGFONTW& logFont = context->font.object->logFont;
    const TypefaceMetrics& m = typeface->metrics();
    *metrics = TEXTMETRICW{};
    metrics->tmHeight = m.height;
    metrics->tmAscent = m.ascent;
    metrics->tmDescent = m.descent;
    // The part of the cell beyond the em size: a height of 21 for an em of 18 gives 3.
    metrics->tmInternalLeading = m.height - m.emPixels;
    metrics->tmExternalLeading = 0;
    metrics->tmAveCharWidth = m.averageWidth;
    metrics->tmMaxCharWidth = m.maxWidth;
    // Reports the weight of the face in use, not the requested one: 900 answers 700 and 500
    // answers 400.
    metrics->tmWeight = logFont.lfWeight >= FW_SEMIBOLD ? FW_BOLD : FW_NORMAL;
    metrics->tmOverhang = 0;
    metrics->tmDigitizedAspectX = 96;
    metrics->tmDigitizedAspectY = 96;
    metrics->tmFirstChar = m.firstChar;
    metrics->tmLastChar = m.lastChar;
    metrics->tmDefaultChar = 0xFFFD;
    metrics->tmBreakChar = u' ';
    metrics->tmItalic = logFont.lfItalic != 0 ? 0xFF : 0;
    metrics->tmUnderlined = logFont.lfUnderline != 0 ? 0xFF : 0;
    metrics->tmStruckOut = logFont.lfStrikeOut != 0 ? 0xFF : 0;
    // Variable pitch (the handset's inverted "fixed pitch" bit), outline, TrueType, sans serif.
    metrics->tmPitchAndFamily = 0x01 | 0x02 | 0x04 | 0x20;
    metrics->tmCharSet = 0;
    return TRUE;
}

// Adds up the advances character by character with the same glyph data that drawing uses, in 64
// bits, clamping only what is handed out. An empty text is valid, null pointer included, and
// answers width 0 with the normal height.
BOOL GetTextExtentExPointW(HDC dc, LPCWSTR text, int count, int maxExtent, LPINT fitCount,
                           LPINT partialExtents, LPSIZE size) {
    std::lock_guard<std::recursive_mutex> guard(platform::gdiLock());
    std::shared_ptr<DeviceContext> context = platform::findDeviceContext(dc);
    std::shared_ptr<Typeface> typeface = context ? typefaceOf(*context) : nullptr;
    if (!typeface || count < 0 || (text == nullptr && count > 0) || size == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    int64_t extent = 0;
    int fits = 0;
    for (int index = 0; index < count;) {
        int units = 1;
        char32_t codePoint = characterAt(text, count, index, units);
        extent += typeface->glyph(codePoint).advance;
        for (int k = 0; k < units; ++k) {
            if (partialExtents != nullptr) partialExtents[index + k] = static_cast<int>(clampToLong(extent));
        }
        index += units;
        // Here index is already past the character, so `fits == index - units` holds only while
        // everything before it fitted; after the first character that does not fit, the count
        // stays put. Advances of 10, 10 and 10 with a limit of 25 give 2. A surrogate pair adds 2
        // at once and is never split.
        if (extent <= maxExtent && fits == index - units) fits = index;
    }
    if (fitCount != nullptr) *fitCount = fits;
    size->cx = clampToLong(extent);
    size->cy = typeface->metrics().height;
    return TRUE;
}

BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, LPSIZE size) {
    // The limit of 0 has no effect, because no fit count is asked for.
    return GetTextExtentExPointW(dc, text, count, 0, nullptr, nullptr, size);
}

// Lays the text out once, then either reports its size (DT_CALCRECT) or places and draws the
// lines. A DC without pixels goes through the same steps and answers the same height, but draws
// nothing.
int DrawTextW(HDC dc, LPCWSTR text, int count, LPRECT rect, UINT format) {
    std::lock_guard<std::recursive_mutex> guard(platform::gdiLock());
    std::shared_ptr<DeviceContext> context = platform::findDeviceContext(dc);
    std::shared_ptr<GdiFont> font = context ? context->font.object : nullptr;
    // Replaced before the check below, which rejects every other negative count.
    if (count == -1) count = static_cast<int>(std::min<size_t>(platform::wideLength(text), INT_MAX));
    if (!font || !font->typeface || rect == nullptr || count < 0 || (text == nullptr && count > 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    Typeface& typeface = *font->typeface;
    const int lineHeight = typeface.metrics().height;
    std::vector<TextLine> lines = layOutLines(text, count, format, typeface);
    int64_t widest = 0;
    for (const TextLine& line : lines)
        widest = std::max(widest, line.width);
    int64_t textHeight = static_cast<int64_t>(lines.size()) * lineHeight;
    if ((format & DT_CALCRECT) != 0) {
        // Only the right and bottom edges change, measured from the caller's left and top; the
        // alignment flags play no part. This returns before the target is looked at, so a DC from
        // GetDC will do.
        rect->right = clampToLong(int64_t{rect->left} + widest);
        rect->bottom = clampToLong(int64_t{rect->top} + textHeight);
        return static_cast<int>(clampToLong(textHeight));
    }
    int64_t top = rect->top;
    bool singleLine = (format & DT_SINGLELINE) != 0;
    if (singleLine && (format & DT_VCENTER) != 0) {
        // For a rectangle from 10 to 50 and a line of 20, top is 10 + (40 - 20) / 2 = 20. A line
        // taller than the rectangle gets a negative offset and sticks out evenly above and below.
        top = rect->top + (int64_t{rect->bottom} - rect->top - lineHeight) / 2;
    } else if (singleLine && (format & DT_BOTTOM) != 0) {
        top = int64_t{rect->bottom} - lineHeight;
    }
    PixelBuffer* target = context->target();
    if (target != nullptr) {
        ClipBox clip{0, 0, target->width(), target->height()};
        // DT_NOCLIP lifts only the limit of the caller's rectangle; the target's own bounds still
        // apply, as pixels outside them do not exist.
        if ((format & DT_NOCLIP) == 0) {
            clip = {std::max(clip.left, rect->left), std::max(clip.top, rect->top),
                    std::min(clip.right, rect->right), std::min(clip.bottom, rect->bottom)};
        }
        for (size_t i = 0; i < lines.size(); ++i) {
            const TextLine& line = lines[i];
            int64_t left = rect->left;
            if ((format & DT_CENTER) != 0) {
                // Each line is placed by its own width: a line of 40 in a rectangle from 0 to 100
                // starts at 30, and one of 120 starts at -10.
                left = (int64_t{rect->left} + rect->right - line.width) / 2;
            } else if ((format & DT_RIGHT) != 0) {
                left = int64_t{rect->right} - line.width;
            }
            drawLine(*target, clip, *context, *font, line, left, top + static_cast<int64_t>(i) * lineHeight);
        }
    }
    // Text moved down answers the distance from the rectangle's top to the text's bottom, not the
    // bare line height: in the example above, 20 + 20 - 10 = 30.
    if (singleLine && (format & (DT_VCENTER | DT_BOTTOM)) != 0) {
        return static_cast<int>(clampToLong(top + lineHeight - rect->top));
    }
    return static_cast<int>(clampToLong(textHeight));
}

void platform::setFontDirectory(const char* folder) {
    // Held so that the folder does not change in the middle of a GDI call that makes the stock
    // font. A stock font already made stays in its table and keeps its typeface.
    std::lock_guard<std::recursive_mutex> guard(gdiLock());
    Typeface::setFontDirectory(folder != nullptr ? folder : "");
}
