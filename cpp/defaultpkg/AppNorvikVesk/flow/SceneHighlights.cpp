/*
 * Draws three small effects on the Graphics passed in, placed by the caller's coordinates. The
 * count row measures its text first and then places text and sprite as one group. The flash and
 * the glow both turn a growing number into brightness, one through the alpha of a fill and the
 * other through repeated drawing, and both draw nothing when the number is too small.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/SceneHighlights.h"

#include <algorithm>

#include "cpp/defaultpkg/AppNorvikVesk/core/SaveRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlaySprites.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ComposedText.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FontTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/GraphicsHelpers.h"
#include "host/graphics/Anchor.h"

using namespace SceneHighlights;

namespace {

// The count's text, composed again in every frame without allocating.
ComposedText& countText() {
    // All calls share this one object, so a text must be drawn before the next call clears it.
    static ComposedText text;
    return text;
}

}  // namespace

void paintTreasureCount(const Ref<Graphics>& g, int32_t count, int32_t centreX, int32_t y) {
    const StringRef& text = countText().clear().appendNumber(count).appendChar(u'x').publish();
    const int32_t width = substringWidth(COUNT_FONT, text, 0, text->length());
    // With a text 60 px wide the group is 104 px: it starts at centreX - 52, and the treasure is
    // placed at centreX + 30, the middle of its 44 px.
    const int32_t left = centreX - (width + TREASURE_WIDTH) / 2;
    drawStringOn(COUNT_FONT, g, text, left, y, Anchor::LEFT | Anchor::VCENTER);
    drawPlaySprite(g, TREASURE_SPRITE, left + width + TREASURE_WIDTH / 2, y,
                   saveRecord().progress.currentLocation);
}

void paintTreasureCountAt(const Ref<Graphics>& g, int32_t centreX, int32_t y, int32_t count) {
    paintTreasureCount(g, count, centreX, y);
}

void paintFlashSquare(const Ref<Graphics>& g, int32_t x, int32_t y, int32_t level) {
    // Level 100 gives 200 >> 2 = 50 and level 511 already gives 255. Levels below 2 give no alpha
    // and return early.
    const int32_t alpha = std::min(2 * level, 1023) >> 2;
    if (alpha <= 0) return;
    fillRectTranslucent(g, x, y, FLASH_SIZE, FLASH_SIZE,
                        static_cast<int32_t>(static_cast<uint32_t>(alpha) << 24 | 0xFFFFFFu));
}

void paintGlowSprite(const Ref<Graphics>& g, int32_t x, int32_t y, int32_t strength, int32_t frame) {
    // A strength of 100 gives 100 >> 5 = 3 drawings; zero or less gives none.
    const int32_t times = std::min(strength, MAX_GLOW_STRENGTH) >> 5;
    for (int32_t i = 0; i < times; ++i)
        drawPlaySprite(g, KEY_GEM_SPRITE, x, y, frame + FIRST_GLOW_FRAME);
}
