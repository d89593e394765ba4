// Configuration texts: every content/config/NAME.txt becomes the resource "/NAME.txt" as it is.
// The game reads them one byte per character, as "key=value" lines ('!' starts a comment), and
// decodes "\uXXXX" escapes; so the sources are ASCII, with other characters written as escapes.
#pragma once

#include <filesystem>

#include "ContentPack.h"

namespace ConfigCompiler {

// Adds every configuration text. Checks: ASCII only, every "\u" followed by four hexadecimal
// digits, at most 64 key=value lines, no key twice; "get-more-games-simple.txt" sets
// GetMoreGamesSimpleEnabled to TRUE or FALSE and gives MenuItem-xx and an https:// Url-xx for
// every language.
void compile(const std::filesystem::path& configDir, ContentPack& pack);

}  // namespace ConfigCompiler
