// The hook through which the display classes reach the host's screen: the display's pixel depth
// (the bit count every frame buffer and image follows) and the presentation of a finished frame.
// The host installs its presenter at start-up; until then the depth reads 0, so a game canvas gets
// no frame buffer and nothing is presented.
#pragma once

#include <cstdint>

#include "runtime/lang/CountedRef.h"

class ScreenPresenter : public virtual Object {
public:
    // Pixel depth of the screen in bits: 16, 24 or 32 on real screens (12 and 18 are images only);
    // 0 while the screen is not initialised.
    virtual int32_t bitCount() = 0;
    // Copies a whole frame buffer to the screen: rows of `width` pixels packed one after another,
    // 2 bytes a pixel at bit count 16 and 4 bytes at 24 and 32.
    virtual void present(int32_t width, int32_t height, const void* pixels) = 0;
    // The same frame buffer again, not drawn on since it was last handed to present. A presenter
    // whose screen still shows it may skip the copy; by default it is presented as any frame.
    virtual void presentUnchanged(int32_t width, int32_t height, const void* pixels) {
        present(width, height, pixels);
    }
};

// Installs the presenter (null removes it).
void setScreenPresenter(Ref<ScreenPresenter> presenter);
// The installed presenter, or null.
Ref<ScreenPresenter> screenPresenter();
// The display's bit count: the presenter's, or 0 without one.
int32_t displayBitCount();
