// A Canvas with a full-screen off-screen frame buffer, the Graphics over it and the flush of the
// finished frame to the screen through the installed ScreenPresenter. The frame buffer follows the
// display's bit count: 2 bytes a pixel at 16, 4 bytes at 24 and 32, none at any other count (its
// Graphics then draws nothing and nothing is presented).
#pragma once

#include "host/graphics/Canvas.h"
#include "host/graphics/Graphics.h"
#include "host/graphics/PixelBuffer.h"

class GameCanvas : public Canvas {
public:
    // Largest frame buffer, in pixels; a bigger size gets none.
    static constexpr int64_t kMaxPixels = int64_t{1} << 26;

    // Sized to the screen (GetSystemMetrics), with a zeroed frame buffer at bit count 16, 24, 32.
    GameCanvas();
    ~GameCanvas() override;

    // New size: the frame buffer and its Graphics are replaced, then sizeChanged runs, so that it
    // already paints into a buffer of the new size.
    void onHostResize(int32_t width, int32_t height) override;

    // The operations after Canvas's, in slot order.
    virtual void paint(Ref<Graphics> graphics);
    // Presents the whole frame buffer; the rectangle is not used. A frame buffer that nothing drew
    // on since the last flush is handed over as unchanged, so the screen need not copy it again.
    virtual void flushGraphics(int32_t x, int32_t y, int32_t width, int32_t height);
    virtual void flushGraphics();
    // The Graphics over the frame buffer (made on first use, kept until the next resize).
    virtual Ref<Graphics> getGraphics();

    void* frameBuffer() const { return frameBuffer_.data(); }
    int32_t frameBufferWidth() const { return bufferWidth_; }
    int32_t frameBufferHeight() const { return bufferHeight_; }
    int32_t frameBufferBitCount() const { return bufferBitCount_; }

private:
    // (Re)creates the frame buffer at the current size and display bit count.
    void allocateFrameBuffer();

    PixelBuffer frameBuffer_;
    Ref<Graphics> graphics_;
    // Size and bit count the frame buffer was made with; its Graphics and the flush use these, so
    // that nothing reads or writes beyond the buffer whatever happens to the size in between.
    int32_t bufferWidth_ = 0;
    int32_t bufferHeight_ = 0;
    int32_t bufferBitCount_ = 0;
    // False until the present of the current frame buffer's first flush.
    bool flushedOnce_ = false;
};
