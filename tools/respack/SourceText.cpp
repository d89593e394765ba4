/*
 * Loads a whole source into memory and cuts it into numbered lines, words and numbers. readLines
 * works on the bytes from readBytes and gives each line its path and number, so a later error can
 * point at it. The other functions work on text alone and share no state. A file that cannot be
 * opened throws, while a word that is no number gives an empty result for the caller to test.
 */
#include "SourceText.h"

#include <charconv>
#include <fstream>
#include <iterator>

namespace SourceText {

std::vector<uint8_t> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError({path, 0}, "cannot read the file");
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<SourceLine> readLines(const std::filesystem::path& path) {
    std::vector<uint8_t> bytes = readBytes(path);
    std::vector<SourceLine> lines;
    std::string current;
    int number = 1;
    for (uint8_t byte : bytes) {
        if (byte == '\n') {
            if (!current.empty() && current.back() == '\r') current.pop_back();
            // Blank lines are kept too, so the numbers match the file.
            lines.push_back({{path, number++}, current});
            current.clear();
        } else {
            current.push_back(static_cast<char>(byte));
        }
    }
    // A last line without a line end still counts: "a\nb" gives two lines, and "a\n" gives one.
    if (!current.empty()) {
        if (current.back() == '\r') current.pop_back();
        lines.push_back({{path, number}, current});
    }
    return lines;
}

std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> found;
    std::string word;
    for (char c : text) {
        // The comment may start inside a word: "ab#c" gives "ab".
        if (c == '#') break;
        if (c == ' ' || c == '\t') {
            if (!word.empty()) found.push_back(std::move(word));
            word.clear();
        } else {
            word.push_back(c);
        }
    }
    if (!word.empty()) found.push_back(std::move(word));
    return found;
}

std::string trim(const std::string& text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::optional<int64_t> parseNumber(const std::string& word) {
    std::string_view digits = word;
    bool negative = false;
    if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) {
        negative = digits[0] == '-';
        digits.remove_prefix(1);
    }
    // The sign is already gone, so "-0x10" gives -16. A bare "0x" stays decimal and fails at its
    // x.
    int base = 10;
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        base = 16;
        digits.remove_prefix(2);
    }
    if (digits.empty()) return std::nullopt;
    uint64_t value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    // The whole word must be used up, so "12x" is refused, and so is a second sign. The limit of 2
    // to the 40th keeps the cast and the negation in range.
    if (error != std::errc() || end != digits.data() + digits.size() || value > (uint64_t{1} << 40))
        return std::nullopt;
    int64_t number = static_cast<int64_t>(value);
    return negative ? -number : number;
}

}  // namespace SourceText
