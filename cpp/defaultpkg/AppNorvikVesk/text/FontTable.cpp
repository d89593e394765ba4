/*
 * Loads font records and character maps from one resource, then measures and draws text with them.
 * Loading builds its tables in locals and installs them after the checks have passed, so a failed
 * load leaves the former tables in use. Measuring and drawing branch on the first byte of the
 * font's record: system fonts use a native Font, bitmap fonts use sprites chosen through the page
 * maps, and derived fonts use fixed record values or the draw hooks. Measuring resolves an alias
 * to its target first, while drawing hands the alias itself to the hooks. initStatics must come
 * before loadFonts, which needs the resource name.
 */
#include "cpp/defaultpkg/AppNorvikVesk/text/FontTable.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/SharedByteBuffer.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ByteCursor.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/GraphicsHelpers.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/Languages.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/SpriteTable.h"
#include "cpp/defaultpkg/MainApplication.h"
#include "cpp/defaultpkg/interfaces/TextDrawHooks.h"
#include "host/graphics/Anchor.h"
#include "host/graphics/SystemFont.h"

namespace FontTable {

Statics& statics() {
    static Statics instance;
    return instance;
}

void initStatics() {
    Statics& s = statics();
    s.resourceName = String::fromUtf16(u"/fnt");
    s.records = makeRef<FontRecords>(FONT_COUNT);
    s.nativeFonts = makeRef<NativeFonts>(FONT_COUNT);
}

void releaseStatics() {
    Statics& s = statics();
    s.resourceName = nullptr;
    s.records = nullptr;
    s.glyphMaps = nullptr;
    s.overlayMaps = nullptr;
    s.widthPages = nullptr;
    s.nativeFonts = nullptr;
}

void setDrawHooks(TextDrawHooks* hooks) {
    // The pointer is borrowed, so the hooks must outlive their use here. Passing null goes back to
    // the application object, and releaseStatics leaves the pointer as it is.
    statics().drawHooks = hooks;
}

Ref<ByteArray> fontRecord(int32_t font) {
    const Statics& s = statics();
    // This is the range check the other functions lean on: an unknown font has no record, fontKind
    // then answers NO_FONT, and code that has tested for a real kind may index the record without
    // a null test.
    if (!s.records || font < 0 || font >= FONT_COUNT) return nullptr;
    return (*s.records)[font];
}

int32_t fontKind(int32_t font) {
    Ref<ByteArray> record = fontRecord(font);
    return record && record->length() > 0 ? int32_t{(*record)[0]} : int32_t{NO_FONT};
}

namespace {

int32_t byteAt(const Ref<ByteArray>& record, int32_t n) {
    return (*record)[n];
}
int32_t unsignedByteAt(const Ref<ByteArray>& record, int32_t n) {
    return (*record)[n] & 0xFF;
}

Ref<PageTable> pageTableAt(const Ref<PageTables>& tables, int32_t index) {
    if (!tables || index < 0 || index >= tables->elementCount()) return nullptr;
    return (*tables)[index];
}

// The page's value of a character, or `absent` when its page is not there.
int32_t pageValue(const Ref<PageTable>& table, char16_t character, int32_t absent) {
    // The upper bits choose the page and the lower bits the place in it. With pages of 64
    // characters, 'A' (65) is page 1, position 1.
    const int32_t page = character >> PAGE_SHIFT;
    if (!table || page >= table->elementCount() || !(*table)[page]) return absent;
    return (*(*table)[page])[character & (PAGE_SIZE - 1)];
}

bool pagePresent(const Ref<PageTable>& table, char16_t character) {
    const int32_t page = character >> PAGE_SHIFT;
    return table && page < table->elementCount() && (*table)[page];
}

}  // namespace

int32_t glyphIndex(const Ref<PageTable>& map, char16_t character) {
    // The space is settled before the map is read, so a map needs no entry for it. For other
    // characters an absent page means missing, while a present page answers whatever it stores,
    // its fill value included.
    if (character == u' ') return GLYPH_BLANK;
    return pageValue(map, character, GLYPH_MISSING);
}

int32_t overlayIndex(const Ref<PageTable>& map, char16_t character) {
    return pageValue(map, character, NO_OVERLAY);
}

Ref<PageTable> glyphMapOf(int32_t font) {
    if (fontKind(font) != BITMAP_FONT) return nullptr;
    return pageTableAt(statics().glyphMaps, unsignedByteAt(fontRecord(font), BitmapByte::CHARACTER_MAP));
}

int32_t bitmapSpacing(int32_t font) {
    if (fontKind(font) != BITMAP_FONT) return 0;
    return byteAt(fontRecord(font), BitmapByte::SPACING);
}

int32_t glyphSpriteId(int32_t font) {
    if (fontKind(font) != BITMAP_FONT) return -1;
    Ref<ByteArray> r = fontRecord(font);
    // The id is stored low byte first, and both bytes are read unsigned: 0x2C and 0x01 give 44 +
    // 256 = 300.
    return unsignedByteAt(r, BitmapByte::GLYPH_SPRITE_LOW) +
           256 * unsignedByteAt(r, BitmapByte::GLYPH_SPRITE_HIGH);
}

int32_t overlaySpriteId(int32_t font) {
    if (fontKind(font) != BITMAP_FONT) return -1;
    Ref<ByteArray> r = fontRecord(font);
    return unsignedByteAt(r, BitmapByte::OVERLAY_SPRITE_LOW) +
           256 * unsignedByteAt(r, BitmapByte::OVERLAY_SPRITE_HIGH);
}

}  // namespace FontTable

using namespace FontTable;

// ---------------------------------------------------------------------------------------------
// Reading "/fnt"

namespace {

// A page table: s16 P, then P page entries (n, then f and n bytes). P <= 0 leaves the table as it
// was. Pages must lie inside 64 positions. Every entry takes at least one byte, so a count beyond
// the bytes left fails before the table is allocated.
void readPageTable(ByteCursor& in, Ref<PageTable>& table, int8_t fill) {
    const int32_t pageCount = in.readShort();
    if (pageCount <= 0) return;
    if (pageCount > in.remaining()) {
        in.fail();
        return;
    }
    table = makeRef<PageTable>(pageCount);
    for (int32_t p = 0; p < pageCount && !in.failed(); ++p) {
        const int32_t n = in.readUnsignedByte();
        // A count of 0 is the whole entry, with no first position after it. The page stays null,
        // and its characters take the absent value on lookup.
        if (n == 0) continue;
        const int32_t first = in.readByte();
        // The first position is a signed byte, hence the test below zero. A run of 5 from position
        // 60 would end at 65, past the 64 places of the page, and fails the read.
        if (first < 0 || first + n > PAGE_SIZE) {
            in.fail();
            return;
        }
        // The whole page is filled before the run is copied in, so positions outside the run read
        // as the fill value instead of as glyph 0.
        Ref<ByteArray> page = makeRef<ByteArray>(PAGE_SIZE);
        for (int32_t i = 0; i < PAGE_SIZE; ++i)
            (*page)[i] = fill;
        for (int32_t i = 0; i < n; ++i)
            (*page)[first + i] = static_cast<int8_t>(in.readByte());
        (*table)[p] = page;
    }
}

// Sets a character's value, creating its page; false when the page lies outside the table.
bool setPageValue(const Ref<PageTable>& table, int32_t character, int8_t value, int8_t fill) {
    const int32_t page = character >> PAGE_SHIFT;
    // The table is not enlarged here, so a character beyond its last page, or a table that was
    // never read, is refused and the caller fails the load.
    if (!table || page >= table->elementCount()) return false;
    if (!(*table)[page]) {
        Ref<ByteArray> created = makeRef<ByteArray>(PAGE_SIZE);
        for (int32_t i = 0; i < PAGE_SIZE; ++i)
            (*created)[i] = fill;
        (*table)[page] = created;
    }
    (*(*table)[page])[character & (PAGE_SIZE - 1)] = value;
    return true;
}

constexpr int8_t GLYPH_FILL = -2;    // 254
constexpr int8_t OVERLAY_FILL = -1;  // 255

void readCharacterMap(ByteCursor& in, Ref<PageTable>& glyphs, Ref<PageTable>& overlays) {
    // A map is two skipped bytes, the glyph pages, the overlay pages, and then one block of
    // replacements for each language. Just the chosen language's block is written over the pages,
    // so the loaded maps fit that language alone and another choice needs a new load.
    in.skip(2);
    readPageTable(in, glyphs, GLYPH_FILL);
    readPageTable(in, overlays, OVERLAY_FILL);
    const Languages::Statics& languages = Languages::statics();
    for (int32_t block = 0; block < languages.languageCount && !in.failed(); ++block) {
        const int32_t entries = in.readByte();
        if (block != languages.languageChoice) {
            // Each entry takes four bytes: two for the character, one for the glyph and one for
            // the overlay. Blocks of other languages must still be stepped over exactly, or the
            // next map would be read from the wrong place.
            if (entries > 0) in.skip(entries * 4);
            continue;
        }
        for (int32_t e = 0; e < entries && !in.failed(); ++e) {
            const int32_t character = in.readUnsignedShort();
            const int8_t glyph = static_cast<int8_t>(in.readByte());
            const int8_t overlay = static_cast<int8_t>(in.readByte());
            if (in.failed()) break;
            // Glyph and overlay are replaced as a pair, so both tables must reach the character's
            // page; if either does not, the read fails.
            if (!setPageValue(glyphs, character, glyph, GLYPH_FILL) ||
                !setPageValue(overlays, character, overlay, OVERLAY_FILL)) {
                in.fail();
            }
        }
    }
}

int32_t minimumRecordLength(int32_t kind) {
    return kind == BITMAP_FONT ? BitmapByte::LENGTH : SystemByte::LENGTH;
}

// Limits that need every record: bitmap fonts name an existing map, aliases name a font that
// exists and is not itself derived (so an alias never leads to another alias).
bool recordsConsistent(const Ref<FontRecords>& records, int32_t mapCount) {
    for (int32_t n = 0; n < FONT_COUNT; ++n) {
        const Ref<ByteArray>& r = (*records)[n];
        const int32_t kind = (*r)[0];
        if (kind == BITMAP_FONT && ((*r)[BitmapByte::CHARACTER_MAP] & 0xFF) >= mapCount) return false;
        if (kind != SYSTEM_FONT && kind != BITMAP_FONT &&
            (*r)[DerivedByte::MODE] == DerivedByte::MODE_ALIAS) {
            // The alias is a signed byte, so it can be negative and is tested at both ends before
            // it is used as an index. If font 3 names font 5 and font 5 is itself derived, the
            // load is refused.
            const int32_t target = (*r)[DerivedByte::ALIAS];
            if (target < 0 || target >= FONT_COUNT) return false;
            const int32_t targetKind = (*(*records)[target])[0];
            if (targetKind != SYSTEM_FONT && targetKind != BITMAP_FONT) return false;
        }
    }
    return true;
}

}  // namespace

bool loadFonts() {
    const int32_t length = readWholeResource(statics().resourceName);
    if (length < 0) return false;
    // The cursor reads straight from the shared buffer. Records and pages are copied out of it, so
    // the installed tables do not depend on what the buffer holds later.
    ByteCursor in(SharedByteBuffer::get(), length);
    in.skip(3);
    const int32_t mapCount = in.readByte();
    if (in.failed() || mapCount < 0) return false;
    Ref<PageTables> glyphMaps = makeRef<PageTables>(mapCount);
    Ref<PageTables> overlayMaps = makeRef<PageTables>(mapCount);
    // The table elements are passed by reference and filled in place. A map without pages keeps a
    // null table, which the lookups accept.
    for (int32_t i = 0; i < mapCount && !in.failed(); ++i)
        readCharacterMap(in, (*glyphMaps)[i], (*overlayMaps)[i]);
    const int32_t fontCount = in.readByte();
    // The count must match exactly because records are found by font number and later code expects
    // one in each slot.
    if (in.failed() || fontCount != FONT_COUNT) return false;
    Ref<FontRecords> records = makeRef<FontRecords>(FONT_COUNT);
    Ref<PageTables> widthPages = makeRef<PageTables>(FONT_COUNT);
    for (int32_t n = 0; n < FONT_COUNT && !in.failed(); ++n) {
        in.skip(2);
        const int32_t size = in.readShort();
        Ref<ByteArray> record = in.readBytes(size);
        // The order of these tests matters: a size of 0 yields an empty array, so the size must be
        // known to be at least 1 before the kind byte is read to choose the minimum length.
        if (!record || size < 1 || size < minimumRecordLength((*record)[0])) return false;
        (*records)[n] = record;
        // A proportional font is followed directly by its width pages. They are filled with the
        // default advance, so a character not listed on a present page is as wide as one on an
        // absent page.
        if ((*record)[0] == BITMAP_FONT && (*record)[BitmapByte::PROPORTIONAL] == 1)
            readPageTable(in, (*widthPages)[n], (*record)[BitmapByte::DEFAULT_ADVANCE]);
    }
    if (in.failed() || !recordsConsistent(records, mapCount)) return false;

    // From here on nothing can refuse the data. The maps, widths and records are replaced together
    // because each record holds an index into the maps loaded with it.
    Statics& s = statics();
    s.glyphMaps = glyphMaps;
    s.overlayMaps = overlayMaps;
    s.widthPages = widthPages;
    s.records = records;
    if (!s.nativeFonts) s.nativeFonts = makeRef<NativeFonts>(FONT_COUNT);
    for (int32_t n = 0; n < FONT_COUNT; ++n) {
        const Ref<ByteArray>& r = (*records)[n];
        if ((*r)[0] != SYSTEM_FONT) continue;
        // One byte holds three separate bit fields, which are passed on unshifted: 0x29 splits
        // into face 0x20, style 0x01 and size 0x08.
        const int32_t faceStyleSize = (*r)[SystemByte::FACE_STYLE_SIZE];
        (*s.nativeFonts)[n] = Font::getFont(faceStyleSize & 0x60, faceStyleSize & 0x07, faceStyleSize & 0x18);
    }
    return true;
}

void setSystemFont(int32_t font, int32_t rgb) {
    Statics& s = statics();
    if (font < 0 || font >= FONT_COUNT || !s.records || !s.nativeFonts) return;
    // The whole record is replaced, so nothing of the font's former settings remains. This works
    // as soon as initStatics has run, even with no resource loaded, but a later successful
    // loadFonts puts its own records in place.
    Ref<ByteArray> record = makeRef<ByteArray>(SystemByte::LENGTH);
    (*record)[SystemByte::RED] = static_cast<int8_t>(rgb >> 16);
    (*record)[SystemByte::GREEN] = static_cast<int8_t>(rgb >> 8);
    (*record)[SystemByte::BLUE] = static_cast<int8_t>(rgb);
    (*s.records)[font] = record;
    (*s.nativeFonts)[font] = Font::getFont(0, 0, 0);
}

// ---------------------------------------------------------------------------------------------
// Metrics

namespace {

bool isDerivedKind(int32_t kind) {
    return kind != NO_FONT && kind != SYSTEM_FONT && kind != BITMAP_FONT;
}

// The font whose metrics a font has: itself, or the font an alias names; -1 when an alias names no
// usable font.
int32_t metricsFont(int32_t font) {
    if (!isDerivedKind(fontKind(font))) return font;
    Ref<ByteArray> r = fontRecord(font);
    if (byteAt(r, DerivedByte::MODE) != DerivedByte::MODE_ALIAS) return font;
    const int32_t target = byteAt(r, DerivedByte::ALIAS);
    const int32_t targetKind = fontKind(target);
    // The answer -1 lies outside the font range, so fontKind reports NO_FONT for it and the
    // measuring functions come to 0 without a test of their own.
    return targetKind == SYSTEM_FONT || targetKind == BITMAP_FONT ? target : -1;
}

Ref<Font> nativeFontOf(int32_t font) {
    const Statics& s = statics();
    return s.nativeFonts && font >= 0 && font < FONT_COUNT ? (*s.nativeFonts)[font] : Ref<Font>();
}

TextDrawHooks* drawHooks(VirtualRef<MainApplication>& holder) {
    if (statics().drawHooks != nullptr) return statics().drawHooks;
    // The caller's holder keeps the reference to the application object while the plain pointer is
    // in use, so it must live until the hook call has returned.
    holder = mainObject();
    return holder.get();
}

int32_t glyphHeight(int32_t font) {
    return spriteCellHeight(glyphSpriteId(font));
}

int32_t bitmapGlyphAdvance(int32_t font, char16_t character) {
    // A space has no glyph advance; its whole width comes from bitmapExtraAdvance. Code that adds
    // up widths has to add both values.
    if (character == u' ') return 0;
    Ref<ByteArray> r = fontRecord(font);
    if (byteAt(r, BitmapByte::PROPORTIONAL) == 1) {
        Ref<PageTable> widths = pageTableAt(statics().widthPages, font);
        if (pagePresent(widths, character)) return pageValue(widths, character, 0);
    }
    return byteAt(r, BitmapByte::DEFAULT_ADVANCE);
}

int32_t bitmapExtraAdvance(int32_t font, char16_t character) {
    // The test is for the page, not the single character: a character on an absent page gets the
    // space advance on top of its glyph advance, while a missing one on a present page gets
    // nothing extra.
    if (character != u' ' && pagePresent(glyphMapOf(font), character)) return 0;
    return byteAt(fontRecord(font), BitmapByte::SPACE_ADVANCE);
}

bool validRange(const StringRef& text, int32_t start, int32_t count) {
    // Comparing start with length - count avoids the sum start + count, which could overflow. For
    // a text of length 5, start 3 with count 3 fails because 3 > 2.
    return text && start >= 0 && count > 0 && start <= text->length() - count;
}

int32_t bitmapSubstringWidth(int32_t font, const StringRef& text, int32_t start, int32_t count) {
    if (!validRange(text, start, count)) return 0;
    const int32_t spacing = bitmapSpacing(font);
    int32_t width = 0;
    // Starting as if after a space keeps a leading space from adding spacing that no glyph has
    // given up.
    char16_t previous = u' ';
    for (int32_t i = 0; i < count; ++i) {
        const char16_t c = text->charAt(start + i);
        // The bar, the soft hyphen and the zero-width space take no width, and the code below
        // passes over a braced group whole. None of them changes previous, so a space after such a
        // mark is still judged by the last measured character.
        if (c == u'|' || c == u'\u00AD' || c == u'\u200B') continue;
        if (c == u'{') {
            while (i + 1 < count && text->charAt(start + i + 1) != u'}')
                ++i;
            ++i;  // the '}'
            continue;
        }
        width += bitmapGlyphAdvance(font, c) + bitmapExtraAdvance(font, c);
        if (c == u' ') {
            // Glyphs overlap by the spacing, and a space gives back what the glyph before it lost.
            // With advance 8, spacing 1 and space advance 4, AB measures 7 + 8 = 15 and A B
            // measures 7 + 5 + 8 = 20; further spaces in a row add 4 each.
            if (previous != u' ') width += spacing;
        } else if (i != count - 1) {
            width -= spacing;
        }
        previous = c;
    }
    return width;
}

int32_t systemSubstringWidth(int32_t font, const StringRef& text, int32_t start, int32_t count) {
    if (!validRange(text, start, count)) return 0;
    int32_t end = start + count;
    // Braced groups are dropped only at the front. For "{1}ab " start moves to 3 and the trailing
    // space is cut, leaving two characters and one spacing. A group that is never closed moves
    // start past end, which the later test turns into 0.
    while (start < end && text->charAt(start) == u'{') {
        int32_t close = start;
        while (close < end && text->charAt(close) != u'}')
            ++close;
        start = close + 1;
    }
    if (start < end && text->charAt(end - 1) == u' ') --end;
    if (start >= end) return 0;
    Ref<Font> native = nativeFontOf(font);
    const int32_t width = native ? native->substringWidth(text, start, end - start) : 0;
    return width + byteAt(fontRecord(font), SystemByte::SPACING) * (end - start - 1);
}

}  // namespace

int32_t charWidth(int32_t font, char16_t character) {
    const int32_t target = metricsFont(font);
    switch (fontKind(target)) {
        case NO_FONT:
            return 0;
        case SYSTEM_FONT: {
            Ref<Font> native = nativeFontOf(target);
            return native ? native->charWidth(character) : 0;
        }
        case BITMAP_FONT:
            // A space comes out as 0 here for a bitmap font; charExtraAdvance supplies its width.
            return bitmapGlyphAdvance(target, character);
        default:
            break;
    }
    Ref<ByteArray> r = fontRecord(target);
    // A fixed-width font answers from its record; the hooks are asked only for the remaining
    // derived modes, under the resolved font number.
    if (byteAt(r, DerivedByte::MODE) == DerivedByte::MODE_FIXED)
        return byteAt(r, DerivedByte::CHARACTER_WIDTH);
    VirtualRef<MainApplication> holder;
    TextDrawHooks* hooks = drawHooks(holder);
    return hooks ? hooks->charWidth(target, character) : 0;
}

int32_t charExtraAdvance(int32_t font, char16_t character) {
    const int32_t target = metricsFont(font);
    return fontKind(target) == BITMAP_FONT ? bitmapExtraAdvance(target, character) : 0;
}

int32_t stringWidth(int32_t font, StringRef text) {
    if (!text) return 0;
    // The length is taken before the move, since the order in which call arguments are evaluated
    // is not fixed and the text could already have been moved from.
    const int32_t length = text->length();
    return substringWidth(font, std::move(text), 0, length);
}

int32_t substringWidth(int32_t font, StringRef text, int32_t start, int32_t count) {
    const int32_t target = metricsFont(font);
    switch (fontKind(target)) {
        case NO_FONT:
            return 0;
        case SYSTEM_FONT:
            return systemSubstringWidth(target, text, start, count);
        case BITMAP_FONT:
            return bitmapSubstringWidth(target, text, start, count);
        default:
            break;
    }
    Ref<ByteArray> r = fontRecord(target);
    if (byteAt(r, DerivedByte::MODE) == DerivedByte::MODE_FIXED) {
        if (count <= 0) return 0;
        // The first character counts its full width and each further one its own advance: with 10
        // and 8, three characters measure 10 + 2 * 8 = 26. The text itself is not looked at, so
        // marks and braces count like letters.
        return byteAt(r, DerivedByte::CHARACTER_WIDTH) +
               (count - 1) * byteAt(r, DerivedByte::FURTHER_ADVANCE);
    }
    VirtualRef<MainApplication> holder;
    TextDrawHooks* hooks = drawHooks(holder);
    return hooks ? hooks->substringWidth(target, std::move(text), start, count) : 0;
}

int32_t lineHeight(int32_t font) {
    const int32_t target = metricsFont(font);
    // The record may be null here; it is read only in the cases where fontKind has shown that one
    // exists.
    Ref<ByteArray> r = fontRecord(target);
    switch (fontKind(target)) {
        case NO_FONT:
            return 0;
        case SYSTEM_FONT:
            return systemTextHeight();
        case BITMAP_FONT:
            return byteAt(r, BitmapByte::TOP_MARGIN) + glyphHeight(target) +
                   byteAt(r, BitmapByte::BOTTOM_MARGIN);
        default:
            return byteAt(r, DerivedByte::LINE_HEIGHT);
    }
}

int32_t fontBaseline(int32_t font) {
    const int32_t target = metricsFont(font);
    Ref<ByteArray> r = fontRecord(target);
    switch (fontKind(target)) {
        case NO_FONT:
            return 0;
        case SYSTEM_FONT:
            return byteAt(r, SystemByte::BASELINE);
        case BITMAP_FONT:
            // The gap is a signed byte added to the bottom of the glyph cell, so a negative gap
            // lifts the baseline into the cell.
            return byteAt(r, BitmapByte::TOP_MARGIN) + glyphHeight(target) +
                   byteAt(r, BitmapByte::BASELINE_GAP);
        default:
            return byteAt(r, DerivedByte::BASELINE);
    }
}

bool hasMissingGlyph(StringRef text, int32_t start, int32_t count, int32_t font) {
    // Only bitmap fonts have glyph maps; other fonts can draw every character.
    if (!validRange(text, start, count) || fontKind(font) != BITMAP_FONT) return false;
    Ref<PageTable> map = glyphMapOf(font);
    for (int32_t i = start; i < start + count; ++i) {
        const char16_t c = text->charAt(i);
        // Braces, the bar and the two invisible marks are never reported, but the characters
        // between the braces are still checked.
        if (c == u'{' || c == u'|' || c == u'}' || c == u'\u00AD' || c == u'\u200B') continue;
        if (glyphIndex(map, c) == GLYPH_MISSING) return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Drawing

namespace {

int32_t drawSystemFontText(int32_t font, const Ref<Graphics>& g, const StringRef& text, int32_t start,
                           int32_t count, int32_t x, int32_t y, int32_t anchor) {
    Ref<ByteArray> r = fontRecord(font);
    Ref<Font> native = nativeFontOf(font);
    setDrawColor(g, unsignedByteAt(r, SystemByte::RED) << 16 | unsignedByteAt(r, SystemByte::GREEN) << 8 |
                        unsignedByteAt(r, SystemByte::BLUE));
    g->setFont(native);
    if ((anchor & Anchor::VCENTER) != 0) {
        // Text drawing in MIDP does not accept VCENTER, so it is turned into TOP with y moved up
        // by half a line: y 50 with a line height of 20 becomes 40.
        anchor = (anchor & ~Anchor::VCENTER) | Anchor::TOP;
        y -= lineHeight(font) / 2;
    }
    // The record's baseline byte shifts the text down after the anchor has been settled, whichever
    // anchor was given.
    y += byteAt(r, SystemByte::BASELINE);
    const int32_t spacing = byteAt(r, SystemByte::SPACING);
    if (spacing == 0) {
        g->drawSubstring(text, start, count, x, y, anchor);
        return native ? native->substringWidth(text, start, count) : 0;
    }
    // With letter spacing every character is drawn on its own, each at its advanced position.
    int32_t cx = x;
    for (int32_t i = start; i < start + count; ++i) {
        const char16_t c = text->charAt(i);
        g->drawSubstring(text, i, 1, cx, y, anchor);
        cx += (native ? native->charWidth(c) : 0) + spacing;
    }
    // The loop adds spacing after the last character too, so it is taken off again to leave the
    // drawn width.
    return cx - x - spacing;
}

int32_t drawBitmapText(int32_t font, const Ref<Graphics>& g, const StringRef& text, int32_t start,
                       int32_t count, int32_t x, int32_t y, int32_t anchor) {
    Ref<ByteArray> r = fontRecord(font);
    const int32_t h = lineHeight(font);
    // Sprites are placed by their top-left corner, so the anchor is first worked into x and y. The
    // top margin is added before that, and the vertical cases below count on it.
    y += byteAt(r, BitmapByte::TOP_MARGIN);
    if ((anchor & Anchor::RIGHT) != 0) {
        x -= bitmapSubstringWidth(font, text, start, count);
    } else if ((anchor & Anchor::HCENTER) != 0) {
        x -= bitmapSubstringWidth(font, text, start, count) >> 1;
    }
    if ((anchor & Anchor::BOTTOM) != 0) {
        y -= h;
    } else if ((anchor & Anchor::VCENTER) != 0) {
        y -= h >> 1;
    } else if ((anchor & Anchor::BASELINE) != 0) {
        // This puts the bottom of the glyph cell on y. With margins 2 and 3 and a glyph height of
        // 12, h is 17, and y 50 becomes 52 - 17 + 3 = 38, so the cell spans 38 to 50.
        y = y - h + byteAt(r, BitmapByte::BOTTOM_MARGIN);
    }
    Ref<PageTable> glyphs = glyphMapOf(font);
    Ref<PageTable> overlays =
        pageTableAt(statics().overlayMaps, unsignedByteAt(r, BitmapByte::CHARACTER_MAP));
    const int32_t spacing = byteAt(r, BitmapByte::SPACING);
    const bool withOverlays = byteAt(r, BitmapByte::OVERLAY_FLAG) != 0;
    const int32_t glyphSprite = glyphSpriteId(font);
    // Taken after the anchor shift, so the result is the distance advanced from the text's left
    // edge, not from the x passed in.
    const int32_t x0 = x;
    int32_t previous = -1;
    for (int32_t i = start; i < start + count; ++i) {
        const char16_t c = text->charAt(i);
        if (c == u'\u00AD') continue;
        const int32_t advance = bitmapGlyphAdvance(font, c);
        const int32_t v = glyphIndex(glyphs, c);
        // A missing glyph shows as a filled box one sprite cell wide, and unlike a drawn glyph it
        // gives up no spacing.
        if (v == GLYPH_MISSING) {
            setDrawColor(g, MISSING_GLYPH_COLOUR);
            fillRectChecked(g, x, y, spriteCellWidth(glyphSprite), h);
        } else if (v != GLYPH_BLANK) {
            drawSprite(g, glyphSprite, x, y, v);
            // The overlay shares the glyph's x, so it has to be drawn before the spacing is taken
            // from x.
            const int32_t w = withOverlays ? overlayIndex(overlays, c) : NO_OVERLAY;
            if (w != NO_OVERLAY)
                drawSprite(g, overlaySpriteId(font), x, y + byteAt(r, BitmapByte::OVERLAY_Y), w);
            if (i != start + count - 1) x -= spacing;
        } else if (previous != -1) {
            // A blank returns the spacing taken after the glyph before it, as the width measuring
            // does; previous starts at -1, so a leading blank adds none.
            x += spacing;
        }
        x += advance + bitmapExtraAdvance(font, c);
        previous = v;
    }
    return x - x0;
}

}  // namespace

int32_t drawFontSubstring(int32_t font, const Ref<Graphics>& g, StringRef text, int32_t start, int32_t count,
                          int32_t x, int32_t y, int32_t anchor) {
    // After this test the drawing functions below can rely on a Graphics and a non-empty range
    // inside the text.
    if (!g || !validRange(text, start, count)) return 0;
    const int32_t kind = fontKind(font);
    switch (kind) {
        case NO_FONT:
            return 0;
        case SYSTEM_FONT:
            return drawSystemFontText(font, g, text, start, count, x, y, anchor);
        case BITMAP_FONT:
            return drawBitmapText(font, g, text, start, count, x, y, anchor);
        default:
            break;
    }
    VirtualRef<MainApplication> holder;
    TextDrawHooks* hooks = drawHooks(holder);
    // Aliases come here as well: they keep their own font number, so the hooks can tell them from
    // the font they name.
    return hooks ? hooks->drawCompositeText(font, g, std::move(text), start, count, x, y, anchor) : 0;
}

int32_t drawStringOn(int32_t font, const Ref<Graphics>& g, StringRef text, int32_t x, int32_t y,
                     int32_t anchor) {
    if (!text) return 0;
    const int32_t length = text->length();
    return drawFontSubstring(font, g, std::move(text), 0, length, x, y, anchor);
}

int32_t drawString(int32_t font, StringRef text, int32_t x, int32_t y, int32_t anchor) {
    // Between frames there is no frame Graphics, so the call draws nothing and answers 0.
    return drawStringOn(font, frameGraphics(), std::move(text), x, y, anchor);
}

int32_t drawAnchoredText(int32_t font, StringRef text, int32_t anchor) {
    if (!text) return 0;
    // The anchor is used twice: here it picks the point of the innermost box, and drawString then
    // aligns the text to that point. In a box 240 wide, HCENTER gives x 120 with the text centred
    // on it.
    const ClipStack::Statics& clip = ClipStack::statics();
    int32_t x = 0;
    if ((anchor & Anchor::RIGHT) != 0) {
        x = clip.currentWidth;
    } else if ((anchor & Anchor::HCENTER) != 0) {
        x = clip.currentWidth >> 1;
    }
    int32_t y = 0;
    if ((anchor & Anchor::BOTTOM) != 0) {
        y = clip.currentHeight;
    } else if ((anchor & Anchor::VCENTER) != 0) {
        y = clip.currentHeight >> 1;
    } else if ((anchor & Anchor::BASELINE) != 0) {
        // The baseline is set one baseline height below the box's top edge, so the line starts at
        // the top of the box.
        y = fontBaseline(font);
    }
    return drawString(font, std::move(text), x, y, anchor);
}
