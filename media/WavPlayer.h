// Plays the sample data of a RIFF WAVE file: the bytes of its "data" chunk as unsigned 8-bit mono
// samples at the device rate, whatever its "fmt " chunk declares.
#pragma once

#include <cstdint>

#include "media/ClipPlayer.h"
#include "runtime/io/InputStream.h"

class WavPlayer final : public ClipPlayer {
public:
    static constexpr int32_t kCopyBufferBytes = 2048;

    // Reads the file's chunks and keeps the contents of its "data" chunk (none: an empty player).
    explicit WavPlayer(InputStreamRef stream);

    // Adds up to min(count, 2048) samples, wrapping at the end of the data while loops remain.
    void fillMix(int32_t count, int32_t* mix) override;

    int32_t size() const { return size_; }
    int32_t position() const { return position_; }

private:
    ByteArrayRef samples_;
    int32_t size_ = 0;
    int32_t position_ = 0;
    uint8_t copyBuffer_[kCopyBufferBytes]{};
};

// The contents of the "data" chunk of a RIFF WAVE stream: the 12-byte RIFF header is skipped,
// then chunks are walked until "data". Every other chunk, "fmt " of any length among them, is
// skipped by its size plus the pad byte of an odd size. Empty when there is no "data" chunk; a
// "data" chunk that claims more than the stream holds gives the bytes that are there.
ByteArrayRef readWaveData(const InputStreamRef& stream);
