// The event scene's objects as the room draws them from the scene's state: each scene's sprites
// at their objects (a table of scenes set up by the rules), the struck figure before and after the
// block's impact with the burst of the effect painters' colour burst, the flying figures facing
// their way, the boulder's glow and coins once it has landed hard, the falling time sparks, and
// the event's text (the room's own text when no event is pending).
#include <gtest/gtest.h>

#include <numeric>

#include "cpp/defaultpkg/AppNorvikVesk/flow/EventObjectsPainter.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/EffectPainters.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayScreenView.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FontTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextTable.h"
#include "host/graphics/Anchor.h"
#include "tests/game/scenes/SceneFixture.h"

namespace {

using scene_test::DrawCall;
using scene_test::DrawnText;
using scene_test::SpriteCall;

constexpr int32_t kCentre = 242;  // the room's centre on a 480 px screen
constexpr int32_t kGround = 600;
constexpr int32_t kFloorLine = 350;

class EventObjectsTest : public scene_test::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        progress().currentLocation = 2;
        puzzleRecord().timing.playFrame = 203;
        HeroWalk::state().heroX = 74;  // the hero right of the centre
    }
    std::vector<SpriteCall> sceneSprites() const {
        std::vector<SpriteCall> found;
        for (const SpriteCall& call : sprites.calls)
            if (call.sprite == 44 || call.sprite == 45 || call.sprite == 80 || call.sprite == 82 ||
                call.sprite == 26)
                found.push_back(call);
        return found;
    }

    play_test::PlaySpriteRecorder sprites;
};

TEST_F(EventObjectsTest, EachSceneDrawsItsObjectsWhereTheRulesPutThem) {
    struct Case {
        int32_t scene;
        std::vector<SpriteCall> expected;
    };
    const Case cases[] = {
        // The boulder 370 px out on the hero's side and 222 px up, its shadow faint on the ground.
        {EventScene::BOULDER,
         {{82, kCentre + 370, kGround - 54, 0}, {80, kCentre + 370, kGround + 26 - 222, 101}}},
        {EventScene::TREASURE_DROP, {{44, kCentre + 148, kGround + 26 - 296, 2}}},
        // The figure rises from below the floor on the far side.
        {EventScene::FIGURE_RISING, {{45, kCentre - 148, kGround + 296, 203 % 8}}},
        // The block above it: a floor tile of the location drawn from its left end.
        {EventScene::BLOCK_FALLING, {{26, kCentre - 148 - 44, kGround - 296 - 26, 0}}},
        {EventScene::LOOKING_AROUND, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        sprites.calls.clear();
        initEffectPool();
        for (int32_t i = 0; i < 10; ++i)
            objectX(i) = objectY(i) = objectP(i) = 0;
        setUpEventScene(c.scene);
        paintEventObjects(kGround, kFloorLine);
        std::vector<SpriteCall> objects = sceneSprites();
        if (c.scene == EventScene::BLOCK_FALLING) objects.erase(objects.begin());  // the figure, below
        EXPECT_EQ(objects, c.expected);
    }
}

TEST_F(EventObjectsTest, TheBlockStrikesTheFigureWithABurstOfColour) {
    setUpEventScene(EventScene::BLOCK_FALLING);
    objectX(0) = -148 * 1024;
    objectY(0) = 60 * 1024;
    const int32_t figureX = kCentre - 148, figureY = kGround + 60;
    // Falling: the figure still moves.
    paintEventObjects(kGround, kFloorLine);
    EXPECT_EQ(sprites.of(45), (std::vector<SpriteCall>{{45, figureX, figureY, 203 % 8}}));
    EXPECT_TRUE(drawn().callsOf("arc").empty());

    // Three frames after the impact: three red marks, the figure still, the burst half way.
    objectY(1) = 0;
    objectY(2) = 3;
    sprites.calls.clear();
    forgetDrawn();
    paintEventObjects(kGround, kFloorLine);
    EXPECT_EQ(sprites.of(45), (std::vector<SpriteCall>{{45, figureX, figureY, 0}}));
    const std::vector<DrawCall> marks = {{"arc", 0xCC0000, {figureX - 46, figureY - 22, 37, 18, 0, 360}},
                                         {"arc", 0xCC0000, {figureX - 28, figureY - 18, 37, 18, 0, 360}},
                                         {"arc", 0xCC0000, {figureX - 19, figureY - 9, 37, 18, 0, 360}}};
    std::vector<DrawCall> calls = drawn().calls;
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(std::vector<DrawCall>(calls.begin(), calls.begin() + 3), marks);
    // The burst is the effect painters' colour burst with the scene's seed, at the block's foot.
    std::vector<DrawCall> burst(calls.begin() + 3, calls.end());
    forgetDrawn();
    paintColourBurst(frameGraphics(), kCentre - 148, kGround + 32, 0x45EA7B, 3 * 1024 / 6);
    EXPECT_FALSE(burst.empty());
    EXPECT_EQ(burst, drawn().calls);

    // Six frames after the impact the burst is over.
    objectY(2) = 6;
    forgetDrawn();
    paintEventObjects(kGround, kFloorLine);
    EXPECT_EQ(drawn().calls.size(), 3u);
}

TEST_F(EventObjectsTest, FlyingFiguresFaceTheWayTheyFly) {
    setUpEventScene(EventScene::FLYING_FIGURES);
    objectP(3) = -5000;  // one flies to the left
    sprites.calls.clear();
    paintEventObjects(kGround, kFloorLine);
    const std::vector<SpriteCall> figures = sprites.of(45);
    ASSERT_EQ(figures.size(), 10u);
    for (int32_t i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const int32_t facing = objectP(i) >= 0 ? 8 : 24;
        EXPECT_EQ(figures[static_cast<size_t>(i)],
                  (SpriteCall{45, kCentre + objectX(i) / 1024, kGround + objectY(i) / 1024,
                              (11 * i + 203) % 8 + facing}));
    }
}

TEST_F(EventObjectsTest, AHardLandingGlowsAndScattersCoins) {
    setUpEventScene(EventScene::BOULDER);
    paintEventObjects(kGround, kFloorLine);
    EXPECT_TRUE(sprites.of(81).empty());
    EXPECT_TRUE(sprites.of(83).empty());
    // Landed at frame 199 and rolled on; the coins hop out where it struck.
    objectY(0) = 0;
    objectP(2) = 199;
    objectX(1) = 300 * 1024;
    mainStatics().frameCounter = 57;
    sprites.calls.clear();
    paintEventObjects(kGround, kFloorLine);
    std::vector<SpriteCall> coins = sprites.of(81);
    EXPECT_FALSE(coins.empty());
    std::vector<SpriteCall> expectedCoins;
    {
        play_test::PlaySpriteRecorder direct;
        paintFallingSprites(frameGraphics(), kCentre + 300, kGround, 203 - 199);
        expectedCoins = direct.of(81);
    }
    EXPECT_EQ(coins, expectedCoins);
    EXPECT_FALSE(sprites.of(83).empty());  // sparks of the glow rays
}

TEST_F(EventObjectsTest, TheCollapsingFloorHasItsTimeRunOut) {
    // The play screen's time sparks, as if 5 s ran out over the scene: 20 frames in, 3800 ms are
    // left, which falls as (15000 - 3800) x 20 / 13000 = 17 sparks.
    EventScene::State& scene = EventScene::state();
    scene.eventSceneKind = EventScene::FLOOR_COLLAPSE;
    scene.eventSceneStart = 203 - 20;
    paintEventObjects(kGround, kFloorLine);
    const std::vector<SpriteCall> sparks = sprites.of(78);
    {
        play_test::PlaySpriteRecorder direct;
        paintTimeSparks(frameGraphics(), 3800);
        EXPECT_EQ(sparks, direct.of(78));
    }
    EXPECT_EQ(sparks.size(), 17u);
}

TEST_F(EventObjectsTest, TheTextOfThePendingEventOrTheRoomsOwnText) {
    struct Case {
        int32_t pending;
        int32_t text;
    };
    for (const Case& c : {Case{-1, 3}, Case{0, 4}, Case{2, 6}, Case{6, 10}}) {
        SCOPED_TRACE(c.pending);
        forgetDrawn();
        progress().pendingEventKind = c.pending;
        EventScene::state().eventTextShown = false;
        paintEventObjects(kGround, kFloorLine);
        EXPECT_TRUE(textsIn(4).empty());
        EventScene::state().eventTextShown = true;
        paintEventObjects(kGround, kFloorLine);
        const std::vector<DrawnText> lines = textsIn(4);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0].y, kFloorLine + 48);
        // Centred across the screen.
        const int32_t width = stringWidth(4, String::fromUtf8(lines[0].text));
        EXPECT_NEAR(lines[0].x + width / 2, 240, 2);
        std::string shown;
        for (const DrawnText& line : lines)
            shown += (shown.empty() ? "" : " ") + line.text;
        EXPECT_EQ(shown, toUtf8(getText(c.text)));
    }
}

}  // namespace
