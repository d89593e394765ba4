// Sprites whose frames the game's painters pick by number: the hero (upper and lower body, walking
// legs), the treasure, the event figure, the key gems and their glows, the key gem board's cells
// and border pieces, the boulder's shadow and the location pictures. The game takes a frame modulo
// the sprite's frame count, so a recipe with another count would silently show the wrong frame;
// a recipe that differs is an error at its "sprite" line.
#pragma once

#include <vector>

#include "ArtRecipe.h"

namespace SpriteFrameDemand {

// recipesById: the recipe drawing each sprite id, null where none does.
void check(const std::vector<const SpriteRecipe*>& recipesById);

}  // namespace SpriteFrameDemand
