/*
 * Paints the room inside the clip of its scene box, taking every measure from the clip's size. The
 * caller chooses the layers: the background pass draws what can be cached, the actors pass what
 * changes from frame to frame. The floor moves from the first to the second while an event scene
 * is shown. The adventure phase decides which parts appear; hero position, animation and shake are
 * read from HeroWalk and EventScene on each paint. Only the fallen tiles and the hero's side are
 * kept here, and prepareEventScene must set them before a scene uses them.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/AdventureRoomScene.h"

#include <algorithm>
#include <array>

#include "GameNames.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/PuzzleRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SaveRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/AdventureRoomHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/EventObjectsPainter.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/RoomFloor.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/RoomOffersOverlay.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/EventScene.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/FigureAnimTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/FigurePainter.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/HeroWalk.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayScreenView.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlaySprites.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayViewHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleBoard.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScreenHookState.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FixedMath.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FontTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/GraphicsHelpers.h"
#include "cpp/defaultpkg/MainApplication.h"
#include "host/graphics/Anchor.h"

using namespace AdventureRoomScene;
using AdventureRoomHooks::EVENT_SCENE;

namespace {

constexpr int32_t kLastScenerySet = 2;

int32_t adventurePhase() {
    return saveRecord().progress.adventurePhase;
}

int32_t playFrame() {
    return puzzleRecord().timing.playFrame;
}

// Black with the alpha that grows over the first 200 ms of the screen.
int32_t fadeColour() {
    // The time is capped at FADE_MS, so after 200 ms the fade stays at the value it has reached.
    return progressAlpha(std::min(screenElapsedMs(), FADE_MS), FADE_MS, 255);
}

// The hero with its rope, its legs (walking) or lower body, its upper body and, while it looks
// around, a question mark above it.
void paintHero(const Ref<Graphics>& g, int32_t ground) {
    const HeroWalk::State& hero = HeroWalk::state();
    const EventScene::State& scene = EventScene::state();
    const int32_t kind = heroAnimationKind();
    const int32_t x = roomCentreX() + heroScreenX();
    int32_t y = ground + HERO_FEET;
    // heroCrouchOffset answers CROUCH for every state but STARTING, so this test is what keeps the
    // hero upright in the other states.
    if (scene.eventSceneState == EventScene::STARTING || scene.eventSceneState == EventScene::MOVING)
        y += heroCrouchOffset();
    const int32_t frame = heroFrame();
    // The rope painter answers a height offset for the figure, so it must run before any part of
    // the body is drawn. It is given the step within the animation: the current frame less the
    // first index for this kind and facing.
    y += paintFigureRope(g, x, y, hero.heroFacing, frame - figureFrameIndex(kind, hero.heroFacing), kind);
    if (kind == FigureAnimTable::WALKING) {
        // Each leg picture lasts two play frames and three make a cycle: 5 frames after the start
        // 5 / 2 % 3 gives picture 2, or 5 when facing left, and at frame 6 the cycle is back at 0.
        const int32_t legs = (playFrame() - hero.heroAnimStart) / 2 % 3;
        drawPlaySprite(g, HERO_LEGS_SPRITE, x, y, legs + (hero.heroFacing == MoveDirection::LEFT ? 3 : 0));
    } else {
        drawPlaySprite(g, HERO_LOWER_SPRITE, x, y, frame);
    }
    drawPlaySprite(g, HERO_UPPER_SPRITE, x, y, frame + HERO_SOLID_FRAMES);
    const int32_t looking = playFrame() - scene.eventStateStart;
    if (scene.eventSceneState == EventScene::LOOKING && looking >= QUESTION_FIRST_FRAME &&
        looking <= QUESTION_LAST_FRAME) {
        drawStringOn(QUESTION_FONT, g, String::fromUtf16(u"?"), x,
                     y - lineHeight(QUESTION_FONT) - QUESTION_RISE, Anchor::HCENTER | Anchor::BOTTOM);
    }
}

}  // namespace

namespace AdventureRoomScene {

State& state() {
    static State instance;
    return instance;
}

void resetState() {
    state() = State{};
}

void prepareEventScene() {
    State& s = state();
    s.fallenTiles = 0;
    // A hero exactly at the centre (heroX 0) counts as not left.
    s.heroLeftAtFinish = HeroWalk::state().heroX < 0;
}

int32_t scenerySet() {
    return std::clamp<int32_t>(puzzleRecord().goal.scenerySet, 0, kLastScenerySet);
}

int32_t roomCentreX() {
    // The division comes first and drops the half column: 7 columns give 3 * 74 + 20 = 242.
    return HeroWalk::roomColumns() / 2 * COLUMN + CENTRE_OFFSET;
}

int32_t floorLineOf(int32_t h) {
    // A box 640 high has its floor line at 280; at 600 the share is only 262, so the minimum of
    // 272 applies.
    return std::max(MIN_FLOOR_LINE, h * 7 / 16);
}

int32_t groundOf(int32_t h) {
    return h * 12 / 16;
}

}  // namespace AdventureRoomScene

void paintAdventureRoom(bool drawBackground, bool drawActors) {
    const Ref<Graphics> g = frameGraphics();
    const LayoutBox& box = layoutMetrics.roomSceneBox;
    // Without a Graphics no clip is pushed, and a refused clip is not popped; past this line the
    // popClip at the end must be reached.
    if (!g || !pushClipPacked(box.size, box.position)) return;
    const ClipStack::Statics& clip = ClipStack::statics();
    const int32_t w = clip.currentWidth, h = clip.currentHeight;
    const int32_t floorLine = floorLineOf(h), ground = groundOf(h);
    const int32_t shift = EventScene::state().shakeFrames > 0 ? applySceneShake(g) : 0;
    const bool shown = isEventSceneShown();
    const int32_t set = scenerySet();
    if (drawBackground) {
        fillClip(sceneryColour(set));
        const GoalBlock& goals = puzzleRecord().goal;
        drawPlaySprite(g, BACKDROP_SPRITE + goals.sceneryFrame, w / 2, ground, goals.sceneryVariant);
        // With an event scene shown, the floor is left to the actors pass, since its tiles can
        // fall and must not be fixed in the cached picture.
        if (!shown) paintRoomFloor(ground, set);
    }
    if (drawActors && shown) {
        paintRoomFloor(ground, set);
        paintEventObjects(ground, floorLine);
    }
    if (drawActors && !isHeroHidden()) paintHero(g, ground);
    // The shake is undone before the overlays, so that the offers stay still and the translucent
    // fills cover the whole box.
    if (shift != 0) g->translate(0, -shift);
    const int32_t phase = adventurePhase();
    if (drawBackground && (phase == AdventureRoomHooks::PHASE_2 ||
                           phase == AdventureRoomHooks::HERO_STOPPED || phase == EVENT_SCENE))
        paintOffersOverlay(floorLine);
    const int32_t screen = mainStatics().currentScreen;
    if (isPlaySuspended() || screen == ScreenId::PauseGame || screen == ScreenId::ResumeGame)
        fillRectTranslucent(g, 0, 0, w, h, suspendOverlayAlpha());
    // Drawn last, so that the fade darkens the suspend overlay as well.
    if (screenHookState().roomFadeOut) fillRectTranslucent(g, 0, 0, w, h, fadeColour());
    popClip();
}

int32_t applySceneShake(const Ref<Graphics>& g) {
    // With 8 shake frames left the scene moves 8 * 74 / 32 = 18 pixels down. The translation stays
    // on the Graphics, so the caller has to take back the answered amount.
    const int32_t shift = EventScene::state().shakeFrames * SHAKE_STEP / 32;
    g->translate(0, shift);
    return shift;
}

int32_t heroCrouchOffset() {
    const EventScene::State& scene = EventScene::state();
    // Two frames into STARTING the offset is 6, which equals CROUCH. There is no cap here, so the
    // depth follows the length of that state.
    if (scene.eventSceneState == EventScene::STARTING) return (playFrame() - scene.eventStateStart) * 3;
    return CROUCH;
}

bool isEventSceneShown() {
    const int32_t phase = adventurePhase();
    return phase == EVENT_SCENE ||
           (phase == AdventureRoomHooks::HERO_STOPPED && saveRecord().progress.pendingEventKind != -1);
}

// In phase 3 with an event pending, the event scene is still shown while its hero is already
// hidden.
bool isHeroHidden() {
    const int32_t phase = adventurePhase();
    return phase == AdventureRoomHooks::NO_ADVENTURE || phase == AdventureRoomHooks::HERO_STOPPED ||
           phase == AdventureRoomHooks::PUZZLE_STARTED;
}
