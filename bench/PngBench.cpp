// Our PNG decoder against libspng and libpng, side by side on every kind of picture: the game's own
// sizes (a 480 x 800 truecolour-with-alpha artwork and a palette tile image) and large pictures that
// compress very well or not at all (a 1280 x 800 screenshot with flat areas and text, a 1024 x 1024
// smooth gradient and a 1024 x 1024 photo-like image with grain), each stored as truecolour,
// truecolour with alpha, grey and palette (see PngBenchImages.h). The pictures are drawn and encoded
// when first used.
//
// Each decoder decodes the whole file into a new pixel buffer per run: ours into an image of depth 24
// (0xAARRGGBB words), the peers into RGBA rows, the same number of bytes. Before the timed runs ours
// is checked against libspng pixel by pixel; a difference stops the benchmark with an error. Last,
// ours decodes into the 16-bit layout of a depth-16 display (RGB565 for opaque images), as the game
// does on such a display; its bytes per second count the same RGBA bytes as the others'.
//
// Ours checks neither the chunk CRCs nor the Adler-32 of the image data; the peers check both by
// default. The libspng runs "NoChecks" turn both off, for a like-for-like comparison.
//
// Benchmarks are named Picture/Storage/Decoder; items per second are pixels per second.
#include <benchmark/benchmark.h>
#include <spng.h>

#include <cstring>
#include <map>
#include <memory>

#include "bench/PngBenchImages.h"
#include "host/graphics/Image.h"
#include "host/graphics/ImageFactory.h"
#include "host/graphics/PngDecoder.h"
#include "runtime/io/ByteArrayInputStream.h"

using namespace pngbench;

namespace {

// The palette image of the game's size: square tiles of 256 colours, 16 of them translucent.
Bytes tilesFile() {
    const int width = 480, height = 800;
    Bytes samples(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            samples[static_cast<size_t>(y) * width + x] =
                static_cast<uint8_t>(((x / 12) ^ (y / 16)) * 7 + (x + y) / 40);
        }
    }
    std::vector<png_color> palette(256);
    for (int i = 0; i < 256; ++i)
        palette[i] = {static_cast<png_byte>(i), static_cast<png_byte>(255 - i), static_cast<png_byte>(i * 3)};
    Bytes alphas(16, 0x80);
    return encodePng(width, height, PNG_COLOR_TYPE_PALETTE, samples, palette, alphas);
}

struct Picture {
    int width = 0;
    int height = 0;
    Bytes file;
};

using PictureMaker = Picture (*)();

template <Drawing (*DrawFn)(), Storage How>
Picture encoded() {
    Drawing drawing = DrawFn();
    return {drawing.width, drawing.height, encodeDrawing(drawing, How)};
}

Picture tiles() {
    return {480, 800, tilesFile()};
}

// Every picture is made once, on first use, so that a filtered run only draws what it decodes.
const Picture& picture(PictureMaker make) {
    static std::map<PictureMaker, std::unique_ptr<Picture>> made;
    auto& slot = made[make];
    if (!slot) slot = std::make_unique<Picture>(make());
    return *slot;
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
    png_uint_32 height = png_get_image_height(png, info);
    rgba.resize(rowBytes * height);
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y)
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

Ref<Image> decodeWithOurs(const Bytes& file, int32_t depth = 24) {
    auto bytes = makeRef<ByteArray>(static_cast<int32_t>(file.size()));
    std::memcpy(bytes->data(), file.data(), file.size());
    return createImageFromStream(makeRef<ByteArrayInputStream>(bytes), depth);
}

// True when our image holds libspng's pixels exactly.
bool oursMatchesLibspng(const Bytes& file) {
    Ref<Image> image = decodeWithOurs(file);
    Bytes rgba;
    decodeWithLibspng(file, rgba, true);
    if (!image || rgba.empty()) return false;
    const auto* words = static_cast<const uint32_t*>(image->pixels());
    for (size_t i = 0; i < rgba.size() / 4; ++i) {
        const uint8_t* p = &rgba[i * 4];
        uint32_t expected = uint32_t{p[3]} << 24 | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
        if (words[i] != expected) return false;
    }
    return true;
}

void countPixels(benchmark::State& state, const Picture& picture) {
    int64_t pixels = int64_t{picture.width} * picture.height;
    state.SetItemsProcessed(state.iterations() * pixels);
    state.SetBytesProcessed(state.iterations() * pixels * 4);
    state.counters["file_KiB"] = static_cast<double>(picture.file.size()) / 1024.0;
}

void benchOurs(benchmark::State& state, PictureMaker make, int32_t depth) {
    const Picture& p = picture(make);
    if (!oursMatchesLibspng(p.file)) {
        state.SkipWithError("our pixels differ from libspng's");
        return;
    }
    for (auto _ : state) {
        Ref<Image> image = decodeWithOurs(p.file, depth);
        benchmark::DoNotOptimize(image->pixels());
    }
    countPixels(state, p);
}

void benchLibspng(benchmark::State& state, PictureMaker make, bool checks) {
    const Picture& p = picture(make);
    for (auto _ : state) {
        Bytes rgba;
        decodeWithLibspng(p.file, rgba, checks);
        if (rgba.empty()) state.SkipWithError("libspng failed");
        benchmark::DoNotOptimize(rgba.data());
    }
    countPixels(state, p);
}

void benchLibpng(benchmark::State& state, PictureMaker make) {
    const Picture& p = picture(make);
    for (auto _ : state) {
        Bytes rgba;
        decodeWithLibpng(p.file, rgba);
        benchmark::DoNotOptimize(rgba.data());
    }
    countPixels(state, p);
}

void registerPicture(const std::string& name, PictureMaker make) {
    auto add = [&](const char* decoder, auto function) {
        benchmark::RegisterBenchmark((name + "/" + decoder).c_str(), function)->Unit(benchmark::kMillisecond);
    };
    add("Ours", [make](benchmark::State& state) { benchOurs(state, make, 24); });
    add("Libspng", [make](benchmark::State& state) { benchLibspng(state, make, true); });
    add("LibspngNoChecks", [make](benchmark::State& state) { benchLibspng(state, make, false); });
    add("Libpng", [make](benchmark::State& state) { benchLibpng(state, make); });
    add("OursDepth16", [make](benchmark::State& state) { benchOurs(state, make, 16); });
}

template <Drawing (*DrawFn)()>
void registerEveryStorage(const std::string& name) {
    registerPicture(name + "/RGB", encoded<DrawFn, Storage::Truecolour>);
    registerPicture(name + "/RGBA", encoded<DrawFn, Storage::TruecolourAlpha>);
    registerPicture(name + "/Grey", encoded<DrawFn, Storage::Grey>);
    registerPicture(name + "/Palette", encoded<DrawFn, Storage::Palette>);
}

const bool registered = [] {
    registerPicture("Artwork480x800/RGBA", encoded<artwork, Storage::TruecolourAlpha>);
    registerPicture("Tiles480x800/Palette", tiles);
    registerEveryStorage<screenshot>("Screenshot1280x800");
    registerEveryStorage<gradient>("Gradient1024x1024");
    registerEveryStorage<photoNoise>("PhotoNoise1024x1024");
    return true;
}();

}  // namespace
