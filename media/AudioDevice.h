// The one sound output: a wave-out device opened for 22050 Hz, mono, 16-bit PCM with three output
// buffers of 2048 samples. There is no audio thread: the main loop calls pumpAudio once per pass,
// which takes back the buffers the driver has finished and refills every free buffer from the one
// registered player. The driver's callback only records the open state and marks finished buffers.
//
// The device lives until the host closes it for good at shut-down; from then on getAudioDevice
// answers null, so a player stopped or destroyed later cannot reach or reopen it.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "media/Player.h"
#include "platform/WaveOut.h"
#include "runtime/lang/CountedRef.h"

class AudioDevice final : public Object {
public:
    static constexpr int kBufferCount = 3;
    static constexpr int kSamplesPerBuffer = 2048;
    static constexpr int kBufferBytes = kSamplesPerBuffer * 2;
    static constexpr DWORD kSampleRate = 22050;

    enum class BufferState : uint8_t { Free = 1, Done = 2, Queued = 3 };

    AudioDevice() = default;
    // Stops the device, takes back every buffer and closes the device.
    ~AudioDevice() override;

    // openAudioDevice: allocates the buffers, empties the player slot and opens the wave-out
    // device at full volume. A failure leaves the device closed (and silent).
    void open();

    // The driver's callback; `instance` is the device.
    static void CALLBACK waveOutCallback(HWAVEOUT handle, UINT message, DWORD_PTR instance, DWORD_PTR first,
                                         DWORD_PTR second);

    // The player slot: one player is heard at a time. registerPlayer does nothing while another
    // player holds the slot, except that an endless loop (music) started then waits for it: when
    // the holder leaves, the last loop that waits takes the slot, so a short effect that displaced
    // the music is followed by the music rather than by silence. unregisterPlayer only empties the
    // slot when it holds that player, and a player that leaves no longer waits.
    Player* player() const { return player_; }
    Player* waitingPlayer() const { return waiting_; }
    void registerPlayer(Player* player, bool waitsForSlot = false);
    void unregisterPlayer(Player* player);

    bool isOpen() const { return open_.load() != 0; }
    HWAVEOUT handle() const { return handle_; }
    BufferState bufferState(int index) const { return states_[static_cast<size_t>(index)].load(); }
    const WAVEHDR* bufferHeader(int index) const { return headers_[static_cast<size_t>(index)].load(); }
    const std::vector<uint8_t>& bufferBytes(int index) const { return buffers_[static_cast<size_t>(index)]; }

    // pumpAudio: once per main-loop pass.
    void pump();

private:
    void releaseFinishedBuffers();
    // Mixes and queues one free buffer; false when preparing or writing it failed.
    bool fillAndQueue(size_t index);
    void mixInto(std::vector<uint8_t>& samples);
    void onBufferDone(WAVEHDR* header);

    HWAVEOUT handle_ = nullptr;
    WAVEFORMATEX format_{};
    std::atomic<uint8_t> open_{0};
    Player* player_ = nullptr;   // not counted: a player leaves the slot when it stops or goes
    Player* waiting_ = nullptr;  // not counted either, for the same reason
    std::array<std::vector<uint8_t>, kBufferCount> buffers_;
    std::array<std::atomic<BufferState>, kBufferCount> states_{};
    // Each buffer's header is kept with the buffer; the pointer is set while a write is out.
    std::array<WAVEHDR, kBufferCount> headerStorage_{};
    std::array<std::atomic<WAVEHDR*>, kBufferCount> headers_{};
    std::array<int32_t, kSamplesPerBuffer> mix_{};
};

// The device, created and opened when there is none; null once it has been closed for good.
AudioDevice* getAudioDevice();
// The device when one exists, without creating it.
AudioDevice* existingAudioDevice();
// Refills the device's free buffers (nothing while it is not open).
void pumpAudio(AudioDevice& device);
// Deletes the device when it exists and keeps any later call from making a new one.
void closeAudioDeviceForGood();
// Deletes the device and allows a new one again (tests only).
void resetAudioDevice();

// Clamps a mixed sum to the 16-bit sample range.
constexpr int16_t clampSample(int32_t sum) {
    if (sum <= -32768) return -32768;
    if (sum >= 32767) return 32767;
    return static_cast<int16_t>(sum);
}
