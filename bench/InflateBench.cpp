// Our inflate stream against zlib's inflate and libdeflate on the same data: 1 MiB of text-like
// bytes, 1 MiB of image-like bytes (PNG-style filtered rows with noise) and 1 MiB of
// screenshot-like rows (flat areas and glyphs, highly compressible), compressed once with zlib at
// level 6. All decode the whole buffer in one call, as the PNG decoder does: ours straight into
// the output (what the PNG decoder uses; also with the portable loop instead of the BMI2 one) and,
// for comparison, through the streaming decoder.
//
// Ours does not check the Adler-32 trailer; zlib and libdeflate's zlib decoder do. libdeflate's
// raw decoder over the same deflate data, without header and trailer, shows the cost of that check.
#include <benchmark/benchmark.h>
#include <libdeflate.h>

#include "runtime/io/BufferInflater.h"
#include "runtime/io/InflateInstructionSet.h"
#include "tests/runtime/io/InflateTestSupport.h"

using namespace streamtest;

namespace {

constexpr size_t kDataSize = 1 << 20;

struct Corpus {
    Bytes original;
    Bytes compressed;
};

enum class Kind { text, image, screen };

const Corpus& corpus(Kind kind) {
    static const Corpus text{textBytes(kDataSize, 1), zlibCompress(textBytes(kDataSize, 1))};
    static const Corpus pixels{imageBytes(kDataSize, 1), zlibCompress(imageBytes(kDataSize, 1))};
    static const Corpus screen{screenBytes(kDataSize, 1), zlibCompress(screenBytes(kDataSize, 1))};
    switch (kind) {
        case Kind::text:
            return text;
        case Kind::image:
            return pixels;
        case Kind::screen:
            break;
    }
    return screen;
}

void ours(benchmark::State& state, Kind kind) {
    const Corpus& data = corpus(kind);
    Bytes output(kDataSize);
    for (auto _ : state) {
        BufferInflateResult result = inflateBuffer(data.compressed, false, output);
        if (result.produced != kDataSize) state.SkipWithError("short decode");
        benchmark::DoNotOptimize(output.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kDataSize));
}

// The whole-buffer decoder with the portable loop, where the processor would run the BMI2 one.
void ours_plain(benchmark::State& state, Kind kind) {
    chooseInflateInstructionSet(InflateInstructionSet::plain);
    ours(state, kind);
    chooseInflateInstructionSet(InflateInstructionSet::bmi2);
}

void ours_stream(benchmark::State& state, Kind kind) {
    const Corpus& data = corpus(kind);
    ByteArrayRef compressed = byteArrayOf(data.compressed);
    ByteArrayRef output = makeRef<ByteArray>(static_cast<int32_t>(kDataSize));
    for (auto _ : state) {
        auto stream = makeRef<InflaterInputStream>(makeRef<ByteArrayInputStream>(compressed), false);
        int32_t got = stream->read(output, 0, output->length());
        if (got != static_cast<int32_t>(kDataSize)) state.SkipWithError("short decode");
        benchmark::DoNotOptimize(output->data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kDataSize));
}

void zlib(benchmark::State& state, Kind kind) {
    const Corpus& data = corpus(kind);
    Bytes output(kDataSize);
    for (auto _ : state) {
        z_stream stream{};
        inflateInit(&stream);
        stream.next_in = const_cast<Bytef*>(data.compressed.data());
        stream.avail_in = static_cast<uInt>(data.compressed.size());
        stream.next_out = output.data();
        stream.avail_out = static_cast<uInt>(output.size());
        if (inflate(&stream, Z_FINISH) != Z_STREAM_END) state.SkipWithError("zlib failed");
        inflateEnd(&stream);
        benchmark::DoNotOptimize(output.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kDataSize));
}

void libdeflate(benchmark::State& state, Kind kind, bool raw) {
    const Corpus& data = corpus(kind);
    Bytes output(kDataSize);
    libdeflate_decompressor* decompressor = libdeflate_alloc_decompressor();
    // A zlib stream is a 2-byte header, the deflate data and a 4-byte trailer.
    const uint8_t* input = data.compressed.data() + (raw ? 2 : 0);
    const size_t inputSize = data.compressed.size() - (raw ? 6 : 0);
    for (auto _ : state) {
        size_t produced = 0;
        libdeflate_result result =
            raw ? libdeflate_deflate_decompress(decompressor, input, inputSize, output.data(), output.size(),
                                                &produced)
                : libdeflate_zlib_decompress(decompressor, input, inputSize, output.data(), output.size(),
                                             &produced);
        if (result != LIBDEFLATE_SUCCESS || produced != kDataSize) state.SkipWithError("libdeflate failed");
        benchmark::DoNotOptimize(output.data());
    }
    libdeflate_free_decompressor(decompressor);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kDataSize));
}

}  // namespace

BENCHMARK_CAPTURE(ours, text, Kind::text)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ours_plain, text, Kind::text)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ours_stream, text, Kind::text)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(zlib, text, Kind::text)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(libdeflate, text, Kind::text, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(libdeflate, text_raw, Kind::text, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ours, image, Kind::image)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ours_plain, image, Kind::image)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ours_stream, image, Kind::image)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(zlib, image, Kind::image)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(libdeflate, image, Kind::image, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(libdeflate, image_raw, Kind::image, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ours, screen, Kind::screen)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ours_plain, screen, Kind::screen)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ours_stream, screen, Kind::screen)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(zlib, screen, Kind::screen)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(libdeflate, screen, Kind::screen, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(libdeflate, screen_raw, Kind::screen, true)->Unit(benchmark::kMicrosecond);
