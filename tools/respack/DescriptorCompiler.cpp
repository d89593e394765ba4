#include "DescriptorCompiler.h"

#include <algorithm>
#include <map>
#include <string>

#include "PackLimits.h"
#include "SourceText.h"

namespace DescriptorCompiler {
namespace {

constexpr const char* kRequiredKeys[] = {"MIDlet-Name", "MIDlet-Version", "Multi-Language-Options"};

// Bytes from 0x80 up fail whether char is signed or not: they are either negative or above 0x7E. A
// tab inside a line fails too.
bool isPrintableAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

void checkLanguageOptions(const std::string& value, const SourceLocation& where) {
    std::vector<std::string> seen;
    size_t start = 0;
    while (true) {
        size_t comma = value.find(',', start);
        // At the last entry comma is npos, and substr cuts the oversized length at the end of the
        // string. An empty entry, as in "en,,de", is refused as an unknown language.
        std::string code = SourceText::trim(value.substr(start, comma - start));
        bool known = std::find(PackLimits::kLanguageCodes.begin(), PackLimits::kLanguageCodes.end(), code) !=
                     PackLimits::kLanguageCodes.end();
        if (!known)
            throw ContentError(where, "'" + code + "' is not a language of the game (en, de, es, fr, it)");
        if (std::find(seen.begin(), seen.end(), code) != seen.end())
            throw ContentError(where, "language '" + code + "' is offered twice");
        seen.push_back(code);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
}

void checkCheatSetting(const std::string& value, const SourceLocation& where) {
    if (value != "TRUE" && value != "FALSE") throw ContentError(where, "Enable-Cheats must be TRUE or FALSE");
}

}  // namespace

std::vector<uint8_t> compile(const std::filesystem::path& source) {
    std::map<std::string, SourceLocation> keys;
    std::string text;
    for (const SourceLine& line : SourceText::readLines(source)) {
        std::string content = SourceText::trim(line.text);
        if (content.empty() || content.front() == '#') continue;
        if (!isPrintableAscii(content))
            throw ContentError(line.where,
                               "descriptor lines are printable ASCII (write other characters as \\uXXXX)");
        // The first colon splits the line, so a value may contain colons itself. "Key :  a:b" is
        // written as "Key: a:b".
        size_t colon = content.find(':');
        if (colon == std::string::npos) throw ContentError(line.where, "expected 'Key: Value'");
        std::string key = SourceText::trim(content.substr(0, colon));
        std::string value = SourceText::trim(content.substr(colon + 1));
        if (key.empty()) throw ContentError(line.where, "a property needs a key");
        if (keys.count(key)) throw ContentError(line.where, "property '" + key + "' is given twice");
        keys[key] = line.where;
        if (key == "Multi-Language-Options") checkLanguageOptions(value, line.where);
        if (key == "Enable-Cheats") checkCheatSetting(value, line.where);
        text += key + ": " + value + "\n";
    }
    if (static_cast<int>(keys.size()) > PackLimits::kMaxDescriptorProperties)
        throw ContentError({source, 0}, "more than 100 properties");
    // Asks only whether the key is there; an empty value passes.
    for (const char* required : kRequiredKeys) {
        if (!keys.count(required))
            throw ContentError({source, 0}, std::string("property '") + required + "' is missing");
    }
    return std::vector<uint8_t>(text.begin(), text.end());
}

}  // namespace DescriptorCompiler
