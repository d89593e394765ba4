// vesk-probe inflate [--raw]: decodes a zlib stream (or with --raw, a raw deflate stream) from
// standard input with our inflate stream and writes the bytes to standard output. Exits with 1
// when the stream ended before its final block or broke the format.
#include <cstdio>

#include "ProbeCommand.h"
#include "ProbeIo.h"
#include "runtime/io/ByteArrayInputStream.h"
#include "runtime/io/InflaterInputStream.h"

namespace {

const char* describe(InflaterInputStream::Status status) {
    switch (status) {
        case InflaterInputStream::Status::Decoding:
            return "still decoding";
        case InflaterInputStream::Status::Finished:
            return "complete";
        case InflaterInputStream::Status::Truncated:
            return "the stream ended before its final block";
        case InflaterInputStream::Status::Invalid:
            return "the stream is not valid deflate data";
    }
    return "unknown";
}

int runInflate(ProbeArguments arguments) {
    bool raw = false;
    for (std::string_view argument : arguments) {
        if (argument == "--raw") {
            raw = true;
        } else {
            std::fprintf(stderr, "vesk-probe inflate: unknown argument '%.*s'\n",
                         static_cast<int>(argument.size()), argument.data());
            return ProbeExit::kUsage;
        }
    }
    std::string error;
    auto input = ProbeIo::readStandardInput(error);
    if (!input) {
        std::fprintf(stderr, "vesk-probe inflate: standard input %s\n", error.c_str());
        return ProbeExit::kFailure;
    }

    auto stream =
        makeRef<InflaterInputStream>(makeRef<ByteArrayInputStream>(ProbeIo::toByteArray(*input)), raw);
    auto buffer = makeRef<ByteArray>(1 << 16);
    int32_t got;
    while ((got = stream->read(buffer, 0, buffer->length())) > 0) {
        if (!ProbeIo::writeStandardOutput(buffer, got)) {
            std::fprintf(stderr, "vesk-probe inflate: cannot write standard output\n");
            return ProbeExit::kFailure;
        }
    }
    std::fflush(stdout);
    if (stream->status() != InflaterInputStream::Status::Finished) {
        std::fprintf(stderr, "vesk-probe inflate: %s\n", describe(stream->status()));
        return ProbeExit::kFailure;
    }
    return ProbeExit::kSuccess;
}

const ProbeCommand command{"inflate", "[--raw]  decode a zlib (or raw deflate) stream from stdin to stdout",
                           runInflate};

}  // namespace
