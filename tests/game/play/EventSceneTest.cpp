// The scenes of the room events: each scene's motion over a number of frames (positions, states,
// sounds, the screen shake), the figures flying across (against java.util.Random), the hero's part
// in the scene's state machine, and the scene's end.
#include <gtest/gtest.h>

#include <vector>

#include "AdventureFixture.h"
#include "JavaDrawVectors.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenFlow.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/EffectPool.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/EventScene.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/FigureAnimTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/HeroWalk.h"

namespace {

using adventure_test::AdventureTest;
using adventure_test::javaDrawVectors;
using adventure_test::recorded;
using namespace EventScene;

int32_t& X(int32_t i) {
    return adventure_test::particleX(i);
}
int32_t& Y(int32_t i) {
    return adventure_test::particleY(i);
}
int32_t& P(int32_t i) {
    return adventure_test::particleP(i);
}

class EventSceneTest : public AdventureTest {
protected:
    void SetUp() override {
        AdventureTest::SetUp();
        setPlayFrame(1000);
        HeroWalk::state().heroX = 74;
        progress().adventurePhase = 3;
    }

    // One frame of the event screen: the motion, then the state machine. Answers the motion's end.
    static bool frame(bool* heroLeft = nullptr) {
        advancePlayFrames(1);
        const bool ended = updateEventMotion();
        const bool left = updateAdventureEvent();
        if (heroLeft) *heroLeft = left;
        return ended;
    }
    static void frames(int32_t count) {
        for (int32_t i = 0; i < count; ++i)
            frame();
    }
};

TEST_F(EventSceneTest, TheBoulderLandsHardOnceAndSendsTheHeroOff) {
    setUpEventScene(BOULDER);
    EXPECT_EQ(X(0), 370 * 1024);
    EXPECT_EQ(P(1), -13 * 1024);
    frames(10);
    EXPECT_TRUE(recorded().sounds.empty());
    frame();  // frame 11: the first ground contact, at 45130 units per frame
    EXPECT_EQ(recorded().sounds, (std::vector<int32_t>{SOUND_HARD_LANDING}));
    EXPECT_EQ(state().eventSceneState, FLEEING);
    EXPECT_EQ(state().shakeFrames, 4);
    EXPECT_TRUE(state().eventTextShown);
    EXPECT_EQ(Y(0), 0);
    EXPECT_EQ(P(0), -14104);  // 45130 x -80 / 256, rounded down
    EXPECT_EQ(X(1), 232448 - 2 * 13 * 1024);
    EXPECT_EQ(P(2), 1011);
    EXPECT_EQ(heroAnimationKind(), FigureAnimTable::WALKING);
    EXPECT_EQ(HeroWalk::state().heroFacing, 8);  // away from its former facing
    // Later contacts are slower: no second landing sound, and the shake runs out after 4 frames,
    // each marking the room's background for a redraw.
    frames(20);
    EXPECT_EQ(recorded().sounds.size(), 1u);
    EXPECT_EQ(state().shakeFrames, 0);
    EXPECT_EQ(recorded().backgroundRedraws, 4);
}

TEST_F(EventSceneTest, TheBoulderEndsTheSceneOnceItHasLeftTheRoom) {
    for (int32_t phase : {3, 7}) {
        SCOPED_TRACE(phase);
        progress().adventurePhase = phase;
        HeroWalk::state().heroX = -74;
        setUpEventScene(BOULDER);
        spawnEffect(0, 1, 1, 0);
        int32_t endFrame = -1;
        for (int32_t f = 1; f <= 60 && endFrame < 0; ++f) {
            mainStatics().postedCommand = -1;
            const bool ended = frame();
            if (ended || mainStatics().postedCommand == ScreenFlow::STAGE_DONE_KEY) endFrame = f;
            EXPECT_EQ(ended && phase == 3, endFrame > 0 && phase == 3);
        }
        // 58 frames to travel past the room's third column and two more.
        EXPECT_EQ(endFrame, 58);
        EXPECT_EQ(EffectPool::statics().liveEffects, 0);
        if (phase == 7) {
            // After the puzzle the screen is asked to move on in every frame until it does.
            mainStatics().postedCommand = -1;
            frame();
            EXPECT_EQ(mainStatics().postedCommand, ScreenFlow::STAGE_DONE_KEY);
        }
    }
}

TEST_F(EventSceneTest, TheTreasureDropsBouncesAndTheHeroWalksToIt) {
    startEventScene();
    progress().pendingEventKind = 1;
    frames(3);
    EXPECT_EQ(state().eventSceneKind, TREASURE_DROP);
    EXPECT_EQ(state().eventSceneState, MOVING);
    EXPECT_EQ(X(0), 148 * 1024);
    frames(20);
    EXPECT_TRUE(recorded().sounds.empty());
    frame();  // the third bounce leaves it slower than 4096 units per frame: it lies still
    EXPECT_EQ(recorded().sounds, (std::vector<int32_t>{SOUND_TREASURE_LANDED}));
    EXPECT_EQ(state().eventSceneState, WALKING_OFF);
    // The hero walks right from 74 and reaches the treasure at 148 with its first step, six frames
    // after the walk's first frame; the next frame's motion finds it there.
    frames(7);
    EXPECT_EQ(HeroWalk::state().heroX, 148);
    EXPECT_EQ(state().eventSceneKind, TREASURE_DROP);
    frame();
    EXPECT_EQ(state().eventSceneKind, WALK_OFF);
    EXPECT_TRUE(state().eventTextShown);
    // Then on out of the room, which ends the scene.
    bool left = false;
    int32_t count = 0;
    mainStatics().postedCommand = -1;
    while (!left && count++ < 100)
        frame(&left);
    EXPECT_TRUE(left);
    EXPECT_EQ(HeroWalk::state().heroX, 296);
    EXPECT_EQ(mainStatics().postedCommand, ScreenFlow::STAGE_DONE_KEY);
}

TEST_F(EventSceneTest, AFigureRisesOnTheFarSideAndABlockFallsOnIt) {
    setUpEventScene(FIGURE_RISING);
    EXPECT_EQ(X(0), -148 * 1024);
    frames(18);
    EXPECT_EQ(state().eventSceneKind, FIGURE_RISING);
    frame();
    EXPECT_EQ(state().eventSceneKind, BLOCK_FALLING);
    EXPECT_EQ(Y(0), 147456);
    EXPECT_EQ(X(1), -148 * 1024);
    frames(11);
    EXPECT_TRUE(recorded().sounds.empty());
    EXPECT_EQ(Y(2), -1);
    frame();  // the twelfth frame of the fall: the impact
    EXPECT_EQ(recorded().sounds, (std::vector<int32_t>{SOUND_BLOCK_IMPACT}));
    EXPECT_EQ(Y(1), 0);
    EXPECT_EQ(Y(0), 49152);
    EXPECT_EQ(state().shakeFrames, 2);
    EXPECT_EQ(state().eventSceneState, LOOKING);
    EXPECT_EQ(Y(2), 1);
    frames(4);
    EXPECT_EQ(Y(2), 5);  // frames since the impact, for the burst of colour
    EXPECT_EQ(Y(0), 49152);
}

TEST_F(EventSceneTest, TheHeroHopsAndTheTileBelowGivesWay) {
    setUpEventScene(TILE_DROP);
    EXPECT_EQ(state().eventSceneState, HOPPING);
    EXPECT_EQ(heroAnimationKind(), FigureAnimTable::SHORT_MOVE);
    frames(8);
    EXPECT_EQ(state().eventSceneKind, TILE_DROP);
    frame();  // 9 frames of gravity: more than 148 whole pixels down
    EXPECT_EQ(state().eventSceneKind, PIECE_RISING);
    EXPECT_EQ(Y(0), 184320);
    // The hop (6 frames from the frame after its start) has ended: the hero looks around.
    EXPECT_EQ(state().eventSceneState, LOOKING);
    EXPECT_EQ(HeroWalk::state().heroX, 148);
}

TEST_F(EventSceneTest, FlyingFiguresMatchJavaRandomAndFlyAcross) {
    const auto cases = javaDrawVectors("flying");
    ASSERT_EQ(cases.size(), 12u);
    for (const auto& c : cases) {
        seedRandom(c[0]);
        boardLayout().roomColumns = static_cast<int32_t>(c[1]);
        HeroWalk::state().heroX = static_cast<int32_t>(c[2]);
        recorded().sounds.clear();
        setUpEventScene(FLYING_FIGURES);
        for (int32_t i = 0; i < FLYING_FIGURE_COUNT; ++i) {
            const size_t at = 3 + 3 * static_cast<size_t>(i);
            EXPECT_EQ((std::vector<int64_t>{X(i), Y(i), P(i)}),
                      std::vector<int64_t>(c.begin() + at, c.begin() + at + 3))
                << "seed " << c[0] << " figure " << i;
        }
        EXPECT_EQ(recorded().sounds, (std::vector<int32_t>{SOUND_FIGURES_FLYING}));
        EXPECT_EQ(state().eventSceneState, LOOKING);
        const int32_t x0 = X(0), p0 = P(0);
        frames(10);
        EXPECT_EQ(X(0), x0 + 10 * p0);
    }
}

TEST_F(EventSceneTest, TheSceneStartsThreeFramesAfterThePuzzleWithTheKindsScene) {
    const std::vector<std::pair<int32_t, int32_t>> sceneOfKind = {{-1, 1}, {0, 1}, {1, 3}, {2, 5},
                                                                  {3, 7},  {4, 8}, {5, 9}, {6, 10}};
    for (const auto& [kind, scene] : sceneOfKind) {
        resetEventScene();
        progress().pendingEventKind = kind;
        startEventScene();
        EXPECT_EQ(state().eventSceneState, STARTING);
        advancePlayFrames(2);
        updateAdventureEvent();
        EXPECT_EQ(state().eventSceneKind, NONE);
        advancePlayFrames(1);
        updateAdventureEvent();
        EXPECT_EQ(state().eventSceneKind, scene) << kind;
        EXPECT_EQ(state().eventSceneStart, puzzleRecord().timing.playFrame);
        EXPECT_EQ(state().shakeFrames, 2);
    }
}

TEST_F(EventSceneTest, TheHeroLooksToTheCentreThenWalksOffTheOtherWay) {
    HeroWalk::state().heroX = -74;
    HeroWalk::state().heroFacing = 8;
    setUpEventScene(LOOKING_AROUND);
    std::vector<int32_t> facings;
    for (int32_t e = 1; e <= 36; ++e) {
        frame();
        facings.push_back(HeroWalk::state().heroFacing);
    }
    // Facing left until frame 7, then the centre (right) from 8, and away again (left) at 36.
    EXPECT_EQ(facings[6], 8);
    EXPECT_EQ(facings[7], 2);
    EXPECT_EQ(facings[34], 2);
    EXPECT_EQ(facings[35], 8);
    EXPECT_TRUE(state().eventTextShown);
    EXPECT_EQ(state().eventSceneState, WALKING_OFF);
    EXPECT_EQ(heroAnimationKind(), FigureAnimTable::WALKING);
}

TEST_F(EventSceneTest, BouncesRoundDownAndAResetSceneIsIdle) {
    const std::vector<std::pair<int32_t, int32_t>> cases = {
        {45130, -14104}, {-15384, 4807}, {5, -2}, {-5, 1}, {0, 0}};
    for (const auto& [speed, after] : cases)
        EXPECT_EQ(bounce(speed), after) << speed;
    setUpEventScene(WALK_OFF);
    state().shakeFrames = 3;
    resetEventScene();
    EXPECT_EQ(state().eventSceneKind, NONE);
    EXPECT_EQ(state().eventSceneState, IDLE);
    EXPECT_EQ(state().shakeFrames, 0);
    EXPECT_FALSE(state().eventTextShown);
    EXPECT_FALSE(updateAdventureEvent());
}

}  // namespace
