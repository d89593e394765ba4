// The game's one screen: a full-screen GameCanvas made once at the start of the game. Keys go to
// the key state, stylus events to the screen flow's pending pointer (or, while the game is paused
// and no frame runs, straight to the hit-test position with one frame step at once), a size change
// lays the screen out anew, and its frame step is what the frame task runs every frame.
//
// A frame step never runs inside another: a step asked for while one paints (the pause panel's
// resume button resumes the game, and the resume paints at once) is run once, right after the
// step in progress has finished its paint.
#pragma once

#include <cstdint>

#include "host/graphics/Display.h"
#include "host/graphics/GameCanvas.h"

class MainApplication;

// What a size change rebuilds besides the layout; a null entry does nothing. The text screens,
// the text-fit check and the commands are set by default; the play-screen layout and the list
// styles are installed by their modules.
struct CanvasResizeHooks {
    // Makes the text screens again for the new layout; when the current screen shows one, it gets
    // its new text screen and text and the steps restart at the flow clock's time.
    void (*rebuildTextScreens)(bool currentScreenShowsOne);
    void (*layoutPlayScreen)();
    void (*buildListStyles)();
    void (*runTextFitCheck)();
    void (*refreshCommandsIfChanged)();

    static CanvasResizeHooks defaults();
};

class MainCanvas : public GameCanvas {
public:
    static constexpr TypeId TYPE_ID = 0x70000020;
    static constexpr TypeId STEPPER_TYPE_ID = 0x7000001F;

    // PointerState values that a paused canvas sets for the pause panel.
    static constexpr int32_t POINTER_PRESSED = 1;
    static constexpr int32_t POINTER_DRAGGED = 2;
    static constexpr int32_t POINTER_RELEASED = 3;

    // The paint of one frame step: the running game's tick and paint or the pause panel.
    using FramePainter = void (*)(Ref<Graphics> graphics, int32_t width, int32_t height);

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
    // True while a frame step paints.
    bool isPainting() const { return stepInProgress_; }

    // The hooks of a size change, and the frame painter (paintCanvas unless replaced; null
    // restores it). Both are shared by every canvas.
    static CanvasResizeHooks& resizeHooks();
    static void setFramePainter(FramePainter painter);

private:
    // While paused: the hit-test position and pointer state are set, one frame step paints the
    // pause panel with them, and the pending pointer keeps the position.
    void pausedPointer(int32_t x, int32_t y, int32_t pointerState);
    void runOneStep();

    Ref<Graphics> paintGraphics_;
    bool stepInProgress_ = false;
    bool stepRequestedDuringStep_ = false;
};

// Keeps the application, its display and a new main canvas in the game's statics. Releases the
// application reference.
void startMainCanvas(CountedRef<MainApplication> application);
