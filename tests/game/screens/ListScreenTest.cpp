// The list painter: the window of rows kept around the selection, rows of one and two lines, the
// page arrows, taps that select and activate rows, and how a row's state and text are shown.
#include <string>
#include <vector>

#include "GameNames.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ListScreen.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ListStyles.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/MoreGamesItem.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/PackedBoxes.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenContent.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenKinds.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScrollArrows.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/TiledPanel.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScreenHookState.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextTable.h"
#include "tests/game/screens/ScreenFixture.h"

namespace {

using screen_test::fontColour;
using screen_test::ScreenTest;

constexpr int32_t kHelpMenu = ScreenId::HelpMenu;
constexpr int32_t kListX = 20;
constexpr int32_t kRowsTop = 120;
// A text far too wide for one line of a row.
const std::u16string kLongText =
    u"A row whose text runs on far beyond the width of its box, so that it has to break onto a second line";

class ListScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        s().currentScreen = kHelpMenu;
        useStyle(200);
    }

    // Style 2 with a row area of the height: rows of 50 (one line) and 92 (two lines), 440 wide.
    void useStyle(int32_t rowAreaHeight) {
        ListStyles::Style& style = ListStyles::statics().styles[ListStyles::MENU];
        style.listBox = packBox(kListX, 60, 440, rowAreaHeight + 120);
        style.frameBox = packBox(kListX, 60, 440, rowAreaHeight + 120);
        style.rowArea = packBox(kListX, kRowsTop, 440, rowAreaHeight);
        style.oneLineRow = packBox(kListX, kRowsTop, 440, 50);
        style.twoLineRow = packBox(kListX, kRowsTop, 440, 92);
        style.oneLineText = packBox(kListX + 10, kRowsTop + 4, 420, 42);
        style.twoLineText = packBox(kListX + 10, kRowsTop + 4, 420, 84);
        style.upArrow = packBox(215, 64, 50, 46);
        style.downArrow = packBox(215, kRowsTop + rowAreaHeight + 4, 50, 46);
        ListStyles::statics().built = true;
    }
    void setRows(std::vector<std::u16string> rows) { models.rows[kHelpMenu] = std::move(rows); }
    void setRows(int32_t count) {
        std::vector<std::u16string> rows;
        for (int32_t i = 0; i < count; ++i)
            rows.push_back(u"Row " + std::u16string(1, static_cast<char16_t>(u'A' + i)));
        setRows(rows);
    }
    void select(int32_t row) { flowState().helpListSelection = row; }

    struct Window {
        int32_t first;
        int32_t shown;
        friend bool operator==(const Window&, const Window&) = default;
        friend void PrintTo(const Window& w, std::ostream* os) {
            *os << "first " << w.first << " shown " << w.shown;
        }
    };
    static Window window() { return {ListScreen::window().firstVisible, ListScreen::window().shown}; }

    // One frame of the list screen (the pointer stepped first).
    void paintList(int32_t kind = ScreenKind::MENU) {
        beginPaint(true);
        s().postedCommand = -1;
        paintListScreen(kind, ListStyles::MENU);
        endPaint();
    }
    static int32_t rowCentreY(int32_t index) { return kRowsTop + 50 * index + 25; }
};

TEST_F(ListScreenTest, AShortListShowsAllItsRowsAndReturnsTheRoomLeft) {
    useStyle(250);  // room for five rows
    setRows(3);
    select(0);
    forgetListSelection();
    ListScreen::window().followSelection = true;
    EXPECT_EQ(computeListWindow(ListStyles::MENU), 100);
    EXPECT_EQ(window(), (Window{0, 3}));
}

// Ten rows of which four fit: the window follows the selection down, a tap on the down arrow pages
// and selects the page's first row, and paging past the end stops at the last row.
TEST_F(ListScreenTest, TheWindowFollowsTheSelectionAndPagesByItsArrows) {
    setRows(10);
    select(3);
    paintList();
    EXPECT_EQ(window(), (Window{0, 4}));
    select(4);  // the down key moved the selection
    paintList();
    EXPECT_EQ(window(), (Window{1, 4}));

    const LayoutBox down = ListStyles::style(ListStyles::MENU).downArrow;
    press(boxX(down) + 25, boxY(down) + 20);
    paintList();
    release();
    paintList();
    EXPECT_EQ(window(), (Window{5, 4}));
    EXPECT_EQ(ScreenFlow::getListSelection(), 5);
    // The screen flow's cursor moved with it, so the next key steps from row 5.
    EXPECT_EQ(flowState().listCursor, 5);

    press(boxX(down) + 25, boxY(down) + 20);
    paintList();
    release();
    paintList();
    EXPECT_EQ(ScreenFlow::getListSelection(), 9);
    EXPECT_EQ(window(), (Window{6, 4}));
}

TEST_F(ListScreenTest, ARowOfTwoLinesStaysInViewWhenItIsSelected) {
    setRows({u"A", u"B", u"C", u"D", kLongText, u"F"});
    ASSERT_TRUE(listItemNeedsTwoLines(ListStyles::MENU, String::fromUtf16(kLongText)));
    EXPECT_FALSE(listItemNeedsTwoLines(ListStyles::MENU, String::fromUtf16(u"A")));
    EXPECT_EQ(listItemHeight(ListStyles::MENU, String::fromUtf16(kLongText)), 92);
    select(4);
    forgetListSelection();
    ListScreen::window().followSelection = true;
    EXPECT_EQ(computeListWindow(ListStyles::MENU), 200 - 50 - 50 - 92);
    EXPECT_EQ(window(), (Window{2, 3}));
}

// Rows stand (room mod 50) / 2 below the row area's top, except a window of one two-line row, which
// starts at the top: seen on the selection bar's left end, which a two-line row centres in 92 rows.
TEST_F(ListScreenTest, AWindowOfOneTwoLineRowStartsAtTheTop) {
    useStyle(230);
    recordSprites();
    setRows({kLongText});
    select(0);
    paintList();
    const std::string endOfBar =
        widget_test::spriteCall(TiledPanel::TILED_END_SPRITE, kListX, kRowsTop + 2, 0);
    EXPECT_NE(std::find(spriteCalls().begin(), spriteCalls().end(), endOfBar), spriteCalls().end());

    sprites->calls.clear();
    setRows({u"A", u"B"});
    forgetListSelection();
    paintList();
    const std::string shifted =
        widget_test::spriteCall(TiledPanel::TILED_END_SPRITE, kListX, kRowsTop + 15 + 3, 0);
    EXPECT_NE(std::find(spriteCalls().begin(), spriteCalls().end(), shifted), spriteCalls().end());
}

// A row text too long even for two lines stays inside its row's text box.
TEST_F(ListScreenTest, ARowTextLongerThanTwoLinesIsClippedToItsBox) {
    setRows({kLongText + u" " + kLongText + u" " + kLongText});
    select(0);
    paintList();
    const std::vector<int32_t> text = surface->boundsOf(fontColour(ListScreen::SELECTED_FONT));
    ASSERT_GT(text[2], 0);
    const LayoutBox box = ListStyles::style(ListStyles::MENU).twoLineText;
    EXPECT_GE(text[1], boxY(box));
    EXPECT_LE(text[1] + text[3], boxY(box) + boxHeight(box));
    EXPECT_GE(text[0], boxX(box));
    EXPECT_LE(text[0] + text[2], boxX(box) + boxWidth(box));
}

TEST_F(ListScreenTest, AnEmptyListPaintsNoRowAndNoArrow) {
    recordSprites();
    setRows(0);
    select(0);
    paintList();
    EXPECT_EQ(window(), (Window{0, 0}));
    for (const std::string& call : spriteCalls()) {
        EXPECT_EQ(call.find("sprite " + std::to_string(SET_SCROLL_ARROW_SPRITE) + " "), std::string::npos)
            << call;
        EXPECT_EQ(call.find("sprite " + std::to_string(TiledPanel::TILED_END_SPRITE) + " "),
                  std::string::npos)
            << call;
    }
    // A selection that names no row (as a list that has just emptied may) changes nothing.
    select(-1);
    paintList();
    EXPECT_EQ(window(), (Window{0, 0}));
}

// A tap selects a row; a tap on the selected row runs the list's main command, the left soft key's.
TEST_F(ListScreenTest, ATapSelectsARowAndASecondTapActivatesIt) {
    setRows(4);
    select(0);
    setSlot(ScreenFlow::FIRE_SLOT, 18);
    paintList();
    press(240, rowCentreY(2));
    paintList();
    EXPECT_EQ(ScreenFlow::getListSelection(), 2);
    EXPECT_EQ(flowState().listCursor, 2);  // the key cursor follows the tap
    EXPECT_EQ(s().postedCommand, -1);
    release();
    paintList();
    paintList();
    press(240, rowCentreY(2));
    paintList();
    EXPECT_EQ(s().postedCommand, 18);  // slot 0 is empty: the left soft key shows slot 5
    release();
    paintList();
    setSlot(ScreenFlow::LEFT_SOFT_KEY_SLOT, 7);
    paintList();
    press(240, rowCentreY(2));
    paintList();
    EXPECT_EQ(s().postedCommand, 7);
}

// The more-games row of the main menu shows its configured label, or its command's own label when
// the configuration gives none.
TEST_F(ListScreenTest, TheMoreGamesRowShowsItsLabel) {
    s().currentScreen = ScreenId::MainMenu;
    (*TextTable::statics().texts)[47] = String::fromUtf16(u"More games");
    setCommandList({26, ListScreen::MORE_GAMES_COMMAND});
    ASSERT_TRUE(listItemText(1));
    EXPECT_EQ(std::u16string(listItemText(1)->view()), u"More games");
    MoreGamesItem::statics().menuText = String::fromUtf16(u"Our other games");
    EXPECT_EQ(std::u16string(listItemText(1)->view()), u"Our other games");
    EXPECT_FALSE(listItemText(2));
}

class ListRowTextTest : public ListScreenTest {
protected:
    void SetUp() override {
        ListScreenTest::SetUp();
        recording = std::make_unique<play_test::RecordingScreen>(480, 800);
        TextTable::Statics& texts = TextTable::statics();
        (*texts.texts)[ListScreen::SETTING_ROW_TEXT] = String::fromUtf16(u"{0}: {1}");
        (*texts.texts)[ListScreen::ON_TEXT] = String::fromUtf16(u"on");
        (*texts.texts)[ListScreen::OFF_TEXT] = String::fromUtf16(u"off");
        (*texts.texts)[ListScreen::OFF_TEXT + 2] = String::fromUtf16(u"medium");
    }
    // The texts the list wrote, with the colour (the font) of each.
    std::vector<play_test::DrawCall> paintRows() {
        PointerInput::stepPointerState();
        s().fullRepaintThisPaint = 1;
        beginFrame(recording->graphics());
        paintListScreen(ScreenKind::MENU, ListStyles::MENU);
        endFrame();
        return recording->recorder().callsOf("text");
    }
    std::unique_ptr<play_test::RecordingScreen> recording;
};

TEST_F(ListRowTextTest, RowsShowTheirStateInTheirTextAndFont) {
    setRows({u"Music", u"Sounds", u"Volume", u"Ruins"});
    models.states[0] = 0x10000001;  // on/off row, on
    models.states[1] = 0x10000000;  // on/off row, off
    models.states[2] = 0x20000002;  // value row, value 2
    models.states[3] = ListScreen::LOCKED_STATE;
    select(1);
    const std::vector<play_test::DrawCall> texts = paintRows();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0].text, "Music: on");
    EXPECT_EQ(texts[1].text, "Sounds: off");
    EXPECT_EQ(static_cast<uint32_t>(texts[1].colour), fontColour(ListScreen::SELECTED_FONT));
    EXPECT_EQ(texts[2].text, "Volume: medium");
    EXPECT_EQ(static_cast<uint32_t>(texts[2].colour), fontColour(ListScreen::ROW_FONT));
    EXPECT_EQ(texts[3].text, "Ruins");
    EXPECT_EQ(static_cast<uint32_t>(texts[3].colour), fontColour(ListScreen::LOCKED_FONT));
}

TEST_F(ListRowTextTest, ALockedRowIsMaskedOnceTheRoomsAreSetUp) {
    screenHookState().roomSetUp = true;
    setRows({u"Sunken hall", u"Caves"});
    models.states[0] = ListScreen::LOCKED_STATE;
    select(1);
    const std::vector<play_test::DrawCall> texts = paintRows();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "?????? ????");
    EXPECT_EQ(static_cast<uint32_t>(texts[0].colour), fontColour(ListScreen::ROW_FONT));
}

TEST_F(ListRowTextTest, SoftHyphensOfOneLineRowsAreLeftOut) {
    setRows({u"Ex\u00ADpe\u00ADri\u00ADen\u00ADces"});
    select(0);
    const std::vector<play_test::DrawCall> texts = paintRows();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Experiences");
}

}  // namespace
