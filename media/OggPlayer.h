// Plays an Ogg Vorbis clip held in memory, decoded by vorbisfile at the pace the audio device asks
// for samples. The clip is taken as 22050 Hz mono: nothing is resampled or mixed down.
#pragma once

// Without this the header defines stdio-based callback tables that nothing here uses.
#ifndef OV_EXCLUDE_STATIC_CALLBACKS
#define OV_EXCLUDE_STATIC_CALLBACKS
#endif
#include <vorbis/vorbisfile.h>

#include <cstdint>

#include "media/ClipPlayer.h"
#include "runtime/io/InputStream.h"

class OggPlayer final : public ClipPlayer {
public:
    static constexpr int32_t kPcmBufferBytes = 4096;
    static constexpr int32_t kPcmBufferSamples = kPcmBufferBytes / 2;

    // Reads the stream's available bytes and opens the decoder over them. A clip that does not
    // open gives a silent player.
    explicit OggPlayer(InputStreamRef stream);
    ~OggPlayer() override;

    // Decodes 4096 bytes (2048 samples) and adds them to mix[0 .. min(count, 2048) - 1]. The pass
    // that meets the end of the clip mixes nothing: it counts the loop and rewinds. A pass whose
    // decoding fails mixes nothing and the next pass tries again.
    void fillMix(int32_t count, int32_t* mix) override;

    bool isOpen() const { return open_; }
    int32_t size() const { return size_; }

    // The decoder's callbacks over the clip in memory (the data source is the player).
    static size_t readCallback(void* buffer, size_t elementSize, size_t count, void* source);
    static int seekCallback(void* source, ogg_int64_t offset, int whence);
    static long tellCallback(void* source);

private:
    ByteArrayRef clip_;
    int32_t size_ = 0;
    int32_t position_ = 0;
    bool open_ = false;
    OggVorbis_File file_{};
    uint8_t pcm_[kPcmBufferBytes]{};
};
