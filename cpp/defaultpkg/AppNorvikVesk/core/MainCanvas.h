// The game's one screen: a full-screen GameCanvas made once at the start of the game. Keys go to
// the key state, stylus events to the pending pointer, a size change lays the screen out anew, and
// its frame step is what the frame task runs every frame.
//
// The pointer handling while the game is paused, the text screens' and lists' rebuild on a size
// change and the resume check are not here yet.
#pragma once

#include <cstdint>

#include "host/graphics/Display.h"
#include "host/graphics/GameCanvas.h"

class MainApplication;

class MainCanvas : public GameCanvas {
public:
    static constexpr TypeId TYPE_ID = 0x70000020;
    static constexpr TypeId STEPPER_TYPE_ID = 0x7000001F;

    // The frame buffer's Graphics is taken once, then the layout is computed for the canvas size.
    MainCanvas();
    ~MainCanvas() override;

    bool instanceOf(TypeId id) override;
    void* castTo(TypeId id) override;

    void sizeChanged(int32_t width, int32_t height) override;
    void pointerPressed(int32_t x, int32_t y) override;
    void pointerReleased(int32_t x, int32_t y) override;
    void pointerDragged(int32_t x, int32_t y) override;
    void hideNotify() override;
    void showNotify() override;
    int32_t keyPressed(int32_t keyCode) override;
    int32_t keyReleased(int32_t keyCode) override;
    // Makes this canvas the display's current Displayable. Releases the display reference.
    virtual void makeCurrent(Ref<Display> display);

    // One frame step: the pointer step while the game runs, the paint of the frame, the flush.
    void paintStep();

private:
    Ref<Graphics> paintGraphics_;
};

// Keeps the application, its display and a new main canvas in the game's statics. Releases the
// application reference.
void startMainCanvas(CountedRef<MainApplication> application);
