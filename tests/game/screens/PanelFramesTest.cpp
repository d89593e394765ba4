// The panel frame and the ornate frame over boxes of different sizes: where the corner and edge
// pieces stand, the lines that finish a short edge, the fills, and boxes smaller than the corners.
#include <string>
#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/flow/PanelFrames.h"
#include "tests/game/screens/ScreenFixture.h"

namespace {

using namespace PanelFrames;
using screen_test::ScreenTest;
using widget_test::spriteCall;

constexpr int32_t kX = 10;
constexpr int32_t kY = 10;

class PanelFramesTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        recordSprites();
        beginPaint();
    }
    template <typename Paint>
    void inBox(int32_t w, int32_t h, Paint paint) {
        ASSERT_TRUE(pushClip(kX, kY, w, h, kX, kY));
        paint();
        popClip();
        EXPECT_EQ(ClipStack::depth(), 0);
    }
};

// The top and bottom edges of a panel frame 80 px high (too low for side pieces): pieces every 96 px
// from 40, and what is left before the far corner as a line in the line colour.
TEST_F(PanelFramesTest, TopAndBottomEdgesTileEvery96PixelsAndFinishWithALine) {
    struct Case {
        int32_t width;
        std::vector<int32_t> pieceXs;
        int32_t lineLength;
    };
    const Case cases[] = {
        {80, {}, 0},           // corners only
        {176, {40}, 0},        // one piece and nothing left
        {300, {40, 136}, 28},  // two pieces and a 28-pixel line from 232
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("width " + std::to_string(c.width));
        sprites->calls.clear();
        surface->clear();
        inBox(c.width, 80, [] { paintPanelFrame(); });
        std::vector<std::string> top, bottom;
        for (size_t i = 0; i < c.pieceXs.size(); ++i) {
            top.push_back(spriteCall(PANEL_TOP_RIGHT_SPRITE, kX + c.pieceXs[i], kY, static_cast<int32_t>(i)));
            bottom.push_back(spriteCall(PANEL_LEFT_BOTTOM_SPRITE, kX + c.pieceXs[i], kY + 80 - 6,
                                        4 + static_cast<int32_t>(i)));
        }
        std::vector<std::string> edges = top;
        edges.insert(edges.end(), bottom.begin(), bottom.end());
        std::vector<std::string> recorded = spriteCallsOf(PANEL_TOP_RIGHT_SPRITE);
        const std::vector<std::string> lower = spriteCallsOf(PANEL_LEFT_BOTTOM_SPRITE);
        recorded.insert(recorded.end(), lower.begin(), lower.end());
        EXPECT_EQ(recorded, edges);
        EXPECT_EQ(spriteCallsOf(PANEL_CORNER_SPRITE),
                  (std::vector<std::string>{spriteCall(PANEL_CORNER_SPRITE, kX, kY, 0),
                                            spriteCall(PANEL_CORNER_SPRITE, kX + c.width - 40, kY, 1),
                                            spriteCall(PANEL_CORNER_SPRITE, kX + c.width - 40, kY + 40, 2),
                                            spriteCall(PANEL_CORNER_SPRITE, kX, kY + 40, 3)}));
        EXPECT_EQ(surface->countOf(PANEL_LINE), 2 * c.lineLength);
        if (c.lineLength > 0) {
            EXPECT_EQ(surface->boundsOf(PANEL_LINE),
                      (std::vector<int32_t>{kX + 232, kY + 5, 28, 80 - 6 - 5 + 1}));
        }
        // The panel is filled inside its 6-pixel band.
        EXPECT_EQ(surface->boundsOf(PANEL_FILL),
                  (std::vector<int32_t>{kX + 6, kY + 6, c.width - 12, 80 - 12}));
    }
}

TEST_F(PanelFramesTest, SideEdgesStayBetweenTheCorners) {
    inBox(80, 300, [] { paintPanelFrame(); });
    EXPECT_EQ(spriteCallsOf(PANEL_LEFT_BOTTOM_SPRITE),
              (std::vector<std::string>{spriteCall(PANEL_LEFT_BOTTOM_SPRITE, kX, kY + 40, 0),
                                        spriteCall(PANEL_LEFT_BOTTOM_SPRITE, kX, kY + 136, 1)}));
    EXPECT_EQ(spriteCallsOf(PANEL_TOP_RIGHT_SPRITE),
              (std::vector<std::string>{spriteCall(PANEL_TOP_RIGHT_SPRITE, kX + 80 - 6, kY + 40, 4),
                                        spriteCall(PANEL_TOP_RIGHT_SPRITE, kX + 80 - 6, kY + 136, 5)}));
    // Clipped to the band between the corners.
    for (size_t i = 4; i < sprites->clips.size(); ++i)
        EXPECT_EQ(sprites->clips[i], (std::vector<int32_t>{kX, kY + 40, 80, 300 - 80}));
    // The 28 pixels left over are lines at x 5 and x W - 6.
    EXPECT_EQ(surface->boundsOf(PANEL_LINE), (std::vector<int32_t>{kX + 5, kY + 232, 80 - 6 - 5 + 1, 28}));
    EXPECT_EQ(surface->countOf(PANEL_LINE), 2 * 28);
}

TEST_F(PanelFramesTest, AnOrnateFrameFillsItsInsideOnlyWhenAskedAndDrawsItsOrnamentInside) {
    for (bool filled : {false, true}) {
        SCOPED_TRACE(filled ? "filled" : "not filled");
        sprites->calls.clear();
        surface->clear();
        inBox(300, 250, [filled] { paintOrnateFrame(filled); });
        EXPECT_EQ(surface->at(kX + 150, kY + 125), filled ? ORNATE_FILL : DrawingSurface::kBackground);
        if (filled) {
            EXPECT_EQ(surface->boundsOf(ORNATE_FILL), (std::vector<int32_t>{kX + 10, kY + 10, 280, 230}));
        }
        // The ornament's corners stand in the 280 x 230 box 10 pixels in.
        EXPECT_EQ(
            spriteCallsOf(ORNAMENT_CORNER_SPRITE),
            (std::vector<std::string>{spriteCall(ORNAMENT_CORNER_SPRITE, kX + 10, kY + 10, 0),
                                      spriteCall(ORNAMENT_CORNER_SPRITE, kX + 10 + 200, kY + 10, 1),
                                      spriteCall(ORNAMENT_CORNER_SPRITE, kX + 10 + 200, kY + 10 + 150, 2),
                                      spriteCall(ORNAMENT_CORNER_SPRITE, kX + 10, kY + 10 + 150, 3)}));
        // Bands between them: 120 px across (x 0 and 80), 70 px down (y 0).
        EXPECT_EQ(spriteCallsOf(ORNAMENT_BAND_SPRITE),
                  (std::vector<std::string>{spriteCall(ORNAMENT_BAND_SPRITE, kX + 90, kY + 10, 0),
                                            spriteCall(ORNAMENT_BAND_SPRITE, kX + 90, kY + 160, 2),
                                            spriteCall(ORNAMENT_BAND_SPRITE, kX + 170, kY + 10, 0),
                                            spriteCall(ORNAMENT_BAND_SPRITE, kX + 170, kY + 160, 2),
                                            spriteCall(ORNAMENT_BAND_SPRITE, kX + 10, kY + 90, 3),
                                            spriteCall(ORNAMENT_BAND_SPRITE, kX + 210, kY + 90, 1)}));
        // Edges: 212 px wide between the corners (two pieces and a 20-pixel line), 162 px high
        // (one piece and a 66-pixel line).
        EXPECT_EQ(spriteCallsOf(ORNATE_HORIZONTAL_SPRITE).size(), 4u);
        EXPECT_EQ(spriteCallsOf(ORNATE_VERTICAL_SPRITE).size(), 2u);
        EXPECT_EQ(surface->countOf(ORNATE_LINE), 2 * 20 + 2 * 66);
    }
}

// Boxes smaller than the corners: every piece stays in the box, no inner box of negative size is
// entered, and the clip stack is left as it was.
TEST_F(PanelFramesTest, FramesSmallerThanTheirCornersDrawOnlyWhatFits) {
    for (int32_t w : {0, 5, 19, 30}) {
        SCOPED_TRACE("width " + std::to_string(w));
        sprites->calls.clear();
        surface->clear();
        inBox(w, 15, [] {
            paintPanelFrame();
            paintOrnateFrame(true);
        });
        EXPECT_TRUE(spriteCallsOf(ORNAMENT_CORNER_SPRITE).empty());
        EXPECT_EQ(surface->countOf(ORNATE_FILL), 0);
        for (uint32_t colour : {PANEL_FILL, PANEL_LINE, ORNATE_LINE}) {
            const std::vector<int32_t> bounds = surface->boundsOf(static_cast<uint32_t>(colour));
            if (bounds[2] == 0) continue;
            EXPECT_GE(bounds[0], kX);
            EXPECT_LE(bounds[0] + bounds[2], kX + w);
            EXPECT_GE(bounds[1], kY);
            EXPECT_LE(bounds[1] + bounds[3], kY + 15);
        }
        for (const std::vector<int32_t>& clip : sprites->clips) {
            EXPECT_GE(clip[0], kX);
            EXPECT_LE(clip[0] + clip[2], kX + w);
        }
    }
}

}  // namespace
