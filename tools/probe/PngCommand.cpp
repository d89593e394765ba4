// vesk-probe png FILE [DEPTH]: decodes a PNG file with our decoder into an image of the depth (12,
// 16, 18, 24 or 32; 24 when left out) and prints "WIDTH HEIGHT OPAQUE" on the first line, then every
// pixel as 0xAARRGGBB read back with getRGB, one image row a line. Exits with 1 and a one-line error
// when the file cannot be read or the decoder gives no image.
#include <charconv>
#include <cstdio>
#include <string>

#include "ProbeCommand.h"
#include "ProbeIo.h"
#include "host/graphics/Image.h"
#include "host/graphics/ImageFactory.h"
#include "host/graphics/PixelFormat.h"
#include "platform/Utf8Codec.h"
#include "runtime/io/ByteArrayInputStream.h"

namespace {

bool parseDepth(std::string_view text, int32_t& depth) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), depth);
    return error == std::errc() && end == text.data() + text.size() && PixelFormat::isSupportedDepth(depth);
}

void printPixels(Image& image) {
    int32_t width = image.getWidth();
    auto row = makeRef<IntArray>(width);
    for (int32_t y = 0; y < image.getHeight(); ++y) {
        image.getRGB(row, 0, width, 0, y, width, 1);
        for (int32_t x = 0; x < width; ++x) {
            std::printf(x == 0 ? "0x%08X" : " 0x%08X", static_cast<uint32_t>((*row)[x]));
        }
        std::printf("\n");
    }
}

int runPng(ProbeArguments arguments) {
    int32_t depth = 24;
    if (arguments.empty() || arguments.size() > 2 ||
        (arguments.size() == 2 && !parseDepth(arguments[1], depth))) {
        std::fprintf(stderr, "usage: vesk-probe png FILE [DEPTH]  (DEPTH: 12, 16, 18, 24 or 32)\n");
        return ProbeExit::kUsage;
    }
    std::string path(arguments[0]);
    std::string error;
    auto file = ProbeIo::readFile(path, error);
    if (!file) {
        std::fprintf(stderr, "vesk-probe png: %s %s\n", platform::escapedForMessage(path).c_str(),
                     error.c_str());
        return ProbeExit::kFailure;
    }
    Ref<Image> image =
        createImageFromStream(makeRef<ByteArrayInputStream>(ProbeIo::toByteArray(*file)), depth);
    if (!image) {
        std::fprintf(stderr, "vesk-probe png: %s is not a PNG image the decoder can show\n", path.c_str());
        return ProbeExit::kFailure;
    }
    std::printf("%d %d %d\n", image->getWidth(), image->getHeight(), image->isOpaque() ? 1 : 0);
    printPixels(*image);
    return std::fflush(stdout) == 0 ? ProbeExit::kSuccess : ProbeExit::kFailure;
}

const ProbeCommand command{"png", "FILE [DEPTH]  decode a PNG file and print its size, opacity and pixels",
                           runPng};

}  // namespace
