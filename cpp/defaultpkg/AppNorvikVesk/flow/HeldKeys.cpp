#include "cpp/defaultpkg/AppNorvikVesk/flow/HeldKeys.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"

namespace ScreenFlow {

namespace {

constexpr int32_t UP_ACTION = 1;
constexpr int32_t DOWN_ACTION = 6;
// The key codes of the up and down keys, which count as held also without their action bit.
constexpr int32_t UP_KEY = 1;
constexpr int32_t DOWN_KEY = 6;

bool isKeyCodeDown(int32_t code) {
    const MainStatics& s = mainStatics();
    if (!s.keyDownMap) return false;
    return ((*s.keyDownMap)[(code >> 3) & 63] & (1 << (code & 7))) != 0;
}

bool isHeld(int32_t action, int32_t keyCode) {
    return ((mainStatics().actionDownMask >> action) & 1) != 0 || isKeyCodeDown(keyCode);
}

}  // namespace

int32_t stepHeldMenuIndex(int32_t index, int32_t count) {
    const int32_t step = (isHeld(DOWN_ACTION, DOWN_KEY) ? 1 : 0) - (isHeld(UP_ACTION, UP_KEY) ? 1 : 0);
    if (step == 0) return index;
    int32_t next = index + step;
    if (next < 0)
        next = count - 1;
    else if (next > count - 1)
        next = 0;
    clearHeldKeys();
    return next;
}

void clearHeldKeys() {
    mainStatics().actionDownMask = 0;
    clearKeyDownMap();
}

void clearKeyDownMap() {
    MainStatics& s = mainStatics();
    if (!s.keyDownMap) return;
    for (int32_t i = 0; i < s.keyDownMap->length(); ++i)
        (*s.keyDownMap)[i] = 0;
}

}  // namespace ScreenFlow
