#include "host/graphics/PngDecoder.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "host/graphics/Image.h"
#include "host/graphics/PixelFormat.h"
#include "host/graphics/PngPixelRows.h"
#include "host/graphics/ScreenPresenter.h"
#include "runtime/io/BufferInflater.h"

size_t inflatePngData(std::span<const uint8_t> compressed, bool raw, std::span<uint8_t> out) {
    // The image data is in memory and the row buffer has its final size: decode straight into it.
    return inflateBuffer(compressed, raw, out).produced;
}

namespace {
constexpr int32_t kStreamBlock = 1 << 16;
}

PngStreamSource::PngStreamSource(InputStreamRef stream)
    : stream_(std::move(stream)), buffer_(makeRef<ByteArray>(kStreamBlock)) {}

int32_t PngStreamSource::readBytes(uint8_t* into, int32_t count) {
    if (!stream_ || count <= 0) return 0;
    int32_t asked = std::min(count, kStreamBlock);
    int32_t got = stream_->read(buffer_, 0, asked);
    if (got <= 0) return 0;
    got = std::min(got, asked);
    std::memcpy(into, buffer_->data(), static_cast<size_t>(got));
    return got;
}

std::optional<PngRows> decodePngRowsFrom(PngByteSource& source) {
    std::optional<PngChunks> chunks = readPngChunks(source);
    if (!chunks) return std::nullopt;
    return decodePngRows(*chunks, inflatePngData);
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

namespace {

// Converts a row of 0xAARRGGBB pixels into the image's layout for one depth, chosen once per image
// so that the per-pixel work has no branch on the depth.
template <int32_t Depth, bool Opaque>
void convertRow(const uint32_t* argb, void* out, int32_t width) {
    if constexpr (Opaque && PixelFormat::bytesPerPixel(Depth, true) == 2) {
        auto* elements = static_cast<uint16_t*>(out);
        for (int32_t x = 0; x < width; ++x) {
            elements[x] = static_cast<uint16_t>(PixelFormat::argbToOpaqueImagePixel(Depth, argb[x]));
        }
    } else {
        auto* elements = static_cast<uint32_t*>(out);
        for (int32_t x = 0; x < width; ++x) {
            elements[x] = Opaque ? PixelFormat::argbToOpaqueImagePixel(Depth, argb[x])
                                 : PixelFormat::argbToAlphaFormat(Depth, argb[x]);
        }
    }
}

// Depth 16, the handset displays' own, several pixels at a time.
template <bool Opaque>
void convertRow16Vector(const uint32_t* argb, void* out, int32_t width) {
    if constexpr (Opaque)
        PngPixelRows::toRgb565(PngInstructionSet::sse2, argb, static_cast<uint16_t*>(out), width);
    else
        PngPixelRows::toAlphaFormat16(PngInstructionSet::sse2, argb, static_cast<uint32_t*>(out), width);
}

using RowConverter = void (*)(const uint32_t*, void*, int32_t);

template <int32_t Depth>
RowConverter rowConverterFor(bool opaque) {
    return opaque ? convertRow<Depth, true> : convertRow<Depth, false>;
}

RowConverter rowConverter(int32_t depth, bool opaque, PngInstructionSet set) {
    switch (PixelFormat::drawnDepth(depth)) {
        case 12:
            return rowConverterFor<12>(opaque);
        case 16:
            if (set != PngInstructionSet::plain)
                return opaque ? convertRow16Vector<true> : convertRow16Vector<false>;
            return rowConverterFor<16>(opaque);
        case 18:
            return rowConverterFor<18>(opaque);
        default:
            return rowConverterFor<24>(opaque);
    }
}

// Palette rows: each index byte is looked up in the palette already converted into the image's
// layout, so a pixel costs one load and one store.
template <class Element>
void lookUpRows(const PngRows& rows, const RowConverter& convert, Element* out) {
    std::array<Element, 256> elements;
    convert(rows.palette().colours.data(), elements.data(), 256);
    const int32_t width = rows.width();
    for (int32_t y = 0; y < rows.height(); ++y, out += width) {
        const uint8_t* indices = rows.row(y);
        int32_t x = 0;
        // Eight indices per load, each taken out of the word independently of the others.
        for (; x + 8 <= width; x += 8) {
            uint64_t eight;
            std::memcpy(&eight, indices + x, 8);
            out[x] = elements[eight & 0xFF];
            out[x + 1] = elements[eight >> 8 & 0xFF];
            out[x + 2] = elements[eight >> 16 & 0xFF];
            out[x + 3] = elements[eight >> 24 & 0xFF];
            out[x + 4] = elements[eight >> 32 & 0xFF];
            out[x + 5] = elements[eight >> 40 & 0xFF];
            out[x + 6] = elements[eight >> 48 & 0xFF];
            out[x + 7] = elements[eight >> 56];
        }
        for (; x < width; ++x)
            out[x] = elements[indices[x]];
    }
}

}  // namespace

Ref<Image> imageFromRows(const PngRows& rows, int32_t depth) {
    Ref<Image> image = makeRef<Image>(Image::Unset{}, rows.width(), rows.height(), depth, rows.opaque());
    if (image->pixels() == nullptr) return nullptr;
    const RowConverter convert = rowConverter(depth, rows.opaque(), rows.instructionSet());
    if (rows.isPalette()) {
        if (image->bitsPerPixel() == 16)
            lookUpRows(rows, convert, image->pixels16());
        else
            lookUpRows(rows, convert, image->pixels32());
        return image;
    }
    const int32_t width = rows.width();
    const size_t rowSize = static_cast<size_t>(width) * static_cast<size_t>(image->bitsPerPixel() / 8);
    auto* out = static_cast<uint8_t*>(image->pixels());
    // At depth 24 the 0xAARRGGBB words of truecolour pixels are the image's own layout.
    const bool expandedIsFinal =
        PixelFormat::drawnDepth(depth) == 24 && (!rows.opaque() || rows.opaquePixelsHaveFullAlpha());
    const bool inPlace = image->bitsPerPixel() == 32;
    std::vector<uint32_t> scratch(inPlace ? 0 : static_cast<size_t>(width));
    for (int32_t y = 0; y < rows.height(); ++y, out += rowSize) {
        // 32-bit layouts are converted in place, each row while it is in the cache.
        uint32_t* argb = inPlace ? reinterpret_cast<uint32_t*>(out) : scratch.data();
        rows.expandRow(y, argb);
        if (!expandedIsFinal) convert(argb, out, width);
    }
    return image;
}

Ref<Image> decodePng(InputStreamRef stream, int32_t depth) {
    PngStreamSource source(std::move(stream));
    std::optional<PngRows> rows = decodePngRowsFrom(source);
    if (!rows) return nullptr;
    return imageFromRows(*rows, depth);
}

int32_t pngDisplayDepth() {
    int32_t depth = displayBitCount();
    return PixelFormat::isSupportedDepth(depth) ? depth : 24;
}

Ref<Image> decodePng(InputStreamRef stream) {
    return decodePng(std::move(stream), pngDisplayDepth());
}
