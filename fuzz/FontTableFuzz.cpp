// Fuzz target of the font table reader. The first byte picks the current language (of two offered),
// the rest is "/fnt". Every load, measurement and drawing must stay inside the tables.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "cpp/defaultpkg/AppNorvikVesk/core/ResourceStreams.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SharedByteBuffer.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FontTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/Languages.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/SpriteTable.h"
#include "host/graphics/Graphics.h"
#include "runtime/io/ByteArrayInputStream.h"

namespace {

// Holds the font bytes of the current input. It is null between inputs, and serve then finds no
// resource at all.
ByteArrayRef& served() {
    static ByteArrayRef bytes;
    return bytes;
}

// Each call wraps the same array in a new stream, so a second open starts again at the first byte.
InputStreamRef serve(StringRef path) {
    if (!served() || !path || !path->equalsLiteral(u"/fnt")) return nullptr;
    return makeRef<ByteArrayInputStream>(served());
}

void exerciseFonts() {
    static uint32_t pixels[16 * 16];
    Ref<Graphics> g = makeRef<Graphics>(pixels, 16, 16, 24, true);
    StringRef sample = String::fromUtf16(u"A{h}B C|\u00AD\u200BD\u00E9\uFFFF ");
    // Runs one index past each end, -1 and FONT_COUNT, so the lookups also meet fonts that do not
    // exist.
    for (int32_t font = -1; font <= FontTable::FONT_COUNT; ++font) {
        charWidth(font, u'A');
        charWidth(font, u'\uFFFF');
        charExtraAdvance(font, u' ');
        stringWidth(font, sample);
        substringWidth(font, sample, 2, 5);
        lineHeight(font);
        fontBaseline(font);
        hasMissingGlyph(sample, 0, sample->length(), font);
        if (FontTable::fontKind(font) == FontTable::BITMAP_FONT)
            drawStringOn(font, g, sample, 3, 8, 1 | 2 | 8 | 64);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The static initializer runs once per process, at the first input; the font tables are set up
    // and released for each input instead.
    static bool ready = [] {
        SharedByteBuffer::initStatics();
        setResourceStreamSource(serve);
        Languages::initStatics();
        SpriteTable::initStatics();
        return true;
    }();
    (void)ready;
    if (size < 1) return 0;
    Languages::statics().languageCount = 2;
    // Gives -1, 0 or 1: byte 3 gives -1, which is neither of the two languages, and byte 5 gives
    // 1.
    Languages::statics().languageChoice = data[0] % 3 - 1;
    // A one-byte input leaves an empty array, not null, so "/fnt" still opens, as an empty stream.
    served() = makeRef<ByteArray>(static_cast<int32_t>(size - 1));
    if (size > 1) std::memcpy(served()->data(), data + 1, size - 1);
    FontTable::initStatics();
    loadFonts();
    exerciseFonts();
    FontTable::releaseStatics();
    served() = nullptr;
    return 0;
}
