// The board layouts of content/layouts: a legend of cell kinds and one text grid per layout.
//
// legend.txt, one cell kind a line:      o  1   # a piece of a random colour
//   a character, the layout code (0 to 12) the game reads, and a note on what the cell becomes.
//
// NN-name.layout:
//   kind plain                  plain (not flagged), shaped (flagged) or tutorial (the last layout)
//   o o o o o                   one grid line per board row, one legend character per cell
//   o j o o o
//
// Layouts are taken in file-name order; the tutorial's layout goes last whatever its name.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <vector>

#include "ContentError.h"

enum class LayoutKind { Plain, Shaped, Tutorial };

struct BoardLayout {
    LayoutKind kind = LayoutKind::Plain;
    int width = 0;
    int rows = 0;
    std::vector<uint8_t> codes;  // width x rows layout codes, row by row
    SourceLocation where;        // the file, at its kind line
    std::vector<SourceLocation> rowLines;

    bool flagged() const { return kind == LayoutKind::Shaped; }
    uint8_t codeAt(int x, int y) const { return codes[static_cast<size_t>(x + y * width)]; }
};

namespace LayoutSource {

// The largest board the game holds.
inline constexpr int kMaxWidth = 6;
inline constexpr int kMinWidth = 4;
inline constexpr int kMaxRows = 6;
// Layout codes the game gives a meaning to; codes above leave the cell empty.
inline constexpr int kLastCode = 12;

// Character -> layout code. Checks: one character (not '#') and a code 0 to 12 per line, no
// character twice.
std::map<char, uint8_t> readLegend(const std::filesystem::path& path);

// One layout. Checks: one kind line before the grid; every grid line as wide as the first; every
// character in the legend; width 4 to 6 and 1 to 6 rows.
BoardLayout readLayout(const std::filesystem::path& path, const std::map<char, uint8_t>& legend);

// Every *.layout file of the folder in file-name order, the tutorial's layout moved to the end.
std::vector<BoardLayout> readAll(const std::filesystem::path& layoutDir);

}  // namespace LayoutSource
