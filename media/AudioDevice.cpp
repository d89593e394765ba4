/*
 * Keeps one wave-out device supplied with sound from the player in its slot. Each buffer cycles
 * from Free to Queued when pump mixes and writes it, to Done when the driver's callback reports
 * it, and back to Free when a later pump unprepares its header. The callback shares only atomics
 * with the pumping code; the player slot, the mix and the sample bytes are plain data that it
 * leaves alone.
 */
#include "media/AudioDevice.h"

#include "media/WaveOutCalls.h"

namespace {

Ref<AudioDevice>& singleton() {
    static Ref<AudioDevice> device;
    return device;
}

// Set when the host has closed the device at shut-down: no device is made after that.
bool& closedForGood() {
    static bool closed = false;
    return closed;
}

constexpr DWORD kFullVolume = 0xFFFFFFFF;

}  // namespace

// A device whose open failed stays in the singleton, so later calls return that closed device
// instead of trying again.
AudioDevice* getAudioDevice() {
    Ref<AudioDevice>& device = singleton();
    if (!device && !closedForGood()) {
        device = makeRef<AudioDevice>();
        device->open();
    }
    return device.get();
}

AudioDevice* existingAudioDevice() {
    return singleton().get();
}

void pumpAudio(AudioDevice& device) {
    device.pump();
}

void closeAudioDeviceForGood() {
    // Set before the device goes, so a getAudioDevice call made during its destruction gets null
    // instead of a new device.
    closedForGood() = true;
    // The singleton reads empty before the device's destructor runs.
    Ref<AudioDevice> closing = std::move(singleton());
    closing.clear();
}

void resetAudioDevice() {
    Ref<AudioDevice> closing = std::move(singleton());
    closing.clear();
    closedForGood() = false;
}

void AudioDevice::open() {
    format_ = WAVEFORMATEX{};
    format_.wFormatTag = WAVE_FORMAT_PCM;
    format_.nChannels = 1;
    format_.nSamplesPerSec = kSampleRate;
    // 22050 samples of 2 bytes give 44100 bytes per second. A buffer of 2048 samples lasts about
    // 93 ms and three last about 279 ms, so a longer gap between pumps is heard as a break.
    format_.nAvgBytesPerSec = kSampleRate * 2;
    format_.nBlockAlign = 2;
    format_.wBitsPerSample = 16;
    format_.cbSize = 0;
    for (size_t index = 0; index < kBufferCount; ++index) {
        buffers_[index].assign(kBufferBytes, 0);
        states_[index].store(BufferState::Free);
        headers_[index].store(nullptr);
    }
    player_ = nullptr;
    waiting_ = nullptr;
    const WaveOutCalls& calls = waveOutCalls();
    // The buffer states are reset before this call because the callback receives the device
    // pointer from here on. A successful return does not itself mark the device open: isOpen turns
    // true when the callback gets MM_WOM_OPEN.
    MMRESULT result =
        calls.open(&handle_, WAVE_MAPPER, &format_, reinterpret_cast<DWORD_PTR>(&waveOutCallback),
                   reinterpret_cast<DWORD_PTR>(this), CALLBACK_FUNCTION);
    if (result != MMSYSERR_NOERROR) {
        handle_ = nullptr;
        return;
    }
    calls.setVolume(handle_, kFullVolume);
}

AudioDevice::~AudioDevice() {
    const WaveOutCalls& calls = waveOutCalls();
    // The reset reports every queued buffer done, so each header can be taken back.
    if (handle_ != nullptr) calls.reset(handle_);
    for (size_t index = 0; index < kBufferCount; ++index) {
        WAVEHDR* header = headers_[index].exchange(nullptr);
        if (header != nullptr && handle_ != nullptr) calls.unprepareHeader(handle_, header, sizeof(WAVEHDR));
        states_[index].store(BufferState::Free);
        buffers_[index].clear();
        buffers_[index].shrink_to_fit();
    }
    // Comes after the reset and the unprepare loop, since wave-out refuses to close while buffers
    // are still queued.
    if (handle_ != nullptr) calls.close(handle_);
    handle_ = nullptr;
    player_ = nullptr;
    waiting_ = nullptr;
}

void CALLBACK AudioDevice::waveOutCallback(HWAVEOUT, UINT message, DWORD_PTR instance, DWORD_PTR first,
                                           DWORD_PTR) {
    auto* device = reinterpret_cast<AudioDevice*>(instance);
    if (device == nullptr) return;
    switch (message) {
        case MM_WOM_OPEN:
            device->open_.store(1);
            break;
        case MM_WOM_CLOSE:
            device->open_.store(0);
            break;
        case MM_WOM_DONE:
            device->onBufferDone(reinterpret_cast<WAVEHDR*>(first));
            break;
        default:
            break;
    }
}

// Runs inside the driver's callback, where wave-out functions must not be called, so it only
// records the header and state and leaves unpreparing to releaseFinishedBuffers. dwUser holds the
// buffer index that fillAndQueue stored.
void AudioDevice::onBufferDone(WAVEHDR* header) {
    if (header == nullptr || header->dwUser >= kBufferCount) return;
    const size_t index = header->dwUser;
    headers_[index].store(header);
    const bool stillQueued = (header->dwFlags & WHDR_PREPARED) != 0 && (header->dwFlags & WHDR_DONE) == 0;
    states_[index].store(stillQueued ? BufferState::Queued : BufferState::Done);
}

void AudioDevice::registerPlayer(Player* player, bool waitsForSlot) {
    if (player_ == nullptr) {
        player_ = player;
    } else if (waitsForSlot && player_ != player) {
        waiting_ = player;
    }
}

// Clearing the waiting place first lets a waiting player leave without disturbing the holder. When
// the holder leaves, the waiting player moves up, or the slot becomes empty if none waits.
void AudioDevice::unregisterPlayer(Player* player) {
    if (waiting_ == player) waiting_ = nullptr;
    if (player_ != player) return;
    player_ = waiting_;
    waiting_ = nullptr;
}

void AudioDevice::pump() {
    if (!isOpen()) return;
    // Releasing first lets a buffer that has finished be refilled in the same pass.
    releaseFinishedBuffers();
    for (size_t index = 0; index < kBufferCount; ++index) {
        if (states_[index].load() != BufferState::Free) continue;
        if (!fillAndQueue(index)) return;  // the buffer is recycled at the next pass
    }
}

void AudioDevice::releaseFinishedBuffers() {
    for (size_t index = 0; index < kBufferCount; ++index) {
        if (states_[index].load() != BufferState::Done) continue;
        // A buffer whose write failed has no header left to unprepare.
        WAVEHDR* header = headers_[index].exchange(nullptr);
        if (header != nullptr) waveOutCalls().unprepareHeader(handle_, header, sizeof(WAVEHDR));
        states_[index].store(BufferState::Free);
    }
}

void AudioDevice::mixInto(std::vector<uint8_t>& samples) {
    // With no player the zeros remain, so silence is queued and the buffers keep cycling.
    mix_.fill(0);
    if (player_ != nullptr) player_->fillMix(kSamplesPerBuffer, mix_.data());
    for (size_t sample = 0; sample < kSamplesPerBuffer; ++sample) {
        // Sums are clamped, then stored low byte first: 40000 becomes 32767 (0x7FFF), written as
        // FF 7F.
        const auto bits = static_cast<uint16_t>(clampSample(mix_[sample]));
        samples[2 * sample] = static_cast<uint8_t>(bits & 0xFF);
        samples[2 * sample + 1] = static_cast<uint8_t>(bits >> 8);
    }
}

bool AudioDevice::fillAndQueue(size_t index) {
    const WaveOutCalls& calls = waveOutCalls();
    mixInto(buffers_[index]);
    WAVEHDR* header = &headerStorage_[index];
    *header = WAVEHDR{};
    header->lpData = reinterpret_cast<LPSTR>(buffers_[index].data());
    header->dwBufferLength = kBufferBytes;
    header->dwFlags = 0;
    header->dwUser = index;
    // State and header are set before the write because the callback may report the buffer done
    // before write returns. Setting Queued afterwards could overwrite that Done, and the buffer
    // would never be released.
    states_[index].store(BufferState::Queued);
    headers_[index].store(header);
    if (calls.prepareHeader(handle_, header, sizeof(WAVEHDR)) != MMSYSERR_NOERROR) {
        headers_[index].store(nullptr);
        // Done with a null header makes the next releaseFinishedBuffers free the buffer without
        // unpreparing it.
        states_[index].store(BufferState::Done);
        return false;
    }
    if (calls.write(handle_, header, sizeof(WAVEHDR)) != MMSYSERR_NOERROR) {
        calls.unprepareHeader(handle_, header, sizeof(WAVEHDR));
        headers_[index].store(nullptr);
        states_[index].store(BufferState::Done);
        return false;
    }
    return true;
}
