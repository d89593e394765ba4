#include "host/graphics/ImageFactory.h"

#include <algorithm>

#include "host/graphics/Image.h"
#include "host/graphics/PngDecoder.h"
#include "runtime/io/ByteArrayInputStream.h"
#include "runtime/io/Class.h"
#include "runtime/io/DataInputStream.h"

namespace {

// Reads the 8 signature bytes; false when they are missing or not those of a PNG file.
bool readSignature(InputStream& stream) {
    auto signature = makeRef<ByteArray>(8);
    int32_t total = 0;
    while (total < 8) {
        int32_t got = stream.read(signature, total, 8 - total);
        if (got <= 0) return false;
        total += got;
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(signature->data());
    return isPngSignature(std::span<const uint8_t>(bytes, 8));
}

}  // namespace

Ref<Image> createImageFromStream(InputStreamRef stream, int32_t depth) {
    if (!stream) return nullptr;
    auto data = makeRef<DataInputStream>(std::move(stream));
    if (!readSignature(*data)) return nullptr;
    return decodePng(data, depth);
}

Ref<Image> createImageFromStream(InputStreamRef stream) {
    return createImageFromStream(std::move(stream), pngDisplayDepth());
}

Ref<Image> createImageFromBytes(ByteArrayRef data, int32_t /*offset*/, int32_t length) {
    if (!data) return nullptr;
    int32_t count = std::clamp(length, 0, data->elementCount());
    return createImageFromStream(makeRef<ByteArrayInputStream>(std::move(data), count));
}

Ref<Image> createImageFromResource(StringRef name) {
    InputStreamRef stream = getClass()->getResourceAsStream(std::move(name));
    if (!stream) return nullptr;
    // The data stream that wraps the resource closes it when the decoding is done.
    return createImageFromStream(std::move(stream));
}
