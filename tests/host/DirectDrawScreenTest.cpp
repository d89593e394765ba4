// The DirectDraw screen: the frame buffer copied to the primary surface (packed or pixel by pixel
// on a rotated panel), lost surface memory restored, frames of another width or with fewer rows
// than the surface, and the marked top-left pixel.
#include <cstring>
#include <vector>

#include "host/DirectDrawScreen.h"
#include "tests/host/HostFixture.h"

using host_test::HostTest;

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 800;

// A 16-bit frame whose every pixel differs from its neighbours.
std::vector<uint16_t> patternFrame(int width, int height) {
    std::vector<uint16_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (size_t index = 0; index < pixels.size(); ++index)
        pixels[index] = static_cast<uint16_t>(index * 7 + 3);
    return pixels;
}

class DirectDrawScreenTest : public HostTest {
protected:
    void TearDown() override {
        platform::setSurfaceLayout(platform::SurfaceLayout::Packed);
        HostTest::TearDown();
    }

    // The frame the backend shows, as 16-bit pixels.
    std::vector<uint16_t> shownFrame() {
        platform::servicePlatform();
        const platform::FrameView frame = headless->lastFrame();
        std::vector<uint16_t> pixels(static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height));
        if (!pixels.empty()) std::memcpy(pixels.data(), frame.pixels, pixels.size() * 2);
        return pixels;
    }

    // The pixels of a shown frame apart from the marked top-left one.
    static bool sameApartFromTopLeft(std::vector<uint16_t> shown, std::vector<uint16_t> expected) {
        if (shown.size() != expected.size() || shown.empty()) return false;
        shown[0] = expected[0] = 0;
        return shown == expected;
    }
};

TEST_F(DirectDrawScreenTest, InitReadsThePixelDepthOfTheSurface) {
    DirectDrawScreen& screen = DirectDrawScreen::instance();
    EXPECT_EQ(screen.bitCount(), 0);
    EXPECT_EQ(screen.init(nullptr), DD_OK);
    EXPECT_EQ(screen.bitCount(), 16);
}

TEST_F(DirectDrawScreenTest, APackedSurfaceGetsTheFrameAndAMarkedTopLeftPixel) {
    DirectDrawScreen& screen = DirectDrawScreen::instance();
    ASSERT_EQ(screen.init(nullptr), DD_OK);
    const auto frame = patternFrame(kWidth, kHeight);
    ASSERT_NE(frame[0], 0);
    EXPECT_EQ(screen.presentFrame(kWidth, kHeight, frame.data()), DD_OK);
    const auto shown = shownFrame();
    EXPECT_TRUE(sameApartFromTopLeft(shown, frame));
    EXPECT_EQ(shown[0], 0);  // 0x010101 in RGB565
}

TEST_F(DirectDrawScreenTest, ARotatedPanelIsWrittenPixelByPixelWithItsPitches) {
    platform::setSurfaceLayout(platform::SurfaceLayout::RotatedClockwise);
    DirectDrawScreen& screen = DirectDrawScreen::instance();
    ASSERT_EQ(screen.init(nullptr), DD_OK);
    const auto frame = patternFrame(kWidth, kHeight);
    // This panel has no device context for the marker; the frame is copied all the same.
    EXPECT_EQ(screen.presentFrame(kWidth, kHeight, frame.data()), DDERR_CANTCREATEDC);
    EXPECT_EQ(shownFrame(), frame);
}

TEST_F(DirectDrawScreenTest, LostSurfaceMemoryIsRestoredAndTheFrameStillShown) {
    DirectDrawScreen& screen = DirectDrawScreen::instance();
    ASSERT_EQ(screen.init(nullptr), DD_OK);
    platform::loseSurfaces();
    const auto frame = patternFrame(kWidth, kHeight);
    EXPECT_EQ(screen.presentFrame(kWidth, kHeight, frame.data()), DD_OK);
    EXPECT_TRUE(sameApartFromTopLeft(shownFrame(), frame));
}

TEST_F(DirectDrawScreenTest, AFrameOfAnotherWidthIsNotCopied) {
    DirectDrawScreen& screen = DirectDrawScreen::instance();
    ASSERT_EQ(screen.init(nullptr), DD_OK);
    const auto frame = patternFrame(800, 480);
    EXPECT_EQ(screen.presentFrame(800, 480, frame.data()), DD_OK);
    const auto shown = shownFrame();
    ASSERT_EQ(shown.size(), static_cast<size_t>(kWidth * kHeight));
    for (uint16_t pixel : shown)
        ASSERT_EQ(pixel, 0);
}

TEST_F(DirectDrawScreenTest, AFrameWithFewerRowsIsNotReadPastItsEnd) {
    DirectDrawScreen& screen = DirectDrawScreen::instance();
    ASSERT_EQ(screen.init(nullptr), DD_OK);
    const int rows = 300;
    const auto frame = patternFrame(kWidth, rows);  // exactly this size: a read past it is caught
    EXPECT_EQ(screen.presentFrame(kWidth, rows, frame.data()), DD_OK);
    auto shown = shownFrame();
    ASSERT_EQ(shown.size(), static_cast<size_t>(kWidth * kHeight));
    std::vector<uint16_t> expected(shown.size(), 0);
    std::copy(frame.begin(), frame.end(), expected.begin());
    EXPECT_TRUE(sameApartFromTopLeft(shown, expected));
}

TEST_F(DirectDrawScreenTest, AnUnchangedFrameStillShownIsNotCopiedAgain) {
    DirectDrawScreen& screen = DirectDrawScreen::instance();
    ASSERT_EQ(screen.init(nullptr), DD_OK);
    auto frame = patternFrame(kWidth, kHeight);
    ASSERT_EQ(screen.presentFrame(kWidth, kHeight, frame.data()), DD_OK);
    platform::servicePlatform();
    ASSERT_EQ(headless->framesPresented(), 1u);
    screen.presentUnchanged(kWidth, kHeight, frame.data());
    platform::servicePlatform();
    EXPECT_EQ(headless->framesPresented(), 1u);  // the surface shows it already

    // Surface memory that was lost is written again, and so is any other frame buffer.
    platform::loseSurfaces();
    screen.presentUnchanged(kWidth, kHeight, frame.data());
    EXPECT_TRUE(sameApartFromTopLeft(shownFrame(), frame));
    EXPECT_EQ(headless->framesPresented(), 2u);
    auto other = patternFrame(kWidth, kHeight);
    other[5] = 0;
    screen.presentUnchanged(kWidth, kHeight, other.data());
    EXPECT_TRUE(sameApartFromTopLeft(shownFrame(), other));
    EXPECT_EQ(headless->framesPresented(), 3u);
}

TEST_F(DirectDrawScreenTest, AFailedPresentIsRepeatedForAnUnchangedFrame) {
    platform::setSurfaceLayout(platform::SurfaceLayout::RotatedClockwise);
    DirectDrawScreen& screen = DirectDrawScreen::instance();
    ASSERT_EQ(screen.init(nullptr), DD_OK);
    const auto frame = patternFrame(kWidth, kHeight);
    // This panel has no device context, so the present ends with a failure: it is not taken as
    // shown, and the next flush of the same frame goes through again.
    ASSERT_EQ(screen.presentFrame(kWidth, kHeight, frame.data()), DDERR_CANTCREATEDC);
    platform::servicePlatform();
    ASSERT_EQ(headless->framesPresented(), 1u);
    screen.presentUnchanged(kWidth, kHeight, frame.data());
    platform::servicePlatform();
    EXPECT_EQ(headless->framesPresented(), 2u);
}

TEST_F(DirectDrawScreenTest, WithoutASurfaceNothingIsPresented) {
    DirectDrawScreen& screen = DirectDrawScreen::instance();
    const auto frame = patternFrame(kWidth, kHeight);
    EXPECT_EQ(screen.presentFrame(kWidth, kHeight, frame.data()), DD_OK);
    EXPECT_EQ(headless->framesPresented(), 0u);
}

TEST_F(DirectDrawScreenTest, TheHostInstallsTheScreenAsTheDisplaysPresenter) {
    ASSERT_EQ(initHost(nullptr), S_OK);
    ASSERT_TRUE(screenPresenter());
    EXPECT_EQ(displayBitCount(), 16);
    shutDownHost();
    EXPECT_FALSE(screenPresenter());
    EXPECT_FALSE(DirectDrawScreen::exists());
    // A second screen can be made: the first released its primary surface.
    EXPECT_EQ(DirectDrawScreen::instance().init(nullptr), DD_OK);
}

}  // namespace
