// ScreenKind: the background and frame style of a templated screen. It picks the background
// (menu backdrop, adventure room, puzzle, white box, scenes), whether the title stands on a panel,
// the frame of the text panels, the look of the template soft keys and of the list rows.
//
// Menus and messages that can show over play take their kind from the state of play at paint time:
// the menu kind, the room-view rule and the kind of the last web-address dialog.
#pragma once

#include <cstdint>

namespace ScreenKind {

inline constexpr int32_t MENU = 0;               // menu backdrop, cached
inline constexpr int32_t ROOM = 1;               // adventure room: cached background, then its moving layer
inline constexpr int32_t PUZZLE = 2;             // play screen: cached background, then its moving layer
inline constexpr int32_t WHITE = 3;              // white content box
inline constexpr int32_t WHITE_OUTRO = 4;        // white content box (Outro, unload screens)
inline constexpr int32_t BARE = 5;               // no background
inline constexpr int32_t FRAMED_SOFT_KEYS = 6;   // no background; cut-corner text panels, framed soft keys
inline constexpr int32_t MORE_GAMES = 7;         // menu backdrop drawn directly (the more-games dialog)
inline constexpr int32_t DIRECT_MENU = 8;        // menu backdrop drawn directly
inline constexpr int32_t BARE_ALSO = 9;          // no background
inline constexpr int32_t DIRECT_MENU_ALSO = 10;  // menu backdrop drawn directly
inline constexpr int32_t TREASURE_CHAMBER = 11;  // white, then the falling treasures
inline constexpr int32_t ADVENTURE_RESULT = 12;  // the adventure result scene
inline constexpr int32_t LAST = 12;

// Whether the kind stands over play (the room or the puzzle): titles without a panel, ornate
// list frames and the filled selection bar.
inline bool isScene(int32_t kind) {
    return kind == ROOM || kind == PUZZLE;
}

}  // namespace ScreenKind

// The kind of menus and messages that can show over play: the room while the room view is shown
// over a suspended puzzle, the puzzle while play is suspended otherwise or the play screen is
// active, else the menu backdrop.
int32_t menuScreenKind();
// The kind of the screens over a paused puzzle: the room while the room view is shown, else the
// puzzle.
int32_t roomViewKind();
// The kind the web-address dialog screens paint with: that of the last dialog set up (0 before
// any).
int32_t urlDialogKind();
