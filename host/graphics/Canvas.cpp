/*
 * Filters the host's keys: one that translates to KeyCode::NONE is answered with 0 and never
 * reaches keyPressed or keyReleased. The other operations are empty or give fixed answers until a
 * subclass overrides them.
 */
#include "host/graphics/Canvas.h"

#include "host/graphics/KeyCode.h"

// GameCanvas calls this last in its resize, when the size is already set, so this version merely
// stores the same values again.
void Canvas::sizeChanged(int32_t width, int32_t height) {
    setSize(width, height);
}

int32_t Canvas::onHostKeyDown(int32_t virtualKey) {
    int32_t keyCode = translateVirtualKey(virtualKey);
    return keyCode != KeyCode::NONE ? keyPressed(keyCode) : 0;
}

int32_t Canvas::onHostKeyUp(int32_t virtualKey) {
    int32_t keyCode = translateVirtualKey(virtualKey);
    return keyCode != KeyCode::NONE ? keyReleased(keyCode) : 0;
}

// Key codes double as game actions, so no table is needed.
int32_t Canvas::getGameAction(int32_t keyCode) {
    switch (keyCode) {
        case KeyCode::UP:
        case KeyCode::LEFT:
        case KeyCode::RIGHT:
        case KeyCode::DOWN:
        case KeyCode::FIRE:
            return keyCode;
        default:
            return 0;
    }
}

int32_t Canvas::getKeyCode(int32_t) {
    return 0;
}
int32_t Canvas::hasPointerEvents() {
    return 0;
}
int32_t Canvas::hasPointerMotionEvents() {
    return 0;
}
int32_t Canvas::hasRepeatEvents() {
    return 0;
}
int32_t Canvas::isDoubleBuffered() {
    return 1;
}
void Canvas::keyRepeated(int32_t) {}
void Canvas::hideNotify() {}
void Canvas::showNotify() {}
int32_t Canvas::keyPressed(int32_t) {
    return 0;
}
int32_t Canvas::keyReleased(int32_t) {
    return 0;
}
void Canvas::serviceRepaints() {}
