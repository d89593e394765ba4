// Our PNG decoder against libpng and libspng on the image sizes the game uses: a screen-sized
// 480 x 800 truecolour-with-alpha image and a palette image of the same size, each decoded in full
// (ours into an image in depth 24, the peers into RGBA rows).
//
// Ours checks neither the chunk CRCs nor the Adler-32 of the image data; the peers check both by
// default. The libspng runs "without checks" turn both off, for a like-for-like comparison.
#include <benchmark/benchmark.h>
#include <png.h>
#include <spng.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "host/graphics/Image.h"
#include "host/graphics/ImageFactory.h"
#include "runtime/io/ByteArrayInputStream.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int kWidth = 480;
constexpr int kHeight = 800;

void appendToBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void flushNothing(png_structp) {}

Bytes encode(int colourType, const Bytes& samples, const std::vector<png_color>& palette,
             const Bytes& alphas) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, appendToBytes, flushNothing);
    png_set_IHDR(png, info, kWidth, kHeight, 8, colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    if (!alphas.empty()) png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
    png_write_info(png, info);
    size_t rowBytes = samples.size() / kHeight;
    for (int y = 0; y < kHeight; ++y)
        png_write_row(png, samples.data() + rowBytes * y);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Artwork-like content: soft gradients and discs, a translucent fringe, and a little grain.
Bytes truecolourAlphaImage() {
    Bytes samples(static_cast<size_t>(kWidth) * kHeight * 4);
    uint32_t grain = 12345;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            uint8_t* p = &samples[(static_cast<size_t>(y) * kWidth + x) * 4];
            double d = std::hypot(x - 240.0, y - 400.0);
            grain = grain * 1103515245u + 12345u;
            int noise = static_cast<int>(grain >> 29);
            p[0] = static_cast<uint8_t>(x * 255 / kWidth + noise);
            p[1] = static_cast<uint8_t>(y * 255 / kHeight);
            p[2] = static_cast<uint8_t>(static_cast<int>(d) & 0xFF);
            p[3] = d < 200 ? 255 : d < 260 ? static_cast<uint8_t>((260 - d) * 255 / 60) : 0;
        }
    }
    return encode(PNG_COLOR_TYPE_RGB_ALPHA, samples, {}, {});
}

Bytes paletteImage() {
    Bytes samples(static_cast<size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            samples[static_cast<size_t>(y) * kWidth + x] =
                static_cast<uint8_t>(((x / 12) ^ (y / 16)) * 7 + (x + y) / 40);
        }
    }
    std::vector<png_color> palette(256);
    for (int i = 0; i < 256; ++i)
        palette[i] = {static_cast<png_byte>(i), static_cast<png_byte>(255 - i), static_cast<png_byte>(i * 3)};
    Bytes alphas(16, 0x80);
    return encode(PNG_COLOR_TYPE_PALETTE, samples, palette, alphas);
}

struct Reader {
    const Bytes* file;
    size_t position;
};

void readFromMemory(png_structp png, png_bytep into, png_size_t length) {
    auto* reader = static_cast<Reader*>(png_get_io_ptr(png));
    std::memcpy(into, reader->file->data() + reader->position, length);
    reader->position += length;
}

void decodeWithLibpng(const Bytes& file, Bytes& rgba) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    Reader reader{&file, 0};
    png_set_read_fn(png, &reader, readFromMemory);
    png_read_info(png, info);
    if (png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(png);
        png_set_tRNS_to_alpha(png);
    }
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    size_t rowBytes = png_get_rowbytes(png, info);
    rgba.resize(rowBytes * kHeight);
    std::vector<png_bytep> rows(kHeight);
    for (int y = 0; y < kHeight; ++y)
        rows[y] = rgba.data() + rowBytes * y;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
}

void decodeWithLibspng(const Bytes& file, Bytes& rgba, bool checks) {
    spng_ctx* context = spng_ctx_new(checks ? 0 : SPNG_CTX_IGNORE_ADLER32);
    if (!checks) spng_set_crc_action(context, SPNG_CRC_USE, SPNG_CRC_USE);
    spng_set_png_buffer(context, file.data(), file.size());
    size_t size = 0;
    spng_decoded_image_size(context, SPNG_FMT_RGBA8, &size);
    rgba.resize(size);
    if (spng_decode_image(context, rgba.data(), rgba.size(), SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) != 0)
        rgba.clear();
    spng_ctx_free(context);
}

void decodeWithOurs(const Bytes& file) {
    auto bytes = makeRef<ByteArray>(static_cast<int32_t>(file.size()));
    std::memcpy(bytes->data(), file.data(), file.size());
    Ref<Image> image = createImageFromStream(makeRef<ByteArrayInputStream>(bytes), 24);
    benchmark::DoNotOptimize(image->pixels());
}

const Bytes& truecolourFile() {
    static const Bytes file = truecolourAlphaImage();
    return file;
}

const Bytes& paletteFile() {
    static const Bytes file = paletteImage();
    return file;
}

void BM_OursTruecolourAlpha(benchmark::State& state) {
    for (auto _ : state)
        decodeWithOurs(truecolourFile());
    state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
}

// Like ours, libpng decodes into a new pixel buffer for every image.
void BM_LibpngTruecolourAlpha(benchmark::State& state) {
    for (auto _ : state) {
        Bytes rgba;
        decodeWithLibpng(truecolourFile(), rgba);
        benchmark::DoNotOptimize(rgba.data());
    }
    state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
}

// For comparison: libpng writing into one buffer kept across runs (no allocation per image).
void BM_LibpngTruecolourAlphaReusedBuffer(benchmark::State& state) {
    Bytes rgba;
    for (auto _ : state) {
        decodeWithLibpng(truecolourFile(), rgba);
        benchmark::DoNotOptimize(rgba.data());
    }
    state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
}

void libspngBenchmark(benchmark::State& state, const Bytes& file, bool checks) {
    for (auto _ : state) {
        Bytes rgba;
        decodeWithLibspng(file, rgba, checks);
        if (rgba.empty()) state.SkipWithError("libspng failed");
        benchmark::DoNotOptimize(rgba.data());
    }
    state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
}

void BM_LibspngTruecolourAlpha(benchmark::State& state) {
    libspngBenchmark(state, truecolourFile(), true);
}

void BM_LibspngTruecolourAlphaWithoutChecks(benchmark::State& state) {
    libspngBenchmark(state, truecolourFile(), false);
}

void BM_OursPalette(benchmark::State& state) {
    for (auto _ : state)
        decodeWithOurs(paletteFile());
    state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
}

void BM_LibpngPalette(benchmark::State& state) {
    for (auto _ : state) {
        Bytes rgba;
        decodeWithLibpng(paletteFile(), rgba);
        benchmark::DoNotOptimize(rgba.data());
    }
    state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
}

void BM_LibspngPalette(benchmark::State& state) {
    libspngBenchmark(state, paletteFile(), true);
}

void BM_LibspngPaletteWithoutChecks(benchmark::State& state) {
    libspngBenchmark(state, paletteFile(), false);
}

}  // namespace

BENCHMARK(BM_OursTruecolourAlpha)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibpngTruecolourAlpha)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibpngTruecolourAlphaReusedBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibspngTruecolourAlpha)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibspngTruecolourAlphaWithoutChecks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OursPalette)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibpngPalette)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibspngPalette)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibspngPaletteWithoutChecks)->Unit(benchmark::kMillisecond);
