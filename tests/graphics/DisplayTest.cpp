// Display, canvases and the key map: key translation, the current displayable, and the game
// canvas's frame buffer, resize and flush.
#include <gtest/gtest.h>

#include <vector>

#include "host/graphics/Canvas.h"
#include "host/graphics/Display.h"
#include "host/graphics/GameCanvas.h"
#include "host/graphics/KeyCode.h"
#include "host/graphics/ScreenPresenter.h"
#include "platform/Windows.h"

namespace {

// The arrow keys, Enter, F1 and F2 have codes of their own, while letters, 0x61 to 0x7A, 0x2C and
// 0x2E keep their value. Anything else gives 0, which stands for an unmapped key.
TEST(KeyMap, VirtualKeysTranslateToKeyCodes) {
    struct Case {
        int32_t virtualKey, keyCode;
    };
    // Besides ordinary keys the table holds the values just outside each range: 0x40 and 0x5B
    // around the capital letters, 0x60 and 0x7B around the second range. Values that are no key at
    // all, -1 and 0x1000, must give 0 as well.
    const Case cases[] = {{0x26, 1},    {0x25, 2},  {0x27, 5},  {0x28, 6},    {0x0D, 8},   {0x70, 112},
                          {0x71, 113},  {0x41, 65}, {0x5A, 90}, {0x61, 97},   {0x7A, 122}, {0x2C, 0x2C},
                          {0x2E, 0x2E}, {0x30, 0},  {0x39, 0},  {0x2A, 0},    {0x2D, 0},   {0x40, 0},
                          {0x5B, 0},    {0x60, 0},  {0x7B, 0},  {0x72, 0x72}, {0x23, 0},   {0, 0},
                          {-1, 0},      {0x1000, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(translateVirtualKey(c.virtualKey), c.keyCode) << std::hex << c.virtualKey;
}

// Returns a different number from each handler, so a test can see that the host call passes the
// handler's own result back.
class RecordingCanvas : public Canvas {
public:
    int32_t keyPressed(int32_t keyCode) override {
        pressed.push_back(keyCode);
        return 7;
    }
    int32_t keyReleased(int32_t keyCode) override {
        released.push_back(keyCode);
        return 9;
    }
    std::vector<int32_t> pressed, released;
};

// A mapped key arrives translated: 0x26 as 1, 0x70 as 112. For an unmapped key the handler isn't
// called and the host call returns 0, which is why each list holds one entry only.
TEST(Canvas, HostKeysReachKeyPressedAndReleasedOnlyWhenMapped) {
    auto canvas = makeRef<RecordingCanvas>();
    EXPECT_EQ(canvas->onHostKeyDown(0x26), 7);
    EXPECT_EQ(canvas->onHostKeyUp(0x70), 9);
    EXPECT_EQ(canvas->onHostKeyDown(0x31), 0);
    EXPECT_EQ(canvas->onHostKeyUp(0x2A), 0);
    EXPECT_EQ(canvas->pressed, std::vector<int32_t>{1});
    EXPECT_EQ(canvas->released, std::vector<int32_t>{112});
}

// The five action codes map to themselves. Codes such as 65 and 112 are valid key codes but no
// game actions, so they give 0 like the unused ones.
TEST(Canvas, GameActionsAreTheDirectionsAndFire) {
    auto canvas = makeRef<RecordingCanvas>();
    for (int32_t code : {1, 2, 5, 6, 8})
        EXPECT_EQ(canvas->getGameAction(code), code);
    for (int32_t code : {0, 3, 4, 7, 9, 112, 113, 65})
        EXPECT_EQ(canvas->getGameAction(code), 0);
    EXPECT_EQ(canvas->isDoubleBuffered(), 1);
    EXPECT_EQ(canvas->hasPointerEvents(), 0);
}

TEST(Canvas, SizeChangesAreStored) {
    auto canvas = makeRef<RecordingCanvas>();
    canvas->sizeChanged(30, 40);
    EXPECT_EQ(canvas->getWidth(), 30);
    EXPECT_EQ(canvas->getHeight(), 40);
    // A resize from the host must end in the same stored size as a direct call.
    canvas->onHostResize(50, 60);
    EXPECT_EQ(canvas->getWidth(), 50);
    EXPECT_EQ(canvas->getHeight(), 60);
}

// Starts from a display without a current displayable, so it depends on no instance with one being
// left over from an earlier test.
TEST(Display, HoldsTheCurrentDisplayableAndIgnoresNull) {
    Ref<Display> display = Display::getDisplay(nullptr);
    EXPECT_EQ(Display::getDisplay(nullptr), display);
    EXPECT_FALSE(display->getCurrent());
    auto canvas = makeRef<RecordingCanvas>();
    display->setCurrent(canvas);
    EXPECT_EQ(display->getCurrent().get(), canvas.get());
    display->setCurrent(nullptr);
    EXPECT_EQ(display->getCurrent().get(), canvas.get());
    // The display is shared by the singleton and the local reference, and both must go before it
    // lets go of the canvas. The count of 1 is then the test's own reference.
    Display::releaseInstance();
    display = nullptr;
    EXPECT_EQ(canvas->referenceCount(), 1);
    EXPECT_FALSE(Display::getDisplay(nullptr)->getCurrent());
    // The check above created a new instance; it is released so that the next user starts afresh.
    Display::releaseInstance();
}

// Keeps the pixel pointer without copying the pixels, so tests compare which buffer was handed
// over, not what is in it.
class RecordingPresenter : public ScreenPresenter {
public:
    explicit RecordingPresenter(int32_t bitCount) : bitCount_(bitCount) {}
    int32_t bitCount() override { return bitCount_; }
    void present(int32_t width, int32_t height, const void* pixels) override {
        presentedWidth = width;
        presentedHeight = height;
        presentedPixels = pixels;
        ++presents;
    }
    int32_t bitCount_;
    int32_t presentedWidth = 0, presentedHeight = 0, presents = 0;
    const void* presentedPixels = nullptr;
};

class GameCanvasTest : public ::testing::Test {
protected:
    // Tests call this before they create a canvas, because the frame buffer depends on the
    // presenter's bit count.
    void install(int32_t bitCount) {
        presenter = makeRef<RecordingPresenter>(bitCount);
        setScreenPresenter(presenter);
    }
    // The presenter is global and would otherwise stay in use after the test.
    void TearDown() override { setScreenPresenter(nullptr); }
    Ref<RecordingPresenter> presenter;
};

class SizeWatchingCanvas : public GameCanvas {
public:
    // The base class is called first, then the buffer and graphics are noted as an override sees
    // them in the middle of a resize.
    void sizeChanged(int32_t width, int32_t height) override {
        GameCanvas::sizeChanged(width, height);
        // At this point the buffer and its Graphics already have the new size.
        graphicsWidthSeen = getGraphics()->getSurfaceWidth();
        bufferSeen = frameBuffer();
    }
    int32_t graphicsWidthSeen = 0;
    void* bufferSeen = nullptr;
};

// A new canvas covers the whole screen, and repeated calls return the same graphics, which draws
// straight into the frame buffer.
TEST_F(GameCanvasTest, FrameBufferFollowsTheScreenAndItsBitCount) {
    for (int32_t bitCount : {16, 24, 32}) {
        install(bitCount);
        auto canvas = makeRef<GameCanvas>();
        EXPECT_EQ(canvas->getWidth(), GetSystemMetrics(SM_CXSCREEN));
        EXPECT_EQ(canvas->getHeight(), GetSystemMetrics(SM_CYSCREEN));
        ASSERT_NE(canvas->frameBuffer(), nullptr);
        Ref<Graphics> g = canvas->getGraphics();
        EXPECT_EQ(g, canvas->getGraphics());
        EXPECT_EQ(g->depth(), bitCount);
        EXPECT_TRUE(g->nativeFormat());
        EXPECT_EQ(g->pixels(), canvas->frameBuffer());
        // The last pixel of the buffer can be drawn; it is zeroed at first.
        g->setColor(0xFFFFFF);
        int32_t w = canvas->getWidth(), h = canvas->getHeight();
        // Drawing the pixel at index w * h - 1 shows that the buffer reaches to its last row and
        // column.
        g->fillRect(w - 1, h - 1, 1, 1);
        if (bitCount == 16) {
            EXPECT_EQ(static_cast<uint16_t*>(canvas->frameBuffer())[w * h - 1], 0xFFFF);
            EXPECT_EQ(static_cast<uint16_t*>(canvas->frameBuffer())[0], 0);
        } else {
            // Both 24 and 32 bits are read as four-byte pixels, so the 24-bit buffer isn't packed
            // to three bytes.
            EXPECT_EQ(static_cast<uint32_t*>(canvas->frameBuffer())[w * h - 1], 0xFFFFFFu);
        }
    }
}

// An unsupported depth must not break callers: the canvas still returns a graphics that can be
// drawn on, and a flush presents nothing.
TEST_F(GameCanvasTest, OtherBitCountsGiveNoFrameBufferAndAGraphicsThatDrawsNothing) {
    for (int32_t bitCount : {0, 8, 12, 18}) {
        install(bitCount);
        auto canvas = makeRef<GameCanvas>();
        EXPECT_EQ(canvas->frameBuffer(), nullptr);
        canvas->getGraphics()->fillRect(0, 0, 100, 100);
        canvas->flushGraphics();
        EXPECT_EQ(presenter->presents, 0);
    }
    // Having no presenter at all counts as the same case, and flushing must still work.
    setScreenPresenter(nullptr);
    auto canvas = makeRef<GameCanvas>();
    EXPECT_EQ(canvas->frameBuffer(), nullptr);
    canvas->flushGraphics();
}

// The old graphics is held by the test so that it can be compared with the new one and its
// reference count read after the resize.
TEST_F(GameCanvasTest, ResizeReplacesBufferAndGraphicsBeforeSizeChanged) {
    install(16);
    auto canvas = makeRef<SizeWatchingCanvas>();
    Ref<Graphics> before = canvas->getGraphics();
    canvas->onHostResize(40, 30);
    EXPECT_EQ(canvas->getWidth(), 40);
    EXPECT_EQ(canvas->getHeight(), 30);
    EXPECT_EQ(canvas->graphicsWidthSeen, 40);
    EXPECT_EQ(canvas->bufferSeen, canvas->frameBuffer());
    EXPECT_NE(canvas->getGraphics(), before);
    EXPECT_EQ(canvas->getGraphics()->getSurfaceHeight(), 30);
    EXPECT_EQ(before->referenceCount(), 1);  // the canvas let go of the old one
}

// The 3 x 3 rectangle is ignored; the presenter gets the full 20 x 10 buffer with either form of
// the call.
TEST_F(GameCanvasTest, FlushPresentsTheWholeBufferWhateverTheRectangle) {
    install(24);
    auto canvas = makeRef<GameCanvas>();
    canvas->onHostResize(20, 10);
    canvas->flushGraphics(5, 5, 3, 3);
    EXPECT_EQ(presenter->presents, 1);
    EXPECT_EQ(presenter->presentedWidth, 20);
    EXPECT_EQ(presenter->presentedHeight, 10);
    EXPECT_EQ(presenter->presentedPixels, canvas->frameBuffer());
    canvas->flushGraphics();
    EXPECT_EQ(presenter->presents, 2);
}

// Counts whole presents and presents of a frame buffer handed over as unchanged.
class RestingPresenter : public RecordingPresenter {
public:
    RestingPresenter() : RecordingPresenter(16) {}
    // Overridden without a call to present, so the two counters never count the same flush.
    void presentUnchanged(int32_t, int32_t, const void*) override { ++unchanged; }
    int32_t unchanged = 0;
};

// Only drawing marks the buffer as changed. The second flush follows no drawing, and the third
// follows just a colour and a translation, so both count as unchanged. One filled pixel is enough
// to have the buffer presented again.
TEST_F(GameCanvasTest, AFrameBufferNothingDrewOnIsHandedOverAsUnchanged) {
    auto resting = makeRef<RestingPresenter>();
    setScreenPresenter(resting);
    auto canvas = makeRef<GameCanvas>();
    canvas->onHostResize(20, 10);
    canvas->flushGraphics();  // the first flush of a buffer shows it whole
    EXPECT_EQ(resting->presents, 1);
    canvas->flushGraphics();
    Ref<Graphics> g = canvas->getGraphics();
    g->setColor(0xFF0000);
    g->translate(2, 2);
    canvas->flushGraphics();
    EXPECT_EQ(resting->presents, 1);
    EXPECT_EQ(resting->unchanged, 2);
    g->fillRect(0, 0, 1, 1);
    canvas->flushGraphics();
    EXPECT_EQ(resting->presents, 2);
    // Nothing is drawn after the resize, yet the flush is a whole present, because the new buffer
    // hasn't been shown before.
    canvas->onHostResize(30, 10);  // a new buffer is shown whole at its first flush
    canvas->flushGraphics();
    EXPECT_EQ(resting->presents, 3);
    EXPECT_EQ(resting->presentedWidth, 30);
    EXPECT_EQ(resting->unchanged, 2);
}

// setSize changes the canvas's own width and height only. Drawing and flushing must therefore go
// by the size the buffer was made with, or the fill would write far past its 32 pixels.
TEST_F(GameCanvasTest, SizeSetBehindTheBuffersBackNeverOverrunsIt) {
    install(32);
    auto canvas = makeRef<GameCanvas>();
    canvas->onHostResize(8, 4);
    canvas->setSize(1000, 1000);  // the buffer is still 8 x 4
    canvas->getGraphics()->fillRect(0, 0, 1000, 1000);
    canvas->flushGraphics();
    EXPECT_EQ(presenter->presentedWidth, 8);
    EXPECT_EQ(presenter->presentedHeight, 4);
}

}  // namespace
