/*
 * Ties together the frame buffer, the Graphics that draws into it and the presenter that shows it.
 * The Graphics works on the buffer's bare pointer and size, so the two must be replaced together,
 * as onHostResize does. Each flush asks the Graphics for its drawn mark to choose between a full
 * and an unchanged present.
 */
#include "host/graphics/GameCanvas.h"

#include "host/graphics/ScreenPresenter.h"
#include "platform/Windows.h"

GameCanvas::GameCanvas() {
    setSize(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    allocateFrameBuffer();
}

GameCanvas::~GameCanvas() = default;

void GameCanvas::allocateFrameBuffer() {
    frameBuffer_.reset();
    flushedOnce_ = false;
    bufferWidth_ = getWidth();
    bufferHeight_ = getHeight();
    bufferBitCount_ = displayBitCount();
    int32_t bytesPerPixel = bufferBitCount_ == 16                              ? 2
                            : (bufferBitCount_ == 24 || bufferBitCount_ == 32) ? 4
                                                                               : 0;
    // Multiplied in 64 bits so that the limit test sees the true product; 8192 x 8192 is exactly
    // kMaxPixels and still passes.
    int64_t pixels = int64_t{bufferWidth_} * bufferHeight_;
    if (bytesPerPixel == 0 || bufferWidth_ <= 0 || bufferHeight_ <= 0 || pixels > kMaxPixels) return;
    frameBuffer_ = PixelBuffer(static_cast<size_t>(pixels), static_cast<size_t>(bytesPerPixel));
}

void GameCanvas::onHostResize(int32_t width, int32_t height) {
    setSize(width, height);
    // Without this, getGraphics below would return the Graphics made over the old buffer.
    graphics_ = nullptr;
    allocateFrameBuffer();
    graphics_ = getGraphics();
    sizeChanged(width, height);
}

void GameCanvas::paint(Ref<Graphics>) {}

void GameCanvas::flushGraphics(int32_t, int32_t, int32_t, int32_t) {
    Ref<ScreenPresenter> presenter = screenPresenter();
    // Returns before the drawn mark is taken, so drawing done meanwhile still counts at a later
    // flush.
    if (!presenter || frameBuffer_.empty()) return;
    // Every drawing into the frame buffer goes through graphics_, which marks it.
    const bool drawn = graphics_ && graphics_->takeDrawnMark();
    // A new buffer's first flush is a full present even when nothing was drawn.
    if (drawn || !flushedOnce_) {
        presenter->present(bufferWidth_, bufferHeight_, frameBuffer_.data());
    } else {
        presenter->presentUnchanged(bufferWidth_, bufferHeight_, frameBuffer_.data());
    }
    flushedOnce_ = true;
}

void GameCanvas::flushGraphics() {
    flushGraphics(0, 0, getWidth(), getHeight());
}

Ref<Graphics> GameCanvas::getGraphics() {
    if (!graphics_) {
        graphics_ =
            makeRef<Graphics>(frameBuffer_.data(), bufferWidth_, bufferHeight_, bufferBitCount_, true);
    }
    return graphics_;
}
