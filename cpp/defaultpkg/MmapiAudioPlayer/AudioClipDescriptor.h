// One sound of the sound bank as its index describes it: channel, priority, loop flag, media type
// and where its clip lies in the bank resource. Everything but the size is fixed at creation; the
// size is recorded when the clip is read.
#pragma once

#include <cstdint>

#include "cpp/defaultpkg/MmapiAudioPlayer/ClipDescriptor.h"

// Media types of the bank's entries.
namespace MediaType {
inline constexpr int32_t MIDI = 1;
inline constexpr int32_t WAV = 2;
inline constexpr int32_t MP3 = 3;
inline constexpr int32_t OGG_VORBIS = 4;
}  // namespace MediaType

struct ClipParameters {
    int32_t soundId = 0;
    int32_t channel = 0;
    int32_t mediaType = 0;
    int32_t priority = 0;
    bool loop = false;
    bool flag = false;
    int32_t sourceSlot = 0;
    int32_t archiveOffset = 0;
};

class AudioClipDescriptor final : public virtual Object, public ClipDescriptor {
public:
    static constexpr TypeId TYPE_ID = 0x70000033;

    explicit AudioClipDescriptor(const ClipParameters& parameters) : parameters_(parameters) {}

    bool instanceOf(TypeId id) override;
    void* castTo(TypeId id) override;

    int32_t getSoundId() override { return parameters_.soundId; }
    int32_t getMediaType() override { return parameters_.mediaType; }
    // ".mid", ".wav", ".mp3" or ".ogg" by media type; null for any other type.
    StringRef getFileExtension() override;
    int32_t getChannel() override { return parameters_.channel; }
    int32_t getPriority() override { return parameters_.priority; }
    bool isLooping() override { return parameters_.loop; }
    int32_t getArchiveOffset() override { return parameters_.archiveOffset; }
    int32_t getSourceSlot() override { return parameters_.sourceSlot; }
    // "audio/midi", "audio/x-wav", "audio/mpeg" or "audio/ogg" by media type; null for any other.
    StringRef getContentType() override;
    bool getFlag() override { return parameters_.flag; }
    int32_t getSize() override { return size_; }
    void setSize(int32_t size) override { size_ = size; }

private:
    ClipParameters parameters_;
    int32_t size_ = 0;
};
