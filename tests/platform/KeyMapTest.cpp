// Desktop keys as the handset's virtual keys (the SDL backend's table).
#include <gtest/gtest.h>

#include "platform/SdlKeyMap.h"
#include "platform/VirtualKeys.h"

namespace {

TEST(KeyMapTest, HandsetKeysHaveTheirVirtualKeys) {
    struct Case {
        SDL_Keycode key;
        UINT expected;
    };
    for (const Case& c :
         {Case{SDLK_UP, 0x26}, Case{SDLK_LEFT, 0x25}, Case{SDLK_RIGHT, 0x27}, Case{SDLK_DOWN, 0x28},
          Case{SDLK_RETURN, 0x0D}, Case{SDLK_KP_ENTER, 0x0D},  // fire
          Case{SDLK_F1, 0x70}, Case{SDLK_F2, 0x71},            // soft keys
          Case{SDLK_END, 0x23}, Case{SDLK_F4, 0x73},           // end key
          Case{SDLK_HOME, 0x5B}, Case{SDLK_LGUI, 0x5B},        // home key
          Case{SDLK_F12, 0xC3}, Case{SDLK_APPLICATION, 0xC3},  // application key
          Case{SDLK_a, 0x41}, Case{SDLK_z, 0x5A}, Case{SDLK_0, 0x30}, Case{SDLK_9, 0x39},
          Case{SDLK_KP_0, 0x60}, Case{SDLK_KP_1, 0x61}, Case{SDLK_KP_9, 0x69}, Case{SDLK_KP_MULTIPLY, 0x6A},
          Case{SDLK_KP_PLUS, 0x6B}, Case{SDLK_KP_MINUS, 0x6D}, Case{SDLK_KP_PERIOD, 0x6E},
          Case{SDLK_KP_DIVIDE, 0x6F}, Case{SDLK_DELETE, 0x2E}, Case{SDLK_PRINTSCREEN, 0x2C},
          Case{SDLK_F3, 0x72}, Case{SDLK_F5, 0x74}, Case{SDLK_F11, 0x7A}, Case{SDLK_SPACE, 0x20},
          Case{SDLK_ESCAPE, 0x1B},
          // Keys the handset does not have are not passed on at all.
          Case{SDLK_LSHIFT, 0}, Case{SDLK_CAPSLOCK, 0}, Case{SDLK_F13, 0}, Case{SDLK_VOLUMEUP, 0}}) {
        EXPECT_EQ(platform::virtualKeyFromSdl(c.key), c.expected) << "key " << c.key;
    }
}

TEST(KeyMapTest, EveryLetterMapsToItsCapital) {
    for (SDL_Keycode key = SDLK_a; key <= SDLK_z; ++key) {
        EXPECT_EQ(platform::virtualKeyFromSdl(key), static_cast<UINT>('A' + (key - SDLK_a)));
    }
}

}  // namespace
