/*
 * Runs two on-screen test tools that keep their state in MainStatics. The fit check swaps the
 * active group mask for that of the check group, loads its texts, measures the list entries
 * through checkTextFit, puts the mask back and stores the failures as a string. A null string
 * means that no report is shown, an empty one that no failure was found, and drawTextFitReport
 * chooses its picture by that. The font preview steps a font number up from -1 and keeps a sample
 * string that is laid out like any other text.
 */
#include "cpp/defaultpkg/AppNorvikVesk/text/TextFitCheck.h"

#include <string>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/ResourceGroups.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/ResourceStreams.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FontTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/GraphicsHelpers.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/SharedResourceStream.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/SpriteTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextLayout.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextMarkup.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextTable.h"
#include "host/graphics/Anchor.h"

using namespace TextFitCode;

namespace {

constexpr int32_t REPORT_FONT = 8;
constexpr int32_t ALL_FIT_COLOUR = 0x00FF00;
constexpr int32_t REPORT_BACKGROUND = 0xFF0000;
constexpr int32_t PREVIEW_BACKGROUND = 0x666666;
constexpr int32_t MAX_TEXT_LOAD_STEPS = 100000;

void requestFullRepaint() {
    MainStatics& s = mainStatics();
    s.repaintPending = 1;
    s.fullRepaintPending = 1;
}

bool isFontId(int32_t font) {
    return font >= 0 && font < FontTable::FONT_COUNT;
}

bool isBitmapFont(int32_t font) {
    return FontTable::fontKind(font) == FontTable::BITMAP_FONT;
}

// Brings the loaded texts in line with the mask at once.
void loadTextsFor(const ByteArrayRef& mask) {
    dropUnneededTexts(mask);
    openTextPack(0, mask);
    // The step limit ends the loop even if loadNextTexts never answers true.
    for (int32_t step = 0; step < MAX_TEXT_LOAD_STEPS && !loadNextTexts(mask, nullptr); ++step) {
    }
}

void append(std::u16string& out, int32_t number) {
    for (char c : std::to_string(number))
        out += static_cast<char16_t>(c);
}

// Reads "/$check" with every read checked: a list that ends early ends the check.
class CheckListReader {
public:
    explicit CheckListReader(InputStreamRef stream) : stream_(std::move(stream)) {}
    bool ok() const { return ok_; }
    // The first failed read clears ok_ for good: later calls return 0 without touching the stream,
    // so a caller may read a whole entry and test ok() once. Bytes are signed, so 0xFF reads as
    // -1.
    int32_t byte() {
        const int32_t value = ok_ ? stream_->read() : -1;
        if (value < 0) ok_ = false;
        return ok_ ? static_cast<int8_t>(value) : 0;
    }
    int32_t unsignedByte() { return byte() & 0xFF; }
    int32_t shortValue() {
        // The high byte has its own statement because the operands of | have no fixed order. The
        // low byte must be unsigned: 00 80 gives 128, where a signed one would give -128.
        const int32_t high = unsignedByte();
        return static_cast<int16_t>(high << 8 | unsignedByte());
    }

private:
    InputStreamRef stream_;
    bool ok_ = true;
};

std::u16string runChecks(const StringRef& listName) {
    std::u16string report;
    InputStreamRef stream = openGameResource(listName);
    if (!stream) return report;
    CheckListReader in(stream);
    // A failed read answers 0, which would pass for a real id, so ok() is tested first.
    for (int32_t id = in.shortValue(); in.ok() && id != -1; id = in.shortValue()) {
        const int32_t entries = in.byte();
        std::u16string group;
        for (int32_t i = 0; i < entries && in.ok(); ++i) {
            const int32_t mode = in.byte();
            const int32_t boxId = in.unsignedByte();
            const int32_t body = in.byte();
            // An entry of mode 0 has three bytes, any other four; reading one too many or too few
            // would shift all later entries.
            const int32_t heading = mode != 0 ? in.byte() : body;
            if (!in.ok()) break;
            StringRef text = getText(id);
            // Entries that name no font are not checked: they could only measure nothing.
            if (!text || !isFontId(body) || !isFontId(heading)) continue;
            const int32_t code = checkTextFit(text, heading, body, boxId, mode != 0, mode == 2);
            if (code == FITS) continue;
            if (!group.empty()) group += u",";
            // The index counts from 0 and includes skipped and fitting entries. Text 12 with a too
            // wide entry 0 and a cut word in entry 2 gives 12=0:4,2:3.
            append(group, i);
            group += u":";
            append(group, code);
        }
        if (group.empty()) continue;
        // The blank after the semicolon also lets the drawn report wrap between groups.
        if (!report.empty()) report += u"; ";
        append(report, id);
        report += u"=";
        report += group;
    }
    stream->close();
    return report;
}

}  // namespace

void runTextFitCheck() {
    MainStatics& s = mainStatics();
    if (s.textFitReport) {
        s.textFitReport = nullptr;
        requestFullRepaint();
        return;
    }
    // The check loads texts through the shared stream; it must not cut into a loader's pass.
    if (SharedResourceStream::isOpen()) return;
    s.textFitSavedMask = s.activeGroupMask;
    const ByteArrayRef checkMask = ResourceGroups::maskOf(ResourceGroups::TEXT_CHECK_GROUP);
    s.activeGroupMask = checkMask;
    loadTextsFor(checkMask);
    const StringRef listName = s.checkListName ? s.checkListName : String::fromUtf16(u"/$check");
    const std::u16string report = runChecks(listName);
    // The mask goes back only after runChecks, since the reload below may drop the texts being
    // measured.
    s.activeGroupMask = s.textFitSavedMask;
    s.textFitSavedMask = nullptr;
    loadTextsFor(refCast<ByteArray>(s.activeGroupMask));
    s.textFitReport = String::fromUtf16(report);
}

int32_t checkTextFit(const StringRef& text, int32_t heading, int32_t body, int32_t boxId, bool multiLine,
                     bool textScreen) {
    if (!text) return FITS;
    // The width is in the upper 16 bits and the height in the lower: 0x00F00140 is 240 by 320. The
    // unsigned type keeps sign bits out of the shift.
    const uint32_t size = static_cast<uint32_t>(boxSize(boxId));
    const int32_t w = static_cast<int32_t>(size >> 16);
    const int32_t h = static_cast<int32_t>(size & 0xFFFF);
    // The first failure found is the one reported: glyphs, then width, then height. A width or
    // height of 0 is not checked.
    if (!multiLine) {
        if (isBitmapFont(body) && hasMissingGlyph(text, 0, text->length(), body)) return MISSING_GLYPH;
        if (w >= 1 && stringWidth(body, text) > w) return TOO_WIDE;
        if (h != 0 && lineHeight(body) > h) return TOO_TALL;
        return FITS;
    }
    if (textScreen) {
        const bool hasHeading = findMarkup(text, TextMarkup::HEADING, 0, text->length()) >= 0;
        // A text screen needs room for just one line, in the heading font if a heading code stands
        // anywhere in the text.
        if (h != 0 && h < lineHeight(hasHeading ? heading : body)) return TOO_TALL;
        return checkLineBreaks(text, w, heading, body, true);
    }
    // breakLines answers h + 1 when all 20 lines were used, which counts as too tall. With h 0 it
    // stops before the first line and answers 0, so the height passes.
    if (breakLines(w, h, text, heading, body) > h) return TOO_TALL;
    return checkLineBreaks(text, w, heading, body, false);
}

int32_t checkLineBreaks(const StringRef& text, int32_t width, int32_t heading, int32_t body,
                        bool textScreen) {
    if (!text) return FITS;
    const int32_t length = text->length();
    int32_t pos = 0;
    int32_t lines = 0;
    int32_t font = -1;
    while (pos < length) {
        font = lineFont(font, text, pos, heading, body);
        const int32_t n = measureLine(font, width, text, pos);
        // A width too small for one character can give 0; leaving here keeps the loop from
        // standing still.
        if (n == 0) break;
        if (isBitmapFont(font) && hasMissingGlyph(text, pos, n, font)) return MISSING_GLYPH;
        pos += n;
        lines += 1;
        if (pos >= length) break;
        const char16_t last = text->charAt(pos - 1);
        // measureLine keeps the break character in its line, so a line that ends in a letter found
        // no break and was cut at the width. The last line is exempt above.
        if (last != u' ' && last != u'-' && last != u'|' && !TextMarkup::isSoftBreak(last)) return WORD_CUT;
    }
    const int32_t limit = textScreen ? 200 : TextLayout::MAX_BOX_LINES;
    return lines > limit ? TOO_MANY_LINES : FITS;
}

void drawTextFitReport(const Ref<Graphics>& g, int32_t width, int32_t height) {
    const StringRef report = mainStatics().textFitReport;
    if (!report || !g) return;
    if (report->length() == 0) {
        setDrawColor(g, ALL_FIT_COLOUR);
        fillRectChecked(g, 0, 0, width, height >> 1);
        return;
    }
    ClipStack::Statics& clip = ClipStack::statics();
    const Ref<Graphics> previous = clip.frameGraphics;
    // fillClip takes no Graphics, so g stands in as the frame graphics while the report is drawn
    // and the previous one is put back at the end.
    clip.frameGraphics = g;
    const LayoutBox box = layoutMetrics.screenBox;
    if (pushClipPacked(box.size, box.position)) {
        fillClip(REPORT_BACKGROUND);
        drawWrappedText(g, 0, box.size >> 16, static_cast<int16_t>(box.size), report, REPORT_FONT,
                        REPORT_FONT, Anchor::LEFT | Anchor::TOP);
        popClip();
    } else {
        setDrawColor(g, REPORT_BACKGROUND);
        fillRectChecked(g, 0, 0, width, height);
        drawWrappedText(g, 0, width, height, report, REPORT_FONT, REPORT_FONT, Anchor::LEFT | Anchor::TOP);
    }
    clip.frameGraphics = previous;
}

namespace {

// A bitmap font can be previewed when its glyph images are loaded, and its overlay images too when
// it draws overlays.
bool isPreviewable(int32_t font) {
    if (!isBitmapFont(font)) return false;
    if (!spriteFirstImage(FontTable::glyphSpriteId(font))) return false;
    // The flag is read with a BitmapByte offset, so the font kind must have been tested before.
    const bool overlays = (*FontTable::fontRecord(font))[FontTable::BitmapByte::OVERLAY_FLAG] != 0;
    return !overlays || spriteFirstImage(FontTable::overlaySpriteId(font));
}

StringRef previewSample(int32_t font) {
    std::u16string sample;
    const Ref<FontTable::PageTable> map = FontTable::glyphMapOf(font);
    for (int32_t page = 0; map && page < map->length(); ++page) {
        if (!(*map)[page]) continue;
        // Pages without a table are skipped, and the bound 0xFFFF keeps the cast to char16_t from
        // wrapping round.
        for (int32_t c = page * FontTable::PAGE_SIZE; c < (page + 1) * FontTable::PAGE_SIZE && c <= 0xFFFF;
             ++c) {
            const int32_t glyph = FontTable::glyphIndex(map, static_cast<char16_t>(c));
            if (glyph != FontTable::GLYPH_BLANK && glyph != FontTable::GLYPH_MISSING)
                sample += static_cast<char16_t>(c);
        }
    }
    return String::fromUtf16(sample);
}

}  // namespace

void nextFontPreview() {
    MainStatics& s = mainStatics();
    while (true) {
        s.fontPreviewPage = 0;
        // The number moves before it is tested, so from -1 the search starts at font 0. Past the
        // last font it returns to -1 and the next call starts over.
        s.fontPreviewFont += 1;
        if (s.fontPreviewFont >= FontTable::FONT_COUNT || s.fontPreviewFont < 0) break;
        if (isPreviewable(s.fontPreviewFont)) {
            s.fontPreviewSample = previewSample(s.fontPreviewFont);
            return;
        }
    }
    s.fontPreviewFont = -1;
    s.fontPreviewSample = nullptr;
    requestFullRepaint();
}

void drawFontPreview(const Ref<Graphics>& g, int32_t width, int32_t height) {
    const MainStatics& s = mainStatics();
    if (!s.fontPreviewSample || !g) return;
    setDrawColor(g, PREVIEW_BACKGROUND);
    fillRectChecked(g, 0, 0, width, height);
    const int32_t font = s.fontPreviewFont;
    // Each page moves the text up by half a screen: height 320 and page 3 give -480. The product
    // is formed in 64 bits so that it cannot overflow.
    const int32_t top = static_cast<int32_t>(-(int64_t{layoutMetrics.screenHeight} * s.fontPreviewPage) / 2);
    // The box is 20 lines high and centred, so a sample of 6 lines starts 7 line heights below
    // top.
    drawWrappedText(g, top, width, 20 * lineHeight(font), s.fontPreviewSample, font, font,
                    Anchor::LEFT | Anchor::VCENTER);
}
