#include "host/graphics/PngDecoder.h"

#include <algorithm>
#include <cstring>

#include "host/graphics/Image.h"
#include "host/graphics/PixelFormat.h"
#include "host/graphics/ScreenPresenter.h"
#include "runtime/io/ByteArrayInputStream.h"
#include "runtime/io/InflaterInputStream.h"

size_t inflatePngData(std::span<const uint8_t> compressed, bool raw, const CountedRef<ByteArray>& out) {
    int32_t wanted = out->elementCount();
    if (wanted == 0) return 0;
    auto data = makeRef<ByteArray>(static_cast<int32_t>(compressed.size()));
    if (!compressed.empty()) std::memcpy(data->data(), compressed.data(), compressed.size());
    auto inflater = makeRef<InflaterInputStream>(
        makeRef<ByteArrayInputStream>(data, static_cast<int32_t>(compressed.size())), raw);
    int32_t produced = inflater->read(out, 0, wanted);
    inflater->close();
    return produced > 0 ? static_cast<size_t>(produced) : 0;
}

namespace {
constexpr int32_t kStreamPiece = 1 << 16;
}

PngStreamSource::PngStreamSource(InputStreamRef stream)
    : stream_(std::move(stream)), buffer_(makeRef<ByteArray>(kStreamPiece)) {}

int32_t PngStreamSource::readBytes(uint8_t* into, int32_t count) {
    if (!stream_ || count <= 0) return 0;
    int32_t asked = std::min(count, kStreamPiece);
    int32_t got = stream_->read(buffer_, 0, asked);
    if (got <= 0) return 0;
    got = std::min(got, asked);
    std::memcpy(into, buffer_->data(), static_cast<size_t>(got));
    return got;
}

std::optional<PngRaster> decodePngPixels(PngByteSource& source) {
    std::optional<PngChunks> chunks = readPngChunks(source);
    if (!chunks) return std::nullopt;
    return decodePngRaster(*chunks, inflatePngData);
}

bool isPngSignature(std::span<const uint8_t> bytes) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    return bytes.size() >= 8 && std::equal(kSignature, kSignature + 8, bytes.begin());
}

Ref<Image> imageFromRaster(const PngRaster& raster, int32_t depth) {
    return Image::createFromArgb(raster.pixels.data(), raster.width, raster.height, depth, raster.opaque);
}

Ref<Image> decodePng(InputStreamRef stream, int32_t depth) {
    PngStreamSource source(std::move(stream));
    std::optional<PngRaster> raster = decodePngPixels(source);
    if (!raster) return nullptr;
    return imageFromRaster(*raster, depth);
}

int32_t pngDisplayDepth() {
    int32_t depth = displayBitCount();
    return PixelFormat::isSupportedDepth(depth) ? depth : 24;
}

Ref<Image> decodePng(InputStreamRef stream) {
    return decodePng(std::move(stream), pngDisplayDepth());
}
