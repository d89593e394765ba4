// Quality tools for translators and testers, switched by the debug-code entry of the key handling:
// the text-fit check, which measures every text named in "/$check" against the box and fonts the
// game shows it in and reports the failures over the screen, and the font preview, which shows
// every character a bitmap font has a glyph for.
//
// "/$check": groups of a signed 16-bit TextId (-1 ends the list), a signed byte n and n entries of
// mode (0 single line, 1 multi-line box, 2 text-screen text), box id, body font and, when the mode is
// not 0, heading font. The report lists per failing id "id=entry:code,entry:code", groups joined by
// "; ".
#pragma once

#include <cstdint>

#include "host/graphics/Graphics.h"
#include "runtime/lang/String.h"

namespace TextFitCode {
inline constexpr int32_t FITS = 0;
inline constexpr int32_t MISSING_GLYPH = 2;
inline constexpr int32_t WORD_CUT = 3;
inline constexpr int32_t TOO_WIDE = 4;
inline constexpr int32_t TOO_TALL = 5;
inline constexpr int32_t TOO_MANY_LINES = 6;
}  // namespace TextFitCode

// With a report shown: drops it and asks for a full repaint. Otherwise runs the check over every
// text of group 24 and shows the report. Does nothing while another loader holds the shared
// resource stream.
void runTextFitCheck();

// The TextFitCode of a text in a box (boxSize id) and fonts.
int32_t checkTextFit(const StringRef& text, int32_t heading, int32_t body, int32_t boxId, bool multiLine,
                     bool textScreen);
// 2, 3, 6 or 0 for the lines of a text broken at the width.
int32_t checkLineBreaks(const StringRef& text, int32_t width, int32_t heading, int32_t body, bool textScreen);

// Draws the report when one is shown: a green band over the upper half when every text fits, else
// the report on red over the screen box.
void drawTextFitReport(const Ref<Graphics>& g, int32_t width, int32_t height);

// Moves the preview to the next bitmap font whose sprite images are loaded, or switches it off
// after the last font.
void nextFontPreview();
// Draws the preview when one is on.
void drawFontPreview(const Ref<Graphics>& g, int32_t width, int32_t height);
