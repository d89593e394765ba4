// The game's key codes and their translation from the platform's virtual keys.
#pragma once

#include <cstdint>

namespace KeyCode {
constexpr int32_t UP = 1;
constexpr int32_t LEFT = 2;
constexpr int32_t RIGHT = 5;
constexpr int32_t DOWN = 6;
constexpr int32_t FIRE = 8;
constexpr int32_t LEFT_SOFT_KEY = 112;
constexpr int32_t RIGHT_SOFT_KEY = 113;
// No key: the virtual key is dropped and no key event reaches the game.
constexpr int32_t NONE = 0;
}  // namespace KeyCode

// The KeyCode of a virtual key: the arrows, enter and F1/F2 map to the codes above; 0x2C, 0x2E,
// 0x41-0x5A and 0x61-0x7A keep their value; every other key gives KeyCode::NONE.
int32_t translateVirtualKey(int32_t virtualKey);
