// Where the desktop window goes: whole scales that fit, a requested scale reduced with a notice,
// a shrunk window on a small desktop, and always the whole window inside the usable area.
#include "platform/WindowFit.h"

#include <gtest/gtest.h>

namespace {

using platform::DesktopArea;
using platform::WindowPlacement;

struct FitCase {
    const char* what;
    int screenWidth, screenHeight, requestedScale;
    DesktopArea desktop;
    int width, height;
    const char* notice;  // a part of the notice, or "" for none
};

class WindowFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(WindowFitTest, TheWindowTakesTheLargestWholeScaleThatFitsAndStaysInsideTheDesktop) {
    const FitCase& c = GetParam();
    const WindowPlacement placement =
        platform::placeWindow(c.screenWidth, c.screenHeight, c.requestedScale, c.desktop);
    EXPECT_EQ(placement.width, c.width);
    EXPECT_EQ(placement.height, c.height);
    if (*c.notice == 0) {
        EXPECT_EQ(placement.notice, "");
    } else {
        EXPECT_NE(placement.notice.find(c.notice), std::string::npos) << placement.notice;
    }
    ASSERT_FALSE(placement.centred);
    // The window with the room its frame takes lies inside the usable area.
    EXPECT_GE(placement.x - platform::kFrameRoomSides, c.desktop.x);
    EXPECT_GE(placement.y - platform::kFrameRoomAbove, c.desktop.y);
    EXPECT_LE(placement.x + placement.width + platform::kFrameRoomSides, c.desktop.x + c.desktop.width);
    EXPECT_LE(placement.y + placement.height + platform::kFrameRoomBelow, c.desktop.y + c.desktop.height);
}

// A 1920 x 1080 desktop with a 40-pixel panel at the top leaves 1920 x 1040 (1000 inside the frame).
constexpr DesktopArea kFullHd{0, 40, 1920, 1040};
constexpr DesktopArea kFourK{0, 0, 3840, 2160};
constexpr DesktopArea kSmall{100, 0, 1024, 768};

INSTANTIATE_TEST_SUITE_P(
    Placements, WindowFitTest,
    ::testing::Values(
        FitCase{"portrait fits at 1", 480, 800, 0, kFullHd, 480, 800, ""},
        FitCase{"landscape fits at 2", 800, 480, 0, kFullHd, 1600, 960, ""},
        FitCase{"a scale that fits is kept", 480, 800, 1, kFullHd, 480, 800, ""},
        FitCase{"too large a scale is reduced", 480, 800, 3, kFullHd, 480, 800, "using --scale 1"},
        FitCase{"reduced to 2 on a large desktop", 480, 800, 4, kFourK, 960, 1600, "using --scale 2"},
        FitCase{"shrunk when not even 1 fits", 480, 800, 0, kSmall, 436, 728, ""},
        FitCase{"a requested scale on a small desktop shrinks", 480, 800, 2, kSmall, 436, 728,
                "shrunk to fit"}),
    [](const ::testing::TestParamInfo<FitCase>& info) {
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(WindowFitUnknownDesktopTest, TheScreenTimesTheScaleIsCentredByTheDesktop) {
    const WindowPlacement placement = platform::placeWindow(480, 800, 2, DesktopArea{});
    EXPECT_TRUE(placement.centred);
    EXPECT_EQ(placement.width, 960);
    EXPECT_EQ(placement.height, 1600);
}

}  // namespace
