/*
 * Tests text screens: how a text is wrapped into lines, scrolled by line or by page, and painted
 * into its box. Each test places a screen with a box and fonts, gives it a text, moves through it
 * and reads the resulting position. That position lives in TextScreen's static state, not in the
 * screen object, so it belongs to the text set last. Clock, keys and repaint requests come from a
 * fake game installed as services, which lets the tests set times exactly.
 */
#include "cpp/defaultpkg/AppNorvikVesk/text/TextScreen.h"

#include <gtest/gtest.h>

#include <string>

#include "DrawingSurface.h"
#include "FontSpriteFixture.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextLayout.h"

using namespace fixture;

namespace {

// Font 5: fixed metrics, 7 wide and 10 high per character.
constexpr int32_t FIXED = 5;

// The fields are static so that the capture-free service lambdas in SetUp can reach them. They
// outlive a test, so SetUp sets them back to zero.
struct FakeGame {
    static inline int32_t time = 0;
    static inline int32_t lastKey = 0;
    static inline int32_t lastRelease = 0;
    static inline int32_t direction = 0;
    static inline int repaints = 0;
    static inline int commandChecks = 0;
};

StringRef text(const std::u16string& s) {
    return String::fromUtf16(s);
}

class TextScreenTest : public FontSpriteFixture {
protected:
    void SetUp() override {
        FontSpriteFixture::SetUp();
        loadAll();
        TextLayout::initStatics();
        TextScreen::initStatics();
        FakeGame::time = FakeGame::lastKey = FakeGame::lastRelease = FakeGame::direction = 0;
        FakeGame::repaints = FakeGame::commandChecks = 0;
        // setServices hands back the services it replaces; they are kept so that TearDown can
        // reinstall them for tests that run later.
        previous_ =
            TextScreen::setServices({[] { return FakeGame::time; }, [] { return FakeGame::lastKey; },
                                     [] { return FakeGame::lastRelease; }, [] { return FakeGame::direction; },
                                     [] { ++FakeGame::repaints; }, [] { ++FakeGame::commandChecks; }});
    }
    void TearDown() override {
        TextScreen::setServices(previous_);
        // createTextScreens fills this shared table, so it is emptied here to keep the screens of
        // one test out of the next.
        mainStatics().textScreens = nullptr;
        TextScreen::releaseStatics();
        TextLayout::releaseStatics();
        FontSpriteFixture::TearDown();
    }

    // A screen of `lines` lines of 5 characters in font 5.
    TextScreenRef screen(bool paged, int32_t lines, int32_t width = 35) {
        TextScreenRef s = makeRef<TextScreen>(paged);
        // The box is given in pixels: the default width of 35 is 5 characters of 7, and each line
        // takes 10 of the height.
        placeTextScreen(s, 0, packPair(width, lines * 10), packPair(0, 0), FIXED, FIXED);
        return s;
    }

    static int32_t first() { return TextScreen::statics().firstVisibleLine; }
    static int32_t count() { return TextScreen::statics().visibleLineCount; }
    static bool more() { return TextScreen::statics().moreText != 0; }

    TextScreen::Services previous_;
};

TEST_F(TextScreenTest, ATextThatFitsOffersNoCommand) {
    TextScreenRef s = screen(false, 3);
    // "aaaa " fills the 35 pixels, so "bbbb" wraps to a second line. Two lines fit the three-line
    // box, and the step down below must then change nothing.
    s->setText(text(u"aaaa bbbb"));
    EXPECT_EQ(count(), 2);
    EXPECT_FALSE(more());
    EXPECT_EQ(s->getCommand(), TextScreen::NO_COMMAND);
    s->stepLines(4, 10);
    EXPECT_EQ(first(), 0);
}

TEST_F(TextScreenTest, StepsLineByLineUntilTheLastLineShows) {
    TextScreenRef s = screen(false, 3);
    // Five words make five lines. With three visible, the first line can be 0, 1 or 2, and at 2
    // the last line shows.
    s->setText(text(u"aaaa bbbb cccc dddd eeee"));
    EXPECT_EQ(count(), 3);
    EXPECT_TRUE(more());
    EXPECT_EQ(s->getCommand(), 11);
    s->stepLines(4, 10);
    EXPECT_EQ(first(), 1);
    EXPECT_EQ(TextScreen::statics().firstVisibleChar, 5);
    EXPECT_TRUE(more());
    s->stepLines(4, 20);
    EXPECT_EQ(first(), 2);
    EXPECT_FALSE(more());
    EXPECT_EQ(s->getCommand(), TextScreen::NO_COMMAND);
    s->stepLines(4, 30);
    EXPECT_EQ(first(), 2);
    // Direction 1 goes up where 4 goes down; the second argument is the time that is kept as the
    // last step time.
    s->stepLines(1, 40);
    EXPECT_EQ(first(), 1);
    EXPECT_EQ(TextScreen::statics().lastStepTime, 40);
    EXPECT_GE(FakeGame::repaints, 3);
    EXPECT_GE(FakeGame::commandChecks, 2);
}

TEST_F(TextScreenTest, TrailingParagraphEndsAndSpacesAreNotLaidOut) {
    TextScreenRef s = screen(false, 1);
    s->setText(text(u"aaaa|| | "));
    // Only "aaaa" counts. If the paragraph ends stayed in, the one-line box would report more text
    // and offer a command that leads to blank lines.
    EXPECT_EQ(TextScreen::statics().screenTextLength, 4);
    EXPECT_FALSE(more());
}

TEST_F(TextScreenTest, PagedScreenEndsPagesAtPageBreaks) {
    TextScreenRef s = screen(true, 10, 70);
    s->setText(text(u"l1{p}|l2{p}|l3|l4"));
    EXPECT_EQ(count(), 1);
    EXPECT_TRUE(more());
    s->nextPage();
    EXPECT_EQ(first(), 1);
    EXPECT_EQ(count(), 1);
    s->nextPage();
    EXPECT_EQ(first(), 2);
    EXPECT_EQ(count(), 2);
    EXPECT_FALSE(more());
    // Back: to the line after the second page break met going up.
    s->previousPage();
    EXPECT_EQ(first(), 1);
    s->previousPage();
    EXPECT_EQ(first(), 0);
    // Down on a paged screen moves a page.
    s->stepLines(4, 5);
    EXPECT_EQ(first(), 1);
}

TEST_F(TextScreenTest, PagingBackStopsWhenTheBoxIsFull) {
    TextScreenRef s = screen(true, 2);
    s->setText(text(u"aaaa bbbb cccc dddd eeee"));
    s->nextPage();
    s->nextPage();
    EXPECT_EQ(first(), 4);
    s->previousPage();
    EXPECT_EQ(first(), 2);  // the two lines before the former first line fill the box
}

TEST_F(TextScreenTest, BoxLowerThanALineShowsNothingAndKeepsTheCommand) {
    TextScreenRef s = makeRef<TextScreen>(false);
    placeTextScreen(s, 1, packPair(35, 5), 0, FIXED, FIXED);
    s->setText(text(u"aaaa"));
    // A box 5 high cannot hold a line of 10. No line is visible, yet the text has not been shown
    // to its end, so more text is still reported.
    EXPECT_EQ(count(), 0);
    EXPECT_TRUE(more());
}

TEST_F(TextScreenTest, LinesAfterTheTwoHundredthAreNeverLaidOut) {
    std::u16string many;
    for (int i = 0; i < 250; ++i)
        many += u"a|";
    // The box could hold 1000 lines, so the count of 200 comes from the limit on laid-out lines
    // and not from the height. The remaining 50 are not reported as more text either.
    TextScreenRef s = screen(false, 1000);
    s->setText(text(many));
    EXPECT_EQ(count(), 200);
    EXPECT_FALSE(more());
    s->stepLines(4, 1);
    EXPECT_EQ(first(), 0);
}

TEST_F(TextScreenTest, HeldKeyRepeatsEveryFrameFromEightHundredMilliseconds) {
    std::u16string lines;
    for (int i = 0; i < 40; ++i)
        lines += u"aaaa ";
    // 40 lines with three visible allow a first line up to 37. The 21 steps expected below stay
    // under that, so the end of the text cannot hide a missing repeat.
    TextScreenRef s = screen(false, 3);
    FakeGame::time = 50;
    s->setText(text(lines));
    FakeGame::lastKey = 100;
    FakeGame::direction = 4;
    int steps = 0;
    for (FakeGame::time = 100; FakeGame::time <= 2100; FakeGame::time += 60) {
        const int32_t before = first();
        s->update();
        steps += first() != before ? 1 : 0;
        // The key went down at 100, so until 900 only the step of the press itself may have
        // happened.
        if (FakeGame::time < 900) {
            EXPECT_EQ(first(), 1) << FakeGame::time;
        }
    }
    // One step on the press, then one per frame from 900 (times 940 ... 2080).
    EXPECT_EQ(steps, 1 + (2080 - 940) / 60 + 1);
    const int32_t at = first();
    // A release later than the last key press ends the repeat, although the direction still reads
    // 4.
    FakeGame::lastRelease = 2200;
    FakeGame::time = 2300;
    s->update();
    EXPECT_EQ(first(), at);
}

TEST_F(TextScreenTest, NullTextShowsAnEmptyText) {
    TextScreenRef s = screen(false, 3);
    s->setText(nullptr);
    // The null is replaced by an empty string, so code that reads the current text needs no null
    // check.
    ASSERT_TRUE(TextScreen::currentText());
    EXPECT_EQ(TextScreen::currentText()->length(), 0);
    EXPECT_FALSE(more());
    DrawingSurface surface(40, 40);
    beginFrame(surface.graphics());
    s->paint(surface.graphics(), 0);
    endFrame();
    // 1600 is the whole surface of 40 by 40: painting an empty text leaves each pixel as it was.
    EXPECT_EQ(surface.countOf(DrawingSurface::kBackground), 1600);
}

TEST_F(TextScreenTest, PaintDrawsTheVisibleLinesInTheBox) {
    TextScreenRef s = makeRef<TextScreen>(false);
    placeTextScreen(s, 2, packPair(20, 16), packPair(5, 3), 0, 0);
    s->setText(text(u"AB AB AB"));
    EXPECT_EQ(count(), 2);
    DrawingSurface surface(40, 40);
    beginFrame(surface.graphics());
    s->paint(surface.graphics(), 0);
    endFrame();
    // The box starts at x 5, y 3. The white pixels begin at its left edge and one pixel below its
    // top.
    EXPECT_EQ(surface.boundsOf(WHITE), (std::vector<int32_t>{5, 4, 8, 13}));
}

TEST_F(TextScreenTest, CreateTextScreensBuildsSixFromTheLayout) {
    // The layout has to be computed first, since createTextScreens takes its boxes from
    // layoutMetrics.
    computeLayout(480, 800);
    createTextScreens();
    ASSERT_TRUE(textScreenAt(5));
    EXPECT_EQ(textScreenAt(0)->boxSize, textScreenAt(5)->boxSize);
    EXPECT_EQ(textScreenAt(3)->boxSize, textScreenAt(4)->boxSize);
    // A packed size holds the width in its upper 16 bits, hence the shift.
    EXPECT_EQ(textScreenAt(0)->boxWidth, layoutMetrics.highScoreListBox.size >> 16);
    // The experiences summary (slot 2) takes the short box, which lies inside the experiences panel.
    EXPECT_EQ(textScreenAt(2)->boxSize, layoutMetrics.shortTextScreenBox.size);
    EXPECT_EQ(textScreenAt(2)->boxPosition, layoutMetrics.shortTextScreenBox.position);
    EXPECT_EQ(textScreenAt(1)->boxSize, layoutMetrics.lowerTextScreenBox.size);
    EXPECT_EQ(textScreenAt(4)->bodyFont, 6);
    EXPECT_EQ(textScreenAt(5)->headingFont, 4);
    EXPECT_EQ(textScreenAt(1)->paged, 0);
    EXPECT_EQ(textScreenAt(2)->paged, 1);
    EXPECT_EQ(textScreenAt(0)->getCommand(), 11);
    // Slots run from 0 to 5; asking for the one after them gives null.
    EXPECT_FALSE(textScreenAt(6));
}

}  // namespace
