/*
 * Named keys are matched first by the switch, and whatever it leaves falls to a range test that
 * passes codes through unchanged or gives NONE.
 */
#include "host/graphics/KeyCode.h"

#include "platform/VirtualKeys.h"

int32_t translateVirtualKey(int32_t virtualKey) {
    switch (virtualKey) {
        case VK_UP:
            return KeyCode::UP;
        case VK_LEFT:
            return KeyCode::LEFT;
        case VK_RIGHT:
            return KeyCode::RIGHT;
        case VK_DOWN:
            return KeyCode::DOWN;
        case VK_RETURN:
            return KeyCode::FIRE;
        case VK_F1:
            return KeyCode::LEFT_SOFT_KEY;
        case VK_F2:
            return KeyCode::RIGHT_SOFT_KEY;
        case 0x2C:
        case 0x2E:
            return virtualKey;
        default:
            break;
    }
    // 0x70 and 0x71 would pass the second range as 112 and 113, the values of the two soft keys.
    if ((virtualKey >= 0x41 && virtualKey <= 0x5A) || (virtualKey >= 0x61 && virtualKey <= 0x7A))
        return virtualKey;
    return KeyCode::NONE;
}
