// The art of the content pack: the whole PNG resources (splash and more-games images) and the
// sprites, drawn from the recipes of content/art and packed with the fonts' glyph sprites into
// "/outfits" and "/images".
#pragma once

#include <filesystem>

#include "ContentPack.h"

namespace ArtCompiler {

// Runs after the font compiler: the glyph sprites it put in the pack join the art sprites.
void compile(const std::filesystem::path& contentDir, ContentPack& pack);

}  // namespace ArtCompiler
