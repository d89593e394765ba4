/*
 * Collects the characters the bitmap fonts must draw and puts them in cell order. Language texts,
 * string literals of the words source and the extras file are read in turn; their text is decoded
 * from UTF-8 and recorded character by character in the needed map, with the place of first use.
 * ASCII letters and digits join last, then the count is checked against the capacity and spare
 * cells go to other printable ASCII. The order of the sources matters only for the place an error
 * names.
 */
#include "FontCharacterSet.h"

#include <cstddef>
#include <optional>
#include <string>

#include "PackLimits.h"
#include "SourceText.h"
#include "platform/Utf8Codec.h"

namespace FontCharacters {
namespace {

// Characters that are never drawn as glyphs: line ends, the soft hyphen (drawn as '-') and the
// zero-width break.
bool drawnAsGlyph(char16_t c) {
    return c >= 0x20 && c != 0x7F && c != 0xAD && c != 0x200B;
}

// An existing entry is left alone by emplace, so a character keeps the place where it was first
// met.
void note(FontCharacterSet& set, char16_t c, const SourceLocation& where) {
    if (drawnAsGlyph(c)) set.needed.emplace(c, where);
}

std::optional<int> hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// The characters of a UTF-16 text, with "{uXXXX}" markers also giving the character they name.
void noteText(FontCharacterSet& set, const std::u16string& text, const SourceLocation& where) {
    for (size_t i = 0; i < text.size(); ++i) {
        note(set, text[i], where);
        // A marker is seven units long, so its closing brace sits at i + 6 and must lie inside the
        // text. The loop does not jump over a marker: its braces, 'u' and digits are noted as
        // drawn characters too.
        if (text[i] != u'{' || i + 6 >= text.size() || text[i + 1] != u'u' || text[i + 6] != u'}') continue;
        int value = 0;
        bool hex = true;
        for (size_t k = 2; k < 6 && hex; ++k) {
            // The test for ASCII comes before the narrowing cast; without it U+0131 would be cut
            // to 0x31 and read as the digit '1'.
            std::optional<int> digit =
                text[i + k] < 0x80 ? hexValue(static_cast<char>(text[i + k])) : std::nullopt;
            hex = digit.has_value();
            value = value * 16 + digit.value_or(0);
        }
        // For "{u00e9}" the value grows 0, 0, 14, 233, which is U+00E9. One bad digit ends the
        // loop and names no character.
        if (hex) note(set, static_cast<char16_t>(value), where);
    }
}

void noteUtf8(FontCharacterSet& set, const std::string& utf8, const SourceLocation& where) {
    std::optional<std::u16string> text = platform::utf8ToUtf16Strict(utf8);
    if (!text) throw ContentError(where, "the text is not well-formed UTF-8");
    noteText(set, *text, where);
}

void gatherTexts(FontCharacterSet& set, const std::filesystem::path& textDir) {
    for (std::string_view code : PackLimits::kLanguageCodes) {
        const std::filesystem::path path = textDir / (std::string(code) + ".txt");
        for (const SourceLine& line : SourceText::readLines(path)) {
            const std::string content = SourceText::trim(line.text);
            const size_t colon = content.find(':');
            // The part before the first colon is a key and is not drawn, so only the rest counts;
            // later colons belong to the text. A line without a colon is passed over silently.
            if (content.empty() || content[0] == '#' || colon == std::string::npos) continue;
            noteUtf8(set, content.substr(colon + 1), line.where);
        }
    }
}

// The contents of every string literal of a C++ source (the escapes \\ and \" read as the
// character; other escapes such as \n name no drawn character and are left out).
void gatherWords(FontCharacterSet& set, const std::filesystem::path& source) {
    if (!std::filesystem::exists(source)) return;
    for (const SourceLine& line : SourceText::readLines(source)) {
        const std::string& text = line.text;
        // Only lines that start as comments are skipped; quotes in a comment after code are still
        // read as literals.
        if (SourceText::trim(text).rfind("//", 0) == 0) continue;
        std::string literal;
        bool inside = false;
        for (size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (!inside) {
                inside = c == '"';
                continue;
            }
            // Stepping over the escaped character keeps an escaped quote from ending the literal.
            // Text is noted only at the closing quote, so a literal left open at the line's end
            // adds nothing.
            if (c == '\\' && i + 1 < text.size()) {
                const char next = text[++i];
                if (next == '\\' || next == '"') literal.push_back(next);
            } else if (c == '"') {
                noteUtf8(set, literal, line.where);
                literal.clear();
                inside = false;
            } else {
                literal.push_back(c);
            }
        }
    }
}

void gatherExtras(FontCharacterSet& set, const std::filesystem::path& path) {
    if (!std::filesystem::exists(path)) return;
    for (const SourceLine& line : SourceText::readLines(path)) {
        const std::string content = SourceText::trim(line.text);
        // A line starting with '#' is a comment, so a wanted '#' has to follow another character
        // on its line.
        if (content.empty() || content[0] == '#') continue;
        std::string characters;
        for (char c : content) {
            if (c != ' ' && c != '\t') characters.push_back(c);
        }
        noteUtf8(set, characters, line.where);
    }
}

bool isLetterOrDigit(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

}  // namespace

FontCharacterSet gather(const std::filesystem::path& contentDir, const std::filesystem::path& wordsSource,
                        size_t capacity) {
    FontCharacterSet set;
    gatherTexts(set, contentDir / "text");
    gatherWords(set, wordsSource);
    gatherExtras(set, contentDir / "fonts" / "characters.txt");
    const SourceLocation ascii{contentDir / "fonts", 0};
    for (char16_t c = u'!'; c <= u'~'; ++c) {
        if (isLetterOrDigit(c)) note(set, c, ascii);
    }
    // The space passes drawnAsGlyph but takes no cell, so it must go before the count is compared
    // with the capacity.
    set.needed.erase(u' ');
    if (set.needed.size() > capacity) {
        // The map is ordered by code, so with room for 128 and 130 needed the error names the
        // 129th character by code, at the place it was first used.
        auto beyond = std::next(set.needed.begin(), static_cast<std::ptrdiff_t>(capacity));
        std::string advice = capacity < kMaxCellsWithOverlays
                                 ? " (" + std::to_string(kMaxCellsWithOverlays) +
                                       " when every bitmap font names an 'overlay-sprite')"
                                 : "";
        throw ContentError(beyond->second, std::to_string(set.needed.size()) +
                                               " different characters are needed; a font holds " +
                                               std::to_string(capacity) + advice);
    }
    std::map<char16_t, bool> held;
    for (const auto& entry : set.needed)
        held[entry.first] = true;
    // Needed characters went in first and cannot be crowded out. With 120 needed and room for 128,
    // the first eight printable ASCII characters not yet held are added, from '!' upwards.
    for (char16_t c = u'!'; c <= u'~' && held.size() < capacity; ++c)
        held[c] = true;
    for (const auto& entry : held)
        set.characters.push_back(entry.first);
    return set;
}

}  // namespace FontCharacters
