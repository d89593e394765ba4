// Reading content sources: whole files, their lines, and the word lists of the line-based formats
// (words split at blanks, '#' starting a comment that runs to the end of the line).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ContentError.h"

struct SourceLine {
    SourceLocation where;
    std::string text;  // without its line end (LF or CR LF)
};

namespace SourceText {

// The file's bytes; a ContentError when it cannot be read.
std::vector<uint8_t> readBytes(const std::filesystem::path& path);
// The file's lines, numbered from 1.
std::vector<SourceLine> readLines(const std::filesystem::path& path);
// The words of a line outside its comment.
std::vector<std::string> words(const std::string& text);
// The text without leading and trailing blanks and tabs.
std::string trim(const std::string& text);
// A whole decimal, hexadecimal (0x) or negative number, or nothing.
std::optional<int64_t> parseNumber(const std::string& word);

}  // namespace SourceText
