// The pointer state per frame and the two hit tests: buttons that highlight, click on release, on
// press or repeatedly, and plain areas that click on release and consume it.
#include "cpp/defaultpkg/AppNorvikVesk/flow/PointerState.h"

#include <string>
#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/flow/PackedBoxes.h"
#include "tests/game/widgets/WidgetFixture.h"

namespace {

using widget_test::WidgetTest;
using namespace PointerInput;

// Drives a simulated pointer through frames and checks what the frame state and the two hit tests
// make of it. Calls to press, drag and release leave input pending, and the next stepPointerState
// or beginPaint takes it, so each test queues its input first and then runs a frame. The hit tests
// run between beginPaint and endPaint, against a pointer position that follows the clip stack. A
// button's armed flag lives in shared statics and links the paint that sees the press to the one
// that sees the release.
class PointerStateTest : public WidgetTest {
protected:
    // The states of n frames with nothing new pending.
    std::vector<int32_t> frames(int n) {
        std::vector<int32_t> states;
        for (int i = 0; i < n; ++i) {
            stepPointerState();
            states.push_back(s().PointerState);
        }
        return states;
    }

    // A button box pushed on the clip stack while its hit test runs.
    int32_t button(LayoutBox box, LayoutBox identity, bool alwaysHighlight, bool clickOnPress, bool repeat,
                   bool selected) {
        // The clip must be the button's own box while the hit test runs, because the pointer
        // position is translated by each push. The pop restores it for the next button of the same
        // paint.
        pushClipPacked(box.size, box.position);
        const int32_t result = hitTestButton(identity, box, alwaysHighlight, clickOnPress, repeat, selected);
        popClip();
        return result;
    }
    int32_t softKey(LayoutBox box) { return button(box, box, false, false, false, true); }
    int32_t scrollButton(LayoutBox box) { return button(box, box, false, true, true, false); }
    // Both rows pass the same identity, kRows, so they act as one control, and a touch can slide
    // from row to row. The soft keys pass their own box instead, which ties a touch to a single
    // key.
    int32_t row(LayoutBox box, bool selected) { return button(box, kRows, true, false, false, selected); }

    static constexpr LayoutBox kLeft = packBox(8, 268, 60, 46);
    static constexpr LayoutBox kRight = packBox(172, 268, 60, 46);
    static constexpr LayoutBox kRows = packBox(0, 0, 1, 1);
};

// Both events are pending before the first frame, yet each gets a frame of its own, so a tap
// shorter than a frame still shows up as a press and then a release.
TEST_F(PointerStateTest, APressAndReleaseBetweenFramesGivePressThenRelease) {
    press(10, 10);
    release(10, 10);
    EXPECT_EQ(frames(4), (std::vector<int32_t>{PRESSED, RELEASED, IDLE, IDLE}));
}

TEST_F(PointerStateTest, AHeldPressStaysHeldUntilItsRelease) {
    press(10, 10);
    std::vector<int32_t> states = frames(3);
    release(10, 10);
    std::vector<int32_t> rest = frames(2);
    states.insert(states.end(), rest.begin(), rest.end());
    EXPECT_EQ(states, (std::vector<int32_t>{PRESSED, HELD, HELD, RELEASED, IDLE}));
}

TEST_F(PointerStateTest, AReleaseIsNotTakenInTheFrameAfterARelease) {
    press(10, 10);
    release(10, 10);
    frames(1);  // press
    frames(1);  // release
    press(20, 20);
    release(20, 20);
    // A new press waits for no release; but a release right after a release goes to idle first.
    EXPECT_EQ(frames(3), (std::vector<int32_t>{PRESSED, RELEASED, IDLE}));
}

TEST_F(PointerStateTest, EveryFrameOfATouchAsksForAFullRepaint) {
    frames(1);
    EXPECT_EQ(s().fullRepaintPending, 0);
    press(5, 5);
    frames(1);
    EXPECT_EQ(s().fullRepaintPending, 1);
    // The flag is cleared by hand after each frame, so that a 1 in the next check can only come
    // from the frame just stepped.
    s().fullRepaintPending = 0;
    release(5, 5);
    frames(1);
    EXPECT_EQ(s().fullRepaintPending, 1);
    s().fullRepaintPending = 0;
    frames(1);  // released -> idle still repaints once
    EXPECT_EQ(s().fullRepaintPending, 1);
    s().fullRepaintPending = 0;
    frames(1);
    EXPECT_EQ(s().fullRepaintPending, 0);
}

TEST_F(PointerStateTest, ThePointerIsKeptInTheCurrentBoxCoordinates) {
    press(50, 60);
    beginPaint();
    EXPECT_EQ(hitTestPosition.x, 50);
    // The push moves the pointer into the box: 50 - 10 = 40 and 60 - 20 = 40.
    pushClip(10, 20, 30, 30, 10, 20);
    EXPECT_EQ(hitTestPosition.x, 40);
    EXPECT_EQ(hitTestPosition.y, 40);
    popClip();
    endPaint();
}

TEST_F(PointerStateTest, EdgesOfABoxCountAsInside) {
    struct Case {
        int32_t x, y;
        bool inside;
    };
    // The box starts at 10,20 and is 30 by 30. Both far edges belong to it, so 10 + 30 = 40 and 20
    // + 30 = 50 still hit, while 41 and 51 miss.
    const Case cases[] = {{10, 20, true}, {40, 50, true}, {41, 50, false}, {40, 51, false}, {9, 20, false}};
    for (const Case& c : cases) {
        s().PointerState = PRESSED;
        beginFrame(surface->graphics());
        // Set in screen coordinates before the push, which then converts it to the box's own.
        hitTestPosition = {c.x, c.y};
        pushClip(10, 20, 30, 30, 10, 20);
        EXPECT_EQ(isPressedInsideClip(), c.inside) << c.x << "," << c.y;
        popClip();
        endPaint();
    }
}

TEST_F(PointerStateTest, ATapOnASoftKeyHighlightsItAndClicksItOnceAtTheRelease) {
    press(20, 280);
    beginPaint();
    EXPECT_EQ(softKey(kLeft), HIGHLIGHT);
    EXPECT_EQ(softKey(kRight), 0);
    endPaint();
    beginPaint();  // held
    EXPECT_EQ(softKey(kLeft), HIGHLIGHT);
    endPaint();
    release(20, 280);
    beginPaint();
    // The release frame still reports the highlight together with the click, so callers have to
    // test the bits and not compare the whole value.
    EXPECT_EQ(softKey(kLeft), HIGHLIGHT | CLICKED);
    endPaint();
    beginPaint();
    EXPECT_EQ(softKey(kLeft), 0);
    endPaint();
}

TEST_F(PointerStateTest, ATapFromOneSoftKeyToTheOtherClicksNeither) {
    press(20, 280);
    beginPaint();
    softKey(kLeft);
    softKey(kRight);
    endPaint();
    drag(200, 280);
    beginPaint();
    // The pointer is now over the right key, but the touch began on the left one. The left key
    // loses its highlight and the right key does not take the touch over.
    EXPECT_EQ(softKey(kLeft), 0);
    EXPECT_EQ(softKey(kRight), 0);
    endPaint();
    release(200, 280);
    beginPaint();
    EXPECT_EQ(softKey(kLeft), 0);
    EXPECT_EQ(softKey(kRight), 0);
    endPaint();
    // The release outside the pressed key disarmed it: a later press elsewhere arms the new one.
    EXPECT_FALSE(statics().button.armed);
    press(200, 280);
    beginPaint();
    EXPECT_EQ(softKey(kRight), HIGHLIGHT);
    endPaint();
    release(200, 280);
    beginPaint();
    EXPECT_EQ(softKey(kRight), HIGHLIGHT | CLICKED);
    endPaint();
}

TEST_F(PointerStateTest, AHeldScrollButtonClicksAtThePressThenEvery500Ms) {
    const LayoutBox up = packBox(100, 10, 38, 26);
    setTime(100);  // early in the run: the press still clicks
    press(110, 20);
    std::vector<int32_t> clicks;
    // The gap since the last click must be more than 500 ms. At 600 it is exactly 500 and nothing
    // happens, at 700 it is 600 and the button clicks, and the same gap gives 1300.
    for (int32_t t = 100; t <= 1300; t += 100) {
        setTime(t);
        beginPaint();
        if (scrollButton(up) & CLICKED) clicks.push_back(t);
        endPaint();
    }
    EXPECT_EQ(clicks, (std::vector<int32_t>{100, 700, 1300}));
    release(110, 20);
    // 600 ms after the last click, so the repeat gap has passed and only the release itself can be
    // what prevents a click.
    setTime(1900);
    beginPaint();
    EXPECT_EQ(scrollButton(up) & CLICKED, 0);  // never on release
    endPaint();
}

TEST_F(PointerStateTest, ListRowsSelectOnTheFirstTapAndActOnTheSecond) {
    const LayoutBox row0 = packBox(42, 100, 156, 46);
    const LayoutBox row1 = packBox(42, 150, 156, 46);
    int32_t selected = 0;
    auto paintRows = [&] {
        int32_t clicked = -1;
        const LayoutBox rows[] = {row0, row1};
        for (int32_t i = 0; i < 2; ++i) {
            // The row is told whether it was selected before this hit test. The highlight then
            // moves the selection, so a first tap on row 1 passes false at the press and cannot
            // click at the release.
            const int32_t r = row(rows[i], selected == i);
            if (r & HIGHLIGHT) selected = i;
            if (r & CLICKED) clicked = i;
        }
        return clicked;
    };
    press(60, 160);
    beginPaint();
    EXPECT_EQ(paintRows(), -1);
    EXPECT_EQ(selected, 1);
    endPaint();
    release(60, 160);
    beginPaint();
    EXPECT_EQ(paintRows(), -1);  // it was not the selected row at the press
    endPaint();
    // An empty paint takes the state from released to idle before the second tap starts.
    beginPaint();
    endPaint();
    press(60, 160);
    beginPaint();
    EXPECT_EQ(paintRows(), -1);
    endPaint();
    release(60, 160);
    beginPaint();
    EXPECT_EQ(paintRows(), 1);
    endPaint();
}

TEST_F(PointerStateTest, DraggingAcrossRowsSelectsThemAndActsOnNone) {
    const LayoutBox row0 = packBox(42, 100, 156, 46);
    const LayoutBox row1 = packBox(42, 150, 156, 46);
    int32_t selected = 0;
    int32_t clicks = 0;
    auto paintRows = [&] {
        const LayoutBox rows[] = {row0, row1};
        for (int32_t i = 0; i < 2; ++i) {
            const int32_t r = row(rows[i], selected == i);
            if (r & HIGHLIGHT) selected = i;
            if (r & CLICKED) ++clicks;
        }
    };
    press(60, 110);  // on the selected row
    beginPaint();
    paintRows();
    endPaint();
    drag(60, 160);
    beginPaint();
    paintRows();
    EXPECT_EQ(selected, 1);
    endPaint();
    // Row 1 is selected by now and lies under the pointer, but the touch began on row 0, so the
    // release acts on neither and leaves nothing armed.
    release(60, 160);
    beginPaint();
    paintRows();
    endPaint();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(statics().button.armed);
}

TEST_F(PointerStateTest, AnAreaClicksOnReleaseInsideAndConsumesTheRelease) {
    const LayoutBox area = packBox(10, 10, 50, 30);
    const LayoutBox other = packBox(0, 0, 240, 320);
    press(20, 20);
    beginPaint();
    EXPECT_EQ(hitTestArea(area), HIGHLIGHT);
    endPaint();
    beginPaint();
    EXPECT_EQ(hitTestArea(area), HIGHLIGHT);
    endPaint();
    release(20, 20);
    beginPaint();
    EXPECT_EQ(hitTestArea(area), CLICKED);  // no longer down, so not highlighted
    // The area sets the shared state to idle itself. The next test in the same paint covers the
    // whole screen, pointer included, and still finds no release.
    EXPECT_EQ(s().PointerState, IDLE);
    EXPECT_EQ(hitTestArea(other), 0);  // the release was consumed
    endPaint();
}

TEST_F(PointerStateTest, AnAreaReleasedOutsideDoesNotClick) {
    const LayoutBox area = packBox(10, 10, 50, 30);
    press(20, 20);
    beginPaint();
    hitTestArea(area);
    endPaint();
    drag(100, 100);
    beginPaint();
    EXPECT_EQ(hitTestArea(area), 0);  // armed, but not down inside
    endPaint();
    release(100, 100);
    beginPaint();
    EXPECT_EQ(hitTestArea(area), 0);
    // Only a click consumes the release. One that misses the area stays visible to whatever is
    // tested later in the paint.
    EXPECT_EQ(s().PointerState, RELEASED);
    endPaint();
}

TEST_F(PointerStateTest, GrowRectGrowsByTheMarginAndClampsThePosition) {
    // The position would be 10 - 24 = -14 and 5 - 24 = -19, and both are clamped to 0. The size
    // still grows by the full margin on both sides, 40 + 48 = 88 and 20 + 48 = 68.
    EXPECT_EQ(growRect(packBox(10, 5, 40, 20), 0, 0, 24), packBox(0, 0, 88, 68));
    EXPECT_EQ(growRect(packBox(100, 200, 40, 20), 0, 0, 24), packBox(76, 176, 88, 68));
    // The two middle arguments shift the box before it grows: 100 + 5 - 1 = 104 and 200 - 3 - 1 =
    // 196.
    EXPECT_EQ(growRect(packBox(100, 200, 40, 20), 5, -3, 1), packBox(104, 196, 42, 22));
}

}  // namespace
