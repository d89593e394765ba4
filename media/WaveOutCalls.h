// The wave-out calls the audio device makes, gathered in one table so that tests can put failing
// calls in their place. The program uses the platform's calls throughout.
#pragma once

#include "platform/WaveOut.h"

struct WaveOutCalls {
    decltype(&waveOutOpen) open = &waveOutOpen;
    decltype(&waveOutPrepareHeader) prepareHeader = &waveOutPrepareHeader;
    decltype(&waveOutUnprepareHeader) unprepareHeader = &waveOutUnprepareHeader;
    decltype(&waveOutWrite) write = &waveOutWrite;
    decltype(&waveOutSetVolume) setVolume = &waveOutSetVolume;
    decltype(&waveOutReset) reset = &waveOutReset;
    decltype(&waveOutClose) close = &waveOutClose;
};

// The calls in use (the platform's unless replaced).
const WaveOutCalls& waveOutCalls();
// Replaces the calls; WaveOutCalls{} restores the platform's.
void setWaveOutCalls(const WaveOutCalls& calls);
