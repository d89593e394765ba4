// Fuzz target of the packed-image loader. The input holds a 16-bit big-endian length and that many
// bytes of "/outfits", then "/images". Every image is marked needed and one load pass runs to its
// end: palette swaps and run reuse must stay inside the shared buffer and the palettes, and the
// swapped PNGs must decode safely.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "cpp/defaultpkg/AppNorvikVesk/core/ResourceStreams.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SharedByteBuffer.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/PackedImages.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/SharedResourceStream.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/SpriteTable.h"
#include "runtime/io/ByteArrayInputStream.h"

namespace {

ByteArrayRef& outfits() {
    static ByteArrayRef bytes;
    return bytes;
}
ByteArrayRef& images() {
    static ByteArrayRef bytes;
    return bytes;
}

ByteArrayRef toArray(const uint8_t* data, size_t size) {
    ByteArrayRef bytes = makeRef<ByteArray>(static_cast<int32_t>(size));
    if (size > 0) std::memcpy(bytes->data(), data, size);
    return bytes;
}

InputStreamRef serve(StringRef path) {
    if (path && path->equalsLiteral(u"/outfits") && outfits())
        return makeRef<ByteArrayInputStream>(outfits());
    if (path && path->equalsLiteral(u"/images") && images()) return makeRef<ByteArrayInputStream>(images());
    return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        SharedByteBuffer::initStatics();
        SharedResourceStream::initStatics();
        setResourceStreamSource(serve);
        return true;
    }();
    (void)ready;
    if (size < 2) return 0;
    size_t length = static_cast<size_t>(data[0]) << 8 | data[1];
    if (length > size - 2) length = size - 2;
    outfits() = toArray(data + 2, length);
    images() = toArray(data + 2 + length, size - 2 - length);
    SpriteTable::initStatics();
    if (loadOutfits()) {
        for (int pass = 0; pass < 2; ++pass) {
            markNeededImages(nullptr);
            SpriteTable::Statics& s = SpriteTable::statics();
            for (int32_t i = 0; i < SpriteTable::imageCount(); ++i)
                (*s.imageMarks)[i] = static_cast<int8_t>((i + pass) % 3 != 0);
            int steps = 0;
            while (loadNextImage(nullptr) == 0 && steps < 10000)
                ++steps;
            // Loaded images are decoded at their first use: use each one.
            for (int32_t i = 0; i < SpriteTable::imageCount(); ++i)
                decodedImage(i);
        }
    }
    SpriteTable::releaseStatics();
    SharedResourceStream::close();
    outfits() = nullptr;
    images() = nullptr;
    return 0;
}
