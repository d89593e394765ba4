// The adventure room's scene: its geometry at 480 x 800 and 800 x 480 (floor line, ground, the
// room's centre, the offers overlay with the small board and both offer panels), the hero hidden
// where the adventure says so and the event scene's floor drawn with the actors, the shake moving
// the whole scene, the hero's legs, rope and question mark, and the overlays of a suspended room
// and of the fade into the puzzle.
#include <gtest/gtest.h>

#include "GameNames.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/AdventureRoomHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/AdventureRoomScene.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/FigureAnimTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FontTable.h"
#include "host/graphics/Anchor.h"
#include "tests/game/scenes/SceneFixture.h"

namespace {

using namespace AdventureRoomHooks;
using scene_test::DrawCall;
using scene_test::DrawnText;
using scene_test::SpriteCall;

class RoomSceneTest : public scene_test::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        progress().currentLocation = 0;
        KeyGemBoard::emptyBoard(0);
        progress().offerGemKindA = 2;
        progress().offerGemKindB = 4;
        puzzleRecord().timing.playFrame = 100;
        stopHeroAnimation();
    }
    std::vector<SpriteCall> spritesOf(int32_t id) const { return sprites.of(id); }
    // Where the hero's body was drawn last; (-1, -1) when it was not.
    std::pair<int32_t, int32_t> hero() const {
        const std::vector<SpriteCall> body = spritesOf(18);
        return body.empty() ? std::pair{-1, -1} : std::pair{body.back().x, body.back().y};
    }

    play_test::PlaySpriteRecorder sprites;
};

TEST_F(RoomSceneTest, TheSceneAndItsOffersOverlayFitTheScreen) {
    struct Case {
        int32_t width, height;
        int32_t centre, ground;
        int32_t innerWidth, innerHeight;  // the overlay's box, from the screen's top left
        int32_t panelWidth;
    };
    // In landscape the scene's box runs on 80 px below the screen (800 x 560): the ground lies at
    // 12/16 of 560, while the floor line and so the overlay keep their height (272 is more than
    // 7/16 of 560).
    const Case cases[] = {{480, 800, 242, 600, 480, 338, 232}, {800, 480, 390, 420, 800, 260, 392}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        useScreen(c.width, c.height);
        sprites.calls.clear();
        progress().adventurePhase = PHASE_2;
        paintAdventureRoom(true, true);
        // The hero stands at the room's centre, 38 px below the ground line, his upper body drawn
        // from the sprite's solid copy of the figure's frames.
        EXPECT_EQ(hero(), (std::pair{c.centre, c.ground + 38}));
        EXPECT_EQ(spritesOf(18).back().frame, heroFrame() + AdventureRoomScene::HERO_SOLID_FRAMES);
        // The backdrop picture stands on the ground line in the middle.
        ASSERT_FALSE(spritesOf(58).empty());
        EXPECT_EQ(spritesOf(58)[0].x, c.width / 2);
        EXPECT_EQ(spritesOf(58)[0].y, c.ground);
        // The overlay: two upright lines over its whole height and one across at 11/16.
        const int32_t w = c.innerWidth, h = c.innerHeight;
        std::vector<DrawCall> lines;
        for (const DrawCall& call : drawn().callsOf("line"))
            if (call.colour == 0xFFDA75) lines.push_back(call);
        const std::vector<DrawCall> expectedLines = {{"line", 0xFFDA75, {w * 7 / 32, 0, w * 7 / 32, h}},
                                                     {"line", 0xFFDA75, {w * 25 / 32, 0, w * 25 / 32, h}},
                                                     {"line", 0xFFDA75, {0, h * 11 / 16, w, h * 11 / 16}}};
        EXPECT_EQ(lines, expectedLines);
        // The small board centred at (w / 2, h / 3).
        const std::vector<SpriteCall> cells = spritesOf(51);
        ASSERT_EQ(cells.size(), 9u);
        EXPECT_EQ(cells[4].x, w / 2 - 36 + 1 + 23);
        EXPECT_EQ(cells[4].y, h / 3 - 36 + 1 + 23);
        // The offers: 64 px high panels 76 px above the box's bottom, arrows outwards, gems inside.
        const int32_t panelY = h - 76;
        const std::vector<SpriteCall> arrows = {
            {1, 6 + 12, panelY + 32, 3}, {1, w - c.panelWidth - 6 + c.panelWidth - 12, panelY + 32, 1}};
        EXPECT_EQ(spritesOf(1), arrows);
        const std::vector<SpriteCall> gems = {{48, 6 + 24, panelY, 1}, {48, w - 6 - 88, panelY, 3}};
        EXPECT_EQ(spritesOf(48), gems);
    }
}

TEST_F(RoomSceneTest, TheHeroAndTheEventSceneShowByThePhase) {
    struct Case {
        int32_t phase, pendingEvent;
        bool hero, floor;  // the hero, and the floor drawn with the actors
    };
    const Case cases[] = {
        {NO_ADVENTURE, -1, false, false}, {UNDER_WAY, -1, true, false},   {PHASE_2, 3, true, false},
        {HERO_STOPPED, -1, false, false}, {HERO_STOPPED, 3, false, true}, {PUZZLE_STARTED, 3, false, false},
        {EVENT_SCENE, -1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "phase " << c.phase << ", event " << c.pendingEvent);
        sprites.calls.clear();
        progress().adventurePhase = c.phase;
        progress().pendingEventKind = c.pendingEvent;
        paintAdventureRoom(false, true);
        EXPECT_EQ(!spritesOf(18).empty(), c.hero);
        EXPECT_EQ(!spritesOf(24).empty(), c.floor);
        EXPECT_TRUE(spritesOf(58).empty());  // the backdrop is the background's
    }
}

TEST_F(RoomSceneTest, AShakeMovesTheWholeSceneDownAndBack) {
    progress().adventurePhase = UNDER_WAY;
    const std::pair<int32_t, int32_t> shakes[] = {{4, 9}, {3, 6}, {2, 4}, {1, 2}, {0, 0}};
    for (const auto& [frames, down] : shakes) {
        SCOPED_TRACE(frames);
        sprites.calls.clear();
        EventScene::state().shakeFrames = frames;
        paintAdventureRoom(true, true);
        EXPECT_EQ(spritesOf(58)[0].y, 600 + down);
        EXPECT_EQ(hero().second, 638 + down);
        EXPECT_EQ(frameGraphics()->getTranslateY(), 0);  // and back afterwards
    }
}

TEST_F(RoomSceneTest, TheHeroWalksOnItsLegsSwingsInOnTheRopeAndWondersWhereItIs) {
    progress().adventurePhase = EVENT_SCENE;
    HeroWalk::State& h = HeroWalk::state();
    // Walking left: the legs sprite cycles through its three left frames.
    startHeroAnimation(FigureAnimTable::WALKING, -1);
    puzzleRecord().timing.playFrame = h.heroAnimStart + 4;
    updateHeroAnimation();
    paintAdventureRoom(false, true);
    EXPECT_EQ(spritesOf(20), (std::vector<SpriteCall>{{20, 242 + h.heroX, 638, 3 + 2}}));
    EXPECT_TRUE(spritesOf(19).empty());

    // Swinging in: hung 6 px lower from the rope, whose three lines reach the rope's anchor.
    sprites.calls.clear();
    forgetDrawn();
    startHeroAnimation(FigureAnimTable::ROPE_MOVE, 0);
    puzzleRecord().timing.playFrame = h.heroAnimStart + 5;
    updateHeroAnimation();
    paintAdventureRoom(false, true);
    EXPECT_EQ(hero(), (std::pair{242 + heroScreenX(), 638 + 6}));
    std::vector<DrawCall> rope;
    for (const DrawCall& call : drawn().callsOf("line"))
        if (call.values[3] == 0) rope.push_back(call);
    ASSERT_EQ(rope.size(), 3u);
    EXPECT_EQ(rope[0].values[2], figureState().ropeAnchorX);

    // Looking around: a question mark over the hero from the 21st to the 35th frame of the state.
    stopHeroAnimation();
    EventScene::State& scene = EventScene::state();
    scene.eventSceneState = EventScene::LOOKING;
    scene.eventStateStart = 100;
    for (int32_t frame : {20, 21, 35, 36}) {
        SCOPED_TRACE(frame);
        forgetDrawn();
        puzzleRecord().timing.playFrame = 100 + frame;
        paintAdventureRoom(false, true);
        const std::vector<DrawnText> question = {
            {4, "?", 242 + h.heroX, 638 - lineHeight(4) - 95, Anchor::HCENTER | Anchor::BOTTOM}};
        std::vector<DrawnText> shown;
        for (const DrawnText& t : textsIn(4))
            if (t.text == "?") shown.push_back(t);
        EXPECT_EQ(shown, frame >= 21 && frame <= 35 ? question : std::vector<DrawnText>{});
    }
}

TEST_F(RoomSceneTest, ASuspendedRoomDarkensAndTheWayIntoThePuzzleFadesToBlack) {
    progress().adventurePhase = UNDER_WAY;
    auto blends = [this] {
        std::vector<uint32_t> colours;
        for (const DrawCall& call : drawn().blends) {
            EXPECT_EQ(call.values[2], 480);
            EXPECT_EQ(call.values[3], 800);
            colours.push_back(static_cast<uint32_t>(call.values[4]));
        }
        forgetDrawn();
        return colours;
    };
    paintAdventureRoom(false, true);
    EXPECT_TRUE(blends().empty());
    // The play screen's overlay: fading in over the pause screen, out over the resume screen, and
    // at alpha 170 while the room is shown over the suspended puzzle.
    mainStatics().screenStartTime = 1000;
    mainStatics().screenDeadline = 100000;
    setFlowTime(1000 + 75);
    const std::pair<int32_t, uint32_t> overlays[] = {{ScreenId::PauseGame, 0x55000000u},
                                                     {ScreenId::ResumeGame, 0x55000000u}};
    for (const auto& [screen, colour] : overlays) {
        mainStatics().currentScreen = screen;
        paintAdventureRoom(false, true);
        EXPECT_EQ(blends(), std::vector<uint32_t>{colour});
    }
    mainStatics().currentScreen = ScreenId::AdventureRoom;
    screenHookState().roomViewShown = true;
    paintAdventureRoom(false, true);
    EXPECT_EQ(blends(), std::vector<uint32_t>{0xAA000000u});
    screenHookState().roomViewShown = false;

    // The fade grows to black over the screen's first 200 ms.
    screenHookState().roomFadeOut = true;
    const std::pair<int32_t, uint32_t> fades[] = {
        {0, 0}, {100, 0x7F000000u}, {200, 0xFF000000u}, {900, 0xFF000000u}};
    for (const auto& [elapsed, colour] : fades) {
        SCOPED_TRACE(elapsed);
        setFlowTime(1000 + elapsed);
        paintAdventureRoom(false, true);
        EXPECT_EQ(blends(), std::vector<uint32_t>{colour});
    }
}

}  // namespace
