// The board layouts of the content pack that the build compiles: "/leveldefinitions" read whole
// through the game's shared buffer under the name the game keeps for it, parsed as the level set-up
// loads it, and searched as the level set-up searches it for every board size and shape the level
// table (table 15 of the game database, read through the game's reader) can ask for. Then the
// layout compiler run over broken copies of the content: each broken rule is an error naming the
// file and line.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameData.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/LevelDefinitions.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/ResourceGroups.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SharedByteBuffer.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelLayouts.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleState.h"
#include "runtime/io/InstallDirectory.h"
#include "tests/game/content/ContentFixture.h"
#include "tests/game/play/PackLevelData.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t kLevelTable = 15;
constexpr int32_t kLevelRows = 20;
constexpr int32_t kDrawn = -1;

// The level set-up's candidates outside the tutorial as a list of layout indexes.
std::vector<int> candidateLayouts(int width, int rows, bool wantFlagged) {
    std::vector<int> found;
    const uint32_t mask = LevelLayouts::candidateLayouts(width, rows, wantFlagged);
    for (int i = 0; i < LevelLayouts::MAX_LAYOUTS; ++i)
        if ((mask >> i & 1u) != 0) found.push_back(i);
    return found;
}

// One board size and shape a level can ask for.
struct Ask {
    int tableRow;
    int width;
    int rows;
    bool flagged;
};

// Every size and shape the level table's rows can ask for, by the level set-up's rules: width -1
// draws 5 or 6; rows -1 draw 5 or 6 at width 6, else 4 or 5; choice 0 asks for a shaped layout
// from level 6 on, 2 always, others never; shaped layouts are refused at widths 4 and 5 with 4
// rows and for goal types 2 and 3 (so a plain layout is always asked for).
std::vector<Ask> asksOfLevelTable() {
    std::vector<Ask> asks;
    for (int row = 0; row < kLevelRows; ++row) {
        int width = gameDataCell(kLevelTable, row, 0);
        int rows = gameDataCell(kLevelTable, row, 1);
        int choice = gameDataCell(kLevelTable, row, 2);
        bool shapedAsked = choice == 2 || (choice == 0 && (row > 5 || row == kLevelRows - 1));
        for (int w : width == kDrawn ? std::vector<int>{5, 6} : std::vector<int>{width}) {
            std::vector<int> heights = rows != kDrawn ? std::vector<int>{rows}
                                       : w == 6       ? std::vector<int>{5, 6}
                                                      : std::vector<int>{4, 5};
            for (int h : heights) {
                asks.push_back({row, w, h, false});
                if (shapedAsked && !((w == 4 || w == 5) && h == 4)) asks.push_back({row, w, h, true});
            }
        }
    }
    return asks;
}

// Loads the pack's database tables (table 15 comes with the first group load) and the layouts as
// the load job does: "/leveldefinitions" read whole into the shared buffer and parsed by the game.
class LayoutPackTest : public ::testing::Test {
protected:
    void SetUp() override {
        setInstallDirectory(String::fromUtf8(VESK_BINARY_DIR));
        mainStatics().GameMode = GameModes::CLASSIC;
        ASSERT_TRUE(play_test::loadPackLevelData());
        ASSERT_TRUE(GameData::isLoaded(kLevelTable));
        length_ = readWholeResource(LevelDefinitions::statics().levelDefinitionsResource);
        table_ = LevelLayouts::statics().table;
    }
    void TearDown() override {
        play_test::releasePackLevelData();
        releaseInstallDirectory();
    }

    int32_t length_ = 0;
    LevelLayouts::Table table_;
};

TEST_F(LayoutPackTest, EverySizeAndShapeTheLevelsAskForHasALayout) {
    std::vector<Ask> asks = asksOfLevelTable();
    ASSERT_FALSE(asks.empty());
    for (const Ask& ask : asks) {
        EXPECT_FALSE(candidateLayouts(ask.width, ask.rows, ask.flagged).empty())
            << "level row " << ask.tableRow << " asks for a " << (ask.flagged ? "shaped " : "plain ")
            << ask.width << " x " << ask.rows << " layout";
    }
    // The drawn sizes of the middle levels reach all four boards, shaped and plain.
    for (auto [w, h] : {std::pair{5, 5}, std::pair{6, 5}, std::pair{6, 6}}) {
        EXPECT_FALSE(candidateLayouts(w, h, true).empty()) << w << " x " << h;
        EXPECT_FALSE(candidateLayouts(w, h, false).empty()) << w << " x " << h;
    }
    EXPECT_FALSE(candidateLayouts(5, 4, false).empty());
}

TEST_F(LayoutPackTest, TheLastLayoutIsTheTutorialBoardOfLevelZero) {
    ASSERT_GE(table_.layouts.size(), 2u);
    ASSERT_LE(table_.layouts.size(), 32u);  // one mask bit per layout
    const std::vector<int8_t>& tutorial = table_.layouts.back();
    int width = gameDataCell(kLevelTable, 0, 0);
    int rows = gameDataCell(kLevelTable, 0, 1);
    ASSERT_NE(width, kDrawn);
    ASSERT_NE(rows, kDrawn);
    EXPECT_EQ(static_cast<int>(tutorial.size()), width * rows);
    EXPECT_GE(tutorial.size(), 15u);  // the tutorial recolours cells 0 to 14
    // A full board of random pieces (one colour in the tutorial); the figure starts at (1, 1).
    EXPECT_TRUE(std::all_of(tutorial.begin(), tutorial.end(), [](int8_t code) { return code == 1; }));
    EXPECT_EQ(table_.flagMask >> (table_.layouts.size() - 1) & 1u, 0u);
    // The tutorial's layout is never picked for other levels: no layout besides it would be.
    for (const Ask& ask : asksOfLevelTable()) {
        std::vector<int> candidates = candidateLayouts(ask.width, ask.rows, ask.flagged);
        EXPECT_EQ(
            std::count(candidates.begin(), candidates.end(), static_cast<int>(table_.layouts.size()) - 1), 0);
    }
}

TEST_F(LayoutPackTest, LayoutsHoldOnlyCodesWithACellKind) {
    EXPECT_LE(length_, SharedByteBuffer::LENGTH);
    // The resource ends with the mask: a count byte, a length byte and the codes per layout.
    size_t encoded = 1 + 4;
    for (const std::vector<int8_t>& layout : table_.layouts)
        encoded += 1 + layout.size();
    EXPECT_EQ(static_cast<size_t>(length_), encoded);
    for (size_t i = 0; i < table_.layouts.size(); ++i) {
        for (int8_t code : table_.layouts[i])
            EXPECT_TRUE(code >= 0 && code < LevelLayouts::Code::FIRST_RELIC)
                << "layout " << i << " code " << int{code};
        // Every board offers the figure room: 14 cells or more.
        EXPECT_GE(std::count_if(table_.layouts[i].begin(), table_.layouts[i].end(),
                                [](int8_t code) { return code != 0; }),
                  14)
            << i;
        // Only shaped layouts leave cells out of the board.
        bool flagged = (table_.flagMask >> i & 1u) != 0;
        if (!flagged) {
            EXPECT_EQ(std::count(table_.layouts[i].begin(), table_.layouts[i].end(), 0), 0) << i;
        }
    }
    // No mask bit beyond the layouts.
    if (table_.layouts.size() < 32) {
        EXPECT_EQ(table_.flagMask >> table_.layouts.size(), 0u);
    }
}

// Levels ask for two to four colours: the cells hold colours 1 to 4 and goal types 5 and 6 pick
// a target colour among them.
TEST_F(LayoutPackTest, LevelsPlayWithTwoToFourColours) {
    for (int row = 0; row < kLevelRows; ++row) {
        int colours = gameDataCell(kLevelTable, row, 3);
        EXPECT_TRUE(colours >= 2 && colours <= 4) << "row " << row << ": " << colours;
    }
}

using content_fixture::CommandRun;

// A copy of the real content tree in a fresh folder, which a test then breaks.
class LayoutCompilerTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = content_fixture::makeContentCopy("vesk-layouts");
        if (root_.empty()) FAIL() << "cannot make a folder";
    }
    void TearDown() override { content_fixture::removeQuietly(root_); }

    fs::path content(const std::string& name) const { return root_ / "content" / name; }
    std::string read(const std::string& name) const { return content_fixture::readText(content(name)); }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream out(content(name), std::ios::binary | std::ios::trunc);
        out << text;
    }
    // Replaces the first occurrence of a piece of text and answers the line it stood on.
    int edit(const std::string& name, const std::string& from, const std::string& to) const {
        std::string text = read(name);
        size_t at = text.find(from);
        if (at == std::string::npos) {
            ADD_FAILURE() << from << " not in " << name;
            return 0;
        }
        text.replace(at, from.size(), to);
        write(name, text);
        return 1 + static_cast<int>(
                       std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
    }
    CommandRun run() const { return content_fixture::runRespack(root_ / "content", root_ / "out"); }

    fs::path root_;
};

// A broken source: the file, the text replaced, its replacement, and the error expected, where
// "{line}" stands for the line the replaced text starts on ("{line+N}", "{line-N}": N lines below
// or above it) and "{row N}" for the line of row N of the level table.
struct BrokenLayout {
    const char* label;
    const char* file;
    const char* from;
    const char* to;
    const char* error;
};

class BrokenLayoutTest : public LayoutCompilerTest, public ::testing::WithParamInterface<BrokenLayout> {
protected:
    // The line of a piece of text in a source file, 0 when it is not there.
    int lineOf(const std::string& name, const std::string& piece) const {
        std::string text = read(name);
        size_t at = text.find(piece);
        if (at == std::string::npos) return 0;
        return 1 + static_cast<int>(
                       std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
    }
    std::string expected(std::string error, int editLine) const {
        size_t open = error.find('{');
        if (open == std::string::npos) return error;
        size_t close = error.find('}', open);
        std::string marker = error.substr(open + 1, close - open - 1);
        int line = 0;
        if (marker.rfind("row ", 0) == 0)
            line = lineOf("database/tables/15-level-layouts.table", "\n" + marker + " ") + 1;
        else
            line = editLine + (marker.size() > 4 ? std::stoi(marker.substr(4)) : 0);
        return error.replace(open, close - open + 1, std::to_string(line));
    }
};

TEST_P(BrokenLayoutTest, IsAnErrorNamingTheFileAndLine) {
    const BrokenLayout& c = GetParam();
    int line = edit(c.file, c.from, c.to);
    CommandRun result = run();
    EXPECT_EQ(result.exitCode, 1) << result.output;
    std::string error = expected(c.error, line);
    EXPECT_NE(result.output.find(error), std::string::npos)
        << "expected: " << error << "\ngot: " << result.output;
    EXPECT_FALSE(fs::exists(root_ / "out" / "vesk.res"));
}

const char* const kLevels = "database/tables/15-level-layouts.table";

INSTANTIATE_TEST_SUITE_P(
    Sources, BrokenLayoutTest,
    ::testing::Values(
        BrokenLayout{"UnknownCellKind", "layouts/02-5x5-plain-open.layout", "o o o o o\no o o o o\no o o",
                     "o o o o o\no o x o o\no o o",
                     "02-5x5-plain-open.layout:{line+1}: error: 'x' is not a cell kind of the legend"},
        BrokenLayout{"UnevenRow", "layouts/02-5x5-plain-open.layout", "kind plain\no o o o o\n",
                     "kind plain\no o o o o\no o o o\n",
                     "02-5x5-plain-open.layout:{line+2}: error: a row of 4 cells in a layout 5 cells wide"},
        BrokenLayout{"TooWide", "layouts/00-5x4-plain-open.layout", "kind plain\n",
                     "kind plain\no o o o o o o\n",
                     "00-5x4-plain-open.layout:{line+2}: error: a row of 5 cells in a layout 7 cells wide"},
        BrokenLayout{"TooWideAlone", "layouts/00-5x4-plain-open.layout",
                     "o o o o o\no o o o o\no o o o o\no o o o o", "o o o o o o o\no o o o o o o",
                     "00-5x4-plain-open.layout:{line}: error: a board is 4 to 6 cells wide, not 7"},
        BrokenLayout{"TooManyRows", "layouts/10-6x6-plain-open.layout", "kind plain\n",
                     "kind plain\no o o o o o\n",
                     "10-6x6-plain-open.layout:{line+7}: error: a board has at most 6 rows"},
        BrokenLayout{"UnknownKind", "layouts/04-5x5-shaped-diamond.layout", "kind shaped", "kind round",
                     "04-5x5-shaped-diamond.layout:{line}: error: unknown layout kind 'round'"},
        BrokenLayout{"CodeBeyondTheKinds", "layouts/legend.txt", "c      12", "c      13",
                     "legend.txt:{line}: error: layout code '13' is not 0 to 12"},
        BrokenLayout{"KindTwiceInTheLegend", "layouts/legend.txt", "c      12", "o      12",
                     "legend.txt:{line}: error: 'o' is in the legend twice"},
        BrokenLayout{"PlainSizeMissing", kLevels, "row 2 5 5 1 3 8", "row 2 4 4 1 3 8",
                     "15-level-layouts.table:{line}: error: level row 2 can ask for a plain 4 x 4 layout"},
        BrokenLayout{"TooManyColours", kLevels, "row 7 -1 -1 0 4 -1", "row 7 -1 -1 0 5 -1",
                     "15-level-layouts.table:{line}: error: the colour count is 2 to 4"},
        BrokenLayout{"OneColourWithTargetColourGoals", kLevels, "row 7 -1 -1 0 4 -1", "row 7 -1 -1 0 1 -1",
                     "15-level-layouts.table:{line}: error: the colour count is 2 to 4"},
        BrokenLayout{"WidthOutOfRange", kLevels, "row 11 6 -1 0 4 -1", "row 11 7 -1 0 4 -1",
                     "15-level-layouts.table:{line}: error: a board width is -1 (drawn) or 4 to 6"},
        BrokenLayout{"ChoiceOutOfRange", kLevels, "row 11 6 -1 0 4 -1", "row 11 6 -1 3 4 -1",
                     "15-level-layouts.table:{line}: error: the layout choice is 0, 1 or 2"},
        BrokenLayout{"MorePiecesThanTimed", kLevels, "row 1 5 4 1 3 7", "row 1 5 4 1 3 34",
                     "15-level-layouts.table:{line}: error: 3 colours of 34 pieces are more than the 99 "
                     "pieces the level time is counted for"},
        BrokenLayout{"TutorialSizeDrawn", kLevels, "row 0 5 4 1 3 7", "row 0 -1 -1 1 3 7",
                     "15-level-layouts.table:{line}: error: level 0 is the tutorial's board"},
        BrokenLayout{"TutorialOfAnotherSize", "layouts/99-tutorial.layout", "kind tutorial\n",
                     "kind tutorial\no o o o o\n",
                     "99-tutorial.layout:{line}: error: the tutorial's board is 5 x 5, level 0's 5 x 4"},
        BrokenLayout{"TutorialFigureOnAGate", "layouts/99-tutorial.layout", "o o o o o\no o o o o\n",
                     "o o o o o\no g o o o\n",
                     "99-tutorial.layout:{line+1}: error: the tutorial's figure stands at column 1, row 1"},
        BrokenLayout{"TwoTutorials", "layouts/00-5x4-plain-open.layout", "kind plain", "kind tutorial",
                     "error: there must be one tutorial layout, not 2"},
        BrokenLayout{"NoStartCell", "layouts/04-5x5-shaped-diamond.layout",
                     "o o o o o\no o o o o\no o o o o\n", "o g g g o\no g g g o\no g g g o\n",
                     "04-5x5-shaped-diamond.layout:{line-2}: error: no cell off the board's edges"},
        BrokenLayout{
            "NoRoomForRelics", "layouts/12-6x6-shaped-ring.layout",
            "kind shaped\n. o o o o .\no o o o o o\no o s s o o\no o s s o o\no o o o o o\n. o o o o .",
            "kind shaped\n. . . . . .\n. . . . . .\n. o o o . .\n. . . . . .\n. . . . . .\n. . . . . .",
            "12-6x6-shaped-ring.layout:{line}: error: room for 3 pieces, but goal type 7 places 5 relics"},
        BrokenLayout{"ColourBeyondTheLevels", "layouts/06-6x5-plain-open.layout", "kind plain\no o o o o o",
                     "kind plain\no o o 4 o o",
                     "06-6x5-plain-open.layout:{line+1}: error: colour 4 in a game of 3 colours"},
        BrokenLayout{
            "TooFewCells", "layouts/00-5x4-plain-open.layout", "o o o o o\no o o o o\no o o o o\no o o o o",
            ". . . . .\no o o o o\no o o o o\n. . . o o",
            "00-5x4-plain-open.layout:{line-1}: error: 12 playable cells; a board needs at least 14"},
        BrokenLayout{"RelicInALayout", "layouts/02-5x5-plain-open.layout", "kind plain\no o o o o",
                     "kind plain\no o a o o",
                     "02-5x5-plain-open.layout:{line+1}: error: a relic piece at column 2"},
        BrokenLayout{
            "SameCountOtherShape", "layouts/09-6x5-shaped-notched.layout",
            "o o . . o o\no o o o o o\no s o o s o\no o o o o o\no o . . o o",
            "o o o o o\no o o o o\no s o s o\no o o o o\no o o o o\no o o o o",
            "09-6x5-shaped-notched.layout:{line-1}: error: a 5 x 6 layout would be taken for the 6 x 5 "
            "boards"}),
    [](const ::testing::TestParamInfo<BrokenLayout>& info) { return std::string(info.param.label); });

// Levels 6 to 9 draw 5 x 5 boards and may want them shaped: without a shaped 5 x 5 layout the
// level table's row 6 is the error.
TEST_F(BrokenLayoutTest, ShapedSizeMissing) {
    edit("layouts/04-5x5-shaped-diamond.layout", "kind shaped", "kind plain");
    edit("layouts/05-5x5-shaped-stones.layout", "kind shaped", "kind plain");
    CommandRun result = run();
    EXPECT_EQ(result.exitCode, 1);
    std::string error =
        expected("15-level-layouts.table:{row 6}: error: level row 6 can ask for a shaped 5 x 5 layout", 0);
    EXPECT_NE(result.output.find(error), std::string::npos)
        << "expected: " << error << "\ngot: " << result.output;
}

// The game never gives 5 x 4 boards a shaped layout, so a level that always wants one there still
// compiles with plain 5 x 4 layouts only.
TEST_F(LayoutCompilerTest, ShapedChoiceOnFourRowsNeedsNoShapedLayout) {
    edit(kLevels, "row 1 5 4 1 3 7", "row 1 5 4 2 3 7");
    CommandRun result = run();
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_TRUE(fs::exists(root_ / "out" / "vesk.res"));
}

// More layouts than the shaped mask has bits.
TEST_F(LayoutCompilerTest, AtMostThirtyTwoLayouts) {
    std::string plain = read("layouts/10-6x6-plain-open.layout");
    for (int i = 0; i < 17; ++i)
        write("layouts/5" + std::to_string(i / 10) + std::to_string(i % 10) + "-extra.layout", plain);
    CommandRun result = run();
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find("error: 33 layouts; the game marks at most 32"), std::string::npos)
        << result.output;
}

}  // namespace
