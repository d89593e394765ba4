// The menu backdrop: the tiles, the border pieces and the main menu picture, placed by the shape of
// the box, on a portrait and a landscape screen.
#include <algorithm>
#include <string>
#include <vector>

#include "GameNames.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/MenuBackdrop.h"
#include "tests/game/screens/ScreenFixture.h"

namespace {

using namespace MenuBackdrop;
using screen_test::ScreenTest;
using widget_test::spriteCall;

class MenuBackdropTest : public ScreenTest {
protected:
    void paintAt(int32_t w, int32_t h, int32_t screen) {
        resize(w, h);
        recordSprites();
        s().currentScreen = screen;
        beginPaint();
        paintMenuBackdrop();
        endPaint();
    }
};

TEST_F(MenuBackdropTest, PortraitPictureStandsNearTheTopWithSideEdgesOnly) {
    paintAt(480, 800, ScreenId::MainMenu);  // 480 x 4096 / 800 = 2457: narrow
    EXPECT_EQ(spriteCallsOf(PICTURE_SPRITE),
              (std::vector<std::string>{spriteCall(PICTURE_SPRITE, 240, 80, 0)}));
    EXPECT_EQ(
        spriteCallsOf(EDGE_SPRITE),
        (std::vector<std::string>{spriteCall(EDGE_SPRITE, 0, 240, 3), spriteCall(EDGE_SPRITE, 240, 240, 1),
                                  spriteCall(EDGE_SPRITE, 0, 480, 3), spriteCall(EDGE_SPRITE, 240, 480, 1),
                                  spriteCall(EDGE_SPRITE, 0, 720, 3), spriteCall(EDGE_SPRITE, 240, 720, 1)}));
    EXPECT_EQ(spriteCallsOf(CORNER_SPRITE),
              (std::vector<std::string>{
                  spriteCall(CORNER_SPRITE, 0, 0, 0), spriteCall(CORNER_SPRITE, 240, 0, 1),
                  spriteCall(CORNER_SPRITE, 240, 560, 2), spriteCall(CORNER_SPRITE, 0, 560, 3)}));
    // Tiles cover the box row by row: x 0, 240, 480 and y 0 to 720.
    EXPECT_EQ(spriteCallsOf(TILE_SPRITE).size(), 3u * 4u);
    EXPECT_EQ(spriteCallsOf(TILE_SPRITE).front(), spriteCall(TILE_SPRITE, 0, 0, 0));
    EXPECT_EQ(spriteCallsOf(TILE_SPRITE)[1], spriteCall(TILE_SPRITE, 240, 0, 0));
    // The corners are drawn last, over the edges.
    EXPECT_EQ(spriteCalls().back(), spriteCall(CORNER_SPRITE, 0, 560, 3));
}

TEST_F(MenuBackdropTest, LandscapePictureStandsRightOfTheListWithTopAndBottomEdgesOnly) {
    paintAt(800, 480, ScreenId::MainMenu);  // 800 x 4096 / 480 = 6826: wide
    EXPECT_EQ(spriteCallsOf(PICTURE_SPRITE),
              (std::vector<std::string>{spriteCall(PICTURE_SPRITE, 470, -40, 1)}));
    EXPECT_EQ(
        spriteCallsOf(EDGE_SPRITE),
        (std::vector<std::string>{spriteCall(EDGE_SPRITE, 240, 0, 0), spriteCall(EDGE_SPRITE, 240, 240, 2),
                                  spriteCall(EDGE_SPRITE, 480, 0, 0), spriteCall(EDGE_SPRITE, 480, 240, 2),
                                  spriteCall(EDGE_SPRITE, 720, 0, 0), spriteCall(EDGE_SPRITE, 720, 240, 2)}));
}

TEST_F(MenuBackdropTest, ThePictureBelongsToTheMainMenuAndNeedsABoxWithHeight) {
    paintAt(480, 800, ScreenId::OptionsMenu);
    EXPECT_TRUE(spriteCallsOf(PICTURE_SPRITE).empty());
    EXPECT_FALSE(spriteCallsOf(TILE_SPRITE).empty());
    // A box without height (a degenerate layout) shows the tiles and no picture, and divides by
    // nothing.
    EXPECT_FALSE(menuPicturePlace(480, 0).shown);
    EXPECT_FALSE(menuPicturePlace(0, 0).shown);
    const PicturePlace tall = menuPicturePlace(480, 1000);  // low enough to keep 780 pixels below it
    EXPECT_TRUE(tall.shown);
    EXPECT_EQ(tall.y, 1000 - 780);
    const PicturePlace narrowWide = menuPicturePlace(900, 400);  // W - 390 < W / 10 + 390
    EXPECT_EQ(narrowWide.x, std::max(900 - 390, 90 + 390));
}

}  // namespace
