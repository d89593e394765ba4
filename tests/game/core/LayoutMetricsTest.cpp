/*
 * Runs computeLayout for several screen sizes and compares the global layoutMetrics with reference
 * values. Most named fields are checked in one loop over two tables of member pointers, while
 * separate tests cover list styles, packing, rounding and changes of orientation. A box keeps its
 * position and its size as two packed 32-bit numbers, and packedLayoutBox joins them into one
 * 64-bit answer for a box id. The metrics are shared state that a new layout does not fully
 * overwrite, so each test starts from initLayoutMetrics.
 */
#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"

#include <gtest/gtest.h>

namespace {

// The four screen sizes of the reference tables, in this order.
struct ScreenSize {
    int32_t width, height;
};
// The index into this list is also the index into every atSize array, so a new size needs a
// further column in both tables and a higher loop bound.
constexpr ScreenSize SIZES[] = {{480, 800}, {800, 480}, {240, 320}, {320, 240}};

// A box written as x, y, width, height.
struct Rect {
    int32_t x, y, width, height;
};

LayoutBox boxOf(const Rect& r) {
    // makeLayoutBox takes the size before the position, the reverse of how a Rect is written.
    return makeLayoutBox(r.width, r.height, r.x, r.y);
}

struct BoxVector {
    const char* name;
    // A pointer to member names the field without an object; the test applies it to the metrics
    // with m.*v.box.
    LayoutBox LayoutMetrics::*box;
    Rect atSize[4];
};

// The rows show how a box follows the screen. The title box keeps 4 px free on both sides, so its
// width is 480 - 8 = 472 or 800 - 8 = 792, and its height is 104 in portrait but 52 in landscape.
// The outro image stays 320 wide, so on the 240 px screen it starts left of the edge, at x = -41.
const BoxVector BOX_VECTORS[] = {
    {"titleBox",
     &LayoutMetrics::titleBox,
     {{4, 2, 472, 104}, {4, 2, 792, 52}, {4, 2, 232, 104}, {4, 2, 312, 52}}},
    {"contentBox",
     &LayoutMetrics::contentBox,
     {{0, 0, 480, 800}, {0, 0, 800, 480}, {0, 0, 240, 320}, {0, 0, 320, 240}}},
    {"busyTextBox",
     &LayoutMetrics::busyTextBox,
     {{42, 294, 396, 44}, {70, 149, 660, 44}, {21, 77, 198, 44}, {28, 40, 264, 44}}},
    {"messagePanelBox",
     &LayoutMetrics::messagePanelBox,
     {{38, 289, 404, 226}, {58, 130, 684, 226}, {38, 47, 164, 226}, {58, 7, 204, 226}}},
    {"messageUpArrowBox",
     &LayoutMetrics::messageUpArrowBox,
     {{228, 299, 26, 18}, {388, 140, 26, 18}, {107, 57, 26, 18}, {147, 17, 26, 18}}},
    {"messageDownArrowBox",
     &LayoutMetrics::messageDownArrowBox,
     {{228, 487, 26, 18}, {388, 330, 26, 16}, {107, 245, 26, 18}, {147, 207, 26, 16}}},
    {"textViewPanelBox",
     &LayoutMetrics::textViewPanelBox,
     {{18, 108, 444, 634}, {38, 64, 724, 360}, {18, 108, 204, 154}, {38, 64, 244, 120}}},
    {"textViewUpArrowBox",
     &LayoutMetrics::textViewUpArrowBox,
     {{228, 140, 26, 18}, {388, 100, 26, 18}, {107, 140, 26, 18}, {147, 100, 26, 18}}},
    {"textViewDownArrowBox",
     &LayoutMetrics::textViewDownArrowBox,
     {{228, 692, 26, 18}, {388, 370, 26, 16}, {107, 212, 26, 18}, {147, 130, 26, 16}}},
    {"pagedViewUpArrowBox",
     &LayoutMetrics::pagedViewUpArrowBox,
     {{228, 250, 26, 18}, {388, 224, 26, 18}, {107, 250, 26, 18}, {147, 224, 26, 18}}},
    {"experiencesPanelBox",
     &LayoutMetrics::experiencesPanelBox,
     {{44, 132, 392, 104}, {64, 80, 672, 104}, {44, 132, 152, 104}, {64, 80, 192, 104}}},
    {"experiencesUpArrowBox",
     &LayoutMetrics::experiencesUpArrowBox,
     {{18, 158, 26, 50}, {38, 106, 26, 50}, {18, 158, 26, 50}, {38, 106, 26, 50}}},
    {"experiencesDownArrowBox",
     &LayoutMetrics::experiencesDownArrowBox,
     {{436, 158, 26, 50}, {736, 106, 26, 50}, {196, 158, 26, 50}, {256, 106, 26, 50}}},
    {"pageNumberBox",
     &LayoutMetrics::pageNumberBox,
     {{72, 130, 336, 32}, {90, 90, 620, 42}, {72, 130, 96, 32}, {90, 90, 140, 42}}},
    // The adventure room's scene runs on 80 px below a landscape screen.
    {"roomSceneBox",
     &LayoutMetrics::roomSceneBox,
     {{0, 0, 480, 800}, {0, 0, 800, 560}, {0, 0, 240, 320}, {0, 0, 320, 320}}},
    {"previousPageArrowBox",
     &LayoutMetrics::previousPageArrowBox,
     {{30, 178, 44, 46}, {50, 152, 44, 46}, {30, 178, 44, 46}, {50, 152, 44, 46}}},
    {"nextPageArrowBox",
     &LayoutMetrics::nextPageArrowBox,
     {{406, 178, 44, 46}, {706, 152, 44, 46}, {166, 178, 44, 46}, {226, 152, 44, 46}}},
    {"outroImageBox",
     &LayoutMetrics::outroImageBox,
     {{82, 248, 320, 100}, {246, 136, 320, 98}, {-41, 77, 320, 100}, {0, 50, 320, 98}}},
    {"outroHeadingBox",
     &LayoutMetrics::outroHeadingBox,
     {{50, 419, 382, 42}, {50, 242, 702, 42}, {50, 153, 142, 42}, {50, 109, 222, 42}}},
    {"outroTextOuterBox",
     &LayoutMetrics::outroTextOuterBox,
     {{44, 596, 392, 80}, {44, 331, 712, 80}, {44, 198, 152, 80}, {44, 132, 232, 80}}},
    {"outroTextInnerBox",
     &LayoutMetrics::outroTextInnerBox,
     {{54, 606, 372, 60}, {54, 341, 692, 60}, {54, 208, 132, 60}, {54, 142, 212, 60}}},
};

struct ValueVector {
    const char* name;
    int32_t LayoutMetrics::*value;
    int32_t atSize[4];
};

// Several values use a different margin for each orientation. The high score table takes the
// height less 278 in portrait, 800 - 278 = 522, and less 240 in landscape, which leaves 0 at
// 320x240. The soft keys start 52 px above the lower edge in both.
const ValueVector VALUE_VECTORS[] = {
    {"pageNameLeft", &LayoutMetrics::pageNameLeft, {72, 90, 72, 90}},
    {"pageNameTop", &LayoutMetrics::pageNameTop, {164, 134, 164, 134}},
    {"pageNameWidth", &LayoutMetrics::pageNameWidth, {336, 620, 96, 140}},
    {"pageNameHeight", &LayoutMetrics::pageNameHeight, {76, 84, 76, 84}},
    {"pageArrowWidth", &LayoutMetrics::pageArrowWidth, {44, 44, 44, 44}},
    {"pageArrowLeft", &LayoutMetrics::pageArrowLeft, {30, 50, 30, 50}},
    {"outroTextWidth", &LayoutMetrics::outroTextWidth, {372, 692, 132, 212}},
    {"outroTextHeight", &LayoutMetrics::outroTextHeight, {60, 60, 60, 60}},
    {"outroTallOuterHeight", &LayoutMetrics::outroTallOuterHeight, {80, 80, 80, 80}},
    {"outroTallOuterWidth", &LayoutMetrics::outroTallOuterWidth, {392, 712, 152, 232}},
    {"outroTallOuterX", &LayoutMetrics::outroTallOuterX, {44, 44, 44, 44}},
    {"outroTallOuterY", &LayoutMetrics::outroTallOuterY, {596, 331, 198, 132}},
    {"outroTallInnerX", &LayoutMetrics::outroTallInnerX, {54, 54, 54, 54}},
    {"outroTallInnerY", &LayoutMetrics::outroTallInnerY, {606, 341, 208, 142}},
    {"messageBoxWidth", &LayoutMetrics::messageBoxWidth, {392, 672, 152, 192}},
    {"messageWidthBase", &LayoutMetrics::messageWidthBase, {336, 620, 96, 140}},
    {"highScoreTableHeight", &LayoutMetrics::highScoreTableHeight, {522, 240, 42, 0}},
    {"softKeyTop", &LayoutMetrics::softKeyTop, {748, 428, 268, 188}},
    {"softKeyRightLimit", &LayoutMetrics::softKeyRightLimit, {464, 784, 224, 304}},
    {"simpleListTop", &LayoutMetrics::simpleListTop, {168, 101, 67, 50}},
    {"simpleListHeight", &LayoutMetrics::simpleListHeight, {462, 277, 185, 138}},
};

class LayoutMetricsTest : public ::testing::Test {
protected:
    // Without this, values from an earlier test would remain in the global, and a test that
    // expects an empty box after a portrait layout would depend on the order of the tests.
    void SetUp() override { initLayoutMetrics(); }
    // A reference, so it shows each new layout at once; a test that needs the old values has to
    // copy them.
    const LayoutMetrics& m = layoutMetrics;
};

TEST_F(LayoutMetricsTest, StartsAsA480By800Screen) {
    EXPECT_EQ(m.screenWidth, 480);
    EXPECT_EQ(m.screenHeight, 800);
    // Initialising sets the screen size but computes no boxes, so these stay empty until
    // computeLayout runs.
    EXPECT_EQ(m.titleBox, LayoutBox{});
}

TEST_F(LayoutMetricsTest, NamedBoxesAtTheReferenceSizes) {
    for (int s = 0; s < 4; ++s) {
        computeLayout(SIZES[s].width, SIZES[s].height);
        for (const BoxVector& v : BOX_VECTORS)
            EXPECT_EQ(m.*v.box, boxOf(v.atSize[s]))
                << v.name << " at " << SIZES[s].width << "x" << SIZES[s].height;
        for (const ValueVector& v : VALUE_VECTORS)
            EXPECT_EQ(m.*v.value, v.atSize[s])
                << v.name << " at " << SIZES[s].width << "x" << SIZES[s].height;
    }
}

TEST_F(LayoutMetricsTest, Portrait480By800) {
    computeLayout(480, 800);
    EXPECT_EQ(m.isLandscape, 0);
    EXPECT_EQ(m.highScoreListBox, boxOf({72, 164, 336, 522}));
    // The list is 308 wide and centred: (480 - 308) / 2 = 86.
    EXPECT_EQ(m.listStyles[0].pairs[0], boxOf({86, 56, 308, 686}));
    EXPECT_EQ(m.progressBarBox, boxOf({42, 350, 396, 26}));
    EXPECT_EQ(m.messagePanelBox, boxOf({38, 289, 404, 226}));
    EXPECT_EQ(m.soundQuestionIconBox, boxOf({214, 292, 54, 52}));
    // The button starts 4 px below the list, whose lower edge is simpleListTop + simpleListHeight
    // = 168 + 462 = 630.
    EXPECT_EQ(m.simpleListDownButtonBox, boxOf({222, 634, 38, 26}));
    EXPECT_EQ(m.listStyles[2].pairs[9], boxOf({216, 696, 50, 46}));
}

TEST_F(LayoutMetricsTest, Landscape800By480) {
    computeLayout(800, 480);
    EXPECT_EQ(m.isLandscape, 1);
    EXPECT_EQ(m.highScoreListBox, boxOf({90, 124, 620, 240}));
    EXPECT_EQ(m.listStyles[0].pairs[0], boxOf({246, 60, 308, 360}));
    EXPECT_EQ(m.soundQuestionIconBox.position, packPair(374, 145));
    EXPECT_EQ(m.listStyles[2].pairs[7], boxOf({376, 64, 50, 46}));
    // Its lower edge, 374 + 46 = 420, is also that of the list box above, 60 + 360.
    EXPECT_EQ(m.listStyles[0].pairs[9], boxOf({372, 374, 50, 46}));
}

TEST_F(LayoutMetricsTest, SquareScreenUsesPortraitFormulas) {
    computeLayout(480, 480);
    // Landscape needs a width greater than the height, so equal sides count as portrait.
    EXPECT_EQ(m.isLandscape, 0);
    EXPECT_EQ(m.titleBox, boxOf({4, 2, 472, 104}));
    // The portrait margin of 144 gives 336; the landscape margin of 180 would give 300.
    EXPECT_EQ(m.messageWidthBase, 480 - 144);
}

TEST_F(LayoutMetricsTest, NegativeSidesPackIntoTheUpperHalfAndVoidThePosition) {
    computeLayout(320, 240);
    // Height 240 - 364 = -124: the size packs to the value -124 and the position is -1.
    EXPECT_EQ(m.lowerTextScreenBox.size, packPair(140, -124));
    // The sign bits of -124 fill the whole upper half and cover the width of 140, so the packed
    // size is just -124.
    EXPECT_EQ(m.lowerTextScreenBox.size, -124);
    EXPECT_EQ(m.lowerTextScreenBox.position, -1);
    // Position -1 fills the upper 32 bits, and 0xFFFFFF84, which is -124, the lower ones.
    EXPECT_EQ(packedLayoutBox(91), static_cast<int64_t>(0xFFFFFFFF'FFFFFF84ull));

    computeLayout(240, 320);
    // (240 - 308) / 2 = -34: a negative x stays in the upper half.
    EXPECT_EQ(m.listStyles[0].pairs[0].position, packPair(-34, 56));
    // -34 is 0xFFDE in 16 bits and y = 56 is 0x38. A negative first value leaves the lower half
    // intact, unlike a negative second one.
    EXPECT_EQ(m.listStyles[0].pairs[0].position, static_cast<int32_t>(0xFFDE0038u));
}

TEST_F(LayoutMetricsTest, DivisionsRoundTowardZero) {
    computeLayout(241, 320);
    // (241 - 308) / 2 is -33.5, which integer division cuts to -33; a right shift by one would
    // give -34. Shifting the packed position by 16 brings back x with its sign.
    EXPECT_EQ(m.listStyles[0].pairs[0].position >> 16, -33);
}

TEST_F(LayoutMetricsTest, BoxTableLookupPacksPositionAboveSize) {
    computeLayout(480, 800);
    // The cast to uint32_t keeps the sign of a packed size from spreading into the position half
    // when the two are joined.
    EXPECT_EQ(packedLayoutBox(89), int64_t{packPair(72, 164)} << 32 | uint32_t(packPair(336, 522)));
    EXPECT_EQ(packedLayoutBox(24), int64_t{packPair(4, 2)} << 32 | uint32_t(packPair(472, 104)));
    // These ids have no box, and the lookup answers -1 for them, also for a negative id.
    for (int id : {0, 4, 6, 25, 80, 101, 124, -1})
        EXPECT_EQ(packedLayoutBox(id), -1) << id;
}

TEST_F(LayoutMetricsTest, OrientationChangeRecomputesEveryBranchValue) {
    computeLayout(480, 800);
    // Copies the whole struct, because m would show the landscape values after the next call.
    LayoutMetrics portrait = m;
    computeLayout(800, 480);
    EXPECT_NE(m.titleBox, portrait.titleBox);
    EXPECT_NE(m.listStyles[3].pairs[0], portrait.listStyles[3].pairs[0]);
    LayoutBox landscapeUpArrow = m.listStyles[2].pairs[7];

    computeLayout(480, 800);
    EXPECT_EQ(m.titleBox, portrait.titleBox);
    EXPECT_EQ(m.listStyles[3].pairs[0], portrait.listStyles[3].pairs[0]);
    EXPECT_EQ(m.messagePanelBox, portrait.messagePanelBox);
    // Style 2's up arrow is computed only in landscape and keeps that value in portrait.
    EXPECT_EQ(portrait.listStyles[2].pairs[7], LayoutBox{});
    EXPECT_EQ(m.listStyles[2].pairs[7], landscapeUpArrow);
}

TEST_F(LayoutMetricsTest, PairsNotUsedByAStyleStayEmpty) {
    computeLayout(480, 800);
    // The boxes are empty after initialising, so a formula that wrote to a wrong pair index would
    // show up here.
    for (int pair : {1, 8, 10, 11, 12})
        EXPECT_EQ(m.listStyles[0].pairs[pair], LayoutBox{}) << pair;
    for (int pair : {1, 8, 10})
        EXPECT_EQ(m.listStyles[1].pairs[pair], LayoutBox{}) << pair;
    for (int style : {2, 3}) {
        EXPECT_EQ(m.listStyles[style].pairs[13], LayoutBox{});
        EXPECT_EQ(m.listStyles[style].pairs[14], LayoutBox{});
    }
}

}  // namespace
