#include "media/OggPlayer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "media/ClipBytes.h"

OggPlayer::OggPlayer(InputStreamRef stream) {
    const int32_t announced = stream ? stream->available() : 0;
    clip_ = readClipBytes(stream, announced);
    size_ = clip_->length();
    position_ = 0;
    const ov_callbacks callbacks{&OggPlayer::readCallback, &OggPlayer::seekCallback, nullptr,
                                 &OggPlayer::tellCallback};
    // On failure vorbisfile clears the decoder itself; the player then stays silent.
    open_ = ov_open_callbacks(this, &file_, nullptr, 0, callbacks) == 0;
}

OggPlayer::~OggPlayer() {
    if (open_) ov_clear(&file_);
}

size_t OggPlayer::readCallback(void* buffer, size_t, size_t count, void* source) {
    auto* player = static_cast<OggPlayer*>(source);
    if (player->position_ >= player->size_ || player->position_ < 0) return 0;
    const size_t remaining = static_cast<size_t>(player->size_ - player->position_);
    const size_t copied = std::min(count, remaining);
    std::memcpy(buffer, player->clip_->data() + player->position_, copied);
    player->position_ += static_cast<int32_t>(copied);
    return copied;
}

int OggPlayer::seekCallback(void* source, ogg_int64_t offset, int whence) {
    auto* player = static_cast<OggPlayer*>(source);
    int64_t target = player->position_;
    switch (whence) {
        case SEEK_SET:
            target = offset;
            break;
        case SEEK_CUR:
            target = static_cast<int64_t>(player->position_) + offset;
            break;
        case SEEK_END:
            target = static_cast<int64_t>(player->size_) + offset;
            break;
        default:
            break;
    }
    // A position outside the clip, before its start as well as past its end, is refused.
    if (target < 0 || target > player->size_) {
        player->position_ = 0;
        return -1;
    }
    player->position_ = static_cast<int32_t>(target);
    return 0;
}

long OggPlayer::tellCallback(void* source) {
    return static_cast<OggPlayer*>(source)->position_;
}

void OggPlayer::fillMix(int32_t count, int32_t* mix) {
    if (!open_) return;
    int32_t got = 0;
    while (got < kPcmBufferBytes) {
        int section = 0;
        const long result = ov_read(&file_, reinterpret_cast<char*>(pcm_ + got), kPcmBufferBytes - got,
                                    0 /* little-endian */, 2, 1 /* signed */, &section);
        if (result == 0) {
            // The end of the clip: what this pass gathered is dropped.
            finishLoop();
            ov_time_seek(&file_, 0.0);
            return;
        }
        // Every decoding failure (a hole, a bad link, a damaged packet) ends this pass.
        if (result < 0) return;
        got += static_cast<int32_t>(result);
    }
    if (mix == nullptr) return;
    const int32_t samples = std::min(count, kPcmBufferSamples);
    for (int32_t i = 0; i < samples; ++i) {
        const auto bits = static_cast<uint16_t>(pcm_[2 * i] | pcm_[2 * i + 1] << 8);
        mix[i] += static_cast<int16_t>(bits);
    }
}
