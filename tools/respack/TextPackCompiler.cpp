/*
 * Builds one binary text pack per language from its "name: text" source. For each language code,
 * readLanguage parses, decodes and checks the source into a map by text id, and packBytes lays
 * that map out as a fixed run of ids. The checks come first, so packBytes can rely on lengths that
 * fit its 16-bit fields. An error in one language throws and ends the whole compilation.
 */
#include "TextPackCompiler.h"

#include <map>
#include <string>
#include <vector>

#include "PackLimits.h"
#include "SourceText.h"
#include "platform/Utf8Codec.h"
#include "tools/respack/lib/ArchiveBuilder.h"

namespace TextPackCompiler {
namespace {

constexpr int kTextCount = 244;
constexpr size_t kMaxTextBytes = 0xFFFF - 2;  // the entry's length field also counts the UTF length

// Reads left to right and consumes escapes in pairs, so two backslashes followed by n give a
// backslash and the letter n, not a line break. A lone backslash at the end of the text throws.
std::string unescape(const std::string& text, const SourceLocation& where) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out.push_back(text[i]);
            continue;
        }
        char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (next == 'n') {
            out.push_back('\n');
        } else if (next == '\\') {
            out.push_back('\\');
        } else {
            throw ContentError(where, "a backslash starts \\n (line break) or \\\\ (backslash)");
        }
        ++i;
    }
    return out;
}

// The texts of one language by id.
std::map<int64_t, std::u16string> readLanguage(const std::filesystem::path& path,
                                               const SymbolCatalogue& catalogue) {
    std::map<int64_t, std::u16string> texts;
    for (const SourceLine& line : SourceText::readLines(path)) {
        std::string content = SourceText::trim(line.text);
        if (content.empty() || content[0] == '#') continue;
        // The first colon ends the name, so the text itself may contain colons.
        size_t colon = content.find(':');
        if (colon == std::string::npos) throw ContentError(line.where, "expected 'name: text'");
        std::string name = SourceText::trim(content.substr(0, colon));
        std::optional<int64_t> id = catalogue.find(name);
        if (!id) throw ContentError(line.where, "'" + name + "' is not in the text catalogue");
        if (texts.count(*id)) throw ContentError(line.where, "text '" + name + "' is given twice");
        // Trimming comes before unescaping, so a line break written as \n at either end of a text
        // survives. Unescaping the raw bytes is sound because UTF-8 does not use the backslash
        // byte inside a longer character.
        std::optional<std::u16string> text =
            platform::utf8ToUtf16Strict(unescape(SourceText::trim(content.substr(colon + 1)), line.where));
        if (!text) throw ContentError(line.where, "the text is not well-formed UTF-8");
        // Measured in the encoded form that packBytes writes, whose byte count can differ from
        // that of the UTF-8 source.
        if (archive::encodeUtf(*text).size() > kMaxTextBytes)
            throw ContentError(line.where, "the text is too long");
        texts[*id] = std::move(*text);
    }
    // A name followed by nothing after the colon counts as present, with an empty text.
    for (const auto& [name, id] : catalogue.names()) {
        if (!texts.count(id)) throw ContentError({path, 0}, "text '" + name + "' is missing");
    }
    return texts;
}

void appendShort(std::vector<uint8_t>& out, size_t value) {
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

// Each entry is the id, the UTF length plus 2, the UTF length and the bytes. "Hi" gives the
// lengths 4 and 2; an id without a text gives 2 and 0 and still takes its place.
std::vector<uint8_t> packBytes(const std::map<int64_t, std::u16string>& texts) {
    std::vector<uint8_t> out = {'V', 'T', 'P'};
    appendShort(out, kTextCount);
    for (int id = 0; id < kTextCount; ++id) {
        auto found = texts.find(id);
        std::vector<uint8_t> utf =
            found == texts.end() ? std::vector<uint8_t>{} : archive::encodeUtf(found->second);
        appendShort(out, static_cast<size_t>(id));
        appendShort(out, utf.size() + 2);
        appendShort(out, utf.size());
        out.insert(out.end(), utf.begin(), utf.end());
    }
    return out;
}

}  // namespace

void compile(const std::filesystem::path& textDir, const SymbolCatalogue& catalogue, ContentPack& pack) {
    for (std::string_view code : PackLimits::kLanguageCodes) {
        std::filesystem::path source = textDir / (std::string(code) + ".txt");
        pack.add("vesk" + std::string(code), packBytes(readLanguage(source, catalogue)), {source, 0});
    }
}

}  // namespace TextPackCompiler
