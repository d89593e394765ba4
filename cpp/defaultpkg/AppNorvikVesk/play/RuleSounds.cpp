/*
 * Sends effect requests through one replaceable function pointer, set to the sound manager on
 * first use and never left null.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/RuleSounds.h"

#include <utility>

#include "cpp/defaultpkg/MmapiAudioPlayer/SoundManager.h"

namespace {

EffectSink& currentSink() {
    static EffectSink sink = &SoundManager::playEffect;
    return sink;
}

}  // namespace

void requestEffect(int32_t soundId) {
    currentSink()(soundId);
}

EffectSink setEffectSink(EffectSink sink) {
    return std::exchange(currentSink(), sink ? sink : &SoundManager::playEffect);
}
