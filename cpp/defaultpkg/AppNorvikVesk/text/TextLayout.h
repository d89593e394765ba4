// Breaking marked-up texts into lines of a width and drawing them in the game's fonts. A text box
// holds at most 20 lines; the text screens reuse the line measurement, the font rule and the line
// drawing for longer texts with their own line table.
#pragma once

#include <cstdint>

#include "host/graphics/Graphics.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"

namespace TextLayout {

inline constexpr int32_t MAX_BOX_LINES = 20;
inline constexpr int32_t BOX_FONT = 4;

struct Statics {
    Ref<CharArray> lineTable;       // 20 line lengths of the text last broken, -1 after the last
    char16_t currentAlignment = 0;  // 0, 'c', 'i' or 'l'
    int32_t widestLine = 0;         // widest extent met by measureLine since measureTextBlock
};

Statics& statics();

void initStatics();
void releaseStatics();

// Entry k of a line table read as a signed number.
inline int32_t lineTableEntry(const Ref<CharArray>& table, int32_t k) {
    return static_cast<int16_t>((*table)[k]);
}

}  // namespace TextLayout

// Number of characters of the line of the text that starts at start in the font and width.
int32_t measureLine(int32_t font, int32_t width, const StringRef& text, int32_t start);

// The font of the line that starts at start: previous is the font of the line before (-1 none).
int32_t lineFont(int32_t previous, const StringRef& text, int32_t start, int32_t heading, int32_t body);

// Fills the line table for the box and answers the total height of the lines; height + 1 when the
// text takes all 20 lines.
int32_t breakLines(int32_t width, int32_t height, const StringRef& text, int32_t heading, int32_t body);

// Total height | widest line << 16 of the text broken in font 4.
int32_t measureTextBlock(int32_t width, int32_t height, const StringRef& text);

void drawTextBox(const Ref<Graphics>& g, int32_t x, int32_t y, int32_t width, int32_t height,
                 const StringRef& text, int32_t heading, int32_t body, int32_t anchor, bool softFlag);
void drawWrappedText(const Ref<Graphics>& g, int32_t y, int32_t width, int32_t height, const StringRef& text,
                     int32_t heading, int32_t body, int32_t anchor);
// The text in font 4, centred from the top of the innermost clip-stack box.
void drawTextInClip(const StringRef& text);

// Draws one line with its markup; drawCount -1 draws the whole count.
void drawTextLine(const Ref<Graphics>& g, int32_t font, const StringRef& text, int32_t start, int32_t count,
                  int32_t drawCount, int32_t x, int32_t y, int32_t anchor, bool soft, int32_t width);

// Draws `number` lines from line index `first` of a laid-out text (lengths in the table), starting at
// character start, one under the other, each as wide as the innermost clip-stack box.
void drawTextLines(const Ref<Graphics>& g, int32_t y, const StringRef& text, int32_t start,
                   const Ref<CharArray>& table, int32_t drawCount, int32_t first, int32_t number,
                   int32_t heading, int32_t body, int32_t anchor, bool soft);
