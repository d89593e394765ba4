/*
 * Holds sprite recipes against a fixed table of what the game draws and throws a ContentError at
 * the first mismatch. check walks the table, not the recipes, so a sprite without a row passes
 * untested. Each row can ask for a frame count, for separate frame images and for a cell size,
 * tested in that order. The table is constant and nothing is kept between calls.
 */
#include "SpriteFrameDemand.h"

#include <string>

namespace SpriteFrameDemand {
namespace {

// One rule for one sprite id. A zero or false member switches its test off, so a row states just
// what matters for its sprite. The text in use is set into the middle of the error messages, after
// words such as "the game draws", and so must read as a noun phrase.
struct Demand {
    int id;
    int frames;         // 0: any number
    bool separate;      // each frame its own image, placed by its own size
    int width, height;  // 0: any size
    const char* use;
};

// The counts are products of the parts named in the text: 28 frames for each of 4 facings make the
// lower body's 112, and the upper body has that twice, see-through and solid, which makes 224. The
// event figure's 8 standing and 8 flying frames, each way, make 32. A change to one part must
// change the total and the text together.
constexpr Demand kDemands[] = {
    {18, 224, false, 0, 0, "the hero's upper body, 28 frames per facing, see-through and then solid"},
    {19, 112, false, 0, 0, "the hero's lower body, 28 frames per facing"},
    {20, 6, false, 0, 0, "the hero's walking legs, 3 frames per side"},
    {44, 3, false, 0, 0, "the treasure, one frame per location"},
    {45, 32, false, 0, 0, "the event figure: 8 standing and 8 flying frames each way"},
    {48, 10, false, 0, 0, "the five key gems and their glows"},
    {49, 10, false, 0, 0, "the five small key gems and their glows"},
    {50, 9, false, 0, 0, "the key gem cells: plain and open per location, then blocked"},
    {51, 9, false, 0, 0, "the small key gem cells"},
    {52, 8, true, 0, 0, "the border pieces of location 0's board"},
    {53, 8, true, 0, 0, "the border pieces of location 0's small board"},
    {54, 8, true, 0, 0, "the border pieces of location 1's board"},
    {55, 8, true, 0, 0, "the border pieces of location 1's small board"},
    {56, 8, true, 0, 0, "the border pieces of location 2's board"},
    {57, 8, true, 0, 0, "the border pieces of location 2's small board"},
    {82, 4, false, 0, 0, "the boulder's shadow by height"},
    {84, 0, false, 640, 640, "the picture of location 0"},
    {85, 0, false, 640, 640, "the picture of location 1"},
    {86, 0, false, 640, 640, "the picture of location 2"},
};

// An explicit frame list decides the count, even when the recipe has several cells. Without a list
// each cell is a frame, and a cell count of 0 or 1 means a single frame.
int frameCount(const SpriteRecipe& recipe) {
    if (!recipe.frames.empty()) return static_cast<int>(recipe.frames.size());
    return recipe.cells > 1 ? recipe.cells : 1;
}

std::string named(const SpriteRecipe& recipe) {
    return "sprite " + std::to_string(recipe.id) + " (" + recipe.name + ")";
}

}  // namespace

void check(const std::vector<const SpriteRecipe*>& recipesById) {
    for (const Demand& demand : kDemands) {
        // The list may be shorter than the highest id in the table; ids past its end are skipped
        // like null entries.
        if (demand.id >= static_cast<int>(recipesById.size())) continue;
        const SpriteRecipe* recipe = recipesById[static_cast<size_t>(demand.id)];
        if (recipe == nullptr) continue;  // reported as a sprite without a picture
        if (demand.frames > 0 && frameCount(*recipe) != demand.frames)
            throw ContentError(recipe->where, named(*recipe) + " has " + std::to_string(frameCount(*recipe)) +
                                                  " frames; the game draws " + demand.use + ", " +
                                                  std::to_string(demand.frames) + " frames");
        if (demand.separate && !recipe->separate)
            throw ContentError(recipe->where, named(*recipe) +
                                                  " must keep each frame a separate image: the game "
                                                  "places " +
                                                  demand.use + " by each piece's own size");
        // The width alone switches this test on, so a row that sets a size must give both numbers.
        // Both must then match exactly: 640 x 480 fails for a location picture.
        if (demand.width > 0 && (recipe->cellWidth != demand.width || recipe->cellHeight != demand.height))
            throw ContentError(recipe->where, named(*recipe) + " is " + std::to_string(recipe->cellWidth) +
                                                  " x " + std::to_string(recipe->cellHeight) +
                                                  "; the game draws " + demand.use + " at " +
                                                  std::to_string(demand.width) + " x " +
                                                  std::to_string(demand.height));
    }
}

}  // namespace SpriteFrameDemand
