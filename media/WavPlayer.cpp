/*
 * Finds the "data" chunk of a RIFF stream once, at construction, then mixes its bytes into the
 * caller's buffer on request. position_ carries over from one fillMix call to the next, and
 * finishLoop decides at each wrap whether playing goes on.
 */
#include "media/WavPlayer.h"

#include <algorithm>
#include <cstring>

#include "media/ClipBytes.h"

namespace {

constexpr int32_t kRiffHeaderBytes = 12;
constexpr int32_t kChunkHeaderBytes = 8;

// Reads exactly count bytes; false when the stream ends first.
bool readExactly(const InputStreamRef& stream, const ByteArrayRef& into, int32_t count) {
    int32_t offset = 0;
    while (offset < count) {
        // A read may deliver fewer bytes than asked for, so the rest is requested from the new
        // offset.
        const int32_t got = stream->read(into, offset, count - offset);
        if (got <= 0) return false;
        offset += got;
    }
    return true;
}

uint32_t littleEndian32(const ByteArray& bytes, int32_t at) {
    // Unsigned bytes keep values from 0x80 up from sign-extending into the higher bits; 10 27 00
    // 00 gives 0x2710, or 10000.
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    return static_cast<uint32_t>(data[at]) | static_cast<uint32_t>(data[at + 1]) << 8 |
           static_cast<uint32_t>(data[at + 2]) << 16 | static_cast<uint32_t>(data[at + 3]) << 24;
}

bool hasId(const ByteArray& header, const char* id) {
    return std::memcmp(header.data(), id, 4) == 0;
}

}  // namespace

ByteArrayRef readWaveData(const InputStreamRef& stream) {
    if (!stream || !skipClipBytes(stream, kRiffHeaderBytes)) return makeRef<ByteArray>(0);
    ByteArrayRef header = makeRef<ByteArray>(kChunkHeaderBytes);
    while (readExactly(stream, header, kChunkHeaderBytes)) {
        const uint32_t chunkSize = littleEndian32(*header, 4);
        if (hasId(*header, "data")) {
            // A size above the int range cannot be held; the stream's end limits it anyway.
            const auto size = static_cast<int32_t>(std::min<uint32_t>(chunkSize, 0x7FFFFFFF));
            return readClipBytes(stream, size);
        }
        // Chunks are word-aligned: an odd size is followed by one pad byte.
        if (!skipClipBytes(stream, static_cast<int64_t>(chunkSize) + (chunkSize & 1))) break;
    }
    return makeRef<ByteArray>(0);
}

// size_ is read from samples_, so samples_ must stay declared before it.
WavPlayer::WavPlayer(InputStreamRef stream) : samples_(readWaveData(stream)), size_(samples_->length()) {}

void WavPlayer::fillMix(int32_t count, int32_t* mix) {
    if (size_ == 0 || count <= 0 || mix == nullptr) return;
    const int32_t wanted = std::min(count, kCopyBufferBytes);
    const auto* data = reinterpret_cast<const uint8_t*>(samples_->data());
    int32_t copied = 0;
    while (copied < wanted) {
        const int32_t needed = wanted - copied;
        const int32_t remaining = size_ - position_;
        // An exact fit leaves position_ at size_; the next call then copies nothing at first,
        // counts the loop and wraps.
        if (remaining >= needed) {
            std::memcpy(copyBuffer_ + copied, data + position_, static_cast<size_t>(needed));
            position_ += needed;
            copied += needed;
            break;
        }
        // With size 1000, position 900 and 300 wanted, 100 bytes are copied here, then 200 from
        // the start if a loop remains.
        std::memcpy(copyBuffer_ + copied, data + position_, static_cast<size_t>(remaining));
        copied += remaining;
        position_ = 0;
        if (!finishLoop()) break;
    }
    // Only the bytes gathered are mixed; 128 is silence, 0 becomes -32768 and 255 becomes 32512.
    for (int32_t i = 0; i < copied; ++i)
        mix[i] += (static_cast<int32_t>(copyBuffer_[i]) - 128) * 256;
}
