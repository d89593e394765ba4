/*
 * Draws the same substring twice, the shadow first so that the main glyphs cover it. Both public
 * functions share drawWithShadow and differ only in their two fonts and in the offsets, which they
 * read from the game statics at each call.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/ShadowedText.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FontTable.h"

namespace {

int32_t drawWithShadow(int32_t mainFont, int32_t shadowFont, int32_t shadowDx, int32_t shadowDy,
                       const Ref<Graphics>& g, const StringRef& text, int32_t start, int32_t count, int32_t x,
                       int32_t y, int32_t anchor) {
    drawFontSubstring(shadowFont, g, text, start, count, x + shadowDx, y + shadowDy, anchor);
    // Drawn at the unshifted point, and the only result passed on, so the shadow's offset and its
    // font's widths do not affect what the caller gets.
    return drawFontSubstring(mainFont, g, text, start, count, x, y, anchor);
}

}  // namespace

int32_t drawShadowedFont4(const Ref<Graphics>& g, StringRef text, int32_t start, int32_t count, int32_t x,
                          int32_t y, int32_t anchor) {
    const MainStatics& s = mainStatics();
    return drawWithShadow(3, 5, s.font4ShadowOffsetX, s.font4ShadowOffsetY, g, text, start, count, x, y,
                          anchor);
}

int32_t drawShadowedFont11(const Ref<Graphics>& g, StringRef text, int32_t start, int32_t count, int32_t x,
                           int32_t y, int32_t anchor) {
    const MainStatics& s = mainStatics();
    return drawWithShadow(10, 12, s.font11ShadowOffsetX, s.font11ShadowOffsetY, g, text, start, count, x, y,
                          anchor);
}
