/*
 * Paints a scrolling list and handles its touches in the same pass, for whatever Source it is
 * given. Each paint works out how many rows fit, brings a changed selection into view, handles the
 * scroll buttons, then hit-tests and draws row by row. The scroll position and the last seen
 * selection live in one shared Statics between paints. A press selects through the source, while a
 * click sets the screen flow's selection and posts the left soft key's command.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/SimpleList.h"

#include <algorithm>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/Buttons.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/PackedBoxes.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/PointerState.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenCommands.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenContent.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenFlow.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScrollArrows.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FontTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/LanguageSelector.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/Languages.h"
#include "cpp/defaultpkg/MainApplication.h"
#include "host/graphics/Anchor.h"

namespace SimpleList {

// One state serves every source, so the scroll position carries over from one list to the next
// until a paint corrects it or resetStatics clears it.
Statics& statics() {
    static Statics state;
    return state;
}

void resetStatics() {
    statics() = Statics{};
}

int32_t FlowListSource::count() {
    return ScreenFlow::getListCount();
}
int32_t FlowListSource::selection() {
    return ScreenFlow::getListSelection();
}
StringRef FlowListSource::text(int32_t row) {
    return ScreenFlow::getListItemText(row);
}
void FlowListSource::select(int32_t row) {
    ScreenFlow::setListSelection(row);
}
int32_t FlowListSource::usableHeight() {
    return layoutMetrics.simpleListHeight;
}

LanguageListSource::LanguageListSource(LanguageSelector& selector)
    : selector_(selector), names_(buildLanguageNameArray()) {}
int32_t LanguageListSource::count() {
    return selector_.getLanguageCount();
}
int32_t LanguageListSource::selection() {
    return selector_.getLanguageIndex();
}
StringRef LanguageListSource::text(int32_t row) {
    // The names and the selector's count are obtained separately, so a row without a name gives
    // null instead of reading past the array.
    if (!names_ || row < 0 || row >= names_->elementCount()) return nullptr;
    return (*names_)[row];
}
void LanguageListSource::select(int32_t row) {
    selector_.selectLanguage(row);
}
int32_t LanguageListSource::usableHeight() {
    const int32_t h = layoutMetrics.screenHeight;
    // For a screen height of 320 this gives 206 upright, room for 4 rows of 50, and 154 in
    // landscape, room for 3.
    return layoutMetrics.isLandscape != 0 ? h - 112 - 54 : h - 112 - 2;
}

}  // namespace SimpleList

using namespace SimpleList;

void paintListRow(LayoutBox row, int32_t index, int32_t selectedRow, StringRef text) {
    if (!pushClipPacked(row.size, row.position)) return;
    const bool selected = index == selectedRow;
    drawButtonFrame(selected, true);
    drawAnchoredText(selected ? SELECTED_FONT : ROW_FONT, std::move(text), Anchor::HCENTER | Anchor::VCENTER);
    popClip();
}

namespace {

// Moves the first visible row so that a selection that changed since the last paint is in view.
void keepSelectionInView(Statics& state, int32_t selection, int32_t visible, int32_t count) {
    // Only a changed selection moves the window; otherwise each paint would undo scrolling by the
    // buttons. With 4 visible rows from row 0, selecting row 5 makes row 2 the first, so rows 2 to
    // 5 show.
    if (selection != state.lastSelection) {
        if (selection < state.firstVisible) {
            state.firstVisible = selection;
        } else if (selection >= state.firstVisible + visible) {
            state.firstVisible = selection - visible + 1;
        }
    }
    // A window reaching past the end goes back to the top: 6 rows with 4 visible from row 3 would
    // need 7. This also covers a position left over from a longer list.
    if (count < visible + state.firstVisible) state.firstVisible = 0;
}

void paintScrollButtons(Statics& state, int32_t visible, int32_t count, int32_t top, int32_t listHeight) {
    const LayoutMetrics& m = layoutMetrics;
    // The button is painted and tested only while rows are hidden above. The layout's boxes belong
    // to a list standing at simpleListTop, so they move by the distance between that and the
    // actual top, which is 0 for a list that is not centred.
    if (state.firstVisible > 0 &&
        paintScrollButton(m.simpleListUpButtonBox, m.simpleListUpIconBox, top - m.simpleListTop, true)) {
        state.firstVisible = std::max(0, state.firstVisible - 1);
        ScreenFlow::requestRepaint(true);
    }
    // Uses firstVisible as the up button may just have left it. The shift is the distance between
    // the two bottom edges: a list ending at 226 where the layout ends at 260 moves the button up
    // by 34.
    if (state.firstVisible + visible < count &&
        paintScrollButton(m.simpleListDownButtonBox, m.simpleListDownIconBox,
                          top + listHeight - m.simpleListTop - m.simpleListHeight, false)) {
        state.firstVisible = std::min(count - 1, state.firstVisible + 1);
        ScreenFlow::requestRepaint(true);
    }
}

}  // namespace

void paintSimpleListOf(Source& source) {
    Statics& state = statics();
    const LayoutMetrics& m = layoutMetrics;
    const int32_t count = source.count();
    int32_t selection = source.selection();
    const int32_t visible = source.usableHeight() / ROW_PITCH;
    const int32_t shown = std::max(0, std::min(visible, count));
    // The last row has no gap below it: 4 rows take 50 * 4 - 4 = 196. With no rows this is -4 and
    // the row loop does not run.
    const int32_t listHeight = ROW_PITCH * shown - 4;
    const int32_t top = source.centred() ? m.screenHeight / 2 - listHeight / 2 : m.simpleListTop;
    // Must precede the scroll buttons, which decide by firstVisible whether they appear; the rows
    // below then use the value both steps leave.
    keepSelectionInView(state, selection, visible, count);
    paintScrollButtons(state, visible, count, top, listHeight);
    const int32_t rowWidth = m.screenWidth - 84;
    const LayoutBox identity = packBox(m.simpleListRowX, top, rowWidth, listHeight);
    for (int32_t i = 0; i < shown; ++i) {
        const int32_t n = state.firstVisible + i;
        if (n >= count) break;
        const LayoutBox row = packBox(m.simpleListRowX, top + ROW_PITCH * i, rowWidth, ROW_HEIGHT);
        if (!pushClipPacked(row.size, row.position)) continue;
        const int32_t result = hitTestButton(identity, row, true, false, false, n == selection);
        // The clip is released here because paintListRow pushes the same box itself.
        popClip();
        if ((result & PointerInput::HIGHLIGHT) != 0) {
            source.select(n);
            // Updates the local copy too, so this row is painted as selected in the same pass.
            selection = n;
        }
        if ((result & PointerInput::CLICKED) != 0) {
            // A second tap on the selected row acts like the left soft key.
            ScreenFlow::setListSelection(n);
            mainStatics().postedCommand = ScreenFlow::leftSoftKeyCommand();
        }
        paintListRow(row, n, selection, source.text(n));
    }
    // Includes a selection made by touch in this pass, so the next paint sees a change only if
    // something else has moved the selection since.
    state.lastSelection = selection;
}

void paintSimpleList() {
    VirtualRef<MainApplication> application = mainObject();
    if (application && application->isLanguageScreen()) {
        // Holds a reference to the application as its language selector and lives for this one
        // paint, so the names are built anew each time.
        LanguageListSource languages(*application);
        paintSimpleListOf(languages);
        return;
    }
    FlowListSource list;
    paintSimpleListOf(list);
}
