/*
 * Reads one recipe file in two steps. The first loop splits the lines into words, refuses repeated
 * entries, takes "font" and "kind" at once and holds the other entries back. The second loop
 * checks each held entry against the kind and stores its values, so "kind" may stand on any line.
 * What the kind needs is checked last, against the set of names given.
 */
#include "FontRecipe.h"

#include <optional>
#include <set>
#include <vector>

#include "SourceText.h"

// Face DejaVuSans.ttf at size 18 gives "DejaVuSans.ttf@18"; with outline 2 1 -1 it gives
// "DejaVuSans.ttf@18+2,1,-1". Colour, margins and spacing stay out of the key, so fonts that
// differ in these alone still get equal keys.
std::string glyphSheetKey(const FontRecipe& recipe) {
    // Appended piece by piece: GCC 12's -O3 misreads "literal" + std::string as an overlapping copy.
    std::string key = recipe.face;
    key.append("@").append(std::to_string(recipe.pixelSize));
    // Radius 0 stands for no outline; readEntry accepts radii from 1 up, so a written outline
    // always reaches the key.
    if (recipe.outlineRadius > 0) {
        key.append("+").append(std::to_string(recipe.outlineRadius));
        key.append(",").append(std::to_string(recipe.outlineShiftX));
        key.append(",").append(std::to_string(recipe.outlineShiftY));
    }
    return key;
}

namespace FontRecipeReader {
namespace {

constexpr int kLastFont = 13;
constexpr int kLastSprite = 106;

// Converts words[at], where words[0] is the entry's name and the first value is at 1. Both bounds
// are inclusive, and words must not be empty because the messages quote words[0].
int number(const std::vector<std::string>& words, size_t at, int64_t low, int64_t high,
           const SourceLocation& where) {
    if (at >= words.size()) throw ContentError(where, "'" + words[0] + "' needs a value");
    std::optional<int64_t> value = SourceText::parseNumber(words[at]);
    if (!value || *value < low || *value > high)
        throw ContentError(where, "'" + words[at] + "' is not a number from " + std::to_string(low) + " to " +
                                      std::to_string(high) + " for '" + words[0] + "'");
    // The cast loses nothing: the value lies between the caller's bounds, and the largest bound
    // used here is 0xFFFFFF.
    return static_cast<int>(*value);
}

// The count includes the entry's name: "margins 1 2" is checked with 3, and the message then
// speaks of 2 values.
void expectWords(const std::vector<std::string>& words, size_t count, const SourceLocation& where) {
    if (words.size() != count)
        throw ContentError(where, "'" + words[0] + "' takes " + std::to_string(count - 1) + " value(s)");
}

FontKind kindNamed(const std::string& word, const SourceLocation& where) {
    if (word == "system") return FontKind::System;
    if (word == "bitmap") return FontKind::Bitmap;
    if (word == "derived") return FontKind::Derived;
    throw ContentError(where, "kind '" + word + "' is not system, bitmap or derived");
}

// The entries each kind needs, besides "font" and "kind".
std::vector<std::string> neededEntries(FontKind kind) {
    switch (kind) {
        case FontKind::System:
            return {"colour", "face-style-size"};
        case FontKind::Bitmap:
            return {"face", "size", "colour", "glyph-sprite"};
        case FontKind::Derived:
            return {"alias"};
    }
    return {};
}

// The entries each kind may have.
bool allowed(FontKind kind, const std::string& entry) {
    // Each set must contain what neededEntries lists for the same kind. Otherwise no recipe of
    // that kind could be read: leaving the entry out and giving it would both be errors.
    static const std::set<std::string> system = {"colour", "face-style-size", "spacing", "baseline"};
    static const std::set<std::string> bitmap = {"face",    "size",         "colour",        "margins",
                                                 "spacing", "glyph-sprite", "overlay-sprite", "outline"};
    static const std::set<std::string> derived = {"alias"};
    switch (kind) {
        case FontKind::System:
            return system.count(entry) > 0;
        case FontKind::Bitmap:
            return bitmap.count(entry) > 0;
        case FontKind::Derived:
            return derived.count(entry) > 0;
    }
    return false;
}

// Stores one entry that has passed allowed. A name added to the sets there needs a branch here
// too, or its values would be dropped without an error.
void readEntry(FontRecipe& recipe, const std::vector<std::string>& words, const SourceLocation& where) {
    const std::string& entry = words[0];
    if (entry == "face") {
        expectWords(words, 2, where);
        recipe.face = words[1];
        recipe.faceWhere = where;
    } else if (entry == "size") {
        expectWords(words, 2, where);
        recipe.pixelSize = number(words, 1, 6, 64, where);
    } else if (entry == "colour") {
        expectWords(words, 2, where);
        recipe.colour = static_cast<uint32_t>(number(words, 1, 0, 0xFFFFFF, where));
    } else if (entry == "margins") {
        expectWords(words, 3, where);
        recipe.marginTop = number(words, 1, -32, 32, where);
        recipe.marginBottom = number(words, 2, -32, 32, where);
    } else if (entry == "spacing") {
        expectWords(words, 2, where);
        recipe.spacing = number(words, 1, -16, 16, where);
    } else if (entry == "glyph-sprite") {
        expectWords(words, 2, where);
        recipe.glyphSprite = number(words, 1, 0, kLastSprite, where);
    } else if (entry == "overlay-sprite") {
        expectWords(words, 2, where);
        recipe.overlaySprite = number(words, 1, 0, kLastSprite, where);
    } else if (entry == "outline") {
        expectWords(words, 4, where);
        recipe.outlineRadius = number(words, 1, 1, 4, where);
        recipe.outlineShiftX = number(words, 2, -4, 4, where);
        recipe.outlineShiftY = number(words, 3, -4, 4, where);
    } else if (entry == "face-style-size") {
        expectWords(words, 2, where);
        recipe.faceStyleSize = number(words, 1, 0, 0x7F, where);
    } else if (entry == "baseline") {
        expectWords(words, 2, where);
        recipe.baseline = number(words, 1, -128, 127, where);
    } else if (entry == "alias") {
        expectWords(words, 2, where);
        // Only the range is checked, since a single recipe does not show which fonts the others
        // define.
        recipe.alias = number(words, 1, 0, kLastFont, where);
        recipe.aliasWhere = where;
    }
}

}  // namespace

FontRecipe read(const std::filesystem::path& path) {
    FontRecipe recipe;
    recipe.where = {path, 0};
    // Kept apart from recipe.kind, whose default of Bitmap would hide a missing "kind" entry.
    std::optional<FontKind> kind;
    std::set<std::string> given;
    std::vector<std::pair<std::vector<std::string>, SourceLocation>> entries;
    for (const SourceLine& line : SourceText::readLines(path)) {
        std::vector<std::string> words = SourceText::words(line.text);
        if (words.empty()) continue;
        // The insert fails for a name already seen, and this covers "font" and "kind" as well.
        if (!given.insert(words[0]).second)
            throw ContentError(line.where, "'" + words[0] + "' is given twice");
        if (words[0] == "font") {
            expectWords(words, 2, line.where);
            recipe.id = number(words, 1, 0, kLastFont, line.where);
            recipe.where = line.where;
        } else if (words[0] == "kind") {
            expectWords(words, 2, line.where);
            kind = kindNamed(words[1], line.where);
        } else {
            entries.emplace_back(std::move(words), line.where);
        }
    }
    // The id starts at -1 and number accepts only 0 to 13, so a negative id means there was no
    // "font" entry.
    if (recipe.id < 0) throw ContentError({path, 0}, "the recipe names no font ('font N')");
    if (!kind) throw ContentError({path, 0}, "the recipe gives no kind ('kind system|bitmap|derived')");
    recipe.kind = *kind;
    for (const auto& [words, where] : entries) {
        // An unknown or misspelt name is caught here as well, since it is in none of the sets.
        if (!allowed(recipe.kind, words[0]))
            throw ContentError(where, "'" + words[0] + "' is not an entry of a font of this kind");
        readEntry(recipe, words, where);
    }
    // Runs after the entries are stored, so a bad value is reported before a missing entry.
    for (const std::string& needed : neededEntries(recipe.kind)) {
        if (!given.count(needed)) throw ContentError({path, 0}, "the recipe needs '" + needed + "'");
    }
    return recipe;
}

}  // namespace FontRecipeReader
