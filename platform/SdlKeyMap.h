// Desktop keys as the handset's virtual keys:
//   arrows                      -> VK_LEFT / VK_UP / VK_RIGHT / VK_DOWN
//   Return, keypad Enter        -> VK_RETURN (fire)
//   F1, F2                      -> the left and right soft keys
//   End, F4                     -> the end key (0x23, 0x73)
//   Home, left/right GUI key    -> the home key (VK_LWIN)
//   F12, the Menu key           -> the application key (0xC3)
//   A-Z                         -> 0x41-0x5A;   0-9 -> 0x30-0x39
//   keypad 0-9                  -> VK_NUMPAD0-9 (0x60-0x69);  keypad * + - . / -> 0x6A-0x6F
//   Delete, Print Screen        -> VK_DELETE (0x2E), VK_SNAPSHOT (0x2C)
//   F3, F5-F11, Space, Backspace, Tab, Escape, Insert, Page Up/Down -> their own virtual keys
// Any other key gives 0 and is not passed on. Which keys reach the game is decided above this
// layer by the host's key map.
#pragma once

#include <SDL2/SDL_keycode.h>

#include "platform/WinTypes.h"

namespace platform {

UINT virtualKeyFromSdl(SDL_Keycode key);

}  // namespace platform
