/*
 * Paints a scrolling window of list rows and handles taps while it paints. paintListScreen leads:
 * it compares the screen and the selection with those of the last paint, lets computeListWindow
 * choose the rows, then draws the frame, the rows and the page arrows inside one clip box. Hit
 * tests are part of the drawing, so a row outside the window takes no tap. The painters share one
 * Window, and a page arrow changes it after the rows are drawn, so the arrow asks for a repaint to
 * show the new page.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/ListScreen.h"

#include <algorithm>

#include "GameNames.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/FlowHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/FlowState.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ListStyles.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/LockedText.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/MoreGamesItem.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/PackedBoxes.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/PanelFrames.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/PointerState.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenCommands.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenContent.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenFlow.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenKinds.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScrollArrows.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/TextPanel.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/TiledPanel.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScreenHookState.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FontTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextBuffer.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextLayout.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextTable.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/SoundManager.h"
#include "cpp/defaultpkg/interfaces/ListModelProvider.h"
#include "host/graphics/Anchor.h"

using namespace ListScreen;

namespace ListScreen {

Window& window() {
    static Window w;
    return w;
}

void resetWindow() {
    window() = Window{};
}

}  // namespace ListScreen

namespace {

constexpr int32_t kCentred = Anchor::HCENTER | Anchor::VCENTER;

// Builds the styles at first use, so a caller need not have built them. An index outside the range
// takes the nearest style: 7 reads style 3 and -1 reads style 0.
const ListStyles::Style& styleOf(int32_t style) {
    if (!ListStyles::statics().built) ListStyles::build();
    return ListStyles::style(std::clamp(style, 0, ListStyles::COUNT - 1));
}

bool isMainMenuStyle(int32_t style) {
    return style == ListStyles::MAIN_MENU || style == ListStyles::MAIN_MENU_TITLED;
}

// Heights are measured row by row, since one- and two-line rows can stand in the same list; the
// window must add them up, not multiply.
int32_t rowHeightOf(int32_t style, int32_t row) {
    return listItemHeight(style, listItemText(row));
}

// The state of a row: locations and experiences have their own, every other list asks the
// option states.
int32_t rowState(int32_t row) {
    ListModelProvider* models = flowHooks().listModels();
    // Without models a row has state 0: not locked, and shown as plain text.
    if (models == nullptr) return 0;
    switch (mainStatics().currentScreen) {
        case ScreenId::LocationSelection:
            return models->locationState(row);
        case ScreenId::ExperiencesMenu:
            return models->experienceRowState(row);
        default:
            return models->optionItemState(row);
    }
}

int32_t rowKindOf(int32_t state) {
    // The unsigned cast makes the shift fill with zeros, so a state with its top bit set does not
    // give a negative kind. 0x20000003 gives 2, VALUE_ROW.
    return static_cast<int32_t>(static_cast<uint32_t>(state) >> 28);
}

// "{0}: {1}" of a setting row: the option and the word of its state.
StringRef composedRowText(const StringRef& text, int32_t state) {
    // A value row counts its words from OFF_TEXT by the low 12 bits: 0x20000002 gives 195 + 2 =
    // 197. An on/off row looks at bit 0 alone: 0x10000001 gives 194.
    const int32_t valueText =
        rowKindOf(state) == VALUE_ROW ? OFF_TEXT + (state & 0xFFF) : ((state & 1) != 0 ? ON_TEXT : OFF_TEXT);
    Ref<StringBuffer> buffer = textBufferSetText(SETTING_ROW_TEXT);
    // A null text is passed on to drawRowText, which then draws nothing.
    if (!buffer) return nullptr;
    substituteArgument(buffer, 0, text);
    substituteArgument(buffer, 1, getText(valueText));
    return buffer->toString();
}

// Two lines take precedence over the other cases, as only the text box breaks lines. A composed
// text is centred by its anchor because measuredWidth belongs to the text before it was composed;
// a plain text starts half of measuredWidth left of the middle.
void drawRowText(const StringRef& text, int32_t font, bool twoLines, bool composed, int32_t measuredWidth) {
    if (!text) return;
    const ClipStack::Statics& clip = ClipStack::statics();
    const int32_t w = clip.currentWidth;
    const int32_t h = clip.currentHeight;
    if (twoLines) {
        drawTextBox(frameGraphics(), 0, 0, w, h, text, font, font, kCentred, true);
    } else if (composed) {
        drawString(font, text, w / 2, h / 2, kCentred);
    } else {
        drawString(font, text, w / 2 - measuredWidth / 2, h / 2, Anchor::LEFT | Anchor::VCENTER);
    }
}

// Pushes a box given in screen coordinates, its drawing moved down by dy (the tracked origin stays at
// the box's own place).
bool pushShiftedBox(const LayoutBox& box, int32_t dy) {
    // An empty box pushes nothing and answers false, so a caller may call popClip only after true.
    if (boxWidth(box) < 1 || boxHeight(box) < 1) return false;
    return pushClipPackedOffset(box.size, box.position, 0, dy);
}

// A page arrow: hit-tested with a 24-pixel margin; a click moves the window by a page and selects its
// first row.
int32_t paintPageArrow(int32_t style, const LayoutBox& box, bool up) {
    // A style without this arrow (an empty box) offers no page step.
    if (boxWidth(box) < 1 || boxHeight(box) < 1) return 0;
    // Tested before the arrow's own clip box is pushed, as the margin reaches outside that box.
    const int32_t result = hitTestArea(growRect(box, 0, 0, PointerInput::TOUCH_MARGIN));
    if (!pushClipPacked(box.size, box.position)) return result;
    if ((result & PointerInput::CLICKED) != 0) {
        Window& w = window();
        SoundManager::playEffect(CLICK_SOUND);
        const int32_t count = ScreenFlow::getListCount();
        // With firstVisible 4, shown 5 and 12 rows, down goes to row 9, while up gives -1 and is
        // clamped to 0. The inner max keeps the clamp's range valid for an empty list.
        const int32_t moved = up ? w.firstVisible - w.shown : w.firstVisible + w.shown;
        w.firstVisible = std::clamp(moved, 0, std::max(count - 1, 0));
        selectListRow(w.firstVisible);
        ScreenFlow::requestRepaint(true);
        // Must be cleared before the window is computed: computeListWindow then takes only rows
        // that fit. It may still add rows above the new first one when room is left, as on the
        // last page.
        w.followSelection = false;
        computeListWindow(style);
    }
    drawScrollArrow(up ? 1 : 4, (result & PointerInput::HIGHLIGHT) != 0, ARROW_SET);
    popClip();
    return result;
}

}  // namespace

int32_t rememberedListSelection() {
    return mainStatics().lastPaintedListSelection;
}

void forgetListSelection() {
    mainStatics().lastPaintedListSelection = -1;
}

// Only compares; the remembered value changes in rememberListSelection, forgetListSelection or the
// next paint.
bool listSelectionChanged() {
    return ScreenFlow::getListSelection() != rememberedListSelection();
}

void rememberListSelection() {
    mainStatics().lastPaintedListSelection = ScreenFlow::getListSelection();
}

void selectListRow(int32_t row) {
    ScreenFlow::setListSelection(row);
    if (ScreenFlow::isModelListScreen(mainStatics().currentScreen)) flowState().listCursor = row;
}

// The selection is compared before computeListWindow runs, because that function reads
// followSelection. The flag stays set from one paint to the next until a page arrow clears it.
void paintListScreen(int32_t kind, int32_t style) {
    MainStatics& s = mainStatics();
    Window& w = window();
    // The window is shared between screens, so a new screen starts at row 0 instead of at the
    // offset the last list was scrolled to.
    if (s.currentScreen != s.lastPaintedListScreen) {
        w.firstVisible = 0;
        s.lastPaintedListScreen = s.currentScreen;
    }
    const int32_t selection = ScreenFlow::getListSelection();
    if (selection != s.lastPaintedListSelection) w.followSelection = true;
    s.lastPaintedListSelection = selection;
    const int32_t rest = computeListWindow(style);
    const ListStyles::Style& boxes = styleOf(style);
    int32_t y = 0;
    int32_t shift = 0;
    if (isMainMenuStyle(style)) {
        shift = rest / 2;  // the rows stand in the middle of the row area
    } else {
        const bool singleTwoLineRow =
            w.shown == 1 && listItemNeedsTwoLines(style, listItemText(w.firstVisible));
        // Half of what whole row steps leave over goes above the first row: an area of 230 with a
        // step of 44 leaves 10, so y starts at 5. listRowStep must not be zero. A lone two-line
        // row starts at the top instead.
        y = singleTwoLineRow ? 0 : (boxHeight(boxes.rowArea) % layoutMetrics.listRowStep) / 2;
    }
    if (!pushShiftedBox(boxes.listBox, shift)) return;
    paintListFrame(style, kind);
    // Summed up by the loop below and read by paintListPageDown, so the arrows must be painted
    // after the rows.
    w.paintedRowsHeight = 0;
    // Copies, because a click on the up arrow changes the window during this paint; the test for
    // the down arrow must still concern the rows just drawn.
    const int32_t first = w.firstVisible;
    const int32_t shown = w.shown;
    for (int32_t row = first; row < first + shown; ++row) {
        paintListItem(kind, style, row, y);
        const int32_t height = rowHeightOf(style, row);
        y += height;
        w.paintedRowsHeight += height;
    }
    if (first > 0) paintListPageUp(style);
    if (first + shown < ScreenFlow::getListCount()) paintListPageDown(style);
    popClip();
}

// Takes rows downwards from the first visible one, drops rows from the top on overflow, then fills
// spare room. With room 100, rows 40 high and selection 3 followed from row 0, rows 0 to 3 use
// 160; dropping rows 0 and 1 leaves 80, so the window starts at row 2, shows 2 rows and answers
// 20.
int32_t computeListWindow(int32_t style) {
    Window& w = window();
    const int32_t room = boxHeight(styleOf(style).rowArea);
    const int32_t selection = ScreenFlow::getListSelection();
    const int32_t count = ScreenFlow::getListCount();
    // Handles a selection above the window; one below it is reached by the loop that takes rows.
    if (w.followSelection && w.firstVisible > selection) w.firstVisible = selection;
    // The window starts on a row of the list (row 0 of an empty one), whatever the selection says.
    w.firstVisible = std::clamp(w.firstVisible, 0, std::max(count - 1, 0));
    int32_t shown = 0;
    int32_t used = 0;
    for (int32_t row = w.firstVisible; row < count; ++row) {
        const int32_t height = rowHeightOf(style, row);
        // While following the selection, rows up to the selected one are taken even when they
        // overflow; the rows above then leave below.
        if (used + height > room && (!w.followSelection || row > selection)) break;
        ++shown;
        used += height;
    }
    // The last row is kept even when it is taller than the room: a row of 60 in a room of 40
    // answers -20.
    while (used > room && shown > 1) {
        used -= rowHeightOf(style, w.firstVisible);
        ++w.firstVisible;
        --shown;
    }
    // Fill the room that is left with rows above the window, then below it.
    for (bool added = true; used < room && added;) {
        added = false;
        if (w.firstVisible > 0) {
            const int32_t height = rowHeightOf(style, w.firstVisible - 1);
            if (used + height <= room) {
                --w.firstVisible;
                ++shown;
                used += height;
                added = true;
            }
        }
        if (w.firstVisible + shown < count) {
            const int32_t height = rowHeightOf(style, w.firstVisible + shown);
            if (used + height <= room) {
                ++shown;
                used += height;
                added = true;
            }
        }
    }
    w.shown = shown;
    return room - used;
}

// Handles the tap before drawing, so a row that has just been tapped already shows its bar and
// selected font in this paint.
void paintListItem(int32_t kind, int32_t style, int32_t row, int32_t yOffset) {
    MainStatics& s = mainStatics();
    const ListStyles::Style& boxes = styleOf(style);
    bool selected = row == ScreenFlow::getListSelection();
    StringRef text = listItemText(row);
    const int32_t state = rowState(row);
    // Compares the whole state, not its low bit: an on/off row that is on, 0x10000001, does not
    // count as locked.
    const bool locked = state == LOCKED_STATE;
    const bool twoLines = listItemNeedsTwoLines(style, text);
    // Done after the line test, which needs the text with its optional break points; a two-line
    // text keeps them for the text box.
    if (!twoLines && text) text = stripSoftHyphens(text);
    const LayoutBox& rowBox = twoLines ? boxes.twoLineRow : boxes.oneLineRow;
    if (!pushShiftedBox(rowBox, yOffset)) return;
    if (isPressedInsideClip()) {
        SoundManager::playEffect(CLICK_SOUND);
        if (selected) {
            // A tap on the selected row runs the list's main command, as the left soft key does.
            refreshCurrentText();
            const int32_t command = ScreenFlow::leftSoftKeyCommand();
            if (command != ScreenFlow::EMPTY_COMMAND_SLOT) s.postedCommand = command;
        } else {
            selectListRow(row);
            selected = true;
        }
    }
    const ClipStack::Statics& clip = ClipStack::statics();
    if (selected) paintTiledPanel(ScreenKind::isScene(kind), clip.currentWidth, clip.currentHeight);
    const LayoutBox& textBox = twoLines ? boxes.twoLineText : boxes.oneLineText;
    if (pushClipPacked(textBox.size, textBox.position)) {
        const bool roomSetUp = screenHookState().roomSetUp;
        // The locked font wins over the selected one. Once the room is set up, locked rows use the
        // ordinary fonts and are masked instead.
        const int32_t font = locked && !roomSetUp ? LOCKED_FONT : selected ? SELECTED_FONT : ROW_FONT;
        // Measured before masking, so a masked row starts where its real text would.
        const int32_t width = stringWidth(font, text);
        const int32_t rowKind = rowKindOf(state);
        if (text && (rowKind == VALUE_ROW || rowKind == ON_OFF_ROW)) {
            drawRowText(composedRowText(text, state), font, twoLines, true, width);
        } else {
            if (locked && roomSetUp) text = maskLockedText(text);
            drawRowText(text, font, twoLines, false, width);
        }
        popClip();
    }
    popClip();
}

int32_t listItemHeight(int32_t style, const StringRef& text) {
    const ListStyles::Style& boxes = styleOf(style);
    return boxHeight(listItemNeedsTwoLines(style, text) ? boxes.twoLineRow : boxes.oneLineRow);
}

// Always measures with ROW_FONT, whatever font the row is painted in, so selecting or unlocking a
// row does not change its height and shift the window. A null text counts as one line.
bool listItemNeedsTwoLines(int32_t style, const StringRef& text) {
    if (!text) return false;
    const int32_t width = boxWidth(styleOf(style).oneLineText);
    return breakLines(width, layoutMetrics.screenHeight, text, ROW_FONT, ROW_FONT) > lineHeight(ROW_FONT);
}

StringRef listItemText(int32_t row) {
    // Model list rows are not commands, so the command is looked up only on the other screens.
    if (!ScreenFlow::isModelListScreen(mainStatics().currentScreen) &&
        ScreenFlow::listCommandAt(row) == MORE_GAMES_COMMAND) {
        // The configured label of the more-games row; without one the command's own label.
        if (StringRef label = MoreGamesItem::statics().menuText) return label;
    }
    return ScreenFlow::getListItemText(row);
}

int32_t paintListPageUp(int32_t style) {
    return paintPageArrow(style, styleOf(style).upArrow, true);
}

int32_t paintListPageDown(int32_t style) {
    LayoutBox box = styleOf(style).downArrow;
    // Under a main menu the arrow follows the last row.
    if (isMainMenuStyle(style)) {
        // The arrow moves up by the height the rows left unused: an area of 300 with 220 painted
        // raises it by 80.
        const int32_t rise = boxHeight(styleOf(style).rowArea) - window().paintedRowsHeight;
        box = packBox(boxX(box), boxY(box) - rise, boxWidth(box), boxHeight(box));
    }
    return paintPageArrow(style, box, false);
}

void paintListFrame(int32_t style, int32_t kind) {
    // isStyle is asked here because styleOf would clamp an unknown style and give it another
    // style's frame.
    if (isMainMenuStyle(style) || !ListStyles::isStyle(style)) return;
    // The ornate frame is drawn in the list's clip box, before the narrowing to frameBox that the
    // panel frame needs.
    if (ScreenKind::isScene(kind)) paintOrnateFrame(true);
    const LayoutBox& frame = styleOf(style).frameBox;
    if (!pushClipPacked(frame.size, frame.position)) return;
    if (!ScreenKind::isScene(kind)) paintPanelFrame();
    popClip();
}
