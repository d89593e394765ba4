/*
 * Draws whole screens from a kind, a title and a text, working from back to front: background and
 * title, then the body, then the soft keys. Most templates first ask repaintTest(), and list
 * templates also selectionTest(), and return without drawing if nothing calls for it. Titles are
 * moved on to the frame painter, so anything that depends on a title must be worked out before
 * that. The state kept here is one flag, raised while the level result paints so that play code
 * can behave differently.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenTemplates.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ListScreen.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ListStyles.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenBackgrounds.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenKinds.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenPaintHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/TemplateSoftKeys.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/TextPanel.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/HighScorePainter.h"

namespace {

// This and the next constant are positions for textScreenAt(), not text numbers.
constexpr int32_t kMoreGamesTextScreen = 4;
constexpr int32_t kExperiencesTextScreen = 2;

bool tallyPaintActive = false;

// The frame and soft keys of a scene screen of a fixed kind, on a full repaint.
void paintSceneFrame(int32_t kind, StringRef title) {
    // An early return needs no clean-up: the title was taken by value and is released when the
    // function ends.
    if (!ScreenTemplates::repaintTest()) return;
    paintScreenFrame(kind, std::move(title));
    paintTemplateSoftKeys(kind);
}

}  // namespace

bool isTallyPaintActive() {
    return tallyPaintActive;
}

namespace ScreenTemplates {

bool repaintTest() {
    const MainStatics& s = mainStatics();
    // While paused, each paint counts as a full one, even if no full repaint was asked for.
    return s.fullRepaintThisPaint != 0 || s.GameState == GameStates::PAUSED;
}

bool selectionTest() {
    return listSelectionChanged();
}

void paintMainMenu(int32_t, StringRef title, StringRef) {
    if (!repaintTest() && !selectionTest()) return;
    // Must come before the title is moved into the frame painter, since afterwards it can no
    // longer tell whether there was a title. With a title the style is MAIN_MENU_TITLED, with null
    // it is MAIN_MENU.
    const int32_t style = title ? ListStyles::MAIN_MENU_TITLED : ListStyles::MAIN_MENU;
    paintScreenFrame(ScreenKind::MENU, std::move(title));
    paintListScreen(ScreenKind::MENU, style);
    paintTemplateSoftKeys(ScreenKind::MENU);
}

void paintMenu(int32_t kind, StringRef title, StringRef) {
    if (!repaintTest() && !selectionTest()) return;
    paintScreenFrame(kind, std::move(title));
    paintListScreen(kind, ListStyles::MENU);
    paintTemplateSoftKeys(kind);
}

void paintTextView(int32_t kind, StringRef title, StringRef) {
    if (!repaintTest()) return;
    const LayoutMetrics& m = layoutMetrics;
    paintScreenFrame(kind, std::move(title));
    TextPanel::paintCurrent(kind, m.textViewPanelBox, m.textViewUpArrowBox, m.textViewDownArrowBox);
    paintTemplateSoftKeys(kind);
}

void paintVolumeScreen(int32_t, StringRef, StringRef) {
    // Tests the pause state directly instead of calling repaintTest(): a full repaint outside a
    // pause draws nothing here.
    if (mainStatics().GameState == GameStates::PAUSED) paintContentBox();
}

void paintMessage(int32_t kind, StringRef title, StringRef) {
    if (!repaintTest()) return;
    paintScreenFrame(kind, std::move(title));
    paintMessageBody(kind);
    paintTemplateSoftKeys(kind);
}

// The more-games dialog could show an advertisement picture in place of its text, but no
// configuration asks for one, so it always shows its text.
void paintMessageBody(int32_t kind) {
    const LayoutMetrics& m = layoutMetrics;
    if (kind == ScreenKind::MORE_GAMES) {
        TextPanel::paint(kind, textScreenAt(kMoreGamesTextScreen), m.messagePanelBox, m.messageUpArrowBox,
                         m.messageDownArrowBox, 0, false);
        return;
    }
    TextPanel::paintCurrent(kind, m.messagePanelBox, m.messageUpArrowBox, m.messageDownArrowBox);
}

void paintExperiencesMenu(int32_t kind, StringRef title, StringRef text) {
    // Asked on its own and before everything else, for two reasons. A full repaint can fall
    // together with a new selection, and the summary must change then too; and
    // rememberListSelection() below would make a later test answer no.
    const bool selectionChanged = selectionTest();
    if (!repaintTest() && !selectionChanged) return;
    if (selectionChanged) {
        // The new text is stored only when the selection changed. On a repaint with the same
        // selection the text passed in is dropped and text screen 2 shows what it already holds.
        if (TextScreenRef summary = textScreenAt(kExperiencesTextScreen)) summary->setText(std::move(text));
        rememberListSelection();
        // The selection is remembered before the list paints, so the list would not see it change:
        // the window is told to follow it here.
        ListScreen::window().followSelection = true;
    }
    const LayoutMetrics& m = layoutMetrics;
    paintScreenFrame(kind, std::move(title));
    paintListScreen(kind, ListStyles::EXPERIENCES);
    TextPanel::paint(kind, textScreenAt(kExperiencesTextScreen), m.experiencesPanelBox,
                     m.experiencesUpArrowBox, m.experiencesDownArrowBox, 0, true);
    paintTemplateSoftKeys(kind);
}

void paintKeyGemScreen(int32_t, StringRef title, StringRef) {
    // The key gem scene advances its sequence whenever it paints, so each path must call it
    // exactly once. In a full repaint it lies between the frame and the soft keys; otherwise it
    // paints over what is already on the screen.
    if (repaintTest()) {
        paintScreenFrame(ScreenKind::ROOM, std::move(title));
        screenPaintHooks().paintKeyGemScene();
        paintTemplateSoftKeys(ScreenKind::ROOM);
        return;
    }
    screenPaintHooks().paintKeyGemScene();
}

// This and the next three templates ignore the kind they are given and pass a fixed one, so a
// caller cannot change their background through that argument.
void paintAdventureRoomScreen(int32_t, StringRef title, StringRef) {
    paintSceneFrame(ScreenKind::ROOM, std::move(title));
}

void paintTreasureChamber(int32_t, StringRef title, StringRef) {
    paintSceneFrame(ScreenKind::TREASURE_CHAMBER, std::move(title));
}

void paintAdventureResult(int32_t, StringRef title, StringRef) {
    paintSceneFrame(ScreenKind::ADVENTURE_RESULT, std::move(title));
}

void paintIntro(int32_t, StringRef title, StringRef) {
    paintSceneFrame(ScreenKind::WHITE, std::move(title));
}

void paintGameScreen(int32_t kind, StringRef title, StringRef) {
    paintScreenFrame(kind, std::move(title));
    paintTemplateSoftKeys(kind);
}

void paintLevelResult(int32_t, StringRef, StringRef) {
    // Raised before the background, because the puzzle background paints the play screen, which
    // leaves out its head-up display while the flag is set. It must be lowered again on every way
    // out: an early return added in between would leave the play screen counted as active
    // afterwards.
    tallyPaintActive = true;
    paintScreenBackground(ScreenKind::PUZZLE);
    screenPaintHooks().paintTally();
    paintTemplateSoftKeys(ScreenKind::PUZZLE);
    tallyPaintActive = false;
}

void paintHighScoresAfterGame(int32_t kind, StringRef, StringRef) {
    paintScreenBackground(kind);
    HighScorePainter::paintHighScores(kind);
    paintTemplateSoftKeys(kind);
}

}  // namespace ScreenTemplates
