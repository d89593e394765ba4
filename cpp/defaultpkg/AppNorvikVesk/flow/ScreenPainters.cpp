/*
 * Connects the screen painting code to the rest of the game and sets its shared state to a known
 * start. initStatics() clears the painters' state and registers the list style builder,
 * installGameHooks() fills the function tables through which play and adventure code call the
 * painters, and releaseStatics() clears the state again. The small functions in the unnamed
 * namespace adapt painter calls to the signatures that those tables expect.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenPainters.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStores.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/MainCanvas.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/BackgroundCache.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/BusyScreen.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ListScreen.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ListStyles.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/PagedView.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenKinds.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenPaintHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenTemplates.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/TextPanel.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/AdventureHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayRuleHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayScreenView.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayViewHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/TallyPainter.h"

namespace ScreenPainters {

void initStatics() {
    BackgroundCache::initStatics();
    BusyScreen::resetStatics();
    ListStyles::resetStatics();
    ListScreen::resetWindow();
    PagedView::setExperiencePageFlag(false);
    // The styles were only reset above, not built. The same builder goes into two tables because
    // layout is computed both at game-data set-up and on a size change; without the second entry,
    // lists would keep the measures of the old size.
    GameStores::gameDataSetUpHooks().buildListStyles = &ListStyles::build;
    MainCanvas::resizeHooks().buildListStyles = &ListStyles::build;
}

namespace {

// A new layout: the cached background is made again at the new size, whatever it held.
void dropBackgroundCache() {
    BackgroundCache::release();
    BackgroundCache::reset();
}

// The text panel of a failed game's tally: the current screen's text as the text views show it.
void paintResultTextPanel(int32_t dx) {
    const LayoutMetrics& m = layoutMetrics;
    // Uses the boxes of the text view, so a failed game's text stands where paintTextView would
    // put it, moved by dx.
    TextPanel::paint(ScreenKind::PUZZLE, currentTextScreen(), m.textViewPanelBox, m.textViewUpArrowBox,
                     m.textViewDownArrowBox, dx, false);
}

void paintPanelFrame(int32_t kind, const LayoutBox& frame) {
    TextPanel::paintFrame(kind, frame, 0);
}

}  // namespace

void installGameHooks() {
    // A reference, not a copy: the assignments below must reach the shared table. The adventure
    // scene entries are not touched here and keep what they hold.
    ScreenPaintHooks& paint = screenPaintHooks();
    paint.paintPlayScreen = &paintPlayScreen;
    paint.paintTally = &paintTally;
    playViewHooks().paintResultTextPanel = &paintResultTextPanel;
    playViewHooks().paintPanelFrame = &paintPanelFrame;
    PlayRuleHooks& rules = playRuleHooks();
    // Lets the puzzle rules ask whether paintLevelResult is running at this moment; the flag
    // behind it is set only for the length of that call.
    rules.isResultTemplatePainting = &isTallyPaintActive;
    rules.resetBackgroundCache = &dropBackgroundCache;
    adventureHooks().invalidateBackground = &invalidateBackground;
}

void releaseStatics() {
    BackgroundCache::releaseStatics();
    BusyScreen::resetStatics();
    ListStyles::resetStatics();
    ListScreen::resetWindow();
}

}  // namespace ScreenPainters
