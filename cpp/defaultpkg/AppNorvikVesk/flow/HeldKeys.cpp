/*
 * Zeroes the key-down map in place, keeping the same array, and does nothing while there is none.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/HeldKeys.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"

namespace ScreenFlow {

void clearKeyDownMap() {
    MainStatics& s = mainStatics();
    if (!s.keyDownMap) return;
    for (int32_t i = 0; i < s.keyDownMap->length(); ++i)
        (*s.keyDownMap)[i] = 0;
}

}  // namespace ScreenFlow
