/*
 * Paints a page of text under a header with page number, name and arrows, and turns the page on
 * the two screens that have such pages. Touches are tested during the paint: an arrow that was
 * clicked calls stepPagedView, which changes the shared page number. On the About screen a posted
 * key then announces the change; on the experiences screen the remembered list selection is
 * dropped, so that a later paint sets the text up again.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/PagedView.h"

#include "GameNames.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/KeyState.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/FlowCodes.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/FlowHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/FlowState.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ListScreen.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/PackedBoxes.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/PointerState.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenBackgrounds.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenTemplates.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScrollArrows.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/TemplateSoftKeys.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/TextPanel.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/Experiences.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScreenHookState.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FontTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextBuffer.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextLayout.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/SoundManager.h"
#include "cpp/defaultpkg/interfaces/ListModelProvider.h"
#include "host/graphics/Anchor.h"

namespace {

constexpr int32_t kCentred = Anchor::HCENTER | Anchor::VCENTER;
constexpr int32_t kLeft = 8;
constexpr int32_t kRight = 2;

// The flag keeps its last value, so whoever sets it has to clear it again; left set, it would have
// other page numbers tested as experience numbers.
bool experiencePageFlagSet = false;

// An arrow to a neighbouring page: hit-tested with a 24-pixel margin, turning on a release inside.
void paintNeighbourArrow(const LayoutBox& box, int32_t d) {
    const int32_t result = hitTestArea(growRect(box, 0, 0, PointerInput::TOUCH_MARGIN));
    // The step is taken before the arrow is drawn and does not depend on the clip box being
    // accepted. The rest of this paint still shows the old page, as its number was passed in.
    if ((result & PointerInput::CLICKED) != 0) stepPagedView(d);
    if (!pushClipPacked(box.size, box.position)) return;
    drawScrollArrow(d < 0 ? kLeft : kRight, (result & PointerInput::HIGHLIGHT) != 0, PagedView::ARROW_SET);
    popClip();
}

}  // namespace

namespace PagedView {

LayoutBox pageNameBox() {
    const LayoutMetrics& m = layoutMetrics;
    // Multiplying by 40 and shifting by 4 is a factor of 2.5: a gap of 16 gives 40, so the box
    // starts 40 pixels further left and is 80 wider, which keeps its centre.
    const int32_t widen = ((m.pageNameLeft - m.pageArrowWidth - m.pageArrowLeft) * 40) >> 4;
    return packBox(m.pageNameLeft - widen, m.pageNameTop, m.pageNameWidth + 2 * widen, m.pageNameHeight);
}

void setExperiencePageFlag(bool set) {
    experiencePageFlagSet = set;
}

bool experiencePageFlag() {
    return experiencePageFlagSet;
}

}  // namespace PagedView

namespace ScreenTemplates {

void paintPagedView(int32_t kind, StringRef title, StringRef text, int32_t page, int32_t pageCount) {
    // The selection is tested first and its result kept, because it is needed again below even
    // when a full repaint is due anyway.
    const bool selectionChanged = selectionTest();
    if (!repaintTest() && !selectionChanged) return;
    // A full repaint with an unchanged selection skips this and keeps the current text screen.
    // Remembering the selection afterwards stops the next paint from setting the text up once
    // more.
    if (selectionChanged) {
        setUpCurrentTextScreen();
        rememberListSelection();
    }
    const LayoutMetrics& m = layoutMetrics;
    paintScreenFrame(kind, std::move(title));
    TextPanel::paint(kind, currentTextScreen(), m.textViewPanelBox, m.pagedViewUpArrowBox,
                     m.textViewDownArrowBox, 0, false);
    paintPageHeader(std::move(text), page, pageCount);
    paintTemplateSoftKeys(kind);
}

void paintPageHeader(StringRef text, int32_t page, int32_t pageCount) {
    using namespace PagedView;
    const LayoutMetrics& m = layoutMetrics;
    if (Ref<StringBuffer> number = textBufferSetText(PAGE_NUMBER_TEXT)) {
        // Pages count from 0 but are shown from 1, so page 2 of 12 fills in 3 and 12.
        substituteNumber(number, 0, page + 1);
        substituteNumber(number, 1, pageCount);
        if (pushClipPacked(m.pageNumberBox.size, m.pageNumberBox.position)) {
            drawAnchoredText(PAGE_NUMBER_FONT, number->toString(), kCentred);
            popClip();
        }
    }
    const LayoutBox nameBox = pageNameBox();
    if (pushScreenBox(boxX(nameBox), boxY(nameBox), boxWidth(nameBox), boxHeight(nameBox))) {
        // With the flag clear the test stops early, and page is not used as an experience number.
        const bool locked = experiencePageFlag() && !Experiences::isExperienceUnlocked(page);
        const int32_t font = locked ? LOCKED_NAME_FONT : NAME_FONT;
        const ClipStack::Statics& clip = ClipStack::statics();
        if (text)
            drawTextBox(frameGraphics(), 0, 0, clip.currentWidth, clip.currentHeight, text, font, font,
                        kCentred, true);
        popClip();
    }
    // The first page gets no left arrow and the last no right one, and a single page gets neither.
    // A touch therefore cannot wrap here, although stepPagedView can.
    if (page > 0) paintNeighbourArrow(m.previousPageArrowBox, -1);
    if (page < pageCount - 1) paintNeighbourArrow(m.nextPageArrowBox, 1);
}

}  // namespace ScreenTemplates

void stepPagedView(int32_t d) {
    MainStatics& s = mainStatics();
    if (s.currentScreen == ScreenId::AboutView) {
        ListModelProvider* models = flowHooks().listModels();
        const int32_t count = models != nullptr ? models->aboutPageCount() : 0;
        // The page stays one of the pages, wrapping at both ends.
        int32_t& page = screenHookState().aboutPage;
        // Adding count before the second remainder keeps the result from going negative: with 5
        // pages, -1 from page 0 gives 4, and +1 from page 4 gives 0. A count of 0 is kept out
        // because the remainder would divide by zero.
        if (count > 0) page = ((page + d) % count + count) % count;
        s.postedCommand = FlowCodes::PAGE_CHANGED_KEY;
    } else if (s.currentScreen == ScreenId::ExperiencesView) {
        // A step of 0 leaves the page, the selection and the keys alone; only the sound below is
        // played.
        if (d != 0) {
            constexpr int32_t pages = PagedView::EXPERIENCE_PAGES;
            int32_t& shown = Experiences::statics().selectedExperience;
            shown = ((shown + d) % pages + pages) % pages;
            // Without this the selection would look unchanged to paintPagedView, and the old
            // experience's text would stay under the new name.
            forgetListSelection();
            for (int32_t direction = 0; direction < 4; ++direction)
                KeyState::consumeAction(direction);
        }
    } else {
        // Other screens have no page to turn and leave before the sound.
        return;
    }
    SoundManager::playEffect(PagedView::PAGE_SOUND);
}
