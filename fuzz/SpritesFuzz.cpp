// Fuzz target of the sprite reader: the input is "/outfits". After a load every sprite is drawn at
// a range of times over small blank images, and every query must stay inside its record.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "cpp/defaultpkg/AppNorvikVesk/core/ResourceStreams.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/SpriteTable.h"
#include "host/graphics/Graphics.h"
#include "host/graphics/Image.h"
#include "runtime/io/ByteArrayInputStream.h"

namespace {

ByteArrayRef& served() {
    static ByteArrayRef bytes;
    return bytes;
}

InputStreamRef serve(StringRef path) {
    if (!served() || !path || !path->equalsLiteral(u"/outfits")) return nullptr;
    return makeRef<ByteArrayInputStream>(served());
}

void drawEverySprite() {
    SpriteTable::Statics& s = SpriteTable::statics();
    const int32_t images = SpriteTable::imageCount();
    for (int32_t i = 0; i < images && i < 64; ++i)
        (*s.images)[i] = makeRef<Image>(1 + i % 7, 1 + i % 5, 24, true, true, 0xFF00FF00u);
    static uint32_t pixels[24 * 24];
    Ref<Graphics> g = makeRef<Graphics>(pixels, 24, 24, 24, true);
    for (int32_t id = -1; id <= SpriteTable::SPRITE_COUNT; ++id) {
        for (int32_t time : {-5, 0, 1, 7, 49, 50, 1000, 0x7FFFFFFF}) {
            drawSprite(g, id, 5, 5, time);
        }
        Ref<CharArray> r = spriteRecord(id);
        if (!r) continue;
        frameDuration(r);
        spriteSequenceEntry(r, -7);
        spriteFirstImage(id);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        setResourceStreamSource(serve);
        return true;
    }();
    (void)ready;
    served() = makeRef<ByteArray>(static_cast<int32_t>(size));
    if (size > 0) std::memcpy(served()->data(), data, size);
    SpriteTable::initStatics();
    if (loadOutfits()) drawEverySprite();
    SpriteTable::releaseStatics();
    served() = nullptr;
    return 0;
}
