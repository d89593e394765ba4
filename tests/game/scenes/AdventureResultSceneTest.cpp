// The adventure result's background: the location's picture placed on narrow and short screens,
// the fade from white, the score with the treasure bonus counted in while the treasure runs down
// (products taken in 64 bits), the location's best score, and a stage whose time has run out.
#include <gtest/gtest.h>

#include "cpp/defaultpkg/AppNorvikVesk/flow/AdventureResultScene.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/AdventureProgress.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FontTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextTable.h"
#include "host/graphics/Anchor.h"
#include "tests/game/scenes/SceneFixture.h"

namespace {

using scene_test::DrawCall;
using scene_test::DrawnText;
using scene_test::SpriteCall;

class AdventureResultSceneTest : public scene_test::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        AdventureProgress::resetStatics();
        mainStatics().playClock->resume();
    }
    void TearDown() override {
        AdventureProgress::resetStatics();
        SceneFixture::TearDown();
    }
    static void setBonus(int32_t bonus) { AdventureProgress::statics().treasureBonus = bonus; }

    // The stage and the play clock's time in it.
    void atStage(int32_t stage, int32_t elapsed) {
        resultStage() = {stage, 10000};
        setPlayTime(10000 + elapsed);
    }
    std::vector<std::string> numbersShown() {
        std::vector<std::string> shown;
        for (const DrawnText& t : textsIn(11))
            shown.push_back(t.text);
        return shown;
    }

    play_test::PlaySpriteRecorder sprites;
};

TEST_F(AdventureResultSceneTest, ThePictureFillsTheWidthFromBothSidesBelowASkyBand) {
    struct Case {
        int32_t width, height, location;
        int32_t sky;  // height of the sky band, 0 without one
        uint32_t skyColour, fillColour;
    };
    const Case cases[] = {{480, 800, 0, 160, 0xBDEAEE, 0x421F11}, {800, 480, 1, 0, 0, 0xDDB073}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        useScreen(c.width, c.height);
        sprites.calls.clear();
        progress().currentLocation = c.location;
        paintResultBackdrop();
        const std::vector<SpriteCall> pictures = {{84 + c.location, 0, c.sky, 0},
                                                  {84 + c.location, c.width - 640, c.sky, 0}};
        EXPECT_EQ(sprites.calls, pictures);
        const std::vector<DrawCall> rects = drawn().callsOf("rect");
        ASSERT_GE(rects.size(), 1u);
        EXPECT_EQ(rects[0],
                  (DrawCall{"rect", static_cast<int32_t>(c.fillColour), {0, 0, c.width, c.height}}));
        if (c.sky > 0) {
            ASSERT_EQ(rects.size(), 2u);
            EXPECT_EQ(rects[1],
                      (DrawCall{"rect", static_cast<int32_t>(c.skyColour), {0, 0, c.width, c.sky}}));
        } else {
            EXPECT_EQ(rects.size(), 1u);
        }
    }
}

TEST_F(AdventureResultSceneTest, StageZeroFadesFromWhiteAndShowsNoText) {
    progress().currentLocation = 2;  // a dark fill under the picture
    atStage(0, 0);
    paintAdventureResultScene();
    EXPECT_EQ(pixel(5, 5), 0xFFFFFFu);
    EXPECT_EQ(pixel(470, 790), 0xFFFFFFu);
    EXPECT_TRUE(textRecorder.texts.empty());
    // At the end of the stage almost nothing of the white is left over the picture.
    paintResultBackdrop();
    const uint32_t picture = pixel(5, 5);
    atStage(0, 1000);
    paintAdventureResultScene();
    for (int32_t shift : {0, 8, 16})
        EXPECT_NEAR(static_cast<int>(pixel(5, 5) >> shift & 0xFF), static_cast<int>(picture >> shift & 0xFF),
                    1);
}

TEST_F(AdventureResultSceneTest, TheBonusRunsIntoTheScoreWhileTheTreasureRunsDown) {
    saveRecord().highScores.adventureScore = 120000;
    progress().adventureTreasure = 1000;
    setBonus(5000 * 1000);  // progress x bonus does not fit 32 bits
    struct Case {
        int32_t stage, elapsed;
        std::vector<std::string> numbers;
    };
    const Case cases[] = {
        {1, 500, {"120000"}},          {2, 500, {"120000", "1000x"}}, {3, 0, {"120000", "1000x"}},
        {3, 500, {"2620000", "500x"}},  // progress 512: half the bonus in, half the treasure left
        {3, 5000, {"5115117", "0x"}},   // the time is past the stage: progress stays at 1023
        {4, 100, {"5120000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " after " << c.elapsed);
        forgetDrawn();
        atStage(c.stage, c.elapsed);
        paintAdventureResultScene();
        EXPECT_EQ(numbersShown(), c.numbers);
    }
}

TEST_F(AdventureResultSceneTest, TheBlockOfLinesIsCentredWithTheBestScoreLast) {
    progress().currentLocation = 1;
    saveRecord().highScores.adventureScore = 4000;
    saveRecord().highScores.tables[3][0] = 98765;
    saveRecord().highScores.tables[3][1] = 5;
    atStage(5, 200);
    paintAdventureResultScene();
    const int32_t a = lineHeight(4), b = lineHeight(11);
    const int32_t top = (800 - 3 * b - 2 * a) / 2;
    const int32_t anchor = Anchor::HCENTER | Anchor::TOP;
    auto text = [](int32_t id) { return toUtf8(getText(id)); };
    const std::vector<DrawnText> expected = {{4, text(163), 240, top, anchor},
                                             {11, "4000", 240, top + a, anchor},
                                             {4, text(166), 240, top + a + 2 * b, anchor},
                                             {11, "98765", 240, top + 2 * a + 2 * b, anchor}};
    EXPECT_EQ(textRecorder.texts, expected);
}

TEST_F(AdventureResultSceneTest, ATimeFarPastTheStageStaysAtItsEnd) {
    // 2 100 000 ms x 1024 does not fit 32 bits.
    saveRecord().highScores.adventureScore = 0;
    setBonus(1024);
    atStage(3, 2100000);
    paintAdventureResultScene();
    EXPECT_EQ(numbersShown(), (std::vector<std::string>{"1023", "0x"}));
}

}  // namespace
