/*
 * Implements the waveOut calls for a single output device on top of the backend's audio queue.
 * waveOutWrite scales and hands over the samples at once, then remembers the header with the
 * sample count at which it ends. serviceWaveOut compares those counts with what the backend has
 * played and reports finished headers through the callback, while nextWaveOutTick tells when the
 * next one is due. All state is in one static device, which opening and closing set back to its
 * defaults.
 */
#include "platform/WaveOut.h"

#include <deque>
#include <vector>

#include "platform/Backend.h"
#include "platform/PlatformInternals.h"

namespace platform {
namespace {

// The header is the caller's memory and must stay valid until it is reported done.
struct QueuedBuffer {
    LPWAVEHDR header;
    uint64_t endSample;  // the backend's played-sample count at which this buffer is done
};

struct WaveOutDevice {
    bool open = false;
    LPWAVECALLBACK callback = nullptr;
    DWORD_PTR instance = 0;
    DWORD volume = 0xFFFFFFFF;
    // Running total since the device was opened; each buffer's endSample is taken from it. Buffers
    // of 4000 and 2000 samples end at 4000 and 6000.
    uint64_t samplesWritten = 0;
    std::deque<QueuedBuffer> queued;
    std::vector<int16_t> scaled;
};

WaveOutDevice& device() {
    static WaveOutDevice waveOut;
    return waveOut;
}

// A fixed non-null value that is only compared, never dereferenced.
HWAVEOUT const kDeviceHandle = reinterpret_cast<HWAVEOUT>(static_cast<uintptr_t>(0x5A0));

bool isOpenDevice(HWAVEOUT handle) {
    return handle == kDeviceHandle && device().open;
}

// Runs the callback directly on the calling thread, before the waveOut call or service pass that
// caused it returns.
void notify(UINT message, DWORD_PTR parameter) {
    if (device().callback != nullptr)
        device().callback(kDeviceHandle, message, device().instance, parameter, 0);
}

void reportDone(const QueuedBuffer& buffer) {
    // The flags change before the callback runs, so the callback can already unprepare the header
    // or write it again.
    buffer.header->dwFlags = (buffer.header->dwFlags & ~WHDR_INQUEUE) | WHDR_DONE;
    notify(MM_WOM_DONE, reinterpret_cast<DWORD_PTR>(buffer.header));
}

}  // namespace

void serviceWaveOut() {
    WaveOutDevice& waveOut = device();
    if (!waveOut.open || waveOut.queued.empty()) return;
    uint64_t played = backend().samplesPlayed();
    while (!waveOut.queued.empty() && waveOut.queued.front().endSample <= played) {
        // The entry is copied and removed before it is reported, because the callback may call
        // waveOutWrite and change the queue.
        QueuedBuffer finished = waveOut.queued.front();
        waveOut.queued.pop_front();
        reportDone(finished);
    }
}

// The front buffer is the earliest to end, as endSample never decreases along the queue. When
// nothing is queued, tick is left untouched.
bool nextWaveOutTick(DWORD& tick) {
    WaveOutDevice& waveOut = device();
    if (!waveOut.open || waveOut.queued.empty()) return false;
    tick = backend().tickWhenPlayed(waveOut.queued.front().endSample);
    return true;
}

}  // namespace platform

using namespace platform;

MMRESULT waveOutOpen(LPHWAVEOUT handle, UINT, LPCWAVEFORMATEX format, DWORD_PTR callback, DWORD_PTR instance,
                     DWORD flags) {
    if (handle == nullptr || format == nullptr) return MMSYSERR_INVALPARAM;
    *handle = nullptr;
    if (format->wFormatTag != WAVE_FORMAT_PCM || format->nChannels != 1 ||
        format->nSamplesPerSec != static_cast<DWORD>(kAudioSampleRate) || format->wBitsPerSample != 16) {
        return WAVERR_BADFORMAT;
    }
    DWORD callbackKind = flags & 0x00070000;
    if (callbackKind != CALLBACK_FUNCTION && callbackKind != CALLBACK_NULL) return MMSYSERR_INVALFLAG;
    if (device().open) return MMSYSERR_ALLOCATED;
    if (!backend().openAudio()) return MMSYSERR_NODRIVER;
    WaveOutDevice& waveOut = device();
    // Starts from fresh state, so a volume set during an earlier opening is back at full.
    waveOut = WaveOutDevice{};
    waveOut.open = true;
    waveOut.callback =
        callbackKind == CALLBACK_FUNCTION ? reinterpret_cast<LPWAVECALLBACK>(callback) : nullptr;
    waveOut.instance = instance;
    *handle = kDeviceHandle;
    // The caller's handle is stored first, so it is already valid when the callback hears of the
    // opening.
    notify(MM_WOM_OPEN, 0);
    return MMSYSERR_NOERROR;
}

MMRESULT waveOutPrepareHeader(HWAVEOUT handle, LPWAVEHDR header, UINT headerSize) {
    if (!isOpenDevice(handle)) return MMSYSERR_INVALHANDLE;
    if (header == nullptr || headerSize < sizeof(WAVEHDR) || header->lpData == nullptr)
        return MMSYSERR_INVALPARAM;
    header->dwFlags |= WHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

MMRESULT waveOutUnprepareHeader(HWAVEOUT handle, LPWAVEHDR header, UINT headerSize) {
    if (!isOpenDevice(handle)) return MMSYSERR_INVALHANDLE;
    if (header == nullptr || headerSize < sizeof(WAVEHDR)) return MMSYSERR_INVALPARAM;
    // A queued header must first be reported done, by playing to its end or by waveOutReset.
    if ((header->dwFlags & WHDR_INQUEUE) != 0) return WAVERR_STILLPLAYING;
    header->dwFlags &= ~WHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

MMRESULT waveOutWrite(HWAVEOUT handle, LPWAVEHDR header, UINT headerSize) {
    if (!isOpenDevice(handle)) return MMSYSERR_INVALHANDLE;
    if (header == nullptr || headerSize < sizeof(WAVEHDR)) return MMSYSERR_INVALPARAM;
    if ((header->dwFlags & WHDR_PREPARED) == 0) return WAVERR_UNPREPARED;
    if ((header->dwFlags & WHDR_INQUEUE) != 0) return WAVERR_STILLPLAYING;
    WaveOutDevice& waveOut = device();
    // Two bytes make one sample, so an odd last byte is dropped.
    size_t count = header->dwBufferLength / 2;
    // Samples are copied (scaled by the volume) at once, so the caller's buffer is never read later.
    waveOut.scaled.resize(count);
    // Only the low word of the volume is used, as the output is mono.
    uint32_t gain = LOWORD(waveOut.volume);
    const auto* bytes = reinterpret_cast<const uint8_t*>(header->lpData);
    for (size_t index = 0; index < count; ++index) {
        auto sample =
            static_cast<int16_t>(static_cast<uint16_t>(bytes[2 * index] | (bytes[2 * index + 1] << 8)));
        // 0xFFFF leaves the sample as it is, and 0x8000 turns 1000 into 500. The largest product,
        // 32768 * 65535, still fits in 32 bits.
        waveOut.scaled[index] =
            static_cast<int16_t>(static_cast<int32_t>(sample) * static_cast<int32_t>(gain) / 0xFFFF);
    }
    header->dwFlags = (header->dwFlags & ~WHDR_DONE) | WHDR_INQUEUE;
    backend().queueAudio(waveOut.scaled.data(), count);
    waveOut.samplesWritten += count;
    waveOut.queued.push_back({header, waveOut.samplesWritten});
    return MMSYSERR_NOERROR;
}

// Affects only later writes, since queued samples were scaled when they were written.
MMRESULT waveOutSetVolume(HWAVEOUT handle, DWORD volume) {
    if (!isOpenDevice(handle)) return MMSYSERR_INVALHANDLE;
    device().volume = volume;
    return MMSYSERR_NOERROR;
}

MMRESULT waveOutGetVolume(HWAVEOUT handle, LPDWORD volume) {
    if (!isOpenDevice(handle)) return MMSYSERR_INVALHANDLE;
    if (volume == nullptr) return MMSYSERR_INVALPARAM;
    *volume = device().volume;
    return MMSYSERR_NOERROR;
}

// Drops the sound not yet played and reports every queued header done, in the order written, so
// the caller gets its buffers back.
MMRESULT waveOutReset(HWAVEOUT handle) {
    if (!isOpenDevice(handle)) return MMSYSERR_INVALHANDLE;
    backend().clearAudio();
    WaveOutDevice& waveOut = device();
    while (!waveOut.queued.empty()) {
        QueuedBuffer finished = waveOut.queued.front();
        waveOut.queued.pop_front();
        reportDone(finished);
    }
    return MMSYSERR_NOERROR;
}

MMRESULT waveOutClose(HWAVEOUT handle) {
    if (!isOpenDevice(handle)) return MMSYSERR_INVALHANDLE;
    if (!device().queued.empty()) return WAVERR_STILLPLAYING;
    backend().closeAudio();
    // Must come before the device is cleared, because notify() reads the callback and instance
    // from it.
    notify(MM_WOM_CLOSE, 0);
    device() = WaveOutDevice{};
    return MMSYSERR_NOERROR;
}
