/*
 * Draws into a small 40 x 30 surface through the clip stack and the drawing helpers, then reads
 * the pixels back to see where the drawing landed. Each test starts inside a frame, because pushes
 * are refused without one. Pushing a box moves the graphics origin and narrows the clip, and
 * popping restores the parent's box. The stack, the helpers, the overlay, the stylus position and
 * the screen size are all global, so the fixtures reset them around every test.
 */
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"

#include <gtest/gtest.h>

#include "DrawingSurface.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/GraphicsHelpers.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TestOverlay.h"

namespace {

constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kBlue = 0x0000FF;

class ClipStackTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClipStack::initStatics();
        GraphicsHelpers::initStatics();
        TestOverlay::initStatics();
        hitTestPosition = {};
        // Comes after the statics are set up, since the stack takes its graphics from the frame
        // that begins here.
        beginFrame(surface.graphics());
    }
    void TearDown() override {
        ClipStack::releaseStatics();
        GraphicsHelpers::releaseStatics();
        TestOverlay::releaseStatics();
        // The surface's constructor wrote 40 x 30 into the global layout metrics; this puts the
        // regular values back for other tests.
        initLayoutMetrics();
    }

    DrawingSurface surface{40, 30};
};

TEST_F(ClipStackTest, NestedBoxesClipToTheirIntersection) {
    // An outer box at (4, 3) of 20 x 10, and inside it a box at (15, 6) of 10 x 10 that reaches
    // past the outer one on the right and at the bottom.
    ASSERT_TRUE(pushClip(4, 3, 20, 10, 4, 3));
    fillClip(kRed);
    // The inner box is placed relative to the outer one: 4 + 15 = 19 and 3 + 6 = 9 on the screen.
    // The outer box ends at 24 and 13, which leaves 24 - 19 = 5 columns and 13 - 9 = 4 rows.
    ASSERT_TRUE(pushClip(15, 6, 10, 10, 15, 6));
    fillClip(kGreen);
    EXPECT_EQ(surface.boundsOf(kGreen), (std::vector<int32_t>{19, 9, 5, 4}));
    EXPECT_EQ(surface.boundsOf(kRed), (std::vector<int32_t>{4, 3, 20, 10}));
    EXPECT_EQ(surface.countOf(kRed), 20 * 10 - 5 * 4);

    // After the pop the clip is the whole outer box again, drawn in its coordinates.
    ASSERT_TRUE(popClip());
    Ref<Graphics> g = frameGraphics();
    EXPECT_EQ(g->getClipX(), 0);
    EXPECT_EQ(g->getClipY(), 0);
    EXPECT_EQ(g->getClipWidth(), 20);
    EXPECT_EQ(g->getClipHeight(), 10);
    fillClip(kBlue);
    EXPECT_EQ(surface.boundsOf(kBlue), (std::vector<int32_t>{4, 3, 20, 10}));

    ASSERT_TRUE(popClip());
    EXPECT_EQ(g->getTranslateX(), 0);
    EXPECT_EQ(g->getTranslateY(), 0);
    EXPECT_EQ(g->getClipWidth(), 40);
    EXPECT_EQ(g->getClipHeight(), 30);
    endFrame();
    EXPECT_FALSE(frameGraphics());
}

TEST_F(ClipStackTest, PopGivesTheWholeParentNotTheClipBeforeThePush) {
    Ref<Graphics> g = frameGraphics();
    ASSERT_TRUE(pushClip(2, 2, 30, 20, 2, 2));
    g->clipRect(5, 5, 3, 3);  // a painter narrows the clip itself
    ASSERT_TRUE(pushClip(1, 1, 4, 4, 1, 1));
    // The pop rebuilds the clip from the pushed box, 30 x 20, and the painter's 3 x 3 clip is
    // lost. A painter that needs its own clip after a nested box has to set it again.
    ASSERT_TRUE(popClip());
    EXPECT_EQ(g->getClipX(), 0);
    EXPECT_EQ(g->getClipY(), 0);
    EXPECT_EQ(g->getClipWidth(), 30);
    EXPECT_EQ(g->getClipHeight(), 20);
}

TEST_F(ClipStackTest, PackedBoxPutsItsOriginAtTheScreenPointAndShiftsTheStylus) {
    hitTestPosition = {12, 7};
    // The first pair is the size and the second the screen position. The stylus is moved by the
    // same amount as the origin, so (12, 7) becomes (0, 0) in the box.
    ASSERT_TRUE(pushClipPacked(packPair(6, 5), packPair(12, 7)));
    EXPECT_EQ(hitTestPosition.x, 0);
    EXPECT_EQ(hitTestPosition.y, 0);
    frameGraphics()->setColor(kRed);
    frameGraphics()->fillRect(0, 0, 1, 1);
    EXPECT_EQ(surface.boundsOf(kRed), (std::vector<int32_t>{12, 7, 1, 1}));

    // A packed box inside it is placed by screen coordinates as well.
    hitTestPosition = {3, 3};
    ASSERT_TRUE(pushClipPacked(packPair(2, 2), packPair(14, 8)));
    EXPECT_EQ(ClipStack::statics().originX, 14);
    EXPECT_EQ(ClipStack::statics().originY, 8);
    // The origin moves from (12, 7) to (14, 8), that is by (2, 1), and the stylus from (3, 3) to
    // (1, 2).
    EXPECT_EQ(hitTestPosition.x, 1);
    EXPECT_EQ(hitTestPosition.y, 2);
    fillClip(kGreen);
    EXPECT_EQ(surface.boundsOf(kGreen), (std::vector<int32_t>{14, 8, 2, 2}));
    // Four 16-bit fields: x and y in the upper half, width and height in the lower. The position
    // is relative to the enclosing box, so it is (2, 1) and not the screen's (14, 8).
    EXPECT_EQ(currentClipRect(), static_cast<int64_t>(uint64_t{0x00020001} << 32 | 0x00020002));

    ASSERT_TRUE(popClip());
    EXPECT_EQ(hitTestPosition.x, 3);
    EXPECT_EQ(hitTestPosition.y, 3);
    ASSERT_TRUE(popClip());
    // Each pop adds back the shift of its own push: 3 + 12 = 15 and 3 + 7 = 10. The changes are
    // relative, so a stylus position set between the pushes is carried along.
    EXPECT_EQ(hitTestPosition.x, 15);
    EXPECT_EQ(hitTestPosition.y, 10);
}

TEST_F(ClipStackTest, OffsetBoxScrollsItsContentInsideTheBox) {
    // The last two arguments shift the content: its row 0 lies at 5 - 4 = 1 on the screen, and so
    // row 4 lies at 5.
    ASSERT_TRUE(pushClipPackedOffset(packPair(10, 10), packPair(5, 5), 0, -4));
    // The content's row 4 appears at the box's top; the box itself stays at (5, 5).
    frameGraphics()->setColor(kRed);
    frameGraphics()->fillRect(0, 4, 2, 1);
    EXPECT_EQ(surface.boundsOf(kRed), (std::vector<int32_t>{5, 5, 2, 1}));
    // The box's clip is laid at the scrolled translation.
    fillClip(kGreen);
    EXPECT_EQ(surface.boundsOf(kGreen), (std::vector<int32_t>{5, 1, 10, 10}));
    EXPECT_EQ(ClipStack::statics().originX, 5);
    EXPECT_EQ(ClipStack::statics().originY, 5);
}

TEST_F(ClipStackTest, ClipRectWithoutALevelIsTheScreen) {
    // Position (0, 0) and the screen size from the layout metrics: 0x28 is 40 and 0x1E is 30.
    EXPECT_EQ(currentClipRect(), int64_t{0x0028001E});
    ASSERT_TRUE(pushClip(3, 4, 5, 6, 3, 4));
    EXPECT_EQ(currentClipRect(), static_cast<int64_t>(uint64_t{0x00030004} << 32 | 0x00050006));
}

TEST_F(ClipStackTest, RefusesATwelfthLevelAndAPopOfAnEmptyStack) {
    EXPECT_FALSE(popClip());
    // Every box starts one pixel further in and is one pixel smaller, so each fits exactly into
    // its parent and none is empty.
    for (int level = 0; level < ClipStack::MAX_LEVELS; ++level)
        ASSERT_TRUE(pushClip(1, 1, 30 - level, 20 - level, 1, 1)) << level;
    // An empty stack has its top at 2 and a level takes 6 entries: 2 + 11 * 6 = 68.
    EXPECT_EQ(ClipStack::statics().top, 68);
    EXPECT_FALSE(pushClip(1, 1, 2, 2, 1, 1));
    EXPECT_EQ(ClipStack::depth(), 11);
    // The refused push has not moved the origin: eleven levels of one pixel give 11. As nothing
    // was pushed, a caller must not pop after a refusal.
    EXPECT_EQ(frameGraphics()->getTranslateX(), 11);
    for (int level = 0; level < ClipStack::MAX_LEVELS; ++level)
        ASSERT_TRUE(popClip()) << level;
    EXPECT_FALSE(popClip());
    EXPECT_EQ(ClipStack::statics().top, 2);
    EXPECT_EQ(frameGraphics()->getTranslateX(), 0);
}

TEST_F(ClipStackTest, NothingIsPushedBeforeTheFirstFrame) {
    // Undoes the frame begun in SetUp. The clip rectangle still answers with the screen, as it
    // needs only the layout metrics.
    ClipStack::releaseStatics();
    ClipStack::initStatics();
    EXPECT_FALSE(pushClip(1, 1, 2, 2, 1, 1));
    EXPECT_FALSE(popClip());
    EXPECT_EQ(currentClipRect(), int64_t{0x0028001E});
}

TEST_F(ClipStackTest, CheckedFillSkipsEmptySizes) {
    Ref<Graphics> g = frameGraphics();
    setDrawColor(g, kRed);
    for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {-1, 5}, {5, -3}})
        fillRectChecked(g, 1, 1, w, h);
    EXPECT_EQ(surface.countOf(kRed), 0);
    fillRectChecked(g, 1, 1, 1, 1);
    EXPECT_EQ(surface.countOf(kRed), 1);
}

TEST_F(ClipStackTest, TranslucentFillBlendsInsideTheClipOnly) {
    Ref<Graphics> g = frameGraphics();
    ASSERT_TRUE(pushClip(10, 10, 10, 10, 10, 10));
    // Half-covered by the box: only the part inside the clip is blended.
    fillRectTranslucent(g, -5, -5, 8, 8, static_cast<int32_t>(0x80FF0000u));
    int32_t blended = 0;
    for (int32_t y = 0; y < 30; ++y) {
        for (int32_t x = 0; x < 40; ++x) {
            if (surface.at(x, y) == (DrawingSurface::kBackground & 0xFFFFFF)) continue;
            ++blended;
            EXPECT_TRUE(x >= 10 && x < 13 && y >= 10 && y < 13) << x << "," << y;
            // Red rises towards half, green and blue fall towards half of the background's.
            EXPECT_GT(surface.at(x, y) >> 16, 0x60u);
            EXPECT_LT(surface.at(x, y) >> 16, 0xA0u);
        }
    }
    EXPECT_EQ(blended, 9);
    // The shared row of pixels is 40 long, the screen's width, though the rectangle is only 8
    // wide.
    EXPECT_EQ(GraphicsHelpers::statics().translucentRowLength, 40);

    // Entirely outside the clip: nothing drawn, and the row does not grow.
    surface.clear();
    // The box is 10 wide, so x = 20 lies beyond it. A row sized before clipping would have grown
    // to 500.
    fillRectTranslucent(g, 20, 0, 500, 5, static_cast<int32_t>(0xFF00FF00u));
    EXPECT_EQ(surface.countOf(kGreen), 0);
    EXPECT_EQ(GraphicsHelpers::statics().translucentRowLength, 40);
}

// Records the source rectangle of each drawRegion call.
class RegionRecorder : public Graphics {
public:
    explicit RegionRecorder(uint32_t* pixels) : Graphics(pixels, 1, 1, 24, true) {}
    void drawRegion(Ref<Image>, int32_t sourceX, int32_t sourceY, int32_t width, int32_t height, int32_t,
                    int32_t, int32_t, int32_t anchor) override {
        regions.push_back({sourceX, sourceY, width, height, anchor});
    }
    std::vector<std::vector<int32_t>> regions;
};

TEST_F(ClipStackTest, ImageCellsAreCutRowByRow) {
    uint32_t pixel = 0;
    Ref<RegionRecorder> recorder = makeRef<RegionRecorder>(&pixel);
    Ref<Image> image = makeRef<Image>(4, 6, 24, true, true, 0u);
    // A cell wider than the image: one column, so cell n is row n.
    drawImageCell(recorder, 0, 0, 8, 2, image, 2, 0);
    // Two columns of 2: cell 3 is the right half of row 1.
    drawImageCell(recorder, 0, 0, 2, 2, image, 3, 0);
    // For the first call 4 / 8 gives no whole column, so one is used and cell 2 starts at y = 2 *
    // 2 = 4. For the second, 4 / 2 = 2 columns put cell 3 in column 1 of row 1, at (2, 2).
    const std::vector<std::vector<int32_t>> expected = {{0, 4, 8, 2, 20}, {2, 2, 2, 2, 20}};
    EXPECT_EQ(recorder->regions, expected);
}

TEST_F(ClipStackTest, ImageCellIsDrawnFromTheImage) {
    Ref<Image> image = makeRef<Image>(4, 6, 24, true, true, 0u);
    Ref<Graphics> ig = image->getGraphics();
    const uint32_t rows[] = {kRed, kGreen, kBlue};
    for (int r = 0; r < 3; ++r) {
        ig->setColor(static_cast<int32_t>(rows[r]));
        ig->fillRect(0, 2 * r, 4, 2);
    }
    // Cell 3 lies in the second band of the image, so green shows that the row was computed from
    // two columns.
    drawImageCell(frameGraphics(), 10, 10, 2, 2, image, 3, 0);
    EXPECT_EQ(surface.boundsOf(kGreen), (std::vector<int32_t>{10, 10, 2, 2}));
}

// The hooks capture nothing, so the clock and the counter they use live outside the fixture and
// are set to 0 before each test.
int32_t fakeFlowTime = 0;
int32_t repaintRequests = 0;

class TestOverlayTest : public ClipStackTest {
protected:
    void SetUp() override {
        ClipStackTest::SetUp();
        fakeFlowTime = 0;
        repaintRequests = 0;
        previous = TestOverlay::setHooks({[] { return fakeFlowTime; }, [] { ++repaintRequests; }});
    }
    void TearDown() override {
        // The hooks are global; the earlier ones go back before the base fixture releases the
        // statics.
        TestOverlay::setHooks(previous);
        ClipStackTest::TearDown();
    }
    // Ends a frame and tells whether the notice covered the screen.
    bool frameShowsNotice() {
        // Wipes the pixels first, so a white corner can only come from the frame drawn here.
        surface.clear();
        beginFrame(surface.graphics());
        endFrame();
        return surface.at(0, 0) == 0xFFFFFF;
    }

    TestOverlay::Hooks previous;
};

TEST_F(TestOverlayTest, NoticeShowsForTwoAndAHalfSecondsAfterEachSwitch) {
    fakeFlowTime = 1000;
    toggleTestOverlay();
    EXPECT_TRUE(TestOverlay::isOn());
    EXPECT_EQ(repaintRequests, 1);
    // 3500 - 1000 = 2500 is still within the notice's time and 3501 is past it. While the notice
    // shows, each frame asks for another repaint; the first frame after it clears the stamp.
    fakeFlowTime = 3500;
    EXPECT_TRUE(frameShowsNotice());
    EXPECT_EQ(repaintRequests, 2);
    fakeFlowTime = 3501;
    EXPECT_FALSE(frameShowsNotice());
    EXPECT_EQ(TestOverlay::statics().noticeStamp, 0);

    toggleTestOverlay();
    EXPECT_FALSE(TestOverlay::isOn());
    EXPECT_TRUE(frameShowsNotice());
}

TEST_F(TestOverlayTest, SwitchAtTimeZeroShowsNoNotice) {
    // A stamp of 0 means that no notice is due, so a switch made when the clock reads 0 cannot be
    // told from none.
    toggleTestOverlay();
    EXPECT_TRUE(TestOverlay::isOn());
    EXPECT_FALSE(frameShowsNotice());
}

}  // namespace
