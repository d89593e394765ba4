// Our inflate stream against zlib's inflate on the same data: 1 MiB of text-like bytes and
// 1 MiB of image-like bytes (PNG-style filtered rows), compressed once with zlib at level 6.
// Both decode the whole buffer with one read, as the PNG decoder does.
#include <benchmark/benchmark.h>

#include "tests/runtime/io/InflateTestSupport.h"

using namespace streamtest;

namespace {

constexpr size_t kDataSize = 1 << 20;

struct Corpus {
    Bytes original;
    Bytes compressed;
};

const Corpus& corpus(bool image) {
    static const Corpus text{textBytes(kDataSize, 1), zlibCompress(textBytes(kDataSize, 1))};
    static const Corpus pixels{imageBytes(kDataSize, 1), zlibCompress(imageBytes(kDataSize, 1))};
    return image ? pixels : text;
}

void ours(benchmark::State& state, bool image) {
    const Corpus& data = corpus(image);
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

void zlib(benchmark::State& state, bool image) {
    const Corpus& data = corpus(image);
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

}  // namespace

BENCHMARK_CAPTURE(ours, text, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(zlib, text, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ours, image, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(zlib, image, true)->Unit(benchmark::kMicrosecond);
