// The tiled panel: rows of 44 pixels centred in the height, a middle band only when wider than the
// two ends, and each end kept to its half.
#include <string>
#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/flow/TiledPanel.h"
#include "tests/game/screens/ScreenFixture.h"

namespace {

using namespace TiledPanel;
using screen_test::ScreenTest;
using widget_test::spriteCall;

// Paints panels into a recorder and compares the sprite calls, clips and filled rectangles with
// positions worked out by hand. SetUp turns the sprite recording on before painting begins, and
// the tests paint through one helper that brackets the panel with a clip. The panel's offset
// differs in x and y, so a missing offset or swapped axes show up in the numbers.
constexpr int32_t kX = 20;
constexpr int32_t kY = 30;

class TiledPanelTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        recordSprites();
        beginPaint();
    }
    void paint(bool filled, int32_t w, int32_t h) {
        ASSERT_TRUE(pushClip(kX, kY, w, h, kX, kY));
        paintTiledPanel(filled, w, h);
        popClip();
    }
};

TEST_F(TiledPanelTest, ANarrowPanelHasNoMiddleAndItsEndsMeetInTheMiddle) {
    // The ends are 182 wide, 364 together and more than 300, so no middle is painted. The right
    // end starts at 300 - 182 = 118, flush with the right edge, and the clips at 150 keep the ends
    // from overlapping.
    paint(false, 300, 60);
    // One row (60 / 44), centred: 30 - 22 = 8.
    EXPECT_EQ(sprites->calls,
              (std::vector<std::string>{spriteCall(TILED_END_SPRITE, kX, kY + 8, 0),
                                        spriteCall(TILED_END_SPRITE, kX + 300 - 182, kY + 8, 1)}));
    EXPECT_EQ(sprites->clips,
              (std::vector<std::vector<int32_t>>{{kX, kY + 8, 150, 44}, {kX + 150, kY + 8, 150, 44}}));
}

TEST_F(TiledPanelTest, RowsFillTheHeightInWholeRowsCentred) {
    struct Case {
        int32_t height;
        int32_t rows;
        int32_t top;
    };
    // 20 / 44 is 0, yet one row is expected, starting 12 above the panel. Halves round down: 87 /
    // 2 = 43 gives a top of 21.
    const Case cases[] = {{20, 1, 10 - 22}, {87, 1, 43 - 22}, {88, 2, 0}, {140, 3, 70 - 66}};
    for (const Case& c : cases) {
        SCOPED_TRACE("height " + std::to_string(c.height));
        // The recorder keeps adding calls, so each height needs an empty list.
        sprites->calls.clear();
        paint(true, 200, c.height);
        std::vector<std::string> expected;
        for (int32_t row = 0; row < c.rows; ++row) {
            expected.push_back(spriteCall(FILLED_END_SPRITE, kX, kY + c.top + 44 * row, 0));
            expected.push_back(spriteCall(FILLED_END_SPRITE, kX + 200 - 182, kY + c.top + 44 * row, 1));
        }
        EXPECT_EQ(sprites->calls, expected);
    }
}

TEST_F(TiledPanelTest, AWidePanelHasAGoldBandOrTilesBetweenItsEnds) {
    paint(true, 400, 44);
    EXPECT_EQ(surface->boundsOf(FILLED_MIDDLE), (std::vector<int32_t>{kX + 182, kY, 400 - 364, 44}));
    surface->clear();
    sprites->calls.clear();
    sprites->clips.clear();
    paint(false, 400, 44);
    EXPECT_EQ(surface->countOf(FILLED_MIDDLE), 0);
    // Tiles at 182 + 16 i for i = 0 .. (400 - 365) / 16 = 2, clipped to the band.
    EXPECT_EQ(std::vector<std::string>(sprites->calls.begin(), sprites->calls.begin() + 3),
              (std::vector<std::string>{spriteCall(MIDDLE_TILE_SPRITE, kX + 182, kY, 0),
                                        spriteCall(MIDDLE_TILE_SPRITE, kX + 198, kY, 0),
                                        spriteCall(MIDDLE_TILE_SPRITE, kX + 214, kY, 0)}));
    // The third tile starts at 214 and the band ends at 182 + 36 = 218, so the clip cuts that tile
    // off.
    EXPECT_EQ(sprites->clips[0], (std::vector<int32_t>{kX + 182, kY, 36, 44}));
}

}  // namespace
