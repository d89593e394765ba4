// The screen engine's clearing of the held keys after a command ran, so that a held key acts once.
#pragma once

namespace ScreenFlow {

// Clears the key-down map (the held game actions stay).
void clearKeyDownMap();

}  // namespace ScreenFlow
