// The clip stack: the one Graphics of the frame being painted, and the translated, clipped boxes
// that painters nest within it. Each pushed level translates the Graphics, narrows its clip to the
// new box and moves the hit-test position into the box's coordinates; popping a level undoes all
// three. The stack holds at most 11 levels.
#pragma once

#include <cstdint>

#include "host/graphics/Graphics.h"
#include "runtime/lang/Array.h"

// The stylus position that hit tests read. The screen flow sets it from the pointer each frame;
// while a box is pushed it reads in that box's coordinates.
struct HitTestPosition {
    int32_t x = 0;
    int32_t y = 0;
};
extern HitTestPosition hitTestPosition;

namespace ClipStack {

// Ints 0 and 1 of the entries hold the screen size; each level then takes six ints.
inline constexpr int32_t ENTRY_INTS = 72;
inline constexpr int32_t FIRST_LEVEL = 2;
inline constexpr int32_t LEVEL_INTS = 6;
inline constexpr int32_t MAX_LEVELS = 11;

// The six ints of one level, in their order in the entries.
enum LevelField : int32_t {
    TRANSLATE_X = 0,
    TRANSLATE_Y = 1,
    ORIGIN_STEP_X = 2,
    ORIGIN_STEP_Y = 3,
    WIDTH = 4,
    HEIGHT = 5,
};

struct Statics {
    Ref<Graphics> frameGraphics;  // null between frames
    Ref<IntArray> entries;        // 72 ints
    int32_t top = 0;              // next free int: 2 after beginFrame, + 6 per level; 0 before
    int32_t currentWidth = 0;     // size of the innermost box
    int32_t currentHeight = 0;
    int32_t originX = 0;  // screen position of the innermost box's origin
    int32_t originY = 0;
};

Statics& statics();

// Creates the entries; no frame Graphics, top 0.
void initStatics();
// Releases the frame Graphics and the entries.
void releaseStatics();

// Number of levels pushed now.
int32_t depth();

}  // namespace ClipStack

// Opens a frame on the Graphics: the screen size (from the layout) becomes the innermost box,
// the clip the whole screen, no level pushed. The Graphics' translation is left as it is.
void beginFrame(Ref<Graphics> graphics);

// Pushes a level: the Graphics is translated by (translateX, translateY), its clip narrowed to
// (0, 0, width, height) there, the origin moved by the origin step and the hit-test position
// shifted into the box. False, changing nothing, when 11 levels are pushed already or no frame is
// open.
bool pushClip(int32_t translateX, int32_t translateY, int32_t width, int32_t height, int32_t originStepX,
              int32_t originStepY);

// Pushes a box given as a PackedSize and its top-left corner as a PackedPoint in screen
// coordinates: the box's (0, 0) is that screen point.
bool pushClipPacked(int32_t packedSize, int32_t packedPoint);

// As pushClipPacked, with the content moved by (dx, dy) inside the box (scrolling).
bool pushClipPackedOffset(int32_t packedSize, int32_t packedPoint, int32_t dx, int32_t dy);

// Pops the innermost level: the translation, origin and hit-test position are put back and the
// clip becomes the whole enclosing box. False, changing nothing, when no level is pushed.
bool popClip();

// Low 32 bits: the PackedSize of the innermost box; high 32 bits: the top level's translation
// packed as x << 16 | y. With no level pushed: the screen size and 0.
int64_t currentClipRect();

// Fills the whole innermost box with the colour 0xRRGGBB.
void fillClip(int32_t rgb);

// Draws the test-mode notice when it is due and releases the frame Graphics.
void endFrame();

// The frame Graphics (null between frames).
Ref<Graphics> frameGraphics();
