// The board layouts: "/leveldefinitions" parsed whole or refused whole with its reason, the layout
// a level's board takes by size and shape (with the fallbacks when none fits), and the cells a
// layout fills in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/flow/ModeHooks.h"
#include "tests/game/play/LevelFixture.h"

namespace {

using level_test::fullLayout;
using level_test::LevelFixture;
using level_test::LevelRow;
using Status = LevelLayouts::Status;

Ref<ByteArray> bytesOf(const std::vector<int>& values) {
    Ref<ByteArray> bytes = makeRef<ByteArray>(static_cast<int32_t>(values.size()));
    for (size_t i = 0; i < values.size(); ++i)
        (*bytes)[static_cast<int32_t>(i)] = static_cast<int8_t>(values[i]);
    return bytes;
}

struct ParseCase {
    const char* label;
    std::vector<int> bytes;
    Status status;
    std::vector<size_t> sizes;  // of the layouts read
    uint32_t mask;
};

class LayoutParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(LayoutParseTest, ReadsTheLayoutsOrRefusesThemWhole) {
    const ParseCase& c = GetParam();
    Ref<ByteArray> bytes = bytesOf(c.bytes);
    LevelLayouts::Table table;
    table.layouts.push_back({1, 2, 3});  // whatever was there goes
    EXPECT_EQ(LevelLayouts::parse(*bytes, bytes->length(), table), c.status)
        << LevelLayouts::statusText(LevelLayouts::parse(*bytes, bytes->length(), table));
    std::vector<size_t> sizes;
    for (const auto& layout : table.layouts)
        sizes.push_back(layout.size());
    EXPECT_EQ(sizes, c.sizes);
    EXPECT_EQ(table.flagMask, c.mask);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutParseTest,
    ::testing::Values(
        ParseCase{"TwoLayoutsAndTheirMask", {2, 3, 1, 5, 6, 2, 0, 0, 0, 0, 0, 1}, Status::Loaded, {3, 2}, 1},
        ParseCase{
            "AnEmptyLayoutForALengthBelowOne", {2, 0, -4, 0x80, 0, 0, 2}, Status::Loaded, {0, 0}, 0x80000002},
        ParseCase{"NoLayoutsForACountOfZeroOrLess", {-3, 0, 0, 0, 0}, Status::Loaded, {}, 0},
        ParseCase{"TrailingBytesAreLeft", {1, 1, 9, 0, 0, 0, 0, 7, 7}, Status::Loaded, {1}, 0},
        ParseCase{"NothingAtAll", {}, Status::Missing, {}, 0},
        ParseCase{"ThirtyThreeLayouts", {33, 0, 0, 0, 0}, Status::TooManyLayouts, {}, 0},
        ParseCase{"MoreLayoutsThanTheDataHolds", {3, 1, 5}, Status::EntriesPastEnd, {}, 0},
        ParseCase{"ALengthPastTheEnd", {2, 1, 5, 40, 1, 1, 1}, Status::LengthPastEnd, {}, 0},
        ParseCase{"NoMask", {1, 2, 1, 1, 0, 0}, Status::MaskMissing, {}, 0}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.label); });

// A length past the array is no reason to read past it.
TEST(LayoutParse, ALengthBeyondTheArrayReadsOnlyTheArray) {
    Ref<ByteArray> bytes = bytesOf({1, 60, 1, 1});
    LevelLayouts::Table table;
    EXPECT_EQ(LevelLayouts::parse(*bytes, 1000, table), Status::LengthPastEnd);
}

class LevelLayoutsTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        goals().colourCount = 3;
        goals().goalType = -1;
    }
};

// Layouts: 0 plain 5 x 4, 1 shaped 5 x 5, 2 plain 5 x 5, 3 shaped 5 x 5, 4 the tutorial (5 x 4).
TEST_F(LevelLayoutsTest, CandidatesAreTheLayoutsOfTheSizeAndShapeButTheTutorialsBoard) {
    setLayouts({fullLayout(20), fullLayout(25), fullLayout(25), fullLayout(25), fullLayout(20)}, 0b01010);
    EXPECT_EQ(LevelLayouts::candidateLayouts(5, 4, false), 0b00001u);
    EXPECT_EQ(LevelLayouts::candidateLayouts(5, 5, true), 0b01010u);
    EXPECT_EQ(LevelLayouts::candidateLayouts(5, 5, false), 0b00100u);
    EXPECT_EQ(LevelLayouts::candidateLayouts(6, 6, false), 0u);
    mainStatics().GameMode = GameModes::TUTORIAL;
    EXPECT_EQ(LevelLayouts::candidateLayouts(6, 6, false), 0b10000u);
}

struct ChoiceCase {
    const char* label;
    int32_t level;
    LevelRow row;
    int32_t width;
    int32_t rows;
    int32_t goalType;
    bool shaped;  // the layout chosen is a shaped one
};

class LayoutChoiceTest : public LevelLayoutsTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(LayoutChoiceTest, TheLevelTableAndTheGoalDecideTheShape) {
    const ChoiceCase& c = GetParam();
    everyLevel(c.row);
    // A plain and a shaped layout for each size used below, the tutorial last.
    setLayouts({fullLayout(20), fullLayout(20), fullLayout(25), fullLayout(25), fullLayout(20)}, 0b01010);
    goals().goalType = c.goalType;
    for (int64_t s = 1; s <= 20; ++s) {
        seed(s);
        LevelLayouts::chooseLayout(c.level, c.width, c.rows);
        EXPECT_EQ(LevelLayouts::isLayoutFlagged(), c.shaped) << "seed " << s;
        EXPECT_EQ(static_cast<int32_t>(cells().size()), c.width * c.rows);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutChoiceTest,
    ::testing::Values(ChoiceCase{"ChoiceOneIsPlain", 12, {5, 5, 1, 3, -1}, 5, 5, -1, false},
                      ChoiceCase{"ChoiceTwoIsShaped", 0, {5, 5, 2, 3, -1}, 5, 5, -1, true},
                      ChoiceCase{"ChoiceZeroIsPlainBeforeLevelSix", 5, {5, 5, 0, 3, -1}, 5, 5, -1, false},
                      ChoiceCase{"FiveByFourIsNeverShaped", 9, {5, 4, 2, 3, -1}, 5, 4, -1, false},
                      ChoiceCase{"HolesNeedTheWholeBoard", 9, {5, 5, 2, 3, -1}, 5, 5, 2, false},
                      ChoiceCase{"WallsNeedTheWholeBoard", 9, {5, 5, 2, 3, -1}, 5, 5, 3, false},
                      ChoiceCase{"MarkersMayBeShaped", 9, {5, 5, 2, 3, -1}, 5, 5, 4, true}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.label); });

// From level 6 on, choice 0 is a draw: shaped when |next int| mod 100 < 70, the layout then the
// k-th candidate for k = |next int| mod K.
TEST_F(LevelLayoutsTest, ChoiceZeroDrawsTheShapeThenTheLayout) {
    everyLevel({5, 5, 0, 3, -1});
    setLayouts({fullLayout(25), fullLayout(25), fullLayout(25), fullLayout(25), fullLayout(20)}, 0b00110);
    int shaped = 0;
    for (int64_t s = 1; s <= 200; ++s) {
        seed(s);
        Random reference(s);
        const bool wantShaped = randomBelow(reference, 100) < 70;
        const int32_t k = randomBelow(reference, 2);
        const int32_t expected = wantShaped ? 1 + k : (k == 0 ? 0 : 3);
        LevelLayouts::chooseLayout(6, 5, 5);
        ASSERT_EQ(goals().layoutIndex, expected) << "seed " << s;
        shaped += wantShaped ? 1 : 0;
    }
    EXPECT_GT(shaped, 100);
    EXPECT_LT(shaped, 180);
}

TEST_F(LevelLayoutsTest, WithoutALayoutOfTheShapeTheOtherShapeServes) {
    everyLevel({5, 5, 2, 3, -1});
    setLayouts({fullLayout(25, LevelLayouts::Code::JOKER), fullLayout(20)}, 0);
    LevelLayouts::chooseLayout(3, 5, 5);
    EXPECT_EQ(goals().layoutIndex, 0);
    EXPECT_EQ(cells(), std::vector<int32_t>(25, CellCode::JOKER));
}

// No layout of the size at all, or no layouts loaded: a full board of random colours, the same
// draws as a full layout of random colours would make, and no layout to call shaped.
TEST_F(LevelLayoutsTest, WithoutAnyLayoutOfTheSizeTheBoardIsFullOfRandomColours) {
    for (const bool loaded : {true, false}) {
        if (loaded) {
            setLayouts({fullLayout(20), fullLayout(20)}, 0);
        } else {
            LevelLayouts::resetStatics();
        }
        seed(5);
        LevelLayouts::chooseLayout(2, 6, 6);
        EXPECT_EQ(goals().layoutIndex, LevelLayouts::NO_LAYOUT);
        EXPECT_FALSE(LevelLayouts::isLayoutFlagged());
        Random reference(5);
        std::vector<int32_t> expected(36);
        for (int32_t cell = 35; cell >= 0; --cell)
            expected[static_cast<size_t>(cell)] = 1 + randomBelow(reference, 3);
        EXPECT_EQ(cells(), expected) << (loaded ? "layouts of other sizes" : "no layouts");
    }
}

TEST_F(LevelLayoutsTest, LayoutCodesBecomeCells) {
    const std::vector<int8_t> codes = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 40, -2, 0};
    setLayouts({codes, fullLayout(20)}, 0);
    goals().layoutIndex = 0;
    LevelLayouts::fillBoardFromLayout(4, 4);
    EXPECT_EQ(cells(), (std::vector<int32_t>{0, 14, 15, 19, 5, 1, 2, 3, 4, 6, 7, 8, 0, 0, 0, 0}));
    EXPECT_EQ(board().width, 4);
    EXPECT_EQ(board().rows, 4);
}

// The tutorial's layout is taken whatever its length: a short one leaves the cells past its end
// empty instead of reading on.
TEST_F(LevelLayoutsTest, ALayoutShorterThanTheBoardLeavesTheRestEmpty) {
    mainStatics().GameMode = GameModes::TUTORIAL;
    setLayouts({fullLayout(20), fullLayout(12, LevelLayouts::Code::JOKER)}, 0);
    LevelLayouts::chooseLayout(0, 5, 4);
    EXPECT_EQ(goals().layoutIndex, 1);
    std::vector<int32_t> expected(20, CellCode::NONE);
    std::fill(expected.begin(), expected.begin() + 12, CellCode::JOKER);
    EXPECT_EQ(cells(), expected);
}

}  // namespace

// The load job reads "/leveldefinitions" through the shared buffer. A damaged resource is refused
// whole: the layouts read before are gone too, standard error names the cause, the load goes on,
// and the next board is a full board of random colours.
TEST_F(LevelLayoutsTest, TheLoadJobReadsTheResourceOrRefusesItWhole) {
    const Bytes good = {2, 4, 1, 1, 1, 1, 4, 6, 6, 6, 6, 0, 0, 0, 1};
    resources_.put("/leveldefinitions", good);
    ASSERT_TRUE(ModeHooks::runLoadLayoutsJob());
    ASSERT_EQ(LevelLayouts::layoutCount(), 2);
    EXPECT_TRUE(LevelLayouts::isFlagged(0));
    EXPECT_EQ(LevelLayouts::statics().table.layouts[1], (std::vector<int8_t>{6, 6, 6, 6}));

    struct Damage {
        Bytes bytes;
        const char* cause;
    };
    for (const Damage& damage :
         {Damage{{2, 4, 1, 1, 1, 1, 30, 6}, "a board layout runs past the end of the data"},
          Damage{{40, 1, 1}, "more than 32 board layouts"},
          Damage{{1, 2, 1, 1, 0, 0}, "the data ends before the mask of shaped layouts"},
          Damage{{}, "the board layouts are missing or empty"}}) {
        resources_.put("/leveldefinitions", good);
        ASSERT_TRUE(LevelLayouts::loadLayouts());
        resources_.put("/leveldefinitions", damage.bytes);
        ::testing::internal::CaptureStderr();
        EXPECT_TRUE(ModeHooks::runLoadLayoutsJob()) << damage.cause;
        const std::string report = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(report, std::string("vesk: /leveldefinitions: ") + damage.cause +
                              "; the levels are played on boards of random colours\n");
        EXPECT_EQ(LevelLayouts::layoutCount(), 0) << damage.cause;
    }
    everyLevel({4, 4, 1, 2, -1});
    LevelLayouts::chooseLayout(1, 4, 4);
    EXPECT_EQ(goals().layoutIndex, LevelLayouts::NO_LAYOUT);
    for (const int32_t code : cells())
        EXPECT_TRUE(code >= CellCode::FIRST_COLOUR && code <= goals().colourCount) << code;
}
