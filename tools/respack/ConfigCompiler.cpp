/*
 * Checks each configuration text and then packs its bytes unchanged. The parsed key and value
 * pairs serve the checks only and are dropped afterwards; what goes into the pack is read from the
 * file again. Every pair keeps its source location, so that a later check on a value can still
 * name the line it came from.
 */
#include "ConfigCompiler.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "PackLimits.h"
#include "SourceText.h"

namespace ConfigCompiler {
namespace {

using Pairs = std::map<std::string, std::pair<std::string, SourceLocation>>;

void checkEscapes(const std::string& text, const SourceLocation& where) {
    // The length test comes first, so the iterators never pass the end of the text. The search
    // resumes after the two characters just found, which lets one line hold several escapes.
    for (size_t at = text.find("\\u"); at != std::string::npos; at = text.find("\\u", at + 2)) {
        bool complete = at + 6 <= text.size() &&
                        std::all_of(text.begin() + static_cast<std::ptrdiff_t>(at + 2),
                                    text.begin() + static_cast<std::ptrdiff_t>(at + 6),
                                    [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
        if (!complete) throw ContentError(where, "'\\u' must be followed by four hexadecimal digits");
    }
}

Pairs readPairs(const std::filesystem::path& path) {
    Pairs pairs;
    for (const SourceLine& line : SourceText::readLines(path)) {
        for (char c : line.text) {
            if (static_cast<unsigned char>(c) >= 0x80)
                throw ContentError(line.where,
                                   "configuration texts are ASCII; write other characters as \\uXXXX");
        }
        // Both character checks run before comments are skipped, since comment lines are packed
        // too and must obey the same rules.
        checkEscapes(line.text, line.where);
        if (line.text.empty() || line.text[0] == '!') continue;
        // The first '=' splits the line, so a value such as an address with a query may hold more
        // of them. Lines without one are passed over and do not count towards the limit.
        size_t equals = line.text.find('=');
        if (equals == std::string::npos) continue;
        std::string key = SourceText::trim(line.text.substr(0, equals));
        // Keys are compared after trimming, so spaces around the '=' do not hide a duplicate.
        if (pairs.count(key)) throw ContentError(line.where, "key '" + key + "' is given twice");
        pairs[key] = {SourceText::trim(line.text.substr(equals + 1)), line.where};
        if (static_cast<int>(pairs.size()) > PackLimits::kMaxConfigPairs)
            throw ContentError(line.where, "more than 64 key=value lines");
    }
    return pairs;
}

// Only a missing key fails here; an empty value is returned as it is. The reference points into
// the map and lasts as long as the map does.
const std::string& required(const Pairs& pairs, const std::string& key, const std::filesystem::path& path) {
    auto found = pairs.find(key);
    if (found == pairs.end()) throw ContentError({path, 0}, "key '" + key + "' is missing");
    return found->second.first;
}

void checkGetMoreGames(const Pairs& pairs, const std::filesystem::path& path) {
    const std::string& enabled = required(pairs, "GetMoreGamesSimpleEnabled", path);
    if (enabled != "TRUE" && enabled != "FALSE")
        throw ContentError(pairs.at("GetMoreGamesSimpleEnabled").second,
                           "GetMoreGamesSimpleEnabled is TRUE or FALSE");
    for (std::string_view code : PackLimits::kLanguageCodes) {
        if (required(pairs, "MenuItem-" + std::string(code), path).empty())
            throw ContentError(pairs.at("MenuItem-" + std::string(code)).second,
                               "the menu item needs a text");
        const std::string& url = required(pairs, "Url-" + std::string(code), path);
        // rfind with position 0 tests the prefix alone. The prefix is 8 characters long, so at
        // least one more must follow.
        if (url.rfind("https://", 0) != 0 || url.size() <= 8)
            throw ContentError(pairs.at("Url-" + std::string(code)).second,
                               "the address must be an https:// address");
    }
}

}  // namespace

void compile(const std::filesystem::path& configDir, ContentPack& pack) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(configDir)) {
        if (entry.path().extension() == ".txt") files.push_back(entry.path());
    }
    // Directory iteration has no fixed order; sorting keeps the order of the resources, and which
    // error comes first, the same from run to run.
    std::sort(files.begin(), files.end());
    // The more-games menu item reads this file at start-up and reports a failed start without it.
    if (std::find(files.begin(), files.end(), configDir / "get-more-games-simple.txt") == files.end())
        throw ContentError({configDir, 0}, "get-more-games-simple.txt is missing");
    for (const std::filesystem::path& file : files) {
        Pairs pairs = readPairs(file);
        if (file.filename() == "get-more-games-simple.txt") checkGetMoreGames(pairs, file);
        pack.add(file.filename().string(), SourceText::readBytes(file), {file, 0});
    }
}

}  // namespace ConfigCompiler
