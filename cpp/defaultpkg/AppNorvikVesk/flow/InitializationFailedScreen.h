// The painter of the InitializationFailed screen. With the content pack's fonts loaded it is the
// ordinary text view; after a start-up that found the pack missing or damaged nothing of the pack
// was read, so the screen has no font to draw its text with: the failure's text is then drawn with
// the platform's own system font, black on white, so that the player still learns what is wrong.
#pragma once

#include <cstdint>

#include "runtime/lang/String.h"

namespace InitializationFailedScreen {

// The line under the failure's text: any key closes the game from this screen.
inline constexpr char16_t CLOSE_HINT[] = u"Press any key to close the game.";

void paint(int32_t kind, StringRef title, StringRef text);

// Whether the text panel's font came from the content pack; without it the screen draws its text
// with the system font.
bool packFontsLoaded();

}  // namespace InitializationFailedScreen
