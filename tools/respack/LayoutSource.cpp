/*
 * Reads board layouts from text files into BoardLayout values. readAll loads the legend once, then
 * passes it to readLayout for each layout file, which translates grid characters into codes line
 * by line. Structural mistakes stop the reading with a ContentError at the line concerned, or at
 * the file or folder when no line applies. What the codes mean for play is not judged here.
 */
#include "LayoutSource.h"

#include <algorithm>
#include <string>

#include "SourceText.h"

namespace LayoutSource {
namespace {

// Expects the whole line split into words, the keyword included, so exactly two words are valid.
LayoutKind parseKind(const std::vector<std::string>& words, const SourceLocation& where) {
    if (words.size() != 2) throw ContentError(where, "write the kind as 'kind plain|shaped|tutorial'");
    if (words[1] == "plain") return LayoutKind::Plain;
    if (words[1] == "shaped") return LayoutKind::Shaped;
    if (words[1] == "tutorial") return LayoutKind::Tutorial;
    throw ContentError(where, "unknown layout kind '" + words[1] + "' (plain, shaped or tutorial)");
}

// The first grid line sets the width and later ones must match it. Codes, rowLines and rows grow
// together, which keeps codes at width x rows and lets a cell index divided by the width find its
// source line.
void appendGridRow(BoardLayout& layout, const std::vector<std::string>& words, const SourceLocation& where,
                   const std::map<char, uint8_t>& legend) {
    if (layout.rows == 0) layout.width = static_cast<int>(words.size());
    if (static_cast<int>(words.size()) != layout.width)
        throw ContentError(where, "a row of " + std::to_string(words.size()) + " cells in a layout " +
                                      std::to_string(layout.width) + " cells wide");
    for (const std::string& cell : words) {
        // A word longer than one character is treated like an unknown character, so cells written
        // without spaces between them are refused.
        auto found = cell.size() == 1 ? legend.find(cell[0]) : legend.end();
        if (found == legend.end())
            throw ContentError(where, "'" + cell + "' is not a cell kind of the legend");
        layout.codes.push_back(found->second);
    }
    layout.rowLines.push_back(where);
    ++layout.rows;
}

}  // namespace

std::map<char, uint8_t> readLegend(const std::filesystem::path& path) {
    std::map<char, uint8_t> legend;
    for (const SourceLine& line : SourceText::readLines(path)) {
        std::vector<std::string> words = SourceText::words(line.text);
        if (words.empty()) continue;
        if (words.size() != 2 || words[0].size() != 1)
            throw ContentError(line.where, "write a cell kind as 'CHARACTER CODE'");
        std::optional<int64_t> code = SourceText::parseNumber(words[1]);
        // The range check comes before the cast to uint8_t; otherwise 256 would silently become
        // code 0.
        if (!code || *code < 0 || *code > kLastCode)
            throw ContentError(line.where,
                               "layout code '" + words[1] + "' is not 0 to " + std::to_string(kLastCode));
        // emplace leaves an existing entry alone and reports false, which is how a repeated
        // character is detected.
        if (!legend.emplace(words[0][0], static_cast<uint8_t>(*code)).second)
            throw ContentError(line.where, "'" + words[0] + "' is in the legend twice");
    }
    if (legend.empty()) throw ContentError({path, 0}, "the legend names no cell kinds");
    return legend;
}

// Blank lines are skipped wherever they stand, so they neither end the grid nor count as rows.
BoardLayout readLayout(const std::filesystem::path& path, const std::map<char, uint8_t>& legend) {
    BoardLayout layout;
    bool kindSeen = false;
    for (const SourceLine& line : SourceText::readLines(path)) {
        std::vector<std::string> words = SourceText::words(line.text);
        if (words.empty()) continue;
        // The keyword cannot be confused with a grid row, because a cell is a single character.
        if (words[0] == "kind") {
            if (kindSeen) throw ContentError(line.where, "the kind is given twice");
            layout.kind = parseKind(words, line.where);
            layout.where = line.where;
            kindSeen = true;
            continue;
        }
        if (!kindSeen) throw ContentError(line.where, "the kind line comes before the grid");
        appendGridRow(layout, words, line.where, legend);
    }
    if (!kindSeen) throw ContentError({path, 0}, "no kind line");
    SourceLocation end = layout.rowLines.empty() ? layout.where : layout.rowLines.back();
    // This also rejects a file with a kind line but no grid: its width is still 0, and the error
    // points at the kind line. A layout that is returned therefore has at least one row.
    if (layout.width < kMinWidth || layout.width > kMaxWidth)
        throw ContentError(layout.rowLines.empty() ? end : layout.rowLines.front(),
                           "a board is " + std::to_string(kMinWidth) + " to " + std::to_string(kMaxWidth) +
                               " cells wide, not " + std::to_string(layout.width));
    if (layout.rows > kMaxRows)
        throw ContentError(layout.rowLines[kMaxRows],
                           "a board has at most " + std::to_string(kMaxRows) + " rows");
    return layout;
}

std::vector<BoardLayout> readAll(const std::filesystem::path& layoutDir) {
    if (!std::filesystem::is_directory(layoutDir))
        throw ContentError({layoutDir, 0}, "the layout folder is missing");
    std::map<char, uint8_t> legend = readLegend(layoutDir / "legend.txt");
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(layoutDir)) {
        if (entry.path().extension() == ".layout") files.push_back(entry.path());
    }
    // Sorting fixes the layout order regardless of how the file system lists the folder. A
    // layout's position matters later, as it selects the layout's bit in the flag mask.
    std::sort(files.begin(), files.end());
    std::vector<BoardLayout> layouts;
    for (const std::filesystem::path& file : files)
        layouts.push_back(readLayout(file, legend));
    // The stable form keeps file-name order among the other layouts; a plain partition could
    // shuffle them and so change the output.
    std::stable_partition(layouts.begin(), layouts.end(),
                          [](const BoardLayout& layout) { return layout.kind != LayoutKind::Tutorial; });
    return layouts;
}

}  // namespace LayoutSource
