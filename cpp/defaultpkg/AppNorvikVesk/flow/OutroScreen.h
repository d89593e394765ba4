// The Outro, the last screen before the game ends: the publisher's picture, a heading and the story
// of the ending on a white box. While the game is exiting only the frame and the soft keys show.
#pragma once

#include <cstdint>

#include "runtime/lang/String.h"

namespace OutroScreen {

inline constexpr int32_t HEADING_TEXT = 191;
inline constexpr int32_t STORY_TEXT = 192;
inline constexpr int32_t HEADING_FONT = 13;
inline constexpr int32_t STORY_HEADING_FONT = 0;
inline constexpr int32_t STORY_BODY_FONT = 13;

}  // namespace OutroScreen

namespace ScreenTemplates {

// On a full repaint: the white frame (fixed kind 4), the picture, heading and story unless the game
// is exiting, and the soft keys.
void paintOutro(int32_t kind, StringRef title, StringRef text);
// The picture that the unload loads (the publisher's splash) centred in the picture box; nothing
// when no picture is held.
void paintOutroImage();
void paintOutroHeading();
// The story in its box; a story taller than the box takes the tall pair of boxes, as tall as the
// story.
void paintOutroText();

}  // namespace ScreenTemplates
