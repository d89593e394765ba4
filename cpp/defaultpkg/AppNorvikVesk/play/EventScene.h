// The scene of an adventure room's event, played before the room's puzzle (the hero has made one
// step) and again when the room is shown after it. A scene is a few objects moving under gravity
// and a small state machine for the hero, counted in play-clock frames:
//   scene 1   a boulder drops in, bounces and rolls through the room; a hard landing shakes the
//             screen and sends the hero walking off the other way;
//   scene 3   a treasure drops beside the hero, who walks to it (then scene 4);
//   scene 4   the hero walks out of the room (also the scene of any unknown kind);
//   scenes 5, 6  a figure rises on the far side and a block falls on it;
//   scene 7   ten figures fly across the room;
//   scene 8   the hero looks around, then walks off;
//   scenes 9, 12  the hero hops, the tile below gives way and a piece rises from it;
//   scene 10  the floor collapses column by column (drawn by the room painter).
//
// The objects live in the first ten entries of the effect pool's x, y and particle arrays (X, Y and
// P): positions in pixels x 1024, X from the room's centre, Y from the scene's ground line with down
// positive; P a speed in the same unit per frame, or a frame stamp where a scene says so.
#pragma once

#include <cstdint>

namespace EventScene {

inline constexpr int32_t NONE = -1;
// Scene kinds.
inline constexpr int32_t BOULDER = 1;
inline constexpr int32_t TREASURE_DROP = 3;
inline constexpr int32_t WALK_OFF = 4;
inline constexpr int32_t FIGURE_RISING = 5;
inline constexpr int32_t BLOCK_FALLING = 6;
inline constexpr int32_t FLYING_FIGURES = 7;
inline constexpr int32_t LOOKING_AROUND = 8;
inline constexpr int32_t TILE_DROP = 9;
inline constexpr int32_t FLOOR_COLLAPSE = 10;
inline constexpr int32_t PIECE_RISING = 12;

// Scene states.
inline constexpr int32_t IDLE = -1;
inline constexpr int32_t STARTING = 0;  // the hero crouches; the scene starts after 3 frames
inline constexpr int32_t MOVING = 1;    // the objects' motion drives the scene
inline constexpr int32_t WALKING_OFF = 2;
inline constexpr int32_t HOPPING = 3;
inline constexpr int32_t LOOKING = 4;  // the hero turns to the centre, then walks off
inline constexpr int32_t FLEEING = 5;  // scene 1 after the hard landing

// One pixel in object units.
inline constexpr int32_t UNIT = 1024;
inline constexpr int32_t GRAVITY = 4096;  // units per frame, per frame
inline constexpr int32_t FLYING_FIGURE_COUNT = 10;

// Sound effects of the scenes.
inline constexpr int32_t SOUND_HARD_LANDING = 1;
inline constexpr int32_t SOUND_BLOCK_IMPACT = 13;
inline constexpr int32_t SOUND_TREASURE_LANDED = 14;
inline constexpr int32_t SOUND_FIGURES_FLYING = 15;

struct State {
    int32_t eventSceneKind = NONE;
    int32_t eventSceneState = IDLE;
    int32_t eventStateStart = 0;  // play frame at which the state began
    int32_t eventSceneStart = 0;  // play frame at which the scene kind was last set up
    int32_t shakeFrames = 0;      // frames of screen shake left
    bool eventTextShown = false;  // the room shows the event's text
};

State& state();
void resetState();

// The scene that plays an event kind (no event and kind 0 play the boulder).
int32_t sceneOfEventKind(int32_t eventKind);
// A speed after a bounce: speed x -80 / 256, rounded down.
int32_t bounce(int32_t speed);

// No scene: idle, no scene kind, no text, no shake (when the room is shown again).
void resetEventScene();
// The scene's first state, from this play frame on (when the room's puzzle has finished).
void startEventScene();

}  // namespace EventScene

// Sets up the objects, state and hero of a scene kind.
void setUpEventScene(int32_t scene);
// One frame of the objects' motion (before the state machine) and of the screen shake, which marks
// the room's background for a redraw. True when the boulder of scene 1 has left the room while the
// hero stands before the puzzle; at other times its leaving asks the screen to move on.
bool updateEventMotion();
// One frame of the scene's state machine. True when the hero has walked out of the room.
bool updateAdventureEvent();
