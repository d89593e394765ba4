// The background cache: renders a kind's background once and copies it into every frame; renders
// again only when marked dirty, when another kind is asked for, or at a new screen size.
#include <string>
#include <vector>

#include "GameNames.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/BackgroundCache.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenKinds.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/GraphicsHelpers.h"
#include "tests/game/screens/ScreenFixture.h"

namespace {

using screen_test::ScreenTest;

constexpr uint32_t kPlayColour = 0x204060;

class BackgroundCacheTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        recordSprites();
        // The play screen's decorations: a colour over the whole box they are rendered into.
        screenPaintHooks().paintPlayScreen = [](bool decorations, bool) {
            screen_test::logScene("play");
            if (decorations) fillClip(static_cast<int32_t>(kPlayColour));
        };
    }
    // One frame that paints the cached background of the kind; answers the renders it caused.
    std::vector<std::string> paintFrame(int32_t kind) {
        scenes.clear();
        sprites->calls.clear();
        surface->clear();
        beginPaint();
        EXPECT_EQ(paintCachedBackground(kind), 1);
        endPaint();
        std::vector<std::string> renders = scenes;
        if (!sprites->calls.empty()) renders.push_back("menu backdrop");
        return renders;
    }
    using Renders = std::vector<std::string>;
};

TEST_F(BackgroundCacheTest, TheSameKindRendersOnceAndIsCopiedIntoEveryFrame) {
    EXPECT_EQ(paintFrame(ScreenKind::PUZZLE), Renders{"play"});
    EXPECT_EQ(surface->at(100, 100), kPlayColour);
    EXPECT_EQ(paintFrame(ScreenKind::PUZZLE), Renders{});
    EXPECT_EQ(surface->countOf(kPlayColour), 480 * 800);  // the copy covers the screen
}

TEST_F(BackgroundCacheTest, SwitchingKindsRendersEachTime) {
    EXPECT_EQ(paintFrame(ScreenKind::MENU), Renders{"menu backdrop"});
    EXPECT_EQ(paintFrame(ScreenKind::PUZZLE), Renders{"play"});
    EXPECT_EQ(paintFrame(ScreenKind::MENU), Renders{"menu backdrop"});
    EXPECT_EQ(paintFrame(ScreenKind::MENU), Renders{});
}

// A kind without a cached background only clears the dirty bit: what the image held is copied.
TEST_F(BackgroundCacheTest, OtherKindsDrawNothingIntoTheImage) {
    paintFrame(ScreenKind::PUZZLE);
    EXPECT_EQ(paintFrame(ScreenKind::WHITE), Renders{});
    EXPECT_EQ(surface->at(10, 10), kPlayColour);
    EXPECT_EQ(BackgroundCache::statics().dirty, 0);
    EXPECT_EQ(BackgroundCache::statics().cachedKind, ScreenKind::WHITE);
    EXPECT_EQ(paintFrame(ScreenKind::PUZZLE), Renders{"play"});
}

// The main menu's picture is part of the menu backdrop only on the main menu: going from the main
// menu to another menu of the same kind, and back, renders the backdrop again.
TEST_F(BackgroundCacheTest, TheMainMenuPictureStaysWithTheMainMenu) {
    s().currentScreen = ScreenId::MainMenu;
    EXPECT_EQ(paintFrame(ScreenKind::MENU), Renders{"menu backdrop"});
    EXPECT_EQ(paintFrame(ScreenKind::MENU), Renders{});
    s().currentScreen = ScreenId::OptionsMenu;
    EXPECT_EQ(paintFrame(ScreenKind::MENU), Renders{"menu backdrop"});
    s().currentScreen = ScreenId::HelpMenu;
    EXPECT_EQ(paintFrame(ScreenKind::MENU), Renders{});
    s().currentScreen = ScreenId::MainMenu;
    EXPECT_EQ(paintFrame(ScreenKind::MENU), Renders{"menu backdrop"});
    // The play screen's background does not depend on the screen.
    EXPECT_EQ(paintFrame(ScreenKind::PUZZLE), Renders{"play"});
    s().currentScreen = ScreenId::Game;
    EXPECT_EQ(paintFrame(ScreenKind::PUZZLE), Renders{});
}

TEST_F(BackgroundCacheTest, DirtyBitZeroRendersAgainAndBitsOutsideTheByteAreIgnored) {
    paintFrame(ScreenKind::PUZZLE);
    invalidateBackground(0);
    EXPECT_EQ(paintFrame(ScreenKind::PUZZLE), Renders{"play"});
    // Only bit 0 asks for rendering; bits 1 to 7 are kept, others do not exist.
    invalidateBackground(7);
    EXPECT_EQ(BackgroundCache::statics().dirty, 0x80);
    for (int32_t bit : {8, 31, 32, -1, 1000})
        invalidateBackground(bit);
    EXPECT_EQ(BackgroundCache::statics().dirty, 0x80);
    EXPECT_EQ(paintFrame(ScreenKind::PUZZLE), Renders{});
    BackgroundCache::reset();
    EXPECT_EQ(paintFrame(ScreenKind::PUZZLE), Renders{"play"});
}

TEST_F(BackgroundCacheTest, ANewScreenSizeGivesANewImage) {
    paintFrame(ScreenKind::PUZZLE);
    ASSERT_TRUE(BackgroundCache::statics().image);
    EXPECT_EQ(BackgroundCache::statics().image->width(), 480);
    resize(800, 480);
    EXPECT_EQ(paintFrame(ScreenKind::PUZZLE), Renders{"play"});
    EXPECT_EQ(BackgroundCache::statics().image->width(), 800);
    EXPECT_EQ(BackgroundCache::statics().image->height(), 480);
    EXPECT_EQ(surface->countOf(kPlayColour), 800 * 480);
    // Released (as the play-screen layout does): made again at the next paint.
    BackgroundCache::release();
    BackgroundCache::reset();
    EXPECT_FALSE(BackgroundCache::statics().image);
    EXPECT_EQ(paintFrame(ScreenKind::PUZZLE), Renders{"play"});
}

}  // namespace
