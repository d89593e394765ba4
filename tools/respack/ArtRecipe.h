// The art recipes of content/art: which picture each sprite and each whole PNG resource is, drawn by
// a named painter of the content compiler. One file per group of sprites or images; blocks start
// with a "sprite" or "image" line and take the indented lines below them.
//
//   sprite 31 stones-forest        # SpriteId and a name for people
//     draw stone set=0             # the painter and its settings
//     cell 72 64                   # cell width and height
//     cells 16                     # cells drawn; the frame argument picks one (modulo the count)
//     columns 8                    # cells per row of the stored image (default: as fit 1024 px)
//     anchor hcenter vcenter       # left|hcenter|right and top|vcenter|bottom (default top left)
//     offset 0 -12                 # added to the drawing position
//     frames 0 0                   # the cell of each frame, when not one frame per cell
//     separate 2 3                 # each cell its own image; the listed cells turned (height x width)
//     fonts-may-use                # a font's glyph sprite may take this id instead
//
//   image splash-game.png          # a whole PNG resource "/splash-game.png"
//     draw title-splash
//     size 480 800
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ContentError.h"

using ArtSettings = std::map<std::string, std::string>;

struct SpriteRecipe {
    int id = 0;
    std::string name;
    std::string painter;
    ArtSettings settings;
    int cellWidth = 0;
    int cellHeight = 0;
    int cells = 1;
    int columns = 0;  // 0: as many as fit 1024 px
    int anchor = 0;   // the game's anchor bits (LEFT | TOP = 0)
    int offsetX = 0;
    int offsetY = 0;
    std::vector<int> frames;  // empty: one frame per cell when there is more than one cell
    bool separate = false;
    std::set<int> turnedCells;
    bool fontsMayUse = false;
    SourceLocation where;      // the "sprite" line
    SourceLocation drawWhere;  // the "draw" line
};

struct ImageRecipe {
    std::string resource;  // without the leading "/"
    std::string painter;
    ArtSettings settings;
    int width = 0;
    int height = 0;
    SourceLocation where;
    SourceLocation drawWhere;
};

struct ArtRecipes {
    std::vector<SpriteRecipe> sprites;  // in file order
    std::vector<ImageRecipe> images;
};

namespace ArtRecipe {

// Reads every *.art file below the folder, in name order. Throws ContentError at a broken line.
ArtRecipes readAll(const std::filesystem::path& artDir);
ArtRecipes readFile(const std::filesystem::path& path);

}  // namespace ArtRecipe
