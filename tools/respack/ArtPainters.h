// The painters the art recipes name: each draws one cell of a sprite (or a whole image) into a
// canvas of the cell's size, from the cell index and the recipe's settings.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "ArtRecipe.h"
#include "Canvas.h"

// A recipe's settings with typed access; a missing or malformed value names the recipe's line.
class ArtSettingsView {
public:
    ArtSettingsView(const ArtSettings& settings, const SourceLocation& where)
        : settings_(settings), where_(where) {}
    int number(const std::string& name, int fallback) const;
    // A colour written 0xRRGGBB, made opaque.
    Rgba colour(const std::string& name, Rgba fallback) const;
    std::string text(const std::string& name, const std::string& fallback) const;
    const SourceLocation& where() const { return where_; }

private:
    const ArtSettings& settings_;
    SourceLocation where_;
};

using ArtPainter = std::function<void(Canvas& cell, int index, const ArtSettingsView& settings)>;
using ArtPainterTable = std::map<std::string, ArtPainter>;

namespace ArtPainters {

// Every painter by name.
const ArtPainterTable& all();
// Paints with the named painter; a ContentError at `where` when no painter has the name.
void paint(const std::string& painter, Canvas& cell, int index, const ArtSettingsView& settings);

// The painters of each theme, added to the table by all().
void addBoardPainters(ArtPainterTable& table);
void addFigurePainters(ArtPainterTable& table);
void addWidgetPainters(ArtPainterTable& table);
void addScenePainters(ArtPainterTable& table);
void addSplashPainters(ArtPainterTable& table);

// The game's icon for the desktop, a square of `size` pixels drawn from the title art: the riddle
// stone glowing in the drowned arch, on a rounded tile of its water. Not part of the pack.
Canvas paintGameIcon(int size);

}  // namespace ArtPainters
