/*
 * Paints the language list only when something visible may have changed. The selection is resolved
 * through the application object, compared with the last painted one and stored before drawing.
 * The content box is then cleared and the list and soft-key bar go on top.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/LanguageChoiceScreen.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenContent.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/SimpleList.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/SoftKeyBar.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/Languages.h"
#include "cpp/defaultpkg/MainApplication.h"

void paintLanguageChoiceScreen() {
    constexpr int32_t kWhite = 0xFFFFFF;
    MainStatics& s = mainStatics();
    const int32_t listSelection = ScreenFlow::getListSelection();
    VirtualRef<MainApplication> application = mainObject();
    // Without an application object the plain list selection is used.
    const int32_t selection =
        application ? languageChoiceSelection(*application, listSelection) : listSelection;
    if (!languageListNeedsPaint(s.fullRepaintThisPaint != 0, s.GameState, selection,
                                s.lastPaintedListSelection))
        return;
    // The selection as it was before the paint: a tap that changes it draws again next frame.
    s.lastPaintedListSelection = selection;
    const LayoutBox& content = layoutMetrics.contentBox;
    // The clip is popped only if it was pushed, which keeps the clip stack balanced; the list is
    // painted in either case.
    if (pushClipPacked(content.size, content.position)) {
        fillClip(kWhite);
        popClip();
    }
    paintSimpleList();
    SoftKeyBar::paint(nullptr, nullptr);
}
