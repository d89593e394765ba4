// The markup inside the game's texts. A code is '{', a letter, '}': {h} a heading paragraph (at a
// paragraph start), {c} centred, {l} left, {i} indented left, {t} a tab, {r} the rest of the line
// right-aligned, {p} a page break of paged text screens; any other brace group is ignored. '|'
// ends a paragraph. U+00AD (soft hyphen) and U+200B (zero-width space) are break opportunities
// without width, shown as '-' and ' ' when they end a line.
#pragma once

#include <cstdint>

#include "runtime/lang/String.h"

namespace TextMarkup {

inline constexpr char16_t PARAGRAPH_END = u'|';
inline constexpr char16_t GROUP_OPEN = u'{';
inline constexpr char16_t GROUP_CLOSE = u'}';
inline constexpr char16_t SOFT_HYPHEN = u'\u00AD';
inline constexpr char16_t ZERO_WIDTH_SPACE = u'\u200B';

inline constexpr char16_t HEADING = u'h';
inline constexpr char16_t CENTRE = u'c';
inline constexpr char16_t LEFT = u'l';
inline constexpr char16_t INDENT = u'i';
inline constexpr char16_t TAB = u't';
inline constexpr char16_t RIGHT_TAIL = u'r';
inline constexpr char16_t PAGE_BREAK = u'p';

inline bool isSoftBreak(char16_t c) {
    return c == SOFT_HYPHEN || c == ZERO_WIDTH_SPACE;
}

// One tenth of the layout's screen width: the tab step and the indent.
int32_t tabStep();

// x moved to the next multiple of the tab step (always forward); unchanged when the step is 0.
int32_t nextTabStop(int32_t x);

}  // namespace TextMarkup

// The alignment code that applies at position n: the last {c}, {i} or {l} of the paragraph up to n,
// stored in currentAlignment (0 when none).
void scanAlignment(const StringRef& text, int32_t n);

// Position of the code '{' letter '}' that starts in [from, to - 3], or -1.
int32_t findMarkup(const StringRef& text, char16_t letter, int32_t from, int32_t to);

// True when the text holds U+00AD or U+200B.
bool hasSoftBreaks(const StringRef& text);
