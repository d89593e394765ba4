/*
 * Chooses on each paint between two ways of drawing the same screen. When the body font has a
 * kind, paint hands its arguments to the ordinary text view. Otherwise it ignores them, takes the
 * failure text from the main statics, wraps it by measured width and centres the lines using the
 * default system font.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/InitializationFailedScreen.h"

#include <string>
#include <utility>
#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenTemplates.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/TextPanel.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FontTable.h"
#include "host/graphics/Anchor.h"
#include "host/graphics/Font.h"
#include "host/graphics/Graphics.h"
#include "host/graphics/SystemFont.h"

namespace InitializationFailedScreen {
namespace {

constexpr int32_t kBackground = 0xFFFFFF;
constexpr int32_t kTextColour = 0x000000;
constexpr int32_t kSideMargin = 16;

int32_t widthOf(Font& font, const std::u16string& line) {
    return font.unitsWidth(line.data(), static_cast<int32_t>(line.size()));
}

// The text broken at spaces into lines no wider than maxWidth; a word wider than that stands on a
// line of its own.
std::vector<std::u16string> wrapLines(Font& font, std::u16string_view text, int32_t maxWidth) {
    std::vector<std::u16string> lines;
    // Holds the line being filled; a finished line moves to the result only when the next word
    // does not fit.
    std::u16string line;
    size_t at = 0;
    while (at < text.size()) {
        const size_t space = text.find(u' ', at);
        const size_t end = space == std::u16string_view::npos ? text.size() : space;
        const std::u16string word(text.substr(at, end - at));
        // Steps past the space. After the last word this lies beyond the text's end, which stops
        // the loop.
        at = end + 1;
        // Leading, trailing or repeated spaces give empty words; skipping them collapses each run
        // to one space.
        if (word.empty()) continue;
        std::u16string longer = line.empty() ? word : line + u' ' + word;
        // The empty-line test lets an overlong word start a line instead of pushing an empty line
        // before it.
        if (!line.empty() && widthOf(font, longer) > maxWidth) {
            lines.push_back(std::move(line));
            longer = word;
        }
        line = std::move(longer);
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

// The failure's text and the closing hint, a blank line between them, centred on a white screen.
void paintWithSystemFont(StringRef text) {
    Ref<Graphics> g = frameGraphics();
    Ref<Font> font = Font::getDefaultFont();
    if (!g || !font) return;
    const int32_t width = layoutMetrics.screenWidth;
    const int32_t height = layoutMetrics.screenHeight;
    const int32_t lineHeight = systemTextHeight();
    g->setColor(kBackground);
    g->fillRect(0, 0, width, height);
    if (lineHeight <= 0) return;

    const int32_t maxWidth = width - 2 * kSideMargin;
    std::vector<std::u16string> lines;
    if (text) lines = wrapLines(*font, text->view(), maxWidth);
    const std::vector<std::u16string> hint = wrapLines(*font, CLOSE_HINT, maxWidth);
    // The blank separator is added only under some failure text, so a null or blank text leaves
    // the hint alone in the middle.
    if (!lines.empty()) lines.emplace_back();
    lines.insert(lines.end(), hint.begin(), hint.end());

    g->setFont(font);
    g->setColor(kTextColour);
    // Centres the block of lines: height 320, line height 20 and 3 lines start at (320 - 60) / 2 =
    // 130. A block taller than the screen starts at a negative y and loses its top and bottom
    // equally.
    int32_t y = (height - lineHeight * static_cast<int32_t>(lines.size())) / 2;
    for (const std::u16string& line : lines) {
        g->drawString(String::fromUtf16(line), width / 2, y, Anchor::HCENTER | Anchor::TOP);
        y += lineHeight;
    }
}

}  // namespace

bool packFontsLoaded() {
    return FontTable::fontKind(TextPanel::TEXT_BODY_FONT) != FontTable::NO_FONT;
}

void paint(int32_t kind, StringRef title, StringRef text) {
    if (packFontsLoaded()) {
        ScreenTemplates::paintTextView(kind, std::move(title), std::move(text));
        return;
    }
    if (!ScreenTemplates::repaintTest()) return;
    paintWithSystemFont(mainStatics().initErrorText);
}

}  // namespace InitializationFailedScreen
