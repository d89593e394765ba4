// The screen engine's use of the held keys: a list index stepped by the held up and down keys,
// and the clearing of the held keys after a command ran, so that a held key acts once.
#pragma once

#include <cstdint>

namespace ScreenFlow {

// DOWN minus UP of the held keys moves the index, wrapping from -1 to count - 1 and from count to
// 0; a move clears the held keys. Answers the index unchanged when neither or both are held.
int32_t stepHeldMenuIndex(int32_t index, int32_t count);
// Clears the held game actions and the key-down map.
void clearHeldKeys();
// Clears the key-down map only.
void clearKeyDownMap();

}  // namespace ScreenFlow
