/*
 * Turns the font recipes into the pack's font table and the glyph sheets its bitmap fonts draw
 * from. Recipes are read and checked as a group first, because later steps index them by font
 * number; then the character set is gathered, laid out in cells and rendered. All bitmap fonts
 * share one cell layout, while fonts with the same sheet key also share a rendered face and its
 * run of PNG data. Run numbers tie the sprite entries to the PNGs, so both must come from the same
 * pass. Broken content ends the work with a ContentError.
 */
#include "FontCompiler.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ArtPreview.h"
#include "FontCharacterSet.h"
#include "FontRecipe.h"
#include "GlyphRenderer.h"
#include "GlyphSheetPng.h"
#include "GlyphSprites.h"
#include "PackLimits.h"
#include "SourceText.h"

namespace FontCompiler {
namespace {

using Bytes = std::vector<uint8_t>;
using Recipes = std::array<FontRecipe, kFontCount>;

const std::filesystem::path kDejaVuDir = "/usr/share/fonts/truetype/dejavu";
// The size and the shift must agree: a character's page is its code >> 6 and its position the code
// & 63, so 'A' (65) is position 1 of page 1.
constexpr int kPageSize = 64;
constexpr int kPageShift = 6;
// Negative marks leave 0 to 127 of the signed map byte free for cell numbers.
constexpr int8_t kGlyphMissing = -2;
constexpr int8_t kGlyphBlank = -1;
constexpr int8_t kNoOverlay = -1;
constexpr int kBlankCell = 127;  // the glyph cell under the overlays: no ink
// The fonts the game draws through its composite-text hooks, and the font whose spacing it reads.
constexpr int kCompositeFonts[] = {4, 11};
constexpr int kTimerFont = 10;

// High byte first, and only the low 16 bits are kept. The sprite numbers inside a bitmap record go
// the other way, low byte first.
void put16(Bytes& out, int value) {
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

// A value stored in a signed record byte.
uint8_t signedByte(int value, const std::string& what, const SourceLocation& where) {
    // Negative values are stored in two's complement, so -3 becomes 0xFD. The check stops a larger
    // value from wrapping into a wrong but valid one.
    if (value < -128 || value > 127)
        throw ContentError(where,
                           what + " is " + std::to_string(value) + "; the font record holds -128 to 127");
    return static_cast<uint8_t>(value);
}

bool isComposite(int id) {
    return std::find(std::begin(kCompositeFonts), std::end(kCompositeFonts), id) != std::end(kCompositeFonts);
}

// Returns the recipes indexed by font number, with exactly one for each number. A recipe's id is
// used as an index straight away, so the reader has to deliver ids from 0 to kFontCount - 1.
Recipes readRecipes(const std::filesystem::path& fontDir) {
    std::array<std::optional<FontRecipe>, kFontCount> found;
    std::vector<std::filesystem::path> files;
    // A missing folder is not an error here; it leaves the list empty and the search below then
    // reports font 0 as not made.
    if (std::filesystem::is_directory(fontDir)) {
        for (const auto& entry : std::filesystem::directory_iterator(fontDir)) {
            if (entry.path().extension() == ".font") files.push_back(entry.path());
        }
    }
    // Directory order is unspecified, so sorting makes a duplicate font give the same message on
    // every machine.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        FontRecipe recipe = FontRecipeReader::read(file);
        if (found[recipe.id])
            throw ContentError(recipe.where, "font " + std::to_string(recipe.id) + " is also made by " +
                                                 found[recipe.id]->where.file.string());
        found[recipe.id] = std::move(recipe);
    }
    Recipes recipes;
    for (int id = 0; id < kFontCount; ++id) {
        if (!found[id]) throw ContentError({fontDir, 0}, "no recipe makes font " + std::to_string(id));
        recipes[id] = std::move(*found[id]);
    }
    return recipes;
}

void checkKinds(const Recipes& recipes) {
    // Glyph and overlay sprites share one owner map, so a sprite number can be used once in total,
    // even within a single font.
    std::map<int, int> spriteOwners;
    for (const FontRecipe& recipe : recipes) {
        const bool derived = recipe.kind == FontKind::Derived;
        if (isComposite(recipe.id) && !derived)
            throw ContentError(recipe.where,
                               "font " + std::to_string(recipe.id) +
                                   " is drawn by the game's composite-text hooks and must be derived");
        if (!isComposite(recipe.id) && derived)
            throw ContentError(recipe.where, "only fonts 4 and 11 can be derived fonts");
        // An alias is thus resolved in one step, with no chains or loops. The lookup works because
        // readRecipes stored each recipe at its own number.
        if (derived && recipes[recipe.alias].kind == FontKind::Derived)
            throw ContentError(recipe.aliasWhere, "a derived font cannot alias another derived font");
        if (recipe.id == kTimerFont && recipe.kind != FontKind::Bitmap)
            throw ContentError(recipe.where, "font 10 must be a bitmap font: the game reads its spacing");
        if (recipe.kind != FontKind::Bitmap) continue;
        for (int sprite : {recipe.glyphSprite, recipe.overlaySprite}) {
            // A negative number means the recipe names no such sprite.
            if (sprite < 0) continue;
            auto [owner, fresh] = spriteOwners.emplace(sprite, recipe.id);
            if (!fresh)
                throw ContentError(recipe.where, "sprite " + std::to_string(sprite) + " is also font " +
                                                     std::to_string(owner->second) + "'s");
        }
    }
}

// The number of languages the descriptor offers: one block of glyph overrides each.
int offeredLanguageCount(const std::filesystem::path& descriptor) {
    for (const SourceLine& line : SourceText::readLines(descriptor)) {
        const std::string text = SourceText::trim(line.text);
        const std::string key = "Multi-Language-Options:";
        // The first line with this key decides, and later ones are not read.
        if (text.rfind(key, 0) != 0) continue;
        std::string value = text.substr(key.size());
        int count = 0;
        size_t start = 0;
        // The test includes the end of the value so that the entry after the last comma is read
        // too. For a value "a,b" the entries start at 0 and 2, then start becomes 4 and the loop
        // ends.
        while (start <= value.size()) {
            size_t comma = value.find(',', start);
            if (comma == std::string::npos) comma = value.size();
            const std::string code = SourceText::trim(value.substr(start, comma - start));
            if (std::find(PackLimits::kLanguageCodes.begin(), PackLimits::kLanguageCodes.end(), code) !=
                PackLimits::kLanguageCodes.end())
                ++count;
            start = comma + 1;
        }
        return count;
    }
    // Without such a line every language of the pack counts as offered.
    return static_cast<int>(PackLimits::kLanguageCodes.size());
}

// A page table of per-character values; positions inside a page's used range that have no
// character hold `gap`.
void putPageTable(Bytes& out, const std::map<char16_t, int8_t>& values, int8_t gap) {
    // The table is a 16-bit page count, then for each page a length byte and, if that is not zero,
    // the first used position and one byte per position up to the last used one. Values for ' '
    // (32) and '0' (48) alone give one page of length 17 starting at 32, with 15 gap bytes between
    // the two.
    if (values.empty()) {
        put16(out, 0);
        return;
    }
    const int pageCount = (values.rbegin()->first >> kPageShift) + 1;
    put16(out, pageCount);
    for (int page = 0; page < pageCount; ++page) {
        auto first = values.lower_bound(static_cast<char16_t>(page << kPageShift));
        // The end of page 1023 would be 65536, which wraps to 0 in a char16_t, so it is held at
        // 0xFFFF. That bound would leave out U+FFFF itself, hence the last page runs to the end of
        // the map.
        auto end = values.lower_bound(static_cast<char16_t>(std::min(0xFFFF, (page + 1) << kPageShift)));
        if (page == pageCount - 1) end = values.end();
        if (first == end) {
            out.push_back(0);
            continue;
        }
        const int from = first->first & (kPageSize - 1);
        const int to = std::prev(end)->first & (kPageSize - 1);
        out.push_back(static_cast<uint8_t>(to - from + 1));
        out.push_back(static_cast<uint8_t>(from));
        for (int position = from; position <= to; ++position) {
            auto value = values.find(static_cast<char16_t>((page << kPageShift) + position));
            out.push_back(static_cast<uint8_t>(value == values.end() ? gap : value->second));
        }
    }
}

// One rendered look, shared by the bitmap fonts whose sheet keys are equal. The run numbers are
// positions in GlyphSpriteSet::runPngs.
struct BitmapFace {
    GlyphSheet sheet;
    int run = 0;         // the glyph sheet's run
    int overlayRun = 0;  // the overlay sheet's run (with overlays)
};

// The glyph's ink thickened by `radius` pixels (a round pen) and moved by (dx, dy), kept inside its
// cell: what the thickening pushes past the cell's edge is cut off.
std::vector<uint8_t> outlinedInk(const std::vector<uint8_t>& ink, int width, int height, int radius, int dx,
                                 int dy) {
    // The result goes to a second buffer; thickening in place would make fresh pixels grow again
    // as the scan reaches them.
    std::vector<uint8_t> out(ink.size(), 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!ink[static_cast<size_t>(y * width + x)]) continue;
            for (int oy = -radius; oy <= radius; ++oy) {
                for (int ox = -radius; ox <= radius; ++ox) {
                    // The limit r * r + r is close to a circle of radius r + 0.5. Radius 1 allows
                    // 2, so the pen is a full 3 by 3 square; radius 2 allows 6, so the 5 by 5 pen
                    // loses its four corners (8).
                    if (ox * ox + oy * oy > radius * radius + radius) continue;
                    const int tx = x + ox + dx, ty = y + oy + dy;
                    // Without the test on tx, a pixel past the right edge would land at the start
                    // of the next row.
                    if (tx < 0 || ty < 0 || tx >= width || ty >= height) continue;
                    out[static_cast<size_t>(ty * width + tx)] = 1;
                }
            }
        }
    }
    return out;
}

// Renders every face and size the bitmap fonts use, once each, and the outlined sheets made from
// them; the key is glyphSheetKey's.
std::map<std::string, BitmapFace> renderFaces(const Recipes& recipes, const FontCharacterSet& set,
                                              bool overlays) {
    std::vector<char16_t> characters = set.characters;
    // The set leaves the space out because it has no cell, but its glyph is still asked for along
    // with the others.
    characters.push_back(u' ');
    std::map<std::string, BitmapFace> faces;
    std::map<std::string, GlyphSheet> plainSheets;
    for (const FontRecipe& recipe : recipes) {
        if (recipe.kind != FontKind::Bitmap) continue;
        const std::string key = glyphSheetKey(recipe);
        if (faces.count(key)) continue;
        // Face and size alone, such as "DejaVuSans.ttf@16". Recipes that differ only in their
        // outline share this plain sheet, so the face is rendered once for them.
        const std::string plainKey = recipe.face + "@" + std::to_string(recipe.pixelSize);
        // Refusing a slash keeps the path inside the DejaVu folder.
        if (recipe.face.find('/') != std::string::npos || recipe.face.rfind("DejaVu", 0) != 0)
            throw ContentError(recipe.faceWhere, "faces are DejaVu files by name, such as DejaVuSans.ttf");
        const std::filesystem::path path = kDejaVuDir / recipe.face;
        if (!std::filesystem::exists(path))
            throw ContentError(recipe.faceWhere, "the face " + path.string() + " is not installed");
        BitmapFace face;
        try {
            if (!plainSheets.count(plainKey))
                plainSheets.emplace(plainKey, GlyphRenderer::render(path, recipe.pixelSize, characters));
            // This has to be a copy: the outline below changes the ink, and the plain sheet may
            // serve another recipe later.
            face.sheet = plainSheets.at(plainKey);
        } catch (const GlyphRenderer::MissingGlyph& missing) {
            // A character that the content uses is reported at its first use; one that only fills
            // spare cells has no such place, so the recipe's face line is named instead.
            auto used = set.needed.find(missing.character);
            throw ContentError(used != set.needed.end() ? used->second : recipe.faceWhere,
                               std::string(missing.what()) + " in " + recipe.face + " (font " +
                                   std::to_string(recipe.id) + ")");
        } catch (const std::runtime_error& error) {
            throw ContentError(recipe.faceWhere, error.what());
        }
        // Only the ink changes; cell size and advance stay those of the plain sheet.
        if (recipe.outlineRadius > 0) {
            for (auto& [character, glyph] : face.sheet.glyphs)
                glyph.ink = outlinedInk(glyph.ink, face.sheet.cellWidth, face.sheet.cellHeight,
                                        recipe.outlineRadius, recipe.outlineShiftX, recipe.outlineShiftY);
        }
        const int runsPerFace = overlays ? 2 : 1;
        // Runs are numbered by first use in font order, not by key. With overlays the third face
        // finds two in the map and takes runs 4 and 5.
        face.run = static_cast<int>(faces.size()) * runsPerFace;
        // Set in either case, but read only when there are overlays; without them this number may
        // be the next face's run.
        face.overlayRun = face.run + 1;
        faces.emplace(key, std::move(face));
    }
    return faces;
}

// Every needed character but a space must have ink in the face (a face may map a character to an
// empty glyph).
// Spaces other than U+0020 (no-break, thin, ideographic ...): glyphs without ink by nature.
bool isSpaceCharacter(char16_t c) {
    // The range stops at U+200A because the zero-width break U+200B never enters the needed set.
    return c == 0x00A0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// Looks at needed characters only, so an empty glyph for a spare ASCII character is accepted. The
// lookup with at() relies on renderFaces having asked for every character of the same set.
void checkCoverage(const FontRecipe& recipe, const GlyphSheet& sheet, const FontCharacterSet& set) {
    for (const auto& [c, where] : set.needed) {
        if (isSpaceCharacter(c)) continue;
        const RenderedGlyph& glyph = sheet.glyphs.at(c);
        // Ink is recognised by the value 1, the value outlinedInk writes; a sheet with other
        // non-zero values would count as empty.
        if (std::find(glyph.ink.begin(), glyph.ink.end(), 1) == glyph.ink.end()) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
            throw ContentError(where, std::string("character ") + code + " has no ink in " + recipe.face +
                                          " (font " + std::to_string(recipe.id) + ")");
        }
    }
}

// Record bytes of a bitmap font, by position.
enum BitmapByte {
    // The names are byte offsets and the last one is the record's length, 15. Moving or inserting
    // a name shifts the fields after it and changes the format.
    KIND,
    DEFAULT_ADVANCE,
    SPACE_ADVANCE,
    TOP_MARGIN,
    BOTTOM_MARGIN,
    BASELINE_GAP,
    OVERLAY_Y,
    GLYPH_SPRITE_LOW,
    GLYPH_SPRITE_HIGH,
    OVERLAY_FLAG,
    OVERLAY_SPRITE_LOW,
    OVERLAY_SPRITE_HIGH,
    PROPORTIONAL,
    CHARACTER_MAP,
    SPACING,
    BITMAP_RECORD_LENGTH
};

Bytes bitmapRecord(const FontRecipe& recipe, const GlyphSheet& sheet, bool overlays) {
    const SourceLocation& at = recipe.where;
    // The record starts zeroed, and its advance table is not part of it: compileFontTable writes
    // that after the record.
    Bytes record(BITMAP_RECORD_LENGTH, 0);
    record[KIND] = 1;
    // A missing glyph is drawn as a box one cell wide, and advances as far.
    record[DEFAULT_ADVANCE] = signedByte(sheet.cellWidth, "the glyph cell width", at);
    record[SPACE_ADVANCE] = signedByte(sheet.spaceAdvance, "the space advance", at);
    record[TOP_MARGIN] = signedByte(recipe.marginTop, "the top margin", at);
    record[BOTTOM_MARGIN] = signedByte(recipe.marginBottom, "the bottom margin", at);
    // The baseline is the cells' bottom: text anchored there lies where top-anchored text does.
    record[BASELINE_GAP] = 0;
    // Low byte first: sprite 300 (0x012C) is stored as 0x2C, then 0x01.
    record[GLYPH_SPRITE_LOW] = static_cast<uint8_t>(recipe.glyphSprite);
    record[GLYPH_SPRITE_HIGH] = static_cast<uint8_t>(recipe.glyphSprite >> 8);
    // Overlay cells are drawn over the glyph cell at the same place. Without overlays the overlay
    // sprite names the glyph sprite, which the font preview needs loaded whatever the flag says.
    const int overlaySprite = overlays ? recipe.overlaySprite : recipe.glyphSprite;
    record[OVERLAY_FLAG] = overlays ? 1 : 0;
    record[OVERLAY_Y] = 0;
    record[OVERLAY_SPRITE_LOW] = static_cast<uint8_t>(overlaySprite);
    record[OVERLAY_SPRITE_HIGH] = static_cast<uint8_t>(overlaySprite >> 8);
    record[PROPORTIONAL] = 1;
    record[CHARACTER_MAP] = 0;
    record[SPACING] = signedByte(recipe.spacing, "the spacing", at);
    return record;
}

// Seven bytes with kind 0 in front. The colour takes three of them from the high byte down, so
// 0x12AB34 becomes 0x12, 0xAB, 0x34.
Bytes systemRecord(const FontRecipe& recipe) {
    return {0,
            static_cast<uint8_t>(recipe.faceStyleSize),
            static_cast<uint8_t>(recipe.colour >> 16),
            static_cast<uint8_t>(recipe.colour >> 8),
            static_cast<uint8_t>(recipe.colour),
            signedByte(recipe.spacing, "the spacing", recipe.where),
            signedByte(recipe.baseline, "the baseline", recipe.where)};
}

// Kind 2 carries only the alias, in the third byte; zeros fill it up to the length of a system
// record.
Bytes derivedRecord(const FontRecipe& recipe) {
    return {2, 0, static_cast<uint8_t>(recipe.alias), 0, 0, 0, 0};
}

// Where the characters are drawn. Without overlay sprites every character has a glyph cell. With
// them the first 127 characters have glyph cells; the rest are overlay cells, drawn over the glyph
// sprite's last cell, which stays blank.
struct CellLayout {
    bool overlays = false;
    // The position in each list is the cell number stored in the matching map, and the sheets are
    // drawn in the same order. Reordering a list without its map would show wrong glyphs.
    std::vector<char16_t> glyphCharacters;
    std::vector<char16_t> overlayCharacters;
    std::map<char16_t, int8_t> glyphMap;    // map A
    std::map<char16_t, int8_t> overlayMap;  // map B

    // Characters spill into the overlay list only after 127 have glyph cells, so the blank cell,
    // appended last, then becomes cell 127.
    bool blankCellUsed() const { return !overlayCharacters.empty(); }
};

CellLayout layCells(const FontCharacterSet& set, bool overlays) {
    CellLayout layout;
    layout.overlays = overlays;
    // The space is mapped but has no cell, and this entry means the glyph map is never empty.
    layout.glyphMap[u' '] = kGlyphBlank;
    // With overlays and 200 characters, the first 127 take glyph cells 0 to 126; the other 73 all
    // map to glyph cell 127 and take overlay cells 0 to 72.
    const size_t glyphCells =
        overlays ? std::min<size_t>(set.characters.size(), kBlankCell) : set.characters.size();
    for (size_t n = 0; n < set.characters.size(); ++n) {
        const char16_t c = set.characters[n];
        if (n < glyphCells) {
            // The cast cannot overflow: gather allows at most 128 characters without overlays, and
            // 127 + 128 with them, so both maps end at 127 or below.
            layout.glyphMap[c] = static_cast<int8_t>(n);
            layout.glyphCharacters.push_back(c);
        } else {
            layout.glyphMap[c] = static_cast<int8_t>(kBlankCell);
            layout.overlayMap[c] = static_cast<int8_t>(layout.overlayCharacters.size());
            layout.overlayCharacters.push_back(c);
        }
    }
    return layout;
}

// Whether the bitmap fonts have overlay sprites: all of them or none, as they share one character
// map.
bool bitmapFontsHaveOverlays(const Recipes& recipes) {
    const FontRecipe* first = nullptr;
    for (const FontRecipe& recipe : recipes) {
        if (recipe.kind != FontKind::Bitmap) continue;
        if (!first) first = &recipe;
        // Each font is compared with the first bitmap font, so the error stands at the later of
        // the two and names the first.
        if ((recipe.overlaySprite >= 0) != (first->overlaySprite >= 0))
            throw ContentError(recipe.where,
                               "every bitmap font names an 'overlay-sprite', or none does (font " +
                                   std::to_string(first->id) +
                                   (first->overlaySprite >= 0 ? " does)" : " does not)"));
    }
    // The null test covers a set without bitmap fonts; after checkKinds there is at least font 10.
    return first && first->overlaySprite >= 0;
}

std::map<char16_t, int8_t> advances(const GlyphSheet& sheet, const SourceLocation& where) {
    std::map<char16_t, int8_t> widths;
    // This zero stands only if the sheet has no glyph for the space; otherwise the loop replaces
    // it.
    widths[u' '] = 0;
    for (const auto& [c, glyph] : sheet.glyphs)
        widths[c] = static_cast<int8_t>(signedByte(glyph.advance, "an advance width", where));
    return widths;
}

}  // namespace

// The preview of each bitmap font: its glyph sheet in the font's own ink (the pack's sheets are
// white, for the game to colour), as "font-NN.png".
void writeFontPreviews(const Recipes& recipes, const std::map<std::string, BitmapFace>& faces,
                       const CellLayout& layout) {
    if (!ArtPreview::enabled()) return;
    for (const FontRecipe& recipe : recipes) {
        if (recipe.kind != FontKind::Bitmap) continue;
        const BitmapFace& face = faces.at(glyphSheetKey(recipe));
        std::vector<const Bytes*> cells;
        // Only characters with glyph cells are shown; those in the overlay sheet do not appear in
        // the preview.
        for (char16_t c : layout.glyphCharacters)
            cells.push_back(&face.sheet.glyphs.at(c).ink);
        char name[32];
        std::snprintf(name, sizeof name, "font-%02d.png", recipe.id);
        ArtPreview::write(
            name, GlyphSheetPng::encode(cells, face.sheet.cellWidth, face.sheet.cellHeight, recipe.colour));
    }
}

// Writes the "fnt" part to the pack and returns the sprites and PNG runs that the other two parts
// are built from. The two halves meet in the run numbers renderFaces gave out.
GlyphSpriteSet compileFontTable(const std::filesystem::path& contentDir,
                                const std::filesystem::path& wordsSource, ContentPack& pack) {
    const std::filesystem::path fontDir = contentDir / "fonts";
    const Recipes recipes = readRecipes(fontDir);
    checkKinds(recipes);
    // Must be known before gathering, as it sets the room for characters: 255 with overlay
    // sprites, 128 without.
    const bool overlays = bitmapFontsHaveOverlays(recipes);
    const FontCharacterSet set =
        FontCharacters::gather(contentDir, wordsSource,
                               overlays ? FontCharacters::kMaxCellsWithOverlays : FontCharacters::kMaxCells);
    const CellLayout layout = layCells(set, overlays);
    std::map<std::string, BitmapFace> faces = renderFaces(recipes, set, overlays);

    // The parts follow in fixed order: header, glyph map, overlay map, one byte per offered
    // language, font count, then the fonts by number.
    Bytes fnt = {'V', 'F', 'N', 1};
    put16(fnt, 0);
    putPageTable(fnt, layout.glyphMap, kGlyphMissing);
    // Without overlays this map is empty and shrinks to a page count of zero.
    putPageTable(fnt, layout.overlayMap, kNoOverlay);
    const int languages = offeredLanguageCount(contentDir / "descriptor.txt");
    for (int block = 0; block < languages; ++block)
        fnt.push_back(0);  // no per-language glyph overrides
    fnt.push_back(kFontCount);

    GlyphSpriteSet glyphs;
    std::vector<GlyphSprite>& sprites = glyphs.sprites;
    for (const FontRecipe& recipe : recipes) {
        put16(fnt, recipe.id);
        Bytes record;
        const BitmapFace* face = nullptr;
        if (recipe.kind == FontKind::Bitmap) {
            face = &faces.at(glyphSheetKey(recipe));
            checkCoverage(recipe, face->sheet, set);
            record = bitmapRecord(recipe, face->sheet, layout.overlays);
            // Fonts that share a face still get their own entry with their own sprite number and
            // colour; only the run is common.
            sprites.push_back({recipe.glyphSprite, face->sheet.cellWidth, face->sheet.cellHeight, face->run,
                               recipe.colour});
            if (layout.overlays)
                sprites.push_back({recipe.overlaySprite, face->sheet.cellWidth, face->sheet.cellHeight,
                                   face->overlayRun, recipe.colour});
        } else {
            record = recipe.kind == FontKind::System ? systemRecord(recipe) : derivedRecord(recipe);
        }
        // The length covers the record alone. The advance table of a bitmap font comes after it
        // and carries its own page count and lengths.
        put16(fnt, static_cast<int>(record.size()));
        fnt.insert(fnt.end(), record.begin(), record.end());
        // Gaps in the table take the cell width, the same advance as the box drawn for a missing
        // glyph.
        if (face)
            putPageTable(fnt, advances(face->sheet, recipe.where),
                         static_cast<int8_t>(record[DEFAULT_ADVANCE]));
    }

    writeFontPreviews(recipes, faces, layout);

    std::vector<Bytes>& runPngs = glyphs.runPngs;
    // Sized before the loop because faces come in key order while the runs were numbered by first
    // use, so the slots are not filled from front to back.
    runPngs.resize(faces.size() * (layout.overlays ? 2 : 1));
    for (const auto& [faceKey, faceEntry] : faces) {
        // Named references: clang 14 cannot capture structured bindings in a lambda.
        const std::string& key = faceKey;
        const auto& face = faceEntry;
        const Bytes blank(static_cast<size_t>(face.sheet.cellWidth) * face.sheet.cellHeight, 0);
        auto sheetOf = [&](const std::vector<char16_t>& characters, bool blankLast) {
            std::vector<const Bytes*> cells;
            for (char16_t c : characters)
                cells.push_back(&face.sheet.glyphs.at(c).ink);
            if (blankLast) cells.push_back(&blank);
            Bytes png = GlyphSheetPng::encode(cells, face.sheet.cellWidth, face.sheet.cellHeight, 0xFFFFFF);
            // 65535 is the largest length that fits in 16 bits. Fewer characters or a smaller
            // pixel size make the sheet smaller.
            if (png.size() > 0xFFFF)
                throw ContentError({fontDir, 0}, "a glyph sheet of " + key + " is larger than 65535 bytes");
            return png;
        };
        // The blank cell is appended only when some character needs an overlay; otherwise the
        // sheet holds just the drawn characters.
        runPngs[face.run] = sheetOf(layout.glyphCharacters, layout.blankCellUsed());
        if (layout.overlays) runPngs[face.overlayRun] = sheetOf(layout.overlayCharacters, false);
    }
    // Sprites were added font by font, so they are put in run order here. The stable sort keeps
    // those sharing a run in font order.
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](const GlyphSprite& a, const GlyphSprite& b) { return a.run < b.run; });

    pack.add("fnt", std::move(fnt), {fontDir, 0});
    return glyphs;
}

void compile(const std::filesystem::path& contentDir, ContentPack& pack) {
    // The ".." is resolved in the path's text alone, without looking at the disk. If no file lies
    // there, gatherWords goes on without it.
    const std::filesystem::path words =
        (contentDir / ".." / "cpp" / "defaultpkg" / "AppNorvikVesk" / "text" / "LocalizedWords.cpp")
            .lexically_normal();
    const GlyphSpriteSet glyphs = compileFontTable(contentDir, words, pack);
    const SourceLocation source{contentDir / "fonts", 0};
    // Both parts are built from the one returned set, since the run in each sprite entry is an
    // index into these very PNGs.
    pack.add("outfits", GlyphSprites::outfits(glyphs.sprites), source);
    pack.add("images", GlyphSprites::images(glyphs.runPngs), source);
}

}  // namespace FontCompiler
