/*
 * Splits marked-up text into lines and draws them. breakLines asks lineFont for the font and
 * measureLine for the length of one line after another and fills the shared lineTable; drawTextBox
 * then walks the table, choosing the fonts again in the same order, and hands each line to
 * drawTextLine. currentAlignment is shared too: measureLine and drawTextLines set it through
 * scanAlignment, and drawTextLine applies whatever the last scan left. Measuring another text
 * between breakLines and the drawing would therefore change the result.
 */
#include "cpp/defaultpkg/AppNorvikVesk/text/TextLayout.h"

#include <algorithm>
#include <string>

#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FontTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextMarkup.h"
#include "host/graphics/Anchor.h"

namespace TextLayout {

Statics& statics() {
    static Statics instance;
    return instance;
}

// breakLines writes to lineTable without a null test, so this must run before a text is broken,
// and no text may be broken after releaseStatics.
void initStatics() {
    Statics& s = statics();
    s.lineTable = makeRef<CharArray>(MAX_BOX_LINES);
    s.currentAlignment = 0;
    s.widestLine = 0;
}

void releaseStatics() {
    statics().lineTable = nullptr;
}

}  // namespace TextLayout

using namespace TextMarkup;
using TextLayout::lineTableEntry;

namespace {

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

void noteWidth(int32_t x) {
    int32_t& widest = TextLayout::statics().widestLine;
    widest = std::max(widest, x);
}

// A space or tab is a break opportunity except inside a number ("1 000"), after a leading digit and
// before ':', '?' or '!' (which stay with the word before them).
bool blankBreaks(const StringRef& text, int32_t i) {
    const int32_t length = text->length();
    // In "10 000" the blank has digits on both sides and holds the number together; in "a 1" it
    // may break. A blank at the very end of the text is a break.
    if (i + 1 < length) {
        const char16_t next = text->charAt(i + 1);
        if (isDigit(next) && i > 0 && isDigit(text->charAt(i - 1))) return false;
        if (i == 0 && isDigit(next)) return false;
        if (next == u':' || next == u'?' || next == u'!') return false;
    }
    return true;
}

}  // namespace

// Adds up character widths until x reaches the width, remembering the last place where a break is
// allowed, and then goes back to it. The count includes the break character, skipped groups and
// the paragraph end, so start plus the result is the start of the next line. It also raises
// widestLine and sets currentAlignment.
int32_t measureLine(int32_t font, int32_t width, const StringRef& text, int32_t start) {
    if (!text || start < 0 || start >= text->length()) return 0;
    const int32_t length = text->length();
    int32_t x = 0;
    int32_t i = start;
    int32_t lastBreak = -1;
    int32_t extra = 0;
    int32_t pending = 0;
    const int32_t spacing = FontTable::bitmapSpacing(font);
    bool paragraphEnd = false;
    // A character that leaves x at or below 0 is measured a second time; if it still leaves no room
    // it is taken, so a character without width can never hold the line still.
    int32_t remeasuredAt = -1;
    // The scan begins before the line, so a code inside the line itself is not seen here. An
    // indent found there takes one tab step from the room.
    scanAlignment(text, start - 2);
    if (TextLayout::statics().currentAlignment == INDENT) x = tabStep();
    // x must stay below the width: with characters 10 wide and a width of 30, the third reaches 30
    // and no longer fits.
    while (x < width && i < length) {
        const char16_t ch = text->charAt(i);
        if (ch == GROUP_OPEN) {
            pending = 0;
            ++i;
            // A group takes no width except for its tabs. Without a closing brace it swallows the
            // rest of the text.
            while (i < length) {
                const char16_t c = text->charAt(i++);
                if (c == TAB) x = nextTabStop(x);
                if (c == GROUP_CLOSE) break;
            }
            continue;
        }
        x += extra + charWidth(font, ch);
        extra = charExtraAdvance(font, ch);
        if (isBlank(ch)) {
            pending = 0;
            // A blank is taken even when it passes the width, so it may hang over the edge instead
            // of opening the next line.
            if (blankBreaks(text, i)) {
                lastBreak = i;
                noteWidth(x);
            }
            ++i;
        } else if (ch == u'-' && i > 0 && x < width) {
            pending = 0;
            const char16_t before = text->charAt(i - 1);
            // A '-' after a space or a group is not a break, which keeps a minus sign with its
            // number.
            if (before != u' ' && before != GROUP_CLOSE) {
                lastBreak = i;
                noteWidth(x);
            }
            ++i;
        } else if (isSoftBreak(ch) && x < width) {
            noteWidth(x);
            pending = 0;
            lastBreak = i;
            ++i;
            // A soft break needs room only if the line ends there, so its width is noted and then
            // taken off again. The new extra goes too, because the next round adds it.
            x -= charWidth(font, ch) + extra;
        } else if (ch == PARAGRAPH_END) {
            pending = 0;
            paragraphEnd = true;
            ++i;
            break;
        } else if (x <= 0 && remeasuredAt != i) {
            remeasuredAt = i;
        } else if (x < width || x <= 0) {
            // Neighbouring ordinary characters overlap by the spacing: two of width 10 with
            // spacing 1 take 19. Blanks, dashes and groups reset pending, so nothing is taken off
            // after them.
            x -= pending;
            pending = spacing;
            ++i;
        } else {
            break;
        }
    }
    if (!paragraphEnd && i < length) {
        if (isBlank(text->charAt(i))) {
            // Blanks at the stop stay with this line, so the next one does not open with them.
            while (i < length && isBlank(text->charAt(i)))
                ++i;
        } else if (lastBreak > -1) {
            // With characters 10 wide and a width of 45, "ab cd" stops at 'd' and goes back to 3
            // characters, "ab ". Without a break the word is cut at i, which can leave a count of
            // 0.
            i = lastBreak + 1;
        }
    }
    // An x at or past the width includes a character that did not fit, so it is not noted.
    if (x < width) noteWidth(x);
    return i - start;
}

int32_t lineFont(int32_t previous, const StringRef& text, int32_t start, int32_t heading, int32_t body) {
    if (!text) return previous >= 0 ? previous : body;
    const int32_t length = text->length();
    auto headingAt = [&](int32_t p) {
        return p >= 0 && p + 3 <= length && text->charAt(p) == GROUP_OPEN && text->charAt(p + 1) == HEADING &&
               text->charAt(p + 2) == GROUP_CLOSE;
    };
    // The font can change only at a paragraph start, so the wrapped lines of a heading keep its
    // font and the next paragraph needs its own code.
    if (previous >= 0) {
        if (start > 0 && start <= length && text->charAt(start - 1) != PARAGRAPH_END) return previous;
        return headingAt(start) ? heading : body;
    }
    if (length - start < 3) return body;
    // Without a previous line the paragraph is searched backwards, so drawing may begin in the
    // middle of a heading. The code counts only at the start of the paragraph.
    for (int32_t p = std::min(start, length - 1); p >= 0; --p) {
        if (headingAt(p) && (p == 0 || text->charAt(p - 1) == PARAGRAPH_END)) return heading;
        if (text->charAt(p) == PARAGRAPH_END) break;
    }
    return body;
}

int32_t breakLines(int32_t width, int32_t height, const StringRef& text, int32_t heading, int32_t body) {
    CharArray& table = *TextLayout::statics().lineTable;
    const int32_t length = text ? text->length() : 0;
    int32_t start = 0;
    int32_t total = 0;
    int32_t previous = -1;
    for (int32_t k = 0; k < TextLayout::MAX_BOX_LINES; ++k) {
        // The height is tested before a line is added, so the last one may pass it: lines of 20 in
        // a height of 50 give a total of 60. Unused entries become 0xFFFF, which lineTableEntry
        // reads as -1.
        if (start >= length || total >= height) {
            for (int32_t rest = k; rest < TextLayout::MAX_BOX_LINES; ++rest)
                table[rest] = static_cast<char16_t>(-1);
            return total;
        }
        const int32_t font = lineFont(previous, text, start, heading, body);
        const int32_t n = measureLine(font, width, text, start);
        table[k] = static_cast<char16_t>(n);
        previous = font;
        start += n;
        total += lineHeight(font);
    }
    // All entries are in use and no -1 follows, so readers must also stop at MAX_BOX_LINES.
    return height + 1;
}

int32_t measureTextBlock(int32_t width, int32_t height, const StringRef& text) {
    TextLayout::statics().widestLine = 0;
    const int32_t total = breakLines(width, height, text, TextLayout::BOX_FONT, TextLayout::BOX_FONT);
    // A block 120 wide and 60 high gives 0x0078003C. The total must fit in the lower 16 bits.
    return total | static_cast<int32_t>(static_cast<uint32_t>(TextLayout::statics().widestLine) << 16);
}

void drawTextBox(const Ref<Graphics>& g, int32_t x, int32_t y, int32_t width, int32_t height,
                 const StringRef& text, int32_t heading, int32_t body, int32_t anchor, bool softFlag) {
    const bool soft = softFlag && hasSoftBreaks(text);
    const int32_t total = breakLines(width, height, text, heading, body);
    const Ref<CharArray> table = TextLayout::statics().lineTable;
    int32_t previous = -1;
    int32_t start = 0;
    for (int32_t k = 0; k < TextLayout::MAX_BOX_LINES && lineTableEntry(table, k) >= 0; ++k) {
        const int32_t font = lineFont(previous, text, start, heading, body);
        // The vertical anchor is turned into a shift once, and the lines then stack from the top.
        // Height 100 and total 60 move y by 20 when centred and by 40 at the bottom.
        if (k == 0) {
            if ((anchor & Anchor::VCENTER) != 0) {
                anchor = (anchor & ~Anchor::VCENTER) | Anchor::TOP;
                y += (height - total) >> 1;
            } else if ((anchor & Anchor::BOTTOM) != 0) {
                anchor = (anchor & ~(Anchor::BOTTOM | Anchor::TOP)) | Anchor::TOP;
                y += height - total;
            }
        }
        drawTextLine(g, font, text, start, lineTableEntry(table, k), -1, x, y, anchor, soft, width);
        previous = font;
        start += lineTableEntry(table, k);
        y += lineHeight(font);
    }
}

void drawWrappedText(const Ref<Graphics>& g, int32_t y, int32_t width, int32_t height, const StringRef& text,
                     int32_t heading, int32_t body, int32_t anchor) {
    drawTextBox(g, 0, y, width, height, text, heading, body, anchor, true);
}

void drawTextInClip(const StringRef& text) {
    const ClipStack::Statics& clip = ClipStack::statics();
    drawTextBox(frameGraphics(), 0, 0, clip.currentWidth, clip.currentHeight, text, TextLayout::BOX_FONT,
                TextLayout::BOX_FONT, Anchor::TOP | Anchor::HCENTER, true);
}

namespace {

// Trailing blanks and the paragraph end are left out so that they do not push a centred line to
// the left.
int32_t trimmedCount(const StringRef& text, int32_t start, int32_t count) {
    while (count > 0) {
        const char16_t c = text->charAt(start + count - 1);
        if (!isBlank(c) && c != PARAGRAPH_END) break;
        --count;
    }
    return count;
}

// The n characters from start without their soft breaks, the last one shown as '-' or ' '.
StringRef rebuildSoftLine(const StringRef& text, int32_t start, int32_t n) {
    std::u16string line;
    for (int32_t i = start; i < start + n; ++i) {
        const char16_t c = text->charAt(i);
        if (!isSoftBreak(c)) {
            line += c;
        } else if (i == start + n - 1) {
            line += c == SOFT_HYPHEN ? u'-' : u' ';
        }
    }
    return String::fromUtf16(line);
}

// Whether the indent of {i} applies: not when the line itself holds the code after its first
// character (the code then starts a later paragraph part drawn from there).
bool indentApplies(const StringRef& text, int32_t start, int32_t end) {
    const int32_t p = findMarkup(text, INDENT, start, text->length());
    // The indent stays when the line has no code, starts with it or has it right after another
    // group.
    return !(p > start && p < end && text->charAt(p - 1) != GROUP_CLOSE);
}

// Draws [start, end) run by run, skipping brace groups and applying tabs; answers nothing.
void drawSegments(const Ref<Graphics>& g, int32_t font, const StringRef& text, int32_t start, int32_t end,
                  int32_t x, int32_t y, int32_t anchor) {
    int32_t i = start;
    while (i < end) {
        int32_t runEnd = i;
        while (runEnd < end && text->charAt(runEnd) != GROUP_OPEN)
            ++runEnd;
        if (runEnd > i) x += drawFontSubstring(font, g, text, i, runEnd - i, x, y, anchor);
        if (runEnd >= end) return;
        int32_t close = runEnd;
        while (close < end && text->charAt(close) != GROUP_CLOSE)
            ++close;
        if (close >= end) return;
        // The first test leaves out an empty group, where the character before the close is the
        // opening brace.
        if (close > runEnd + 1 && text->charAt(close - 1) == TAB) x = nextTabStop(x);
        i = close + 1;
    }
}

}  // namespace

void drawTextLine(const Ref<Graphics>& g, int32_t font, const StringRef& text, int32_t start, int32_t count,
                  int32_t drawCount, int32_t x, int32_t y, int32_t anchor, bool soft, int32_t width) {
    if (!g || !text || start < 0 || count < 0 || start > text->length()) return;
    count = std::min(count, text->length() - start);
    if (drawCount > count) drawCount = count;
    StringRef line = text;
    // trimmed measures the full line for centring while n limits what is drawn, so a partly drawn
    // line stands where the whole one will. A rebuilt soft line uses its own length for both.
    int32_t trimmed = trimmedCount(line, start, count);
    int32_t n = trimmedCount(line, start, drawCount >= 0 ? drawCount : count);
    if (soft) {
        line = rebuildSoftLine(text, start, n);
        start = 0;
        trimmed = n = line->length();
    }
    const int32_t end = start + n;
    const int32_t r = findMarkup(line, RIGHT_TAIL, start, end);
    const int32_t m = r >= start ? r + 3 : end;
    TextLayout::Statics& s = TextLayout::statics();
    // An alignment code overrides the horizontal anchor of the caller and leaves the vertical bits
    // alone.
    switch (s.currentAlignment) {
        case CENTRE:
            anchor = (anchor | Anchor::HCENTER) & ~(Anchor::LEFT | Anchor::RIGHT);
            break;
        case LEFT:
        case INDENT:
            anchor = (anchor | Anchor::LEFT) & ~(Anchor::HCENTER | Anchor::RIGHT);
            if (s.currentAlignment == INDENT && indentApplies(line, start, end)) x += tabStep();
            break;
        default:
            break;
    }
    if ((anchor & Anchor::HCENTER) != 0) {
        const int32_t w = substringWidth(font, line, start, trimmed);
        // Runs are drawn one after another from x, so centring becomes a left position: a line of
        // 80 in a width of 200 starts 60 further right.
        anchor = (anchor & ~Anchor::HCENTER) | Anchor::LEFT;
        x += (width - w) >> 1;
    } else if ((anchor & Anchor::RIGHT) != 0) {
        x += width;
    }
    drawSegments(g, font, line, start, std::min(m, end), x, y, anchor);
    if (m < end) {
        const char16_t saved = s.currentAlignment;
        // The tail is drawn by a second call with a right anchor. The alignment is cleared for it,
        // since a code would replace that anchor, and restored for the lines that follow.
        s.currentAlignment = 0;
        drawTextLine(g, font, line, m, end - m, drawCount, 0, y, Anchor::RIGHT | Anchor::TOP, false, width);
        s.currentAlignment = saved;
    }
}

void drawTextLines(const Ref<Graphics>& g, int32_t y, const StringRef& text, int32_t start,
                   const Ref<CharArray>& table, int32_t drawCount, int32_t first, int32_t number,
                   int32_t heading, int32_t body, int32_t anchor, bool soft) {
    if (!text || !table) return;
    const int32_t width = static_cast<int32_t>(static_cast<uint32_t>(currentClipRect())) >> 16;
    int32_t previous = -1;
    for (int32_t index = first; index < first + number && index < table->length(); ++index) {
        const int32_t n = lineTableEntry(table, index);
        if (n < 0) break;
        const int32_t end = start + n;
        // Starting at end - 2 lets the scan see codes inside this line and step over a paragraph
        // end in its last place. It must run before drawTextLine, which reads the result.
        scanAlignment(text, end - 2);
        const int32_t font = lineFont(previous, text, start, heading, body);
        drawTextLine(g, font, text, start, n, drawCount, 0, y, anchor, soft, width);
        y += lineHeight(font);
        previous = font;
        start = end;
    }
}
