/*
 * Plays the adventure's event scenes with two coupled machines: the scene kind, advanced by
 * updateEventMotion, moves the objects, and the scene state, advanced by updateAdventureEvent,
 * drives the hero. startEventScene only starts a short wait, after which the pending event selects
 * a scene through setUpEventScene. From then on landings, finished hops and elapsed frames switch
 * the state, and some motions set up a follow-up scene. Objects live in the effect pool's arrays,
 * so the pool must be set up and free of flashes. Positions are fixed-point pixels with the floor
 * at Y = 0 and negative values above it.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/EventScene.h"

#include <cstdlib>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/PuzzleRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SaveRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/FlowCodes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/AdventureEvents.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/AdventureHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/EffectPool.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/FigureAnimTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/HeroWalk.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/RuleSounds.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FixedMath.h"

namespace EventScene {
namespace {

// The adventure phase in which the hero has stopped for the room's puzzle.
constexpr int32_t kPhaseBeforePuzzle = 3;
// Ground contact faster than 16 pixels per frame is a hard landing.
constexpr int32_t kHardLandingSpeed = 16 * UNIT;
constexpr int32_t kHardLandingShake = 4;
constexpr int32_t kSceneStartShake = 2;
constexpr int32_t kImpactShake = 2;
// A treasure that bounces slower than this lies still.
constexpr int32_t kRestingSpeed = 4096;
// The rising figure and the falling tile travel 148 pixels.
constexpr int32_t kSceneDepth = 148 * UNIT;
constexpr int32_t kRiseSpeed = 8192;
// Beyond the room's last column the boulder needs two more columns to be out of sight.
constexpr int32_t kBoulderExitMargin = 154;
// Frames of the looking-around state: facing the centre from 8 to 19, walking off from 36.
constexpr int32_t kLookFirstFrame = 8;
constexpr int32_t kLookLastFrame = 19;
constexpr int32_t kWalkOffFrame = 36;
constexpr int32_t kStartingFrames = 2;

int32_t playFrame() {
    return puzzleRecord().timing.playFrame;
}

// The three particle arrays of the effect pool, as the scene's objects.
int32_t& X(int32_t i) {
    // What an index means depends on the scene: P(1) is the sideways speed of the boulder but the
    // fall speed of the falling block.
    return (*EffectPool::statics().effectX)[i];
}
int32_t& Y(int32_t i) {
    return (*EffectPool::statics().effectY)[i];
}
int32_t& P(int32_t i) {
    return (*EffectPool::statics().particleData)[i];
}

int32_t heroX() {
    return HeroWalk::state().heroX;
}

int32_t facingDirection() {
    return HeroWalk::state().heroFacing == MoveDirection::RIGHT ? 1 : -1;
}

// Stamping the frame restarts the elapsed count that updateAdventureEvent measures, even when the
// same state is entered again.
void enterState(int32_t sceneState) {
    State& s = state();
    s.eventSceneState = sceneState;
    s.eventStateStart = playFrame();
}

// Ten figures in rows 18 to 27 pixels apart, starting beyond the room's edge away from the hero
// and flying towards the hero's side.
void setUpFlyingFigures() {
    const int32_t edge = HeroWalk::roomColumns() * HeroWalk::STEP / 2;
    int32_t y = 0;
    for (int32_t i = 0; i < FLYING_FIGURE_COUNT; ++i) {
        y += randomBelow(64) * HeroWalk::STEP / 512 + 18;
        int32_t x = (randomBelow(90) + 10) * HeroWalk::STEP / 16 + edge;
        // Position and speed test the same side, so the figures always fly inwards; a hero at
        // exactly 0 counts as being on the right.
        if (heroX() >= 0) x = -x;
        int32_t speed = randomBelow(80) * 64 + 4096;
        if (heroX() < 0) speed = -speed;
        X(i) = x * UNIT;
        Y(i) = y * UNIT;
        P(i) = speed;
    }
}

// Scene 1. Once the boulder has left the room the scene ends: before the puzzle the caller is told
// (ended), afterwards the screen is asked to move on, every frame until it does.
void moveBoulder(bool& ended) {
    State& s = state();
    P(0) += GRAVITY;
    X(0) += P(1);
    Y(0) += P(0);
    if (Y(0) > 0) {
        Y(0) = 0;
        // Slower contacts only bounce; they neither shake the room nor restart the hero's flight.
        if (P(0) > kHardLandingSpeed) {
            requestEffect(SOUND_HARD_LANDING);
            s.shakeFrames = kHardLandingShake;
            s.eventTextShown = true;
            enterState(FLEEING);
            stopHeroAnimation();
            startHeroAnimation(FigureAnimTable::WALKING, -facingDirection());
            // Keeps the point two frames of travel ahead of the boulder and the frame of the
            // landing; both are -1 until a hard landing.
            X(1) = X(0) + 2 * P(1);
            P(2) = playFrame();
        }
        P(0) = bounce(P(0));
    }
    const int32_t exit = HeroWalk::roomColumns() / 2 * HeroWalk::STEP + kBoulderExitMargin;
    if (std::abs(X(0)) / UNIT < exit) return;
    // This only marks the slots free and leaves X(0) alone, so the exit test holds again in the
    // next frame and the command is posted again.
    clearEffects();
    if (saveRecord().progress.adventurePhase == kPhaseBeforePuzzle) {
        ended = true;
    } else {
        mainStatics().postedCommand = FlowCodes::STAGE_DONE_KEY;
    }
}

void moveTreasure() {
    State& s = state();
    if (s.eventSceneState == MOVING) {
        P(0) += GRAVITY;
        Y(0) += P(0);
        if (Y(0) > 0) {
            Y(0) = 0;
            P(0) = bounce(P(0));
            // Tested on the speed after the bounce: an impact at 13104 rebounds at 4095 and rests,
            // one at 13105 rebounds at 4096 and goes on.
            if (std::abs(P(0)) < kRestingSpeed) {
                requestEffect(SOUND_TREASURE_LANDED);
                enterState(WALKING_OFF);
                startHeroAnimation(FigureAnimTable::WALKING, facingDirection());
            }
        }
    }
    // The treasure stays in its column while the hero walks outwards, so this becomes true when he
    // reaches it. As a separate test it can already succeed in the frame of the landing.
    if (s.eventSceneState == WALKING_OFF && std::abs(X(0)) / UNIT <= std::abs(heroX())) {
        // WALK_OFF takes the default branch of the set-up, which restarts the walk; its kind has
        // no motion, so this test does not run again.
        setUpEventScene(WALK_OFF);
        s.eventTextShown = true;
    }
}

void moveFallingBlock() {
    State& s = state();
    // The figure keeps rising only while the block is in the air; the landing sets Y(1) to 0 and
    // so stops both.
    if (Y(1) < 0) {
        Y(0) -= kRiseSpeed;
        P(1) += GRAVITY;
        Y(1) += P(1);
        if (Y(1) > 0) {
            requestEffect(SOUND_BLOCK_IMPACT);
            Y(1) = 0;
            s.shakeFrames = kImpactShake;
            enterState(LOOKING);
            // Starts the counter, which was -1 until now; the increment below already makes it 1
            // in this frame.
            Y(2) = 0;
        }
    }
    // Y2 counts the frames since the impact.
    if (Y(2) >= 0) Y(2) += 1;
}

}  // namespace

State& state() {
    static State instance;
    return instance;
}

void resetState() {
    state() = State{};
}

int32_t sceneOfEventKind(int32_t eventKind) {
    switch (eventKind) {
        case AdventureEvents::TREASURE_DROP:
            return TREASURE_DROP;
        case AdventureEvents::FIGURE_HIT:
            return FIGURE_RISING;
        case AdventureEvents::FLYING_FIGURES:
            return FLYING_FIGURES;
        case AdventureEvents::LOOKING_AROUND:
            return LOOKING_AROUND;
        case AdventureEvents::TILE_DROP:
            return TILE_DROP;
        case AdventureEvents::FLOOR_COLLAPSE:
            return FLOOR_COLLAPSE;
        // A kind without a case of its own plays the boulder scene.
        default:
            return BOULDER;
    }
}

int32_t bounce(int32_t speed) {
    // Reverses the speed and keeps 80/256 of it: 4096 becomes -1280. The product is taken in 64
    // bits so a large speed cannot overflow.
    return static_cast<int32_t>((static_cast<int64_t>(speed) * -80) >> 8);
}

void resetEventScene() {
    State& s = state();
    s.eventTextShown = false;
    s.eventSceneKind = NONE;
    s.eventSceneState = IDLE;
    s.shakeFrames = 0;
}

// The scene kind is left as it is; it is chosen only when the starting state ends.
void startEventScene() {
    enterState(STARTING);
}

}  // namespace EventScene

void setUpEventScene(int32_t scene) {
    using namespace EventScene;
    State& s = state();
    s.eventSceneStart = playFrame();
    s.eventSceneKind = scene;
    // Mirrors the scene about the room's centre according to the hero's side.
    const int32_t side = heroX() < 0 ? -1 : 1;
    switch (scene) {
        case BOULDER:
            // The boulder comes from the hero's side at 13 pixels per frame and passes the centre
            // in its 29th frame (370 - 29 x 13 = -7).
            X(0) = 370 * side * UNIT;
            Y(0) = -222 * UNIT;
            P(0) = 74;
            P(1) = -13 * side * UNIT;
            X(1) = -1;
            P(2) = -1;
            break;
        case TREASURE_DROP:
            X(0) = 148 * side * UNIT;
            Y(0) = -296 * UNIT;
            P(0) = 74;
            break;
        case FIGURE_RISING:
            X(0) = -148 * side * UNIT;
            Y(0) = 296 * UNIT;
            X(1) = -1;
            break;
        case BLOCK_FALLING:
            // The block falls in the rising figure's column. X(0) and Y(0) are not set, because
            // moveFallingBlock goes on lifting the figure from where it is.
            X(1) = -148 * side * UNIT;
            Y(1) = -296 * UNIT;
            Y(2) = -1;
            P(1) = 74;
            break;
        case FLYING_FIGURES:
            setUpFlyingFigures();
            requestEffect(SOUND_FIGURES_FLYING);
            enterState(LOOKING);
            break;
        case LOOKING_AROUND:
        case FLOOR_COLLAPSE:
            enterState(LOOKING);
            break;
        case TILE_DROP:
            P(0) = 0;
            Y(0) = 0;
            enterState(HOPPING);
            stopHeroAnimation();
            startHeroAnimation(FigureAnimTable::SHORT_MOVE, facingDirection());
            break;
        // Only the kind and the start frame change, so the hero's hop or look continues
        // undisturbed.
        case PIECE_RISING:
            break;
        default:
            enterState(WALKING_OFF);
            startHeroAnimation(FigureAnimTable::WALKING, facingDirection());
            s.eventTextShown = true;
            break;
    }
}

bool updateEventMotion() {
    using namespace EventScene;
    State& s = state();
    // The background is also invalidated in the frame that brings the count to 0.
    if (s.shakeFrames > 0) {
        s.shakeFrames -= 1;
        adventureHooks().invalidateBackground(0);
    }
    bool ended = false;
    switch (s.eventSceneKind) {
        case BOULDER:
            moveBoulder(ended);
            break;
        case TREASURE_DROP:
            moveTreasure();
            break;
        case FIGURE_RISING:
            Y(0) -= kRiseSpeed;
            // The figure starts at 296 pixels and the block is released halfway up, so the rest of
            // the rise overlaps the fall.
            if (Y(0) < kSceneDepth) setUpEventScene(BLOCK_FALLING);
            break;
        case BLOCK_FALLING:
            moveFallingBlock();
            break;
        case FLYING_FIGURES:
            for (int32_t i = 0; i < FLYING_FIGURE_COUNT; ++i)
                X(i) += P(i);
            break;
        case TILE_DROP:
            P(0) += GRAVITY;
            Y(0) += P(0);
            // Whole pixels: the tile has dropped once it is more than 148 pixels down.
            if (Y(0) / UNIT * UNIT > kSceneDepth) setUpEventScene(PIECE_RISING);
            break;
        default:
            break;
    }
    return ended;
}

bool updateAdventureEvent() {
    using namespace EventScene;
    State& s = state();
    HeroWalk::State& hero = HeroWalk::state();
    const int32_t elapsed = playFrame() - s.eventStateStart;
    switch (s.eventSceneState) {
        case STARTING:
            if (elapsed > kStartingFrames) {
                // MOVING has to be entered before the set-up, because several scenes switch to a
                // state of their own there and would otherwise be overwritten.
                enterState(MOVING);
                setUpEventScene(sceneOfEventKind(saveRecord().progress.pendingEventKind));
                s.shakeFrames = kSceneStartShake;
            }
            return false;
        case WALKING_OFF:
            updateHeroAnimation();
            if (!HeroWalk::isOutOfRoom(hero.heroX)) return false;
            // The state is kept, so further calls post the command and return true again while the
            // hero is out of the room.
            mainStatics().postedCommand = FlowCodes::STAGE_DONE_KEY;
            return true;
        case HOPPING:
            if (updateHeroAnimation()) {
                stopHeroAnimation();
                // The looking frames are counted from the end of the hop, not from the start of
                // the scene.
                enterState(LOOKING);
            }
            return false;
        case LOOKING:
            // Between frames 20 and 35 neither branch applies, and the hero keeps facing the
            // centre until he turns to leave.
            if (elapsed >= kLookFirstFrame && elapsed <= kLookLastFrame) {
                hero.heroFacing = hero.heroX < 0 ? MoveDirection::RIGHT : MoveDirection::LEFT;
                stopHeroAnimation();
            } else if (elapsed >= kWalkOffFrame) {
                s.eventTextShown = true;
                // The facing must be set before the walk starts, since facingDirection reads it to
                // choose the direction.
                hero.heroFacing = hero.heroX < 0 ? MoveDirection::LEFT : MoveDirection::RIGHT;
                stopHeroAnimation();
                enterState(WALKING_OFF);
                startHeroAnimation(FigureAnimTable::WALKING, facingDirection());
            }
            return false;
        case FLEEING:
            updateHeroAnimation();
            // The saved side is refreshed every frame because the fleeing hero may cross the
            // centre. Nothing here leaves this state; moveBoulder ends the scene.
            saveRecord().progress.heroOnLeft = hero.heroX < 0;
            return false;
        default:
            return false;
    }
}
