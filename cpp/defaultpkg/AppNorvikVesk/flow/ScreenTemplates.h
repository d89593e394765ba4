// The templates that paint the catalogued screens. A screen's paint hands one of them a ScreenKind,
// a title and a text; the template draws the background and the title, a body (a list, a text
// panel, a message, a scene, a progress bar, the result tally or the high scores) and the template
// soft keys. Each template decides whether to draw at all in this paint: most only on a full
// repaint or while the game is paused (the repaint test), list templates also when the selection
// changed; the game, result and high-score screens on every paint. What a paint leaves out stays on
// the screen from the frame before.
//
// A template owns the title and text handed to it and lets go of them before it returns, on every
// path.
#pragma once

#include <cstdint>

#include "runtime/lang/String.h"

namespace ScreenTemplates {

// Full repaint this paint, or the game paused.
bool repaintTest();
// The current list screen's selection differs from the one remembered.
bool selectionTest();

// List style 1 with a title, 0 without; fixed kind 0.
void paintMainMenu(int32_t kind, StringRef title, StringRef text);
void paintMenu(int32_t kind, StringRef title, StringRef text);
// The current text screen in the text-view panel.
void paintTextView(int32_t kind, StringRef title, StringRef text);
// The white content box while the game is paused; otherwise nothing (the last frame stays).
void paintVolumeScreen(int32_t kind, StringRef title, StringRef text);
void paintMessage(int32_t kind, StringRef title, StringRef text);
// The message panel: the current text screen, or text screen 4 on the more-games dialog (kind 7).
void paintMessageBody(int32_t kind);
// The list in style 3 under the experiences summary (text), shown in text screen 2 with side arrows.
void paintExperiencesMenu(int32_t kind, StringRef title, StringRef text);
// Frame and soft keys on a full repaint, the key gem scene on every paint; fixed kind 1.
void paintKeyGemScreen(int32_t kind, StringRef title, StringRef text);
// Frame and soft keys on a full repaint, with fixed kinds 1, 11, 12 and 3; the scenes of kinds 1,
// 11 and 12 belong to their backgrounds.
void paintAdventureRoomScreen(int32_t kind, StringRef title, StringRef text);
void paintTreasureChamber(int32_t kind, StringRef title, StringRef text);
void paintAdventureResult(int32_t kind, StringRef title, StringRef text);
void paintIntro(int32_t kind, StringRef title, StringRef text);
// Frame and soft keys on every paint: the play screen (kind 2) or the room (kind 1).
void paintGameScreen(int32_t kind, StringRef title, StringRef text);
// The play screen's background with the result tally on every paint; fixed kind 2.
void paintLevelResult(int32_t kind, StringRef title, StringRef text);
// The background of the kind with the high-score panel on every paint; no title.
void paintHighScoresAfterGame(int32_t kind, StringRef title, StringRef text);

}  // namespace ScreenTemplates

// True only while the level-result template paints: the play screen then leaves out its head-up
// display, and counts as active.
bool isTallyPaintActive();
