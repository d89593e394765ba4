// The paged views (the experiences pages and the About pages): a text panel under a header that
// shows "page n of m", the name of the page's item, and touch arrows to the previous and the next
// page. The experiences view shows the name of a locked experience in the locked font.
#pragma once

#include <cstdint>

#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "runtime/lang/String.h"

namespace PagedView {

inline constexpr int32_t PAGE_NUMBER_TEXT = 188;  // "{0} / {1}"
inline constexpr int32_t PAGE_NUMBER_FONT = 13;
inline constexpr int32_t NAME_FONT = 0;
inline constexpr int32_t LOCKED_NAME_FONT = 1;
inline constexpr int32_t EXPERIENCE_PAGES = 12;
inline constexpr int32_t PAGE_SOUND = 8;
inline constexpr int32_t ARROW_SET = 1;

// The box of the page's item name: the layout's name box widened on each side by 40/16 of the gap
// between the page arrows and the name.
LayoutBox pageNameBox();

// Set by the experiences view around its template: page names then show locked experiences.
void setExperiencePageFlag(bool set);
bool experiencePageFlag();

}  // namespace PagedView

namespace ScreenTemplates {

// Paints on a full repaint or a changed selection (then the text screen takes the screen's own text
// again): frame, text panel, page header and soft keys. text is the page's item name.
void paintPagedView(int32_t kind, StringRef title, StringRef text, int32_t page, int32_t pageCount);
// The page number, the page's item name and the arrows to the neighbouring pages (none past either
// end).
void paintPageHeader(StringRef text, int32_t page, int32_t pageCount);

}  // namespace ScreenTemplates

// Turns the paged view by d (-1 or +1): the About page, wrapping within its page count, with the
// page-changed key posted; or the experience shown, wrapping within the twelve, with its text made
// again and the direction keys let go. Both play the page sound.
void stepPagedView(int32_t d);
