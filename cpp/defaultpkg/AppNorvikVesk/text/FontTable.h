// The game's 14 fonts, numbered by FontId 0 to 13, read from the resource "/fnt". A font is one of
// three kinds: a system font (drawn with the platform Font through Graphics), a bitmap font (each
// character a cell of a glyph sprite, with optional overlays and proportional widths) or a derived
// font (the metrics of another font, or fixed ones, drawn by the application's TextDrawHooks).
//
// Bitmap glyphs are looked up through character maps: per map a table of 64-character pages, each
// page present only for the ranges a font uses. In map A a value 0..127 is the glyph cell, -2 a
// missing glyph and -1 a blank; map B holds the overlay cell or -1.
//
// "/fnt" is read with every limit checked; a file that breaks one is refused whole and the fonts
// stay as they were.
#pragma once

#include <cstdint>

#include "host/graphics/Font.h"
#include "host/graphics/Graphics.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"

class TextDrawHooks;

namespace FontTable {

inline constexpr int32_t FONT_COUNT = 14;
inline constexpr int32_t PAGE_SIZE = 64;
inline constexpr int32_t PAGE_SHIFT = 6;
inline constexpr int32_t GLYPH_MISSING = -2;
inline constexpr int32_t GLYPH_BLANK = -1;
inline constexpr int32_t NO_OVERLAY = -1;
inline constexpr int32_t MISSING_GLYPH_COLOUR = 0xFF0000;

// Record byte 0.
enum FontKind : int32_t { NO_FONT = -1, SYSTEM_FONT = 0, BITMAP_FONT = 1, DERIVED_FONT = 2 };

// Record bytes of the kinds, by position.
namespace SystemByte {
inline constexpr int32_t FACE_STYLE_SIZE = 1, RED = 2, GREEN = 3, BLUE = 4, SPACING = 5, BASELINE = 6,
                         LENGTH = 7;
}
namespace BitmapByte {
inline constexpr int32_t DEFAULT_ADVANCE = 1, SPACE_ADVANCE = 2, TOP_MARGIN = 3, BOTTOM_MARGIN = 4,
                         BASELINE_GAP = 5, OVERLAY_Y = 6, GLYPH_SPRITE_LOW = 7, GLYPH_SPRITE_HIGH = 8,
                         OVERLAY_FLAG = 9, OVERLAY_SPRITE_LOW = 10, OVERLAY_SPRITE_HIGH = 11,
                         PROPORTIONAL = 12, CHARACTER_MAP = 13, SPACING = 14, LENGTH = 15;
}
namespace DerivedByte {
inline constexpr int32_t MODE = 1, ALIAS = 2, LINE_HEIGHT = 3, BASELINE = 4, CHARACTER_WIDTH = 5,
                         FURTHER_ADVANCE = 6, LENGTH = 7;
inline constexpr int32_t MODE_ALIAS = 0, MODE_FIXED = 1;
}  // namespace DerivedByte

// A page table: pages of 64 signed bytes, absent where the file has none.
using PageTable = ReferenceArray<ByteArray>;
using PageTables = ReferenceArray<PageTable>;
using FontRecords = ReferenceArray<ByteArray>;
using NativeFonts = ReferenceArray<Font>;

struct Statics {
    StringRef resourceName;              // "/fnt"
    Ref<FontRecords> records;            // 14; null entries until loaded or set
    Ref<PageTables> glyphMaps;           // one per character map (A)
    Ref<PageTables> overlayMaps;         // one per character map (B)
    Ref<PageTables> widthPages;          // one per font; only proportional bitmap fonts have one
    Ref<NativeFonts> nativeFonts;        // 14; set for every system font
    TextDrawHooks* drawHooks = nullptr;  // derived-font drawing; null: the application object's
};

Statics& statics();

// The empty record and native-font arrays; no maps.
void initStatics();
void releaseStatics();

// Replaces where derived fonts are drawn (tests); null goes back to the application object.
void setDrawHooks(TextDrawHooks* hooks);

// The record of the font; null for an id outside 0..13 or a font not set.
Ref<ByteArray> fontRecord(int32_t font);
// Record byte 0, or NO_FONT.
int32_t fontKind(int32_t font);
// The spacing of a bitmap font (record byte 14); 0 for any other font.
int32_t bitmapSpacing(int32_t font);
// Glyph map A of a bitmap font (null when absent or the font is not a bitmap font).
Ref<PageTable> glyphMapOf(int32_t font);
// Map A and map B values of a character (GLYPH_MISSING / NO_OVERLAY where the page is absent).
int32_t glyphIndex(const Ref<PageTable>& map, char16_t character);
int32_t overlayIndex(const Ref<PageTable>& map, char16_t character);
// The sprite ids named by a bitmap font's record (-1 for other fonts).
int32_t glyphSpriteId(int32_t font);
int32_t overlaySpriteId(int32_t font);

}  // namespace FontTable

// Reads "/fnt" with the current language's glyph overrides. False, with every font left as it
// was, when the resource is missing or breaks a limit of its format.
bool loadFonts();

// Makes the font a system font of the colour 0xRRGGBB with the default face, style and size.
void setSystemFont(int32_t font, int32_t rgb);

// Drawing. Each answers the advance drawn in pixels; a null text draws nothing and answers 0.
int32_t drawString(int32_t font, StringRef text, int32_t x, int32_t y, int32_t anchor);
int32_t drawStringOn(int32_t font, const Ref<Graphics>& g, StringRef text, int32_t x, int32_t y,
                     int32_t anchor);
int32_t drawFontSubstring(int32_t font, const Ref<Graphics>& g, StringRef text, int32_t start, int32_t count,
                          int32_t x, int32_t y, int32_t anchor);
// Draws in the innermost clip-stack box, placed by the anchor against the box's sides.
int32_t drawAnchoredText(int32_t font, StringRef text, int32_t anchor);

// Metrics. A font that is not set measures 0.
int32_t charWidth(int32_t font, char16_t character);
int32_t charExtraAdvance(int32_t font, char16_t character);
int32_t stringWidth(int32_t font, StringRef text);
int32_t substringWidth(int32_t font, StringRef text, int32_t start, int32_t count);
int32_t lineHeight(int32_t font);
int32_t fontBaseline(int32_t font);

// True when a character of the range other than markup braces, '|', U+00AD and U+200B has no
// glyph in the bitmap font's map A. False for fonts of the other kinds.
bool hasMissingGlyph(StringRef text, int32_t start, int32_t count, int32_t font);
