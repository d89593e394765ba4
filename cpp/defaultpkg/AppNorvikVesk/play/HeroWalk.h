// The hero of the adventure room: a side view in which the hero stands at the room's centre and
// walks left or right in steps of 74 pixels. The side on which the hero leaves the room picks one
// of the room's two offers; after a puzzle the hero swings back in on the puzzle figure's rope.
//
// Animations count play-clock frames (one per 60 ms frame while play runs) and share the figure
// animation table with the puzzle's figure: 1 walk, 2 hop (a timed animation that moves one
// step), 3 swing-in (timed).
#pragma once

#include <cstdint>

namespace HeroWalk {

// Pixels per step and per room column.
inline constexpr int32_t STEP = 74;
// Extra width beyond each screen edge that the swing-in starts from.
inline constexpr int32_t SWING_MARGIN = 48;

struct State {
    int32_t heroX = 0;           // pixels from the room's centre, negative to the left
    int32_t heroFacing = 2;      // MoveDirection: 2 right, 8 left
    int32_t heroAnimKind = 0;    // the running animation's kind
    int32_t heroAnimStart = -1;  // play frame at which it started; -1 while none runs
    int32_t heroFrame = 0;       // the sprite frame to draw
    int32_t walkDirection = 0;   // -1, 0 or +1: the direction chosen for the room, kept once set
};

State& state();
void resetState();

// The room's width in columns of 74 pixels (x = 0 is its centre).
int32_t roomColumns();
// Whether a hero at x stands outside the room: |x| >= (columns / 2 + 1) x 74.
bool isOutOfRoom(int32_t x);

}  // namespace HeroWalk

// Starts an animation at the next play frame. A walk or hop faces left for a negative direction,
// else right; the swing-in flips a coin for the side its rope hangs from and faces away from it.
void startHeroAnimation(int32_t kind, int32_t direction);
// No animation; the standing frame of the facing.
void stopHeroAnimation();
// The running animation's kind; 0 when none runs.
int32_t heroAnimationKind();
// Play frames a kind lasts (ticks per step x steps); the timed kinds 2 and 3 end by it.
int32_t heroAnimationDuration(int32_t kind);
// The sprite frame to draw, never below 0.
int32_t heroFrame();
// The hero's x from the room's centre; while swinging in, the position on the rope's arc, which
// crosses from beyond the screen edge to the centre in 15 frames.
int32_t heroScreenX();
// The rope hangs in the left half of the screen.
bool heroEntersFromLeft();
// One frame of the running animation (walk and hop move a step at their third frame); true on the
// frame a timed animation ends.
bool updateHeroAnimation();
// One frame of the room walk. Until the room's direction is chosen, the held right and left keys
// choose it, or a tap above the soft keys on one side of the hero; then the hero walks that way a
// step every 6 frames. True when the walk is over: the hero has left the room, or has made its
// first step while an event is pending.
bool stepHeroWalk();
