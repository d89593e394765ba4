// The small painters the adventure scenes share: the treasure count row centred as one group, the
// flash square's opacity, the glow drawn over itself up to 18 times, and the treasure shower that
// draws at most 128 treasures and none that has fallen below the screen.
#include <gtest/gtest.h>

#include "cpp/defaultpkg/AppNorvikVesk/flow/SceneHighlights.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/TreasureChamberScene.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FontTable.h"
#include "host/graphics/Anchor.h"
#include "tests/game/scenes/SceneFixture.h"

namespace {

using scene_test::DrawnText;
using scene_test::SpriteCall;

class SceneHighlightsTest : public scene_test::SceneFixture {
protected:
    play_test::PlaySpriteRecorder sprites;
};

TEST_F(SceneHighlightsTest, TheCountAndItsTreasureAreCentredAsOneGroup) {
    progress().currentLocation = 2;
    for (int32_t count : {0, 7, 1234}) {
        SCOPED_TRACE(count);
        forgetDrawn();
        sprites.calls.clear();
        paintTreasureCount(frameGraphics(), count, 240, 300);
        const std::string text = std::to_string(count) + "x";
        const int32_t width =
            substringWidth(11, String::fromUtf8(text), 0, static_cast<int32_t>(text.size()));
        const int32_t left = 240 - (width + 44) / 2;
        const std::vector<DrawnText> texts = {{11, text, left, 300, Anchor::LEFT | Anchor::VCENTER}};
        EXPECT_EQ(textsIn(11), texts);
        const std::vector<SpriteCall> treasure = {{44, left + width + 22, 300, 2}};
        EXPECT_EQ(sprites.calls, treasure);
    }
    // The same row with the count last.
    forgetDrawn();
    paintTreasureCountAt(frameGraphics(), 100, 50, 9);
    ASSERT_EQ(textsIn(11).size(), 1u);
    EXPECT_EQ(textsIn(11)[0].text, "9x");
}

TEST_F(SceneHighlightsTest, TheFlashSquareGrowsOpaqueWithItsLevel) {
    struct Case {
        int32_t level;
        uint32_t grey;  // white over black at the square's alpha
    };
    const Case cases[] = {{0, 0x000000}, {256, 0x808080}, {511, 0xFFFFFF}, {1023, 0xFFFFFF}};
    int32_t x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        paintFlashSquare(frameGraphics(), x, 100, c.level);
        const uint32_t inside = pixel(x + 32, 132);
        EXPECT_NEAR(static_cast<int>(inside & 0xFF), static_cast<int>(c.grey & 0xFF), 2);
        EXPECT_EQ(pixel(x + 64, 132), 0u);  // 64 px wide
        EXPECT_EQ(pixel(x + 32, 164), 0u);  // and high
        x += 100;
    }
}

TEST_F(SceneHighlightsTest, TheGlowIsDrawnOverItselfByItsStrengthUpToEighteenTimes) {
    const std::pair<int32_t, size_t> cases[] = {{0, 0}, {31, 0}, {32, 1}, {500, 15}, {600, 18}, {1000, 18}};
    for (const auto& [strength, times] : cases) {
        SCOPED_TRACE(strength);
        sprites.calls.clear();
        paintGlowSprite(frameGraphics(), 10, 20, strength, 3);
        EXPECT_EQ(sprites.calls, std::vector<SpriteCall>(times, SpriteCall{48, 10, 20, 8}));
    }
}

TEST_F(SceneHighlightsTest, TheShowerDrawsAtMost128TreasuresStillOnTheScreen) {
    progress().currentLocation = 1;
    progress().adventureTreasure = 500;
    for (int32_t i = 0; i < 128; ++i) {
        objectX(i) = i * 512;
        objectY(i) = i == 5 ? 65537 : 32768;  // treasure 5 has fallen below the screen
    }
    objectY(128 - 1) = 65536;  // exactly on the bottom edge: still drawn
    paintTreasureShower();
    ASSERT_EQ(sprites.calls.size(), 127u);
    // From the last one down, at the fraction of the screen, standing 31 px below it.
    EXPECT_EQ(sprites.calls.front(), (SpriteCall{44, 480 * 127 * 512 >> 16, 800 + 31, 1}));
    EXPECT_EQ(sprites.calls.back(), (SpriteCall{44, 0, 400 + 31, 1}));

    sprites.calls.clear();
    progress().adventureTreasure = 0;
    paintTreasureShower();
    EXPECT_TRUE(sprites.calls.empty());
}

}  // namespace
