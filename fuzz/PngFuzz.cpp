// Fuzz target for the PNG decoder: any bytes, with or without the PNG signature, are walked as
// chunks, inflated with our own inflate stream, reconstructed and converted into an image of a
// depth chosen by the input's length; the image is then read back with getRGB. Bare chunks are also
// reconstructed with the plain row routines and with those of the best instruction set, which must
// give the same pixels.
#include <cstdint>
#include <cstring>

#include "host/graphics/Image.h"
#include "host/graphics/ImageFactory.h"
#include "host/graphics/PngDecoder.h"
#include "runtime/io/ByteArrayInputStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const int32_t kDepths[] = {12, 16, 18, 24, 32};
    const int32_t depth = kDepths[size % 5];
    Ref<Image> image;
    if (isPngSignature(std::span<const uint8_t>(data, size))) {
        auto bytes = makeRef<ByteArray>(static_cast<int32_t>(size));
        std::memcpy(bytes->data(), data, size);
        image = createImageFromStream(makeRef<ByteArrayInputStream>(bytes), depth);
    } else {
        // Without the signature the bytes are the chunks themselves, so the fuzzer need not find it.
        PngMemorySource source(data, size);
        std::optional<PngChunks> chunks = readPngChunks(source);
        if (chunks) {
            std::optional<PngRows> rows = decodePngRows(*chunks, inflatePngData);
            if (rows) image = imageFromRows(*rows, depth);
            // The plain row routines and those of the processor's best instruction set agree.
            std::optional<PngRaster> plain =
                decodePngRaster(*chunks, inflatePngData, PngInstructionSet::plain);
            std::optional<PngRaster> best = decodePngRaster(*chunks, inflatePngData, bestPngInstructionSet());
            if (plain.has_value() != best.has_value()) __builtin_trap();
            if (plain && (plain->pixels != best->pixels || plain->opaque != best->opaque)) __builtin_trap();
        }
    }
    if (image && image->getWidth() > 0) {
        int32_t width = image->getWidth();
        int32_t rowsRead = image->getHeight() < 4 ? image->getHeight() : 4;
        auto rgb = makeRef<IntArray>(width * rowsRead);
        image->getRGB(rgb, 0, width, 0, 0, width, rowsRead);
    }
    return 0;
}
