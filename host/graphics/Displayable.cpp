/*
 * Stores the size and gives the events empty or zero-answering bodies, so a subclass overrides
 * just those it needs.
 */
#include "host/graphics/Displayable.h"

int32_t Displayable::getHeight() {
    return height_;
}

int32_t Displayable::getWidth() {
    return width_;
}

void Displayable::setSize(int32_t width, int32_t height) {
    width_ = width;
    height_ = height;
}

void Displayable::sizeChanged(int32_t, int32_t) {}
int32_t Displayable::onHostKeyDown(int32_t) {
    return 0;
}
int32_t Displayable::onHostKeyUp(int32_t) {
    return 0;
}
void Displayable::reservedOperation5() {}
void Displayable::pointerPressed(int32_t, int32_t) {}
void Displayable::reservedOperation7() {}
void Displayable::pointerReleased(int32_t, int32_t) {}
void Displayable::reservedOperation9() {}
void Displayable::pointerDragged(int32_t, int32_t) {}

// Sets the size without calling sizeChanged; GameCanvas overrides this to replace its buffer and
// then call it.
void Displayable::onHostResize(int32_t width, int32_t height) {
    setSize(width, height);
}
