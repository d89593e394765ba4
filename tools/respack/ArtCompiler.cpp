/*
 * Draws the recipes' pictures, encodes them as PNG and puts them in the content pack. Whole images
 * are added first, each as its own resource; then the sprites are drawn id by id and joined with
 * the glyph sprites the font compiler left in the pack, so that compiler has to run earlier. A
 * drawn sprite counts its images from 0, and the merge shifts these indices to their place in the
 * shared list. The shared list and the list of encoded runs grow in step, and both are validated
 * before they replace the old resources.
 */
#include "ArtCompiler.h"

#include <algorithm>
#include <iostream>
#include <optional>

#include "ArtPainters.h"
#include "ArtPreview.h"
#include "ArtRecipe.h"
#include "PackLimits.h"
#include "PngWrite.h"
#include "SpriteFrameDemand.h"
#include "SpriteOutfits.h"

namespace ArtCompiler {
namespace {

using Bytes = std::vector<uint8_t>;
using SpriteOutfits::Outfits;

// Guides only the automatic layout; a recipe that names its columns may be wider, and so may a
// single cell.
constexpr int kMaxSheetWidth = 1024;
// Frames of art sprites are picked by the frame argument: one millisecond per frame, so that
// (argument / duration) mod frame count is the argument modulo the count.
constexpr int kOneMillisecond = 1;

struct DrawnSprite {
    SpriteOutfits::Sprite record;  // image indices relative to the sprite's own images
    std::vector<Canvas> images;
};

// A turned cell gets a canvas with its sides swapped, 72 x 80 instead of 80 x 72, and the painter
// works to that shape.
Canvas drawCell(const SpriteRecipe& recipe, int index) {
    const bool turned = recipe.turnedCells.count(index) != 0;
    Canvas cell(turned ? recipe.cellHeight : recipe.cellWidth, turned ? recipe.cellWidth : recipe.cellHeight);
    ArtPainters::paint(recipe.painter, cell, index, ArtSettingsView(recipe.settings, recipe.drawWhere));
    return cell;
}

DrawnSprite drawSprite(const SpriteRecipe& recipe) {
    DrawnSprite drawn;
    SpriteOutfits::Sprite& r = drawn.record;
    r.anchor = recipe.anchor;
    r.offsetX = recipe.offsetX;
    r.offsetY = recipe.offsetY;
    r.cellWidth = recipe.cellWidth;
    r.cellHeight = recipe.cellHeight;
    // Without listed frames, a sprite of several cells plays them all in order. A single cell
    // stays without frames and gets duration code 0.
    std::vector<int> frameCells = recipe.frames;
    if (frameCells.empty() && recipe.cells > 1)
        for (int i = 0; i < recipe.cells; ++i)
            frameCells.push_back(i);
    for (int cell : frameCells)
        r.frames.push_back({cell, 0, 0, 0});
    r.durationCode = r.frames.empty() ? 0 : kOneMillisecond;
    // Each cell becomes an image of its own and the sequence lists them; otherwise all cells share
    // one sheet and the sequence is just 0.
    if (recipe.separate) {
        for (int i = 0; i < recipe.cells; ++i) {
            drawn.images.push_back(drawCell(recipe, i));
            r.sequence.push_back(i);
        }
        return drawn;
    }
    // Cells 80 px wide give 1024 / 80 = 12 columns, but never more than there are cells. This
    // needs at least one cell and a width above 0.
    const int columns =
        recipe.columns > 0 ? recipe.columns : std::clamp(kMaxSheetWidth / recipe.cellWidth, 1, recipe.cells);
    // Rounds up, so a part-filled last row still counts: 25 cells in 12 columns make 36 / 12 = 3
    // rows.
    const int rows = (recipe.cells + columns - 1) / columns;
    Canvas sheet(columns * recipe.cellWidth, rows * recipe.cellHeight);
    for (int i = 0; i < recipe.cells; ++i)
        sheet.draw(drawCell(recipe, i), i % columns * recipe.cellWidth, i / columns * recipe.cellHeight);
    drawn.images.push_back(std::move(sheet));
    r.sequence.push_back(0);
    return drawn;
}

// Returns a copy, which stays valid when the pack is changed or replaced later.
std::optional<ContentPack::Resource> findResource(const ContentPack& pack, const std::string& name) {
    for (const ContentPack::Resource& resource : pack.resources())
        if (resource.name == name) return resource;
    return std::nullopt;
}

// The pack without the named resources, in the same order.
ContentPack without(const ContentPack& pack, const std::vector<std::string>& names) {
    ContentPack kept;
    for (const ContentPack::Resource& resource : pack.resources()) {
        if (std::find(names.begin(), names.end(), resource.name) != names.end()) continue;
        // Every resource was checked when it was first added; a large one was added as streamed.
        const bool streamed = static_cast<int64_t>(resource.bytes.size()) > PackLimits::kMaxResourceBytes;
        kept.add(resource.name, resource.bytes, resource.source,
                 streamed ? ContentPack::ReadMode::Streamed : ContentPack::ReadMode::Whole);
    }
    return kept;
}

void compileImages(const ArtRecipes& recipes, ContentPack& pack) {
    for (const ImageRecipe& recipe : recipes.images) {
        Canvas canvas(recipe.width, recipe.height);
        ArtPainters::paint(recipe.painter, canvas, 0, ArtSettingsView(recipe.settings, recipe.drawWhere));
        Bytes png = PngWrite::encode(canvas);
        // The preview is written first because the next line moves the bytes away.
        ArtPreview::write(recipe.resource, png);
        pack.add(recipe.resource, std::move(png), recipe.where);
    }
}

}  // namespace

// An error thrown while the sprites are made leaves the whole images in the pack, but the font's
// outfits and images untouched.
void compile(const std::filesystem::path& contentDir, ContentPack& pack) {
    const std::filesystem::path artDir = contentDir / "art";
    const ArtRecipes recipes = ArtRecipe::readAll(artDir);
    compileImages(recipes, pack);

    // The glyph sprites the font compiler made come first, as it wrote them.
    Outfits outfits;
    std::vector<Bytes> runs;
    SourceLocation fontSource{artDir, 0};
    if (auto fontOutfits = findResource(pack, "outfits")) {
        fontSource = fontOutfits->source;
        outfits = SpriteOutfits::readOutfits(fontOutfits->bytes, fontSource);
        if (auto fontImages = findResource(pack, "images"))
            runs = SpriteOutfits::readImages(fontImages->bytes, fontImages->source);
        // Checked on its own first, so that a fault in the font's data is reported at the font's
        // source and not at the art folder.
        SpriteOutfits::validate(outfits, runs, fontSource);
    }
    std::vector<bool> taken(SpriteOutfits::kSpriteCount, false);
    // A glyph sprite with an empty sequence doesn't hold its id, so a recipe may still draw it.
    for (size_t id = 0; id < outfits.sprites.size(); ++id)
        taken[id] = !outfits.sprites[id].sequence.empty();
    outfits.sprites.resize(SpriteOutfits::kSpriteCount);

    // The entries point into recipes.sprites, which must stay alive and unchanged until the loop
    // below ends.
    std::vector<const SpriteRecipe*> byId(SpriteOutfits::kSpriteCount, nullptr);
    for (const SpriteRecipe& recipe : recipes.sprites) {
        const SpriteRecipe*& slot = byId[static_cast<size_t>(recipe.id)];
        if (slot != nullptr)
            throw ContentError(recipe.where, "sprite " + std::to_string(recipe.id) + " is also drawn by " +
                                                 slot->where.file.string() + ":" +
                                                 std::to_string(slot->where.line));
        slot = &recipe;
    }
    // Sees the complete table, with null for ids that no recipe draws, before any sprite is drawn.
    SpriteFrameDemand::check(byId);
    // Continues after the highest key in use: font keys up to 14 make the first art image 15.
    // Without font images it starts at 1.
    int nextRunKey = 1;
    for (const auto& image : outfits.images)
        nextRunKey = std::max(nextRunKey, image.runKey + 1);
    for (int id = 0; id < SpriteOutfits::kSpriteCount; ++id) {
        const SpriteRecipe* recipe = byId[static_cast<size_t>(id)];
        if (taken[static_cast<size_t>(id)]) {
            // A font's glyph sprite holds the id; art that expects the id is left out, loudly.
            if (recipe != nullptr && !recipe->fontsMayUse)
                std::cerr << recipe->where.file.string() << ":" << recipe->where.line << ": warning: sprite "
                          << id << " (" << recipe->name << ") is left out: a font's glyph sprite uses the id "
                          << "(fonts may use sprites 4-17)\n";
            continue;
        }
        if (recipe == nullptr)
            throw ContentError({artDir, 0},
                               "no recipe draws sprite " + std::to_string(id) +
                                   " and no font uses it; every sprite id 0-106 needs a picture");
        DrawnSprite drawn = drawSprite(*recipe);
        // Must be read before the images are appended. With 14 images present, a sprite's own 0,
        // 1, 2 become 14, 15, 16.
        const int first = static_cast<int>(outfits.images.size());
        for (int& image : drawn.record.sequence)
            image += first;
        for (size_t part = 0; part < drawn.images.size(); ++part) {
            Bytes png = PngWrite::encode(drawn.images[part]);
            std::string previewName = "sprite-" + std::to_string(id) + "-" + recipe->name;
            if (part > 0) previewName.append("-").append(std::to_string(part));
            // Written before the size check, so a picture that is too large can still be looked
            // at.
            ArtPreview::write(previewName.append(".png"), png);
            if (png.size() > static_cast<size_t>(SpriteOutfits::kMaxPngBytes))
                throw ContentError(recipe->where,
                                   "sprite " + std::to_string(id) + " (" + recipe->name +
                                       ") makes a PNG of " + std::to_string(png.size()) + " bytes; at most " +
                                       std::to_string(SpriteOutfits::kMaxPngBytes) + " fit a run");
            runs.push_back(std::move(png));
            outfits.images.push_back({0, nextRunKey++});
        }
        outfits.sprites[static_cast<size_t>(id)] = std::move(drawn.record);
    }
    SpriteOutfits::validate(outfits, runs, {artDir, 0});
    // The old pair is dropped first, since the merged data goes in under the same names.
    pack = without(pack, {"outfits", "images"});
    pack.add("outfits", SpriteOutfits::writeOutfits(outfits), {artDir, 0});
    // The game reads "/images" one run at a time, so only each run must fit its read buffer.
    pack.add("images", SpriteOutfits::writeImages(runs), {artDir, 0}, ContentPack::ReadMode::Streamed);
}

}  // namespace ArtCompiler
