/*
 * Moves the hero through the room by counting the play frames since an animation began.
 * startHeroAnimation records kind, start frame and facing; after that one of two per-frame drivers
 * derives sprite frame and position from the elapsed frames. updateHeroAnimation runs whatever was
 * started, while stepHeroWalk also picks the direction and judges when the walk is over. Both
 * share one State and move the hero through stepHero, so calling both in the same frame could take
 * a step twice.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/HeroWalk.h"

#include <algorithm>
#include <cstdlib>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/KeyState.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/PuzzleRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SaveRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardLayout.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/FigureAnimTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/FigureMoves.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayRuleHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FixedMath.h"

namespace HeroWalk {
namespace {

// A walk or hop moves once every three sprite frames.
constexpr int32_t kSpriteFramesPerStep = 3;
// The swing-in shows the eleventh frame of its facing's sequence throughout.
constexpr int32_t kSwingFrame = 10;
constexpr int32_t kPointerReleased = 3;

}  // namespace

State& state() {
    static State instance;
    return instance;
}

void resetState() {
    state() = State{};
}

int32_t roomColumns() {
    return boardLayout().roomColumns;
}

// Half the columns is rounded down: with 5 columns the limit is (2 + 1) * 74 = 222, so the third
// step from the centre leaves the room.
bool isOutOfRoom(int32_t x) {
    return std::abs(x) >= (roomColumns() / 2 + 1) * STEP;
}

}  // namespace HeroWalk

namespace {

using FigureAnimTable::kind;
using HeroWalk::state;

int32_t playFrame() {
    return puzzleRecord().timing.playFrame;
}

int32_t screenWidth() {
    return layoutMetrics.screenWidth;
}

int32_t facingSign() {
    return state().heroFacing == MoveDirection::RIGHT ? 1 : -1;
}

// Elapsed 0 has to be excluded, as it divides evenly and would move the hero on the first frame.
// With 2 ticks per step the interval is 3 * 2 = 6, giving steps at 6, 12 and 18.
bool isStepFrame(int32_t elapsed, int32_t animKind) {
    return elapsed > 0 && elapsed % (HeroWalk::kSpriteFramesPerStep * kind(animKind).ticksPerStep) == 0;
}

// The hero's side before the step is what the room's offer goes by.
void stepHero() {
    HeroWalk::State& s = state();
    // Saved before the move, with the centre counting as right: a first step left from 0 stores
    // false, the next one from -74 stores true.
    saveRecord().progress.heroOnLeft = s.heroX < 0;
    s.heroX += HeroWalk::STEP * facingSign();
}

int32_t cycleFrame(int32_t animKind, int32_t elapsed) {
    const FigureAnimTable::AnimKind& k = kind(animKind);
    return figureFrameIndex(animKind, state().heroFacing) + elapsed / k.ticksPerStep % k.steps;
}

// The walking direction chosen by keys, else by a tap above the soft keys beside the hero.
int32_t chosenDirection() {
    const int32_t held = KeyState::directionBits(0);
    int32_t direction =
        ((held & MoveDirection::RIGHT) != 0 ? 1 : 0) - ((held & MoveDirection::LEFT) != 0 ? 1 : 0);
    const MainStatics& s = mainStatics();
    // No key held, or both at once, leaves 0 and lets the tap decide. heroX counts from the
    // centre, so half the screen width turns it into a screen position.
    if (direction == 0 && s.PointerState == HeroWalk::kPointerReleased &&
        s.hitTestY < layoutMetrics.groundLineY)
        direction = s.hitTestX < state().heroX + screenWidth() / 2 ? -1 : 1;
    return direction;
}

}  // namespace

void startHeroAnimation(int32_t animKind, int32_t direction) {
    HeroWalk::State& s = state();
    // Starting one frame ahead makes elapsed -1 for the rest of this frame and 0 on the next.
    s.heroAnimStart = playFrame() + 1;
    s.heroAnimKind = animKind;
    if (animKind == FigureAnimTable::WALKING || animKind == FigureAnimTable::SHORT_MOVE) {
        s.heroFacing = direction < 0 ? MoveDirection::LEFT : MoveDirection::RIGHT;
    } else if (animKind == FigureAnimTable::ROPE_MOVE) {
        const bool ropeOnLeft = randomBelow(2) == 0;
        s.heroFacing = ropeOnLeft ? MoveDirection::RIGHT : MoveDirection::LEFT;
        FigureState& figure = figureState();
        figure.ropeAnchorX = ropeOnLeft ? screenWidth() / 4 : screenWidth() * 3 / 4;
        figure.ropeAnchorY = 0;
    }
}

void stopHeroAnimation() {
    HeroWalk::State& s = state();
    s.heroAnimStart = -1;
    s.heroFrame = figureFrameIndex(FigureAnimTable::STANDING, s.heroFacing);
}

int32_t heroAnimationKind() {
    const HeroWalk::State& s = state();
    return s.heroAnimStart == -1 ? FigureAnimTable::STANDING : s.heroAnimKind;
}

int32_t heroAnimationDuration(int32_t animKind) {
    const FigureAnimTable::AnimKind& k = kind(animKind);
    return k.ticksPerStep * k.steps;
}

int32_t heroFrame() {
    return std::max(state().heroFrame, 0);
}

int32_t heroScreenX() {
    const HeroWalk::State& s = state();
    if (heroAnimationKind() != FigureAnimTable::ROPE_MOVE) return s.heroX;
    const FigureAnimTable::AnimKind& swing = kind(FigureAnimTable::ROPE_MOVE);
    // The clamp covers the frame before the start and any frame after the end. The last step stays
    // one part short of the centre: with 15 steps and a span of 288, covered ends at 14 * 288 / 15
    // = 268, which leaves 20 pixels.
    const int32_t step = std::clamp((playFrame() - s.heroAnimStart) / swing.ticksPerStep, 0, swing.steps - 1);
    const int32_t span = screenWidth() + HeroWalk::SWING_MARGIN;
    const int32_t covered = step * span / swing.steps;
    return heroEntersFromLeft() ? covered - span : span - covered;
}

bool heroEntersFromLeft() {
    return figureState().ropeAnchorX < screenWidth() / 2;
}

bool updateHeroAnimation() {
    HeroWalk::State& s = state();
    const int32_t animKind = heroAnimationKind();
    if (animKind == FigureAnimTable::STANDING) return false;
    const int32_t elapsed = playFrame() - s.heroAnimStart;
    playRuleHooks().requestRepaint(true);
    const bool timed = animKind == FigureAnimTable::SHORT_MOVE || animKind == FigureAnimTable::ROPE_MOVE;
    // The end test precedes the stepping, so no step is taken on the final frame. Nothing is
    // stopped here: later calls keep answering true until the animation is stopped or another is
    // started.
    if (timed && elapsed >= heroAnimationDuration(animKind)) return true;
    if (animKind == FigureAnimTable::ROPE_MOVE) {
        s.heroFrame = figureFrameIndex(animKind, s.heroFacing) + HeroWalk::kSwingFrame;
        return false;
    }
    if (animKind == FigureAnimTable::WALKING || animKind == FigureAnimTable::SHORT_MOVE) {
        s.heroFrame = cycleFrame(animKind, elapsed);
        if (isStepFrame(elapsed, animKind)) stepHero();
        return false;
    }
    s.heroFrame = figureFrameIndex(animKind, s.heroFacing);
    return false;
}

bool stepHeroWalk() {
    HeroWalk::State& s = state();
    const int32_t animKind = heroAnimationKind();
    int32_t direction = s.walkDirection;
    if (direction == 0) {
        direction = chosenDirection();
        s.walkDirection = direction;
    }
    if (animKind == FigureAnimTable::STANDING) {
        if (direction != 0) startHeroAnimation(FigureAnimTable::WALKING, direction);
        return false;
    }
    const int32_t facing = facingSign();
    const int32_t elapsed = playFrame() - s.heroAnimStart;
    playRuleHooks().requestRepaint(true);
    if (isStepFrame(elapsed, animKind)) {
        stepHero();
        // Leaving ends the walk with the animation still set, whereas the event exit below returns
        // the hero to the standing frame.
        if (HeroWalk::isOutOfRoom(s.heroX)) return true;
        // A pending event ends the walk once the hero is a full 74 pixels from the centre; a step
        // that lands on 0 does not.
        if (saveRecord().progress.pendingEventKind != -1 && std::abs(s.heroX) > HeroWalk::STEP - 1) {
            stopHeroAnimation();
            return true;
        }
        if (direction == 0) {
            stopHeroAnimation();
            return false;
        }
        if (direction != facing) {
            stopHeroAnimation();
            startHeroAnimation(FigureAnimTable::WALKING, direction);
            return false;
        }
    }
    s.heroFrame = cycleFrame(animKind, elapsed);
    return false;
}
