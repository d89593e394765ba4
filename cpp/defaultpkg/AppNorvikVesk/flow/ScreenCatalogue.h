// The catalogue of the templated screens: for each screen the template that paints it, its
// ScreenKind (a constant or a rule worked out at paint time) and its title and text, found by
// screen number. Screens 2 to 6 and 8 to 13 are no screens, and the start-up screens (44, 51, 59 to
// 62, 82, 83) have painters of their own; the catalogue holds neither.
#pragma once

#include <cstdint>

#include "runtime/lang/String.h"

namespace ScreenCatalogue {

// Kinds worked out at paint time, in place of a constant ScreenKind.
inline constexpr int32_t MENU_KIND = -1;       // the menu kind
inline constexpr int32_t ROOM_VIEW_KIND = -2;  // the room-view rule
inline constexpr int32_t DIALOG_KIND = -3;     // the kind of the last web-address dialog

// Where a title or a text argument comes from.
enum class TextSource : int32_t {
    NONE,
    TEXT,                 // the text of an id
    HIGH_SCORE_TABLE,     // the name of the table selected on the high-score menu
    EXPERIENCES_SUMMARY,  // the summary of the experiences
    EXPERIENCE_NAME,      // the name of the experience shown
    ABOUT_PAGE_TITLE,     // the title of the About page shown
};

struct Text {
    TextSource source = TextSource::NONE;
    int32_t id = -1;
};

using TemplatePainter = void (*)(int32_t kind, StringRef title, StringRef text);

struct Entry {
    TemplatePainter paint = nullptr;  // null: not a catalogued screen
    int32_t kind = 0;                 // a ScreenKind, or one of the rules above
    Text title;
    Text text;
};

// The entry of a screen; an entry without a painter for numbers the catalogue does not hold.
const Entry& entryOf(int32_t screen);
bool isCatalogued(int32_t screen);
// The ScreenKind the screen paints with now.
int32_t kindOf(int32_t screen);
// Its title and text argument now (null where it has none).
StringRef titleOf(int32_t screen);
StringRef textOf(int32_t screen);

// Paints a catalogued screen with its template; false for any other screen.
bool paintScreen(int32_t screen);

}  // namespace ScreenCatalogue
