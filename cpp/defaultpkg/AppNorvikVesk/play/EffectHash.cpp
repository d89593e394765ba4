/*
 * Holds the one hash state, starting at 0, behind a reference.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/EffectHash.h"

namespace EffectHash {

uint32_t& state() {
    static uint32_t shared = 0;
    return shared;
}

}  // namespace EffectHash
