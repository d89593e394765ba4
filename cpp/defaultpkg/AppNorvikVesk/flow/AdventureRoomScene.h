// The adventure room: a side view of the current room behind the adventure screens, painted from
// the adventure's state. A coloured backdrop with a picture of the scenery, a floor of tiles in
// perspective, the hero (on the puzzle figure's rope while it swings in), the objects and text of
// a running event scene, and, while the player chooses a side, the offers overlay with the small
// key gem board. The background cache keeps the backdrop, the floor and the overlay; the hero and
// the event scene are painted over it in every frame.
#pragma once

#include <cstdint>

#include "host/graphics/Graphics.h"

namespace AdventureRoomScene {

inline constexpr int32_t COLUMN = 74;         // pixels per room column
inline constexpr int32_t CENTRE_OFFSET = 20;  // the room's centre lies this far right of its middle column
inline constexpr int32_t MIN_FLOOR_LINE = 272;
inline constexpr int32_t HERO_FEET = 38;  // the hero stands this far below the ground line
inline constexpr int32_t CROUCH = 6;
inline constexpr int32_t SHAKE_STEP = 74;       // x shakeFrames / 32 pixels down
inline constexpr int32_t BACKDROP_SPRITE = 58;  // + the scenery frame
inline constexpr int32_t HERO_UPPER_SPRITE = 18;
// The hero's upper body is drawn from the sprite's solid copy of the figure's frames, this far on:
// the puzzle's figure is see-through so that the stone behind it shows, but in the room the hero
// stands in front of no stone.
inline constexpr int32_t HERO_SOLID_FRAMES = 112;
inline constexpr int32_t HERO_LOWER_SPRITE = 19;
inline constexpr int32_t HERO_LEGS_SPRITE = 20;  // walking: 0-2 right, 3-5 left
inline constexpr int32_t FADE_MS = 200;
// The "?" of a hero looking around shows in these frames of the scene's looking state.
inline constexpr int32_t QUESTION_FIRST_FRAME = 21;
inline constexpr int32_t QUESTION_LAST_FRAME = 35;
inline constexpr int32_t QUESTION_RISE = 95;
inline constexpr int32_t QUESTION_FONT = 4;

// What the room scene keeps for the event scene after a room's puzzle.
struct State {
    bool heroLeftAtFinish = false;  // the hero stood left of the centre: the tile that gives way
    int32_t fallenTiles = 0;        // bit n: floor tile n of the first row has started to fall
};

State& state();
void resetState();

// An event scene starts: no floor tile has fallen yet, and the side the hero stands on is noted.
void prepareEventScene();

// The room's scenery set (the location), kept inside 0..2.
int32_t scenerySet();
// The room's centre in the scene box.
int32_t roomCentreX();
// The lines of the scene in a box of height h: the offers overlay ends 12 px above the floor line;
// the ground is where the floor's first row and the hero stand.
int32_t floorLineOf(int32_t h);
int32_t groundOf(int32_t h);

}  // namespace AdventureRoomScene

// Paints the room in the layout's scene box: the background (backdrop, floor unless an event scene
// shows, the offers overlay while the player chooses) and the actors (the event scene with its
// floor, the hero), then the suspend overlay and the fade to black before a puzzle.
void paintAdventureRoom(bool drawBackground, bool drawActors);
// Moves the Graphics down by the screen shake's amount and answers it.
int32_t applySceneShake(const Ref<Graphics>& g);
// How far the hero crouches: growing by 3 px a frame while the scene starts, else 6.
int32_t heroCrouchOffset();
// An event scene is shown: in its own phase (7), or with an event pending while the room fades into
// its puzzle (phase 3).
bool isEventSceneShown();
// The hero is not in the room: no adventure, the hero stopped for the puzzle, or the puzzle runs.
bool isHeroHidden();
