#include "cpp/defaultpkg/AppNorvikVesk/core/KeyState.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenFlow.h"
#include "cpp/defaultpkg/MainApplication.h"

namespace {

// A key's bit in the 512-bit maps: only codes from -255 to 255 have one.
bool hasMapBit(int32_t code) {
    return code >= -255 && code <= 255;
}
int32_t mapByte(int32_t code) {
    return (code >> 3) & 63;
}
int8_t mapMask(int32_t code) {
    return static_cast<int8_t>(1 << (code & 7));
}

}  // namespace

namespace KeyState {

int32_t keyPressed(int32_t keyCode) {
    if (keyCode == 0) return 0;
    MainStatics& s = mainStatics();
    s.lastKeyCode = keyCode;
    if (s.flowClock) s.lastKeyTime = s.flowClock->time;
    if (hasMapBit(keyCode) && s.keyDownMap) {
        const int32_t index = mapByte(keyCode);
        const int8_t mask = mapMask(keyCode);
        (*s.keyPressedMap)[index] |= mask;
        (*s.keyDownMap)[index] |= mask;
        (*s.keyReleasedMap)[index] &= static_cast<int8_t>(~mask);
    }
    if (VirtualRef<MainApplication> application = mainObject()) {
        if (const int32_t consumed = application->onKeyPressed(keyCode); consumed != 0) return consumed;
    }
    if (s.postedCommand != ScreenFlow::NO_COMMAND) {
        if (const int32_t handled = ScreenFlow::handleScreenKey(s.postedCommand); handled != 0)
            return handled;
    }
    return ScreenFlow::handleScreenKey(ANY_KEY);
}

int32_t keyReleased(int32_t keyCode) {
    if (keyCode == 0) return 0;
    MainStatics& s = mainStatics();
    if (s.flowClock) s.lastReleaseTime = s.flowClock->time;
    if (hasMapBit(keyCode) && s.keyDownMap) {
        const int32_t index = mapByte(keyCode);
        const int8_t mask = mapMask(keyCode);
        if (((*s.keyPressedMap)[index] & mask) != 0)
            (*s.keyReleasedMap)[index] |= mask;
        else
            (*s.keyDownMap)[index] &= static_cast<int8_t>(~mask);
    }
    return 0;
}

void endFrame() {
    MainStatics& s = mainStatics();
    s.actionDownMask &= ~s.actionReleasePending;
    s.actionReleasePending = 0;
    s.actionPressedMask = 0;
    if (!s.keyDownMap) return;
    for (int32_t i = 0; i < 64; ++i) {
        (*s.keyDownMap)[i] &= static_cast<int8_t>(~(*s.keyReleasedMap)[i]);
        (*s.keyReleasedMap)[i] = 0;
        (*s.keyPressedMap)[i] = 0;
    }
}

bool isKeyDown(int32_t keyCode) {
    MainStatics& s = mainStatics();
    if (!hasMapBit(keyCode) || !s.keyDownMap) return false;
    return ((*s.keyDownMap)[mapByte(keyCode)] & mapMask(keyCode)) != 0;
}

}  // namespace KeyState
