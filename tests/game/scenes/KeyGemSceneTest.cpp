// The key gem scene: nothing once the view is done or on the frame that ends it; the board slides
// in from the right at stage 0 and out to the left at stage 6; light rays turning with the flow
// clock while the regions are scored and a white disc growing at the end; painting advances the
// sequence.
#include <gtest/gtest.h>

#include "cpp/defaultpkg/AppNorvikVesk/flow/KeyGemScene.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/KeyGemSequence.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/SineTable.h"
#include "tests/game/scenes/SceneFixture.h"

namespace {

using scene_test::DrawCall;

class KeyGemSceneTest : public scene_test::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        progress().currentLocation = 0;
        KeyGemBoard::emptyBoard(0);
    }
    void atStage(int32_t stage, int32_t elapsed) {
        resultStage() = {stage, 1000};
        setFlowTime(1000 + elapsed);
    }
    // The left edge of the large 3 x 3 board's white backing; -1 when no board was drawn.
    int32_t boardLeft() {
        for (const DrawCall& call : drawn().callsOf("rect"))
            if (call.colour == 0xFFFFFF && call.values[2] == 192) return call.values[0];
        return -1;
    }
    std::vector<DrawCall> arcs() { return drawn().callsOf("arc"); }
};

TEST_F(KeyGemSceneTest, TheBoardSlidesInFromTheRightAndOutToTheLeft) {
    struct Case {
        int32_t stage, elapsed, centre;
    };
    const Case cases[] = {
        {KeyGemSequence::VIEW_START, 0, 240 + 480},
        {KeyGemSequence::VIEW_START, 250, 240 + 480 - mulSin(512 / 8, 480)},
        {KeyGemSequence::SLOT_DECIDED, 100, 240},
        {KeyGemSequence::VIEW_LEAVING, 0, 240},
        {KeyGemSequence::VIEW_LEAVING, 250, 240 + mulSin(512 / 8 + 128, 480) - 480},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " after " << c.elapsed);
        forgetDrawn();
        atStage(c.stage, c.elapsed);
        paintKeyGemScene();
        EXPECT_EQ(boardLeft(), c.centre - 96);
        EXPECT_EQ(resultStage().stage, c.stage);
    }
}

TEST_F(KeyGemSceneTest, NothingIsDrawnOnceTheViewIsDoneNorOnTheFrameThatEndsIt) {
    atStage(KeyGemSequence::VIEW_DONE, 5000);
    paintKeyGemScene();
    EXPECT_TRUE(drawn().calls.empty());
    EXPECT_EQ(resultStage().stage, KeyGemSequence::VIEW_DONE);

    atStage(KeyGemSequence::VIEW_LEAVING, 500);  // stage 6 is over: this frame ends the view
    paintKeyGemScene();
    EXPECT_TRUE(drawn().calls.empty());
    EXPECT_EQ(resultStage().stage, KeyGemSequence::VIEW_DONE);
}

TEST_F(KeyGemSceneTest, PaintingAdvancesTheSequence) {
    // The first view of a location: no open slot to settle, so the view goes on to open one.
    atStage(KeyGemSequence::VIEW_START, 500);
    paintKeyGemScene();
    EXPECT_EQ(resultStage().stage, KeyGemSequence::SLOT_DECIDED);
    EXPECT_EQ(resultStage().start, 1500);
    EXPECT_EQ(boardLeft(), 240 - 96);  // drawn at the new stage's start
}

TEST_F(KeyGemSceneTest, RaysGrowAndTurnWhileRegionsAreScoredAndADiscCoversTheEnd) {
    // Stage 9 half way: ten slices 36 degrees apart, 10 degrees wide, 640 px across, turned by
    // the flow clock's time / 16.
    GemRegions::labelGemRegions();
    atStage(KeyGemSequence::SCORING_SHAKE, 500);
    paintKeyGemScene();
    const int32_t turn = 1500 >> 4;
    std::vector<DrawCall> expected;
    for (int32_t i = 0; i < 10; ++i)
        expected.push_back({"arc", 0xFFFFFF, {-80, 80, 640, 640, turn + 36 * i, 10}});
    std::vector<DrawCall> rays = arcs();
    ASSERT_GE(rays.size(), 10u);
    EXPECT_EQ(std::vector<DrawCall>(rays.begin(), rays.begin() + 10), expected);

    // Later stages keep the rays at full size: 20 degrees, as wide as the screen plus its height.
    forgetDrawn();
    atStage(KeyGemSequence::REGION_GLOW, 100);
    paintKeyGemScene();
    rays = arcs();
    ASSERT_GE(rays.size(), 10u);
    const int32_t full = 1023 * 1280 >> 10;
    EXPECT_EQ(rays[0],
              (DrawCall{"arc", 0xFFFFFF, {240 - full / 2, 400 - full / 2, full, full, 1100 >> 4, 19}}));

    // The last stage: a white disc grows from the middle over the rays.
    forgetDrawn();
    atStage(KeyGemSequence::SCORING_DONE, 250);
    paintKeyGemScene();
    rays = arcs();
    ASSERT_EQ(rays.size(), 11u);
    EXPECT_EQ(rays[10], (DrawCall{"arc", 0xFFFFFF, {-80, 80, 640, 640, 0, 360}}));
}

}  // namespace
