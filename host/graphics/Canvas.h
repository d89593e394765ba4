// A Displayable that turns the host's virtual keys into the game's key codes (KeyCode.h) and
// hands them to keyPressed and keyReleased, and answers the game-action query.
#pragma once

#include "host/graphics/Displayable.h"

class Canvas : public Displayable {
public:
    // The operations after Displayable's, in slot order.
    void sizeChanged(int32_t width, int32_t height) override;  // stores the size
    int32_t onHostKeyDown(int32_t virtualKey) override;
    int32_t onHostKeyUp(int32_t virtualKey) override;
    // 1, 2, 5, 6 and 8 (the directions and fire) answer themselves; other codes 0.
    virtual int32_t getGameAction(int32_t keyCode);
    virtual int32_t getKeyCode(int32_t gameAction);  // 0
    virtual int32_t hasPointerEvents();              // 0
    virtual int32_t hasPointerMotionEvents();        // 0
    virtual int32_t hasRepeatEvents();               // 0
    virtual int32_t isDoubleBuffered();              // 1
    virtual void keyRepeated(int32_t keyCode);
    virtual void hideNotify();
    virtual void showNotify();
    // Key codes of presses and releases; the answer is handed back to the host.
    virtual int32_t keyPressed(int32_t keyCode);
    virtual int32_t keyReleased(int32_t keyCode);
    virtual void serviceRepaints();

protected:
    Canvas() = default;
};
