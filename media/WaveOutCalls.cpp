/*
 * One static table, built on first use with the platform's calls, serves both reading and
 * replacing.
 */
#include "media/WaveOutCalls.h"

namespace {

WaveOutCalls& installedCalls() {
    static WaveOutCalls calls;
    return calls;
}

}  // namespace

const WaveOutCalls& waveOutCalls() {
    return installedCalls();
}

void setWaveOutCalls(const WaveOutCalls& calls) {
    installedCalls() = calls;
}
