// Frames shown through the window's own surface (the path for renderers that draw in software),
// on SDL's dummy video driver: where the frame lands, its pixels converted into the window's
// format pixel for pixel or scaled by whole multiples, and black bars around it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/SdlWindowSurface.h"

namespace {

using platform::FrameView;
using platform::letterboxPlacement;

struct PlacementCase {
    int windowWidth, windowHeight, frameWidth, frameHeight;
    SDL_Rect expected;
};

TEST(LetterboxPlacement, KeepsTheFramesShapeCentredInTheWindow) {
    const PlacementCase cases[] = {
        {480, 800, 480, 800, {0, 0, 480, 800}},     // pixel for pixel
        {960, 1600, 480, 800, {0, 0, 960, 1600}},   // a whole multiple
        {700, 900, 480, 800, {80, 0, 540, 900}},    // bars left and right
        {480, 1000, 480, 800, {0, 100, 480, 800}},  // bars above and below
        {420, 700, 480, 800, {0, 0, 420, 700}},     // shrunk to fit
        {801, 480, 800, 480, {0, 0, 800, 480}},     // one column wider: a bar of one column
        {0, 800, 480, 800, {0, 0, 0, 0}},           // a window without area shows nothing
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.windowWidth) + "x" + std::to_string(c.windowHeight));
        const SDL_Rect placed =
            letterboxPlacement(c.windowWidth, c.windowHeight, c.frameWidth, c.frameHeight);
        EXPECT_EQ(placed.x, c.expected.x);
        EXPECT_EQ(placed.y, c.expected.y);
        EXPECT_EQ(placed.w, c.expected.w);
        EXPECT_EQ(placed.h, c.expected.h);
    }
}

class SdlWindowSurfaceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    static void TearDownTestSuite() { SDL_Quit(); }

    void open(int width, int height) {
        window = SDL_CreateWindow("test", 0, 0, width, height, 0);
        ASSERT_NE(window, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        if (window != nullptr) SDL_DestroyWindow(window);
    }

    // The window surface's pixel as 0xRRGGBB, cut to the bits an RGB565 pixel has (how SDL fills
    // the low bits when it widens a channel is its own affair).
    uint32_t shownAt(int x, int y) {
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        const auto* row =
            static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
        uint32_t pixel = 0;
        std::memcpy(&pixel, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(pixel, surface->format, &r, &g, &b);
        return (uint32_t{r} << 16 | uint32_t{g} << 8 | b) & 0xF8FCF8u;
    }

    SDL_Window* window = nullptr;
};

// A 4 x 2 frame of RGB565 pixels with distinct colours; pure red, green and blue among them.
std::vector<uint16_t> smallFrame() {
    return {0xF800, 0x07E0, 0x001F, 0xFFFF, 0x0000, 0x8410, 0xF81F, 0x07FF};
}

FrameView viewOf(const std::vector<uint16_t>& pixels, int width, int height) {
    return {reinterpret_cast<const uint8_t*>(pixels.data()), width, height, width * 2, 16};
}

TEST_F(SdlWindowSurfaceTest, AFrameAsLargeAsTheWindowIsConvertedPixelForPixel) {
    open(4, 2);
    platform::SdlWindowSurface surface(window);
    const auto frame = smallFrame();
    ASSERT_TRUE(surface.show(viewOf(frame, 4, 2)));
    EXPECT_EQ(shownAt(0, 0), 0xF80000u);
    EXPECT_EQ(shownAt(1, 0), 0x00FC00u);
    EXPECT_EQ(shownAt(2, 0), 0x0000F8u);
    EXPECT_EQ(shownAt(3, 0), 0xF8FCF8u);
    EXPECT_EQ(shownAt(0, 1), 0x000000u);
    EXPECT_EQ(shownAt(1, 1), 0x808080u);
}

TEST_F(SdlWindowSurfaceTest, AWholeMultipleRepeatsEachPixelAndTheBarsAreBlack) {
    open(8 + 6, 4);  // twice the frame, with 3 columns left over on each side
    SDL_Surface* target = SDL_GetWindowSurface(window);
    ASSERT_NE(target, nullptr);
    SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0x12, 0x34, 0x56));
    platform::SdlWindowSurface surface(window);
    const auto frame = smallFrame();
    ASSERT_TRUE(surface.show(viewOf(frame, 4, 2)));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(shownAt(x, y), 0u);
            EXPECT_EQ(shownAt(13 - x, y), 0u);
        }
    }
    EXPECT_EQ(shownAt(3, 0), 0xF80000u);
    EXPECT_EQ(shownAt(4, 1), 0xF80000u);
    EXPECT_EQ(shownAt(5, 0), 0x00FC00u);
    EXPECT_EQ(shownAt(8, 2), 0xF800F8u);
    EXPECT_EQ(shownAt(10, 3), 0x00FCF8u);
}

TEST_F(SdlWindowSurfaceTest, AFrameWithoutPixelsIsNotShown) {
    open(4, 2);
    platform::SdlWindowSurface surface(window);
    EXPECT_FALSE(surface.show(FrameView{}));
}

}  // namespace
