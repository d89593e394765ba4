/*
 * Lays one text out into lines inside a box and moves a window of visible lines over it. setText
 * stores the text, marks the line lengths as unmeasured and calls layout, which measures lines
 * when it first reaches them and counts how many fit. Moving changes firstVisibleLine; layout then
 * has computeTopOffset add up the stored lengths to find the first visible character. Text, line
 * table and window are shared statics, while box, fonts, command and paging belong to each screen.
 * The screen flow gets in through the bridge and the builder that initStatics registers.
 */
#include "cpp/defaultpkg/AppNorvikVesk/text/TextScreen.h"

#include <algorithm>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameData.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/KeyState.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/LoadServices.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenCommands.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenFlow.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/TextScreenBridge.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FontTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/LocalizedWords.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextLayout.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextMarkup.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextTable.h"
#include "cpp/defaultpkg/MainApplication.h"
#include "host/graphics/Anchor.h"

namespace {

// The screen table's column that describes a screen's content.
constexpr int32_t SCREEN_TABLE = 0;
// The cell packs three bytes: content type lowest, then the text screen's slot, then a text
// number. 0x00030201 is type 1, slot 2 and text number 3, which gives text 199 + 3 = 202.
constexpr int32_t CONTENT_COLUMN = 2;
constexpr int32_t TEXT_CONTENT = 1;
constexpr int32_t FIRST_SCREEN_TEXT = 199;

// Without a flow clock the time stands at 0, so update can be called before the clock exists.
int32_t defaultFlowTime() {
    const MainStatics& s = mainStatics();
    return s.flowClock ? s.flowClock->time : 0;
}
int32_t defaultLastKeyTime() {
    return mainStatics().lastKeyTime;
}
int32_t defaultLastReleaseTime() {
    return mainStatics().lastReleaseTime;
}
int32_t defaultDirectionBits() {
    return KeyState::directionBits(0);
}
void defaultFullRepaint() {
    ScreenFlow::requestRepaint(true);
}
void defaultCommandsMayHaveChanged() {
    ScreenFlow::refreshCommandsIfChanged();
}

// Answers null for an object of another class; the bridge methods then do nothing, or answer
// NO_COMMAND.
TextScreen* asTextScreen(Object& object) {
    return dynamic_cast<TextScreen*>(&object);
}

// Lets the screen flow drive the shown text screen.
class FlowBridge final : public TextScreenBridge {
public:
    int32_t getCommand(Object& screen) override {
        TextScreen* s = asTextScreen(screen);
        return s ? s->getCommand() : TextScreen::NO_COMMAND;
    }
    void nextPage(Object& screen) override {
        if (TextScreen* s = asTextScreen(screen)) s->nextPage();
    }
    void update(Object& screen) override {
        if (TextScreen* s = asTextScreen(screen)) s->update();
    }
    void setText(Object& screen, StringRef text) override {
        if (TextScreen* s = asTextScreen(screen)) s->setText(std::move(text));
    }
    // The length and the line table keep the old text's values until the next setText replaces
    // them.
    void releaseSharedText() override {
        TextScreen::statics().screenText = nullptr;
        TextScreen::statics().screenTextSoft = 0;
    }
};

// One instance with a fixed address, which releaseStatics compares to see whether the installed
// bridge is still this one.
FlowBridge& flowBridge() {
    static FlowBridge bridge;
    return bridge;
}

// The cells are 16-bit characters, so the mark -1 is held as 0xFFFF and a raw read would give
// 65535. Callers test for -1 and therefore read through here.
int32_t tableEntry(int32_t k) {
    return TextLayout::lineTableEntry(TextScreen::statics().screenLineTable, k);
}

}  // namespace

TextScreen::Statics& TextScreen::statics() {
    static Statics instance;
    return instance;
}

TextScreen::Services& TextScreen::services() {
    static Services instance{defaultFlowTime,      defaultLastKeyTime, defaultLastReleaseTime,
                             defaultDirectionBits, defaultFullRepaint, defaultCommandsMayHaveChanged};
    return instance;
}

// A null member falls back to the default, not to the function installed before, so passing an
// empty Services restores all defaults. Handing the answered copy back restores the earlier set.
TextScreen::Services TextScreen::setServices(Services replacement) {
    Services& s = services();
    const Services previous = s;
    const Services defaults{defaultFlowTime,      defaultLastKeyTime, defaultLastReleaseTime,
                            defaultDirectionBits, defaultFullRepaint, defaultCommandsMayHaveChanged};
    s.flowTime = replacement.flowTime ? replacement.flowTime : defaults.flowTime;
    s.lastKeyTime = replacement.lastKeyTime ? replacement.lastKeyTime : defaults.lastKeyTime;
    s.lastReleaseTime = replacement.lastReleaseTime ? replacement.lastReleaseTime : defaults.lastReleaseTime;
    s.directionBits = replacement.directionBits ? replacement.directionBits : defaults.directionBits;
    s.requestFullRepaint =
        replacement.requestFullRepaint ? replacement.requestFullRepaint : defaults.requestFullRepaint;
    s.commandsMayHaveChanged = replacement.commandsMayHaveChanged ? replacement.commandsMayHaveChanged
                                                                  : defaults.commandsMayHaveChanged;
    return previous;
}

// A second call does nothing until releaseStatics clears the ready flag. The new line table is not
// yet marked as unmeasured; placeTextScreen and setText do that before layout reads it.
void TextScreen::initStatics() {
    Statics& s = statics();
    if (s.ready) return;
    s.ready = true;
    s.indentMarker = String::fromUtf16(u"{i}");
    s.screenText = nullptr;
    LocalizedWords::initStatics();
    s.screenLineTable = makeRef<CharArray>(MAX_LINES);
    setTextScreenBridge(&flowBridge());
    setTextScreenBuilder(createTextScreens);
}

// The bridge is removed only when it is still this file's own, so one installed by other code
// stays. The builder is cleared in any case.
void TextScreen::releaseStatics() {
    Statics& s = statics();
    s.indentMarker = nullptr;
    s.screenText = nullptr;
    s.screenLineTable = nullptr;
    s.ready = false;
    if (textScreenBridge() == &flowBridge()) setTextScreenBridge(nullptr);
    setTextScreenBuilder(nullptr);
}

TextScreen::TextScreen(bool isPaged) : paged(isPaged ? 1 : 0) {}

bool TextScreen::instanceOf(TypeId id) {
    return id == TYPE_ID || id == TypeIds::Object;
}

// Object is a virtual base and may lie at another address than the TextScreen, so the pointer must
// be converted before it becomes a void*.
void* TextScreen::castTo(TypeId id) {
    if (id == TYPE_ID) return this;
    if (id == TypeIds::Object) return static_cast<Object*>(this);
    return nullptr;
}

int32_t TextScreen::getCommand() {
    return statics().moreText != 0 ? command : NO_COMMAND;
}

// stepLines records the key time of each press that moved the text, so equal times mean this press
// has already been acted on. It then repeats only while the key is still down and 800 ms have
// passed: a press at 5000 moves once, rests until 5799 and moves on every update from 5800. A
// press that moved nothing is not recorded and is tried again at the next update.
void TextScreen::update() {
    Statics& s = statics();
    const int32_t k = services().lastKeyTime();
    if (k == s.lastStepTime) {
        const bool held = services().lastReleaseTime() <= k;
        if (!held || services().flowTime() - k < REPEAT_DELAY_MS) return;
    }
    stepLines(services().directionBits(), k);
}

int32_t TextScreen::fontOfLineAt(int32_t position) {
    return lineFont(-1, statics().screenText, position, headingFont, bodyFont);
}

// Fills the box from firstVisibleLine downwards and sets visibleLineCount and moreText. It must
// run after each change of firstVisibleLine, because paint uses the values it leaves behind.
void TextScreen::layout() {
    Statics& s = statics();
    s.visibleLineCount = 0;
    int32_t y = 0;
    computeTopOffset();
    int32_t pos = s.firstVisibleChar;
    int32_t previousFont = -1;
    CharArray& table = *s.screenLineTable;
    if (pos < s.screenTextLength) {
        while (true) {
            if (y >= boxHeight || s.firstVisibleLine + s.visibleLineCount >= MAX_LINES) break;
            const int32_t k = s.firstVisibleLine + s.visibleLineCount;
            const int32_t font = lineFont(previousFont, s.screenText, pos, headingFont, bodyFont);
            // A line is measured once per text. The stored length is what computeTopOffset and
            // layoutBackward later use to find the same line starts again.
            if (tableEntry(k) == -1)
                table[k] = static_cast<char16_t>(measureLine(font, boxWidth, s.screenText, pos));
            y += lineHeight(font);
            // The height is added before the test, so a line counts only when it fits completely.
            // With a box of 50 and lines of 20, y runs 20, 40, 60: two lines are visible, and the
            // third is measured but left for later.
            if (y <= boxHeight) {
                pos += tableEntry(k);
                s.visibleLineCount += 1;
            }
            // On a paged screen a line holding {p} is the last of its page. The search covers just
            // the line added last, and pos already stands at the start of the next page.
            if (paged != 0 && s.visibleLineCount > 0) {
                const int32_t last = tableEntry(s.firstVisibleLine + s.visibleLineCount - 1);
                if (findMarkup(s.screenText, TextMarkup::PAGE_BREAK, pos - last, pos) >= 0) break;
            }
            if (pos >= s.screenTextLength) {
                setRunning(false);
                return;
            }
            previousFont = font;
        }
        // Text beyond the 200 lines of the table cannot be reached, so no further page is offered
        // once the table is used up.
        if (pos < s.screenTextLength && s.firstVisibleLine + s.visibleLineCount < MAX_LINES) {
            setRunning(true);
            return;
        }
    }
    setRunning(false);
}

// With line lengths 12, 9 and 15 and firstVisibleLine 2, the offset is 21. An unmeasured line
// counts as 0 instead of pulling the sum back by 1.
void TextScreen::computeTopOffset() {
    Statics& s = statics();
    int32_t offset = 0;
    const int32_t lines = std::min(s.firstVisibleLine, MAX_LINES);
    for (int32_t k = 0; k < lines; ++k)
        offset += std::max(0, tableEntry(k));
    s.firstVisibleChar = offset;
}

void TextScreen::layoutBackward() {
    Statics& s = statics();
    int32_t a = s.firstVisibleChar;
    int32_t total = lineHeight(fontOfLineAt(a));
    if (total > boxHeight) return;
    bool passedPageBreak = false;
    while (s.firstVisibleLine > 0) {
        const int32_t c = a - std::max(0, tableEntry(s.firstVisibleLine - 1));
        if (findMarkup(s.screenText, TextMarkup::PAGE_BREAK, c, a) >= 0) {
            // One page break may be passed, since the page above can end with it. A second one
            // ends a still earlier page, so the walk stops below it.
            if (passedPageBreak) return;
            passedPageBreak = true;
        }
        s.firstVisibleLine -= 1;
        a = c;
        total += lineHeight(fontOfLineAt(c));
        if (total > boxHeight) return;
    }
}

// Reports only real changes, so a layout that leaves the offer as it was does not refresh the
// commands.
void TextScreen::setRunning(bool running) {
    Statics& s = statics();
    if ((s.moreText != 0) == running) return;
    s.moreText = running ? 1 : 0;
    services().commandsMayHaveChanged();
}

void TextScreen::clearLineTable() {
    Statics& s = statics();
    if (!s.screenLineTable) return;
    for (int32_t k = 0; k < MAX_LINES; ++k)
        (*s.screenLineTable)[k] = static_cast<char16_t>(-1);
}

// Sets moreText without reporting it. The layout that follows in setText then reports a change
// only when the whole text fits at once.
void TextScreen::reset() {
    Statics& s = statics();
    s.firstVisibleLine = 0;
    s.firstVisibleChar = 0;
    s.moreText = 1;
    s.lastStepTime = services().flowTime();
}

// Direction 1 moves up and 4 moves down; other values, combinations such as 5 included, leave the
// window alone. Paged screens move by a page, the others by one line.
void TextScreen::stepLines(int32_t direction, int32_t time) {
    Statics& s = statics();
    const int32_t old = s.firstVisibleLine;
    if (direction == 1) {
        if (paged != 0) {
            layoutBackward();
        } else {
            s.firstVisibleLine -= 1;
        }
    } else if (direction == 4) {
        s.firstVisibleLine += paged != 0 ? s.visibleLineCount : 1;
    }
    if (s.firstVisibleLine < 0) s.firstVisibleLine = 0;
    // moreText still describes the old window here: when it is 0 the end is already visible, so
    // the forward step is taken back.
    if (s.firstVisibleLine > old && s.moreText == 0) {
        s.firstVisibleLine = old;
        return;
    }
    if (s.firstVisibleLine != old) {
        layout();
        services().requestFullRepaint();
        s.lastStepTime = time;
    }
}

// Unlike stepLines this does not test moreText, so callers should use it only while getCommand
// offers the command. The limit keeps the line index within the table.
void TextScreen::nextPage() {
    Statics& s = statics();
    s.firstVisibleLine = std::min(s.firstVisibleLine + s.visibleLineCount, MAX_LINES);
    layout();
    services().requestFullRepaint();
    s.lastStepTime = services().flowTime();
}

void TextScreen::previousPage() {
    layoutBackward();
    layout();
    services().requestFullRepaint();
    statics().lastStepTime = services().flowTime();
}

void TextScreen::setText(StringRef text) {
    Statics& s = statics();
    if (!text) text = String::fromUtf16(u"");
    // Trailing '|' and spaces would otherwise count as remaining text and could offer an empty
    // page. "Hello| |" has 8 characters and a length of 5; the stored string itself stays whole.
    int32_t length = text->length();
    while (length > 0 && (text->charAt(length - 1) == u'|' || text->charAt(length - 1) == u' '))
        --length;
    s.screenText = text;
    s.screenTextLength = length;
    s.screenTextSoft = hasSoftBreaks(text) ? 1 : 0;
    // The old text's line lengths must go before layout runs, or it would take them for the new
    // text's.
    clearLineTable();
    reset();
    layout();
}

StringRef TextScreen::currentText() {
    return statics().screenText;
}

void TextScreen::paint(const Ref<Graphics>& g, int32_t dx) {
    Statics& s = statics();
    // A failed push returns before popClip, which keeps pushes and pops paired.
    if (!pushClipPackedOffset(boxSize, boxPosition, dx, 0)) return;
    drawTextLines(g, 0, s.screenText, s.firstVisibleChar, s.screenLineTable, -1, s.firstVisibleLine,
                  s.visibleLineCount, headingFont, bodyFont, Anchor::TOP | Anchor::LEFT,
                  s.screenTextSoft != 0);
    popClip();
}

// The boxes are copied from layoutMetrics at this moment, so the layout must be set up first.
void createTextScreens() {
    const LayoutMetrics& m = layoutMetrics;
    struct Slot {
        bool paged;
        LayoutBox box;
        int32_t body;
        int32_t heading;
    };
    // Slots 0 and 5 share the long text box, slots 3 and 4 the message box. Slot 2 holds the short
    // summary above the experiences list, inside that menu's panel; slot 1 the tall box below a
    // picture.
    const Slot slots[TextScreen::SCREEN_COUNT] = {
        {false, m.highScoreListBox, 13, 0},  {false, m.lowerTextScreenBox, 13, 0},
        {true, m.shortTextScreenBox, 13, 0}, {true, m.messageTextBox, 13, 0},
        {true, m.messageTextBox, 6, 6},      {false, m.highScoreListBox, 0, 4},
    };
    for (int32_t slot = 0; slot < TextScreen::SCREEN_COUNT; ++slot) {
        const Slot& s = slots[slot];
        placeTextScreen(makeRef<TextScreen>(s.paged), slot, s.box.size, s.box.position, s.body, s.heading);
    }
}

void placeTextScreen(const TextScreenRef& screen, int32_t slot, int32_t boxSize, int32_t boxPosition,
                     int32_t bodyFont, int32_t headingFont) {
    if (!screen) return;
    screen->boxSize = boxSize;
    screen->boxPosition = boxPosition;
    // The width is the upper half of the packed size and the height the signed lower half:
    // 0x00B00040 gives 176 by 64.
    screen->boxWidth = boxSize >> 16;
    screen->boxHeight = static_cast<int16_t>(boxSize);
    screen->bodyFont = bodyFont;
    screen->headingFont = headingFont;
    screen->command = TextScreen::NEXT_PAGE_COMMAND;
    // The window and line table are shared, so placing any screen also resets the text being
    // shown. Screens are placed before setText, not after it.
    TextScreen::Statics& s = TextScreen::statics();
    s.firstVisibleChar = 0;
    s.moreText = 1;
    s.firstVisibleLine = 0;
    TextScreen::clearLineTable();
    MainStatics& game = mainStatics();
    if (!game.textScreens) game.textScreens = makeRef<ObjectArray>(TextScreen::SCREEN_COUNT);
    // A slot outside the array leaves the screen set up but not stored.
    if (slot >= 0 && slot < game.textScreens->length()) (*game.textScreens)[slot] = screen;
}

TextScreenRef textScreenAt(int32_t slot) {
    const MainStatics& game = mainStatics();
    if (!game.textScreens || slot < 0 || slot >= game.textScreens->length()) return nullptr;
    return refCast<TextScreen>((*game.textScreens)[slot]);
}

TextScreenRef currentTextScreen() {
    const int32_t content = gameDataCell(SCREEN_TABLE, mainStatics().currentScreen, CONTENT_COLUMN);
    if ((content & 0xFF) != TEXT_CONTENT) return nullptr;
    return textScreenAt(content >> 8 & 0xFF);
}

// A screen without text content hands null to the flow, and the text looked up is then dropped.
// Text number 0 asks the application for its variable text; without an application the text stays
// null, which setText shows as empty.
void setUpCurrentTextScreen() {
    TextScreenRef screen = currentTextScreen();
    ScreenFlow::setTextScreen(screen);
    const int32_t content = gameDataCell(SCREEN_TABLE, mainStatics().currentScreen, CONTENT_COLUMN);
    const int32_t t = content >> 16 & 0xFF;
    StringRef text;
    if (t != 0) {
        text = getText(FIRST_SCREEN_TEXT + t);
    } else if (VirtualRef<MainApplication> application = mainObject()) {
        text = application->dynamicScreenText();
    }
    if (screen) screen->setText(std::move(text));
}
