// Something the display can show: a size and the host's key, pointer and size events. The window
// procedure hands every event to the current Displayable; this base class ignores them all.
#pragma once

#include <cstdint>

#include "runtime/lang/CountedRef.h"

class Displayable : public virtual Object {
public:
    // The operations, in slot order.
    virtual int32_t getHeight();
    virtual int32_t getWidth();
    virtual void sizeChanged(int32_t width, int32_t height);
    // Virtual keys from the host; the answer is what the key handling answered (0: nothing).
    virtual int32_t onHostKeyDown(int32_t virtualKey);
    virtual int32_t onHostKeyUp(int32_t virtualKey);
    virtual void reservedOperation5();
    virtual void pointerPressed(int32_t x, int32_t y);
    virtual void reservedOperation7();
    virtual void pointerReleased(int32_t x, int32_t y);
    virtual void reservedOperation9();
    virtual void pointerDragged(int32_t x, int32_t y);
    virtual void onHostResize(int32_t width, int32_t height);

    // Stores the size.
    void setSize(int32_t width, int32_t height);

protected:
    Displayable() = default;

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
};
