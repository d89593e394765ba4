// The simple list: which rows and scroll buttons it shows, how the keys' selection is kept in
// view, and what taps on rows and scroll buttons do.
#include "cpp/defaultpkg/AppNorvikVesk/flow/SimpleList.h"

#include <string>
#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/flow/Buttons.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/PackedBoxes.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenFlow.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScrollArrows.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FontTable.h"
#include "tests/game/widgets/WidgetFixture.h"

namespace {

using widget_test::WidgetTest;

// Paints the simple list from a fake source and reads the result back from pixels, from the
// selections the source was sent and from the command posted. The fake's rows, selection and room
// can be changed between paints, as the keys would do it, while the list keeps its first visible
// row in statics that outlive a paint. Touches go through the fixture's press, drag and release,
// and the next paint acts on them. Rows stand 50 pixels apart and are 46 high, so the room divided
// by 50 gives the number of rows shown.
class FakeList : public SimpleList::Source {
public:
    int32_t rows = 5;
    int32_t selected = 0;
    int32_t room = 300;
    std::vector<int32_t> selections;

    int32_t count() override { return rows; }
    int32_t selection() override { return selected; }
    StringRef text(int32_t row) override {
        // One character is made from the row number, so the labels are digits only for rows 0 to
        // 9.
        return String::fromUtf16(u"Row " + std::u16string(1, u'0' + row));
    }
    void select(int32_t row) override {
        selected = row;
        selections.push_back(row);
    }
    int32_t usableHeight() override { return room; }
    bool centred() override { return false; }
};

constexpr uint32_t kRowText = 0x102030;
constexpr uint32_t kSelectedText = 0x405060;

class SimpleListTest : public WidgetTest {
protected:
    // The scroll position is static and would carry over from one test to the next, so it is reset
    // here and again in TearDown. The two fonts get different colours so that boundsOf can find
    // each one's text.
    void SetUp() override {
        WidgetTest::SetUp();
        SimpleList::resetStatics();
        setSystemFont(SimpleList::ROW_FONT, kRowText);
        setSystemFont(SimpleList::SELECTED_FONT, kSelectedText);
        (*s().commandSlots)[0] = 12;  // the left soft key's command
    }
    void TearDown() override {
        SimpleList::resetStatics();
        WidgetTest::TearDown();
    }

    void paint() {
        surface->clear();
        beginPaint();
        // Cleared for each paint, so that a command seen afterwards was posted by this paint.
        s().postedCommand = -1;
        paintSimpleListOf(list);
        endPaint();
    }
    // Row i's box on the screen.
    static LayoutBox row(int32_t i) {
        return packBox(42, layoutMetrics.simpleListTop + 50 * i, kWidth - 84, 46);
    }
    static int32_t centreX(LayoutBox b) { return boxX(b) + boxWidth(b) / 2; }
    static int32_t centreY(LayoutBox b) { return boxY(b) + boxHeight(b) / 2; }
    // Looks only for the normal body colour. A button drawn pressed has another one and would
    // count as not shown, so ask while no touch is on it.
    bool upButtonShown() const {
        return surface->at(centreX(layoutMetrics.simpleListUpButtonBox),
                           boxY(layoutMetrics.simpleListUpButtonBox) + 20) == ButtonColours::BODY;
    }
    bool downButtonShown() const {
        const LayoutBox b = layoutMetrics.simpleListDownButtonBox;
        // The list here is shorter than the layout's, so the button moves up with its bottom.
        const int32_t shown = std::min(list.rows, list.room / 50);
        // Three rows end at 50 * 3 - 4 = 146, as there is no gap below the last one. The
        // difference to the layout's own list height is how far the button moves.
        const int32_t dy = 50 * shown - 4 - layoutMetrics.simpleListHeight;
        const int32_t y = boxY(b) + dy + 20;
        return y >= 0 && y < kHeight && surface->at(centreX(b), y) == ButtonColours::BODY;
    }
    // Gives 2 for a row drawn pressed, 1 for a normal one and 0 for none. The index is the place
    // on the screen and not the item: once scrolled by one, place 2 shows item 3.
    int32_t rowShowing(int32_t i) const {
        // The selected row is drawn pressed.
        if (centreY(row(i)) >= kHeight) return 0;
        const uint32_t body = surface->at(boxX(row(i)) + 4, centreY(row(i)));
        return body == ButtonColours::BODY_PRESSED ? 2 : body == ButtonColours::BODY ? 1 : 0;
    }

    FakeList list;
};

TEST_F(SimpleListTest, AListThatFitsShowsNoScrollButtons) {
    list.room = 300;  // six rows
    paint();
    EXPECT_FALSE(upButtonShown());
    EXPECT_FALSE(downButtonShown());
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(rowShowing(i), i == 0 ? 2 : 1) << i;
    // There is room for a sixth row, but the source has only five.
    EXPECT_EQ(rowShowing(5), 0);
}

TEST_F(SimpleListTest, ALongerListShowsTheDownButtonThenTheUpButtonOnceScrolled) {
    list.room = 150;  // three rows
    paint();
    EXPECT_FALSE(upButtonShown());
    EXPECT_TRUE(downButtonShown());
    EXPECT_EQ(rowShowing(0), 2);
    list.selected = 3;  // the keys moved the selection below the last shown row
    paint();
    // The list scrolls just far enough: with three rows shown, item 3 becomes the last one when
    // item 1 is first. Item 4 then needs 2 as the first row, which is the end of the list, so the
    // down button goes.
    EXPECT_EQ(SimpleList::statics().firstVisible, 1);
    EXPECT_TRUE(upButtonShown());
    EXPECT_TRUE(downButtonShown());
    EXPECT_EQ(rowShowing(2), 2);  // item 3 is the third row shown
    list.selected = 4;
    paint();
    EXPECT_EQ(SimpleList::statics().firstVisible, 2);
    EXPECT_FALSE(downButtonShown());
    list.selected = 0;
    paint();
    EXPECT_EQ(SimpleList::statics().firstVisible, 0);
}

TEST_F(SimpleListTest, TheSelectedRowIsDrawnInTheSelectedFont) {
    paint();
    const std::vector<int32_t> selectedText = surface->boundsOf(kSelectedText);
    const std::vector<int32_t> rowText = surface->boundsOf(kRowText);
    ASSERT_GT(selectedText[2], 0);
    ASSERT_GT(rowText[2], 0);
    EXPECT_GE(selectedText[1], boxY(row(0)));
    EXPECT_LT(selectedText[1] + selectedText[3], boxY(row(1)));
    EXPECT_GE(rowText[1], boxY(row(1)));
}

TEST_F(SimpleListTest, TheFirstTapSelectsAndASecondTapPostsTheLeftSoftKeysCommand) {
    press(centreX(row(2)), centreY(row(2)));
    paint();
    EXPECT_EQ(list.selected, 2);
    EXPECT_EQ(s().postedCommand, -1);
    release(centreX(row(2)), centreY(row(2)));
    paint();
    EXPECT_EQ(s().postedCommand, -1);
    // Lets the release pass before the second tap, which then starts on a row that is already
    // selected.
    paint();
    press(centreX(row(2)), centreY(row(2)));
    paint();
    release(centreX(row(2)), centreY(row(2)));
    paint();
    EXPECT_EQ(s().postedCommand, 12);
}

TEST_F(SimpleListTest, DraggingFromRowToRowSelectsThePassedRowsAndPostsNothing) {
    press(centreX(row(0)), centreY(row(0)));
    paint();
    drag(centreX(row(1)), centreY(row(1)));
    paint();
    drag(centreX(row(3)), centreY(row(3)));
    paint();
    release(centreX(row(3)), centreY(row(3)));
    paint();
    EXPECT_EQ(list.selected, 3);
    // Row 0 is sent to the source again at the press although it was selected already. Row 2 is
    // missing because no paint saw the pointer there, and the release adds no entry.
    EXPECT_EQ(list.selections, (std::vector<int32_t>{0, 1, 3}));
    EXPECT_EQ(s().postedCommand, -1);
}

TEST_F(SimpleListTest, HoldingTheDownButtonScrollsOneRowAtThePressAndOneMoreEvery500Ms) {
    // With nine rows and three shown, the first row can go up to 6, so the three scrolls of this
    // test do not reach the end.
    list.rows = 9;
    list.room = 150;
    paint();
    const LayoutBox b = layoutMetrics.simpleListDownButtonBox;
    const int32_t dy = 50 * 3 - 4 - layoutMetrics.simpleListHeight;
    setTime(1000);
    // The button follows the bottom of the shortened list, so the touch has to be moved by the
    // same distance.
    press(centreX(b), boxY(b) + dy + 10);
    std::vector<int32_t> firsts;
    for (int32_t t = 1000; t <= 2200; t += 100) {
        setTime(t);
        paint();
        firsts.push_back(SimpleList::statics().firstVisible);
    }
    // A click needs more than 500 ms since the last one: 1000, 1600, 2200.
    EXPECT_EQ(firsts, (std::vector<int32_t>{1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3}));
}

}  // namespace
