// Fuzz target of the WAV reader: the chunk walk over any bytes, then a few passes of the player
// with endless and single loops. Nothing may be read or mixed outside the clip and the mix.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "media/WavPlayer.h"
#include "runtime/io/ByteArrayInputStream.h"

namespace {

InputStreamRef streamOf(const uint8_t* data, size_t size) {
    ByteArrayRef bytes = makeRef<ByteArray>(static_cast<int32_t>(size));
    if (size > 0) std::memcpy(bytes->data(), data, size);
    return makeRef<ByteArrayInputStream>(bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    ByteArrayRef samples = readWaveData(streamOf(data, size));
    if (samples->length() > static_cast<int32_t>(size)) __builtin_trap();

    std::vector<int32_t> mix(2048);
    for (int32_t loops : {-1, 1}) {
        auto player = makeRef<WavPlayer>(streamOf(data, size));
        player->setLoopCount(loops);
        for (int pass = 0; pass < 3; ++pass)
            player->fillMix(2048, mix.data());
        player->fillMix(1, mix.data());
    }
    return 0;
}
