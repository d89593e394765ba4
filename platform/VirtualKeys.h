// The handset's virtual-key codes, as the window messages carry them in wParam.
#pragma once

#include "platform/WinTypes.h"

constexpr UINT VK_BACK = 0x08;
constexpr UINT VK_TAB = 0x09;
constexpr UINT VK_RETURN = 0x0D;  // the fire key
constexpr UINT VK_SHIFT = 0x10;
constexpr UINT VK_CONTROL = 0x11;
constexpr UINT VK_ESCAPE = 0x1B;
constexpr UINT VK_SPACE = 0x20;
constexpr UINT VK_PRIOR = 0x21;
constexpr UINT VK_NEXT = 0x22;
constexpr UINT VK_END = 0x23;  // the handset's end key
constexpr UINT VK_HOME = 0x24;
constexpr UINT VK_LEFT = 0x25;
constexpr UINT VK_UP = 0x26;
constexpr UINT VK_RIGHT = 0x27;
constexpr UINT VK_DOWN = 0x28;
constexpr UINT VK_SNAPSHOT = 0x2C;
constexpr UINT VK_INSERT = 0x2D;
constexpr UINT VK_DELETE = 0x2E;
// '0' to '9' are 0x30 to 0x39 and 'A' to 'Z' are 0x41 to 0x5A, the characters' own codes.
constexpr UINT VK_LWIN = 0x5B;  // the handset's home key
constexpr UINT VK_APPS = 0x5D;
constexpr UINT VK_NUMPAD0 = 0x60;
constexpr UINT VK_NUMPAD1 = 0x61;
constexpr UINT VK_NUMPAD9 = 0x69;
constexpr UINT VK_MULTIPLY = 0x6A;
constexpr UINT VK_ADD = 0x6B;
constexpr UINT VK_SEPARATOR = 0x6C;
constexpr UINT VK_SUBTRACT = 0x6D;
constexpr UINT VK_DECIMAL = 0x6E;
constexpr UINT VK_DIVIDE = 0x6F;
constexpr UINT VK_F1 = 0x70;  // left soft key
constexpr UINT VK_F2 = 0x71;  // right soft key
constexpr UINT VK_F3 = 0x72;
constexpr UINT VK_F4 = 0x73;  // the handset's end key as some handsets send it
constexpr UINT VK_F5 = 0x74;
constexpr UINT VK_F8 = 0x77;  // the handset keypad's star key
constexpr UINT VK_F9 = 0x78;  // the handset keypad's hash key
constexpr UINT VK_F12 = 0x7B;
constexpr UINT VK_APPLICATION1 = 0xC3;  // the first application hardware key

// The key that the handset's application-key association (SHSetAppKeyWndAssoc) names.
constexpr BYTE VK_APPLICATION_KEY = static_cast<BYTE>(VK_APPLICATION1);
