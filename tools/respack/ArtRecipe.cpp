/*
 * Parses the recipe text line by line into sprite and image records, throwing a ContentError with
 * the source location at the first fault. An unindented line opens a block by appending a new
 * record, and the indented lines after it fill in the last record of that kind. What one line can
 * show is checked as it is read; what depends on the whole block is checked when the next block
 * starts or the file ends. The records of the files are then joined in sorted path order.
 */
#include "ArtRecipe.h"

#include <algorithm>

#include "SourceText.h"

namespace ArtRecipe {
namespace {

constexpr int kMaxSpriteId = 106;
constexpr int kMaxSide = 2048;

// Anchor bits of the game's drawing calls.
constexpr int kHcenter = 1, kVcenter = 2, kLeft = 4, kRight = 8, kTop = 16, kBottom = 32;

// Both bounds are inclusive, and they are tested on the 64-bit value, so the narrowing to int
// cannot change it.
int number(const std::string& word, int low, int high, const std::string& what, const SourceLocation& where) {
    std::optional<int64_t> value = SourceText::parseNumber(word);
    if (!value || *value < low || *value > high)
        throw ContentError(where, what + " '" + word + "' is not a number from " + std::to_string(low) +
                                      " to " + std::to_string(high));
    return static_cast<int>(*value);
}

// The count includes the keyword itself: "cell 72 64" is three words.
void expectCount(const std::vector<std::string>& words, size_t count, const std::string& form,
                 const SourceLocation& where) {
    if (words.size() != count) throw ContentError(where, "expected: " + form);
}

// Combines the words after the keyword into one bit set: "anchor hcenter vcenter" gives 1 | 2 = 3.
// With no words the result is 0, the top left default, and repeating the same word changes
// nothing.
int anchorBits(const std::vector<std::string>& words, const SourceLocation& where) {
    static const std::map<std::string, int> bits = {{"left", kLeft},       {"hcenter", kHcenter},
                                                    {"right", kRight},     {"top", kTop},
                                                    {"vcenter", kVcenter}, {"bottom", kBottom}};
    int anchor = 0;
    for (size_t i = 1; i < words.size(); ++i) {
        auto found = bits.find(words[i]);
        if (found == bits.end())
            throw ContentError(where, "anchor words are left, hcenter, right, top, vcenter, bottom");
        anchor |= found->second;
    }
    // At most one word of each direction (a bit set with more than one bit is two words).
    const int horizontal = anchor & (kLeft | kHcenter | kRight),
              vertical = anchor & (kTop | kVcenter | kBottom);
    // n & (n - 1) clears the lowest set bit, so anything left over means a second word. "left
    // right" gives 12 & 11 = 8 and is refused; "right" alone gives 8 & 7 = 0.
    if ((horizontal & (horizontal - 1)) != 0 || (vertical & (vertical - 1)) != 0)
        throw ContentError(
            where, "an anchor has at most one of left, hcenter, right and one of top, vcenter, bottom");
    return anchor;
}

ArtSettings settingsOf(const std::vector<std::string>& words, const SourceLocation& where) {
    ArtSettings settings;
    // Words 0 and 1 are "draw" and the painter's name, so the settings start at 2.
    for (size_t i = 2; i < words.size(); ++i) {
        const size_t equals = words[i].find('=');
        // The first '=' splits the word, so a value may be empty or contain further '=' signs, but
        // the name must have at least one character. When a name is repeated, the later value
        // wins.
        if (equals == std::string::npos || equals == 0)
            throw ContentError(where, "painter settings are NAME=VALUE: '" + words[i] + "'");
        settings[words[i].substr(0, equals)] = words[i].substr(equals + 1);
    }
    return settings;
}

// The lines of a block may come in any order. Repeating one replaces its earlier values, except
// that frames and turned cells add to those already read.
void readSpriteLine(SpriteRecipe& sprite, const std::vector<std::string>& w, const SourceLocation& where) {
    const std::string& key = w[0];
    if (key == "draw") {
        if (w.size() < 2) throw ContentError(where, "expected: draw PAINTER [NAME=VALUE ...]");
        sprite.painter = w[1];
        sprite.settings = settingsOf(w, where);
        sprite.drawWhere = where;
    } else if (key == "cell") {
        expectCount(w, 3, "cell WIDTH HEIGHT", where);
        sprite.cellWidth = number(w[1], 1, kMaxSide, "cell width", where);
        sprite.cellHeight = number(w[2], 1, kMaxSide, "cell height", where);
    } else if (key == "cells") {
        expectCount(w, 2, "cells COUNT", where);
        sprite.cells = number(w[1], 1, 256, "cell count", where);
    } else if (key == "columns") {
        expectCount(w, 2, "columns COUNT", where);
        sprite.columns = number(w[1], 1, 256, "column count", where);
    } else if (key == "anchor") {
        sprite.anchor = anchorBits(w, where);
    } else if (key == "offset") {
        expectCount(w, 3, "offset X Y", where);
        sprite.offsetX = number(w[1], -1000, 1000, "x offset", where);
        sprite.offsetY = number(w[2], -1000, 1000, "y offset", where);
    } else if (key == "frames") {
        if (w.size() < 2) throw ContentError(where, "expected: frames CELL ...");
        // The limit here is just the highest index that 256 cells allow. The sprite's own count
        // may still follow on a later line, so checkSprite compares against it.
        for (size_t i = 1; i < w.size(); ++i)
            sprite.frames.push_back(number(w[i], 0, 255, "frame cell", where));
    } else if (key == "separate") {
        sprite.separate = true;
        for (size_t i = 1; i < w.size(); ++i)
            sprite.turnedCells.insert(number(w[i], 0, 255, "turned cell", where));
    } else if (key == "fonts-may-use") {
        expectCount(w, 1, "fonts-may-use", where);
        sprite.fontsMayUse = true;
    } else {
        throw ContentError(where,
                           "a sprite takes draw, cell, cells, columns, anchor, offset, frames, separate "
                           "and fonts-may-use lines, not '" +
                               key + "'");
    }
}

void readImageLine(ImageRecipe& image, const std::vector<std::string>& w, const SourceLocation& where) {
    if (w[0] == "draw") {
        if (w.size() < 2) throw ContentError(where, "expected: draw PAINTER [NAME=VALUE ...]");
        image.painter = w[1];
        image.settings = settingsOf(w, where);
        image.drawWhere = where;
    } else if (w[0] == "size") {
        expectCount(w, 3, "size WIDTH HEIGHT", where);
        image.width = number(w[1], 1, kMaxSide, "width", where);
        image.height = number(w[2], 1, kMaxSide, "height", where);
    } else {
        throw ContentError(where, "an image takes draw and size lines, not '" + w[0] + "'");
    }
}

// Runs once the block is complete, because the lines it compares may stand in any order.
void checkSprite(const SpriteRecipe& sprite) {
    if (sprite.painter.empty())
        throw ContentError(sprite.where, "sprite " + sprite.name + " has no draw line");
    // A cell line accepts sizes from 1 up, so a width of 0 can only mean that there was none.
    if (sprite.cellWidth == 0)
        throw ContentError(sprite.where, "sprite " + sprite.name + " has no cell line");
    // Without a cells line the count stays 1, so "frames 0 0" passes and "frames 0 1" is refused.
    for (int frame : sprite.frames)
        if (frame >= sprite.cells)
            throw ContentError(sprite.where, "sprite " + sprite.name + " has a frame of cell " +
                                                 std::to_string(frame) + " but only " +
                                                 std::to_string(sprite.cells) + " cells");
    for (int turned : sprite.turnedCells)
        if (turned >= sprite.cells)
            throw ContentError(sprite.where, "sprite " + sprite.name + " turns cell " +
                                                 std::to_string(turned) + ", which it does not have");
}

void checkImage(const ImageRecipe& image) {
    if (image.painter.empty() || image.width == 0)
        throw ContentError(image.where, "image " + image.resource + " needs a draw and a size line");
}

}  // namespace

ArtRecipes readFile(const std::filesystem::path& path) {
    ArtRecipes recipes;
    enum class Block { None, Sprite, Image } block = Block::None;
    // Checks the block that is open at the moment of the call, and does nothing before the first
    // one.
    auto finish = [&] {
        if (block == Block::Sprite) checkSprite(recipes.sprites.back());
        if (block == Block::Image) checkImage(recipes.images.back());
    };
    for (const SourceLine& line : SourceText::readLines(path)) {
        std::vector<std::string> w = SourceText::words(line.text);
        if (w.empty()) continue;
        // At least one word was found, so the text is not empty and its first character can be
        // read.
        const bool indented = line.text[0] == ' ' || line.text[0] == '\t';
        if (!indented) {
            // This has to come before the new record is appended, as the check looks at the last
            // record and the current block kind.
            finish();
            if (w[0] == "sprite") {
                expectCount(w, 3, "sprite ID NAME", line.where);
                SpriteRecipe sprite;
                sprite.id = number(w[1], 0, kMaxSpriteId, "sprite id", line.where);
                sprite.name = w[2];
                sprite.where = line.where;
                recipes.sprites.push_back(std::move(sprite));
                block = Block::Sprite;
            } else if (w[0] == "image") {
                expectCount(w, 2, "image NAME.png", line.where);
                // Five characters is the shortest name, as in "a.png". Testing the length first
                // also keeps size() - 4 from wrapping below zero on shorter words.
                if (w[1].size() < 5 || w[1].substr(w[1].size() - 4) != ".png" || w[1][0] == '/')
                    throw ContentError(line.where,
                                       "an image resource is named NAME.png, without a leading '/'");
                ImageRecipe image;
                image.resource = w[1];
                image.where = line.where;
                recipes.images.push_back(std::move(image));
                block = Block::Image;
            } else {
                throw ContentError(line.where, "a block starts with 'sprite ID NAME' or 'image NAME.png'");
            }
            continue;
        }
        if (block == Block::Sprite)
            readSpriteLine(recipes.sprites.back(), w, line.where);
        else if (block == Block::Image)
            readImageLine(recipes.images.back(), w, line.where);
        else
            throw ContentError(line.where, "an indented line belongs to a sprite or image block");
    }
    // No header follows the last block, so it is checked here.
    finish();
    return recipes;
}

ArtRecipes readAll(const std::filesystem::path& artDir) {
    std::vector<std::filesystem::path> files;
    // If the folder does not exist, the result is simply empty.
    if (std::filesystem::is_directory(artDir))
        for (const auto& entry : std::filesystem::recursive_directory_iterator(artDir))
            if (entry.is_regular_file() && entry.path().extension() == ".art") files.push_back(entry.path());
    // Directory iteration has no specified order; sorting gives the same recipe order on every
    // run.
    std::sort(files.begin(), files.end());
    ArtRecipes all;
    for (const auto& file : files) {
        ArtRecipes one = readFile(file);
        all.sprites.insert(all.sprites.end(), one.sprites.begin(), one.sprites.end());
        all.images.insert(all.images.end(), one.images.begin(), one.images.end());
    }
    return all;
}

}  // namespace ArtRecipe
