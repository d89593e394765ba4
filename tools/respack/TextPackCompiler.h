// Text packs: content/text/catalogue.txt names every text the game shows ("ID NAME", with what it
// is for in a comment); content/text/LANG.txt gives, in UTF-8, the text of every catalogued name
// for one language ("name: text"). Each language becomes the resource "/vesk" + its code, holding
// all 244 text ids in ascending order; ids not catalogued yet hold the empty text.
#pragma once

#include <filesystem>

#include "ContentPack.h"
#include "SymbolCatalogue.h"

namespace TextPackCompiler {

// Adds one pack per language. Checks: well-formed UTF-8, every name catalogued, none twice, every
// catalogued name present in every language, each text at most 65533 bytes in the pack's form.
// In a text, "\n" is a line break and "\\" a backslash.
void compile(const std::filesystem::path& textDir, const SymbolCatalogue& catalogue, ContentPack& pack);

}  // namespace TextPackCompiler
