// The content rules the adventure's draws and painters rely on: the event percentages, the room
// from which the late events happen and the goal weights of the database, and the frame counts
// and sizes of the sprites the adventure's painters pick frames from. A broken rule is an error at
// the row, table or sprite line that breaks it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/game/content/ContentFixture.h"

namespace {

namespace fs = std::filesystem;

enum class ErrorAt { EditedLine, TableLine, BlockLine };

struct BrokenRule {
    const char* name;
    std::string file;
    std::string block;  // the line from which the edited line is searched (and that starts its block)
    std::string line;   // the line replaced
    std::string replacement;
    ErrorAt at;
    std::string message;
};

// The number (from 1) of the first line equal to `text` at or after line `from`; 0 when none is.
int lineNumber(const fs::path& path, const std::string& text, int from = 1) {
    std::ifstream in(path);
    int number = 0;
    for (std::string line; std::getline(in, line);)
        if (++number >= from && line == text) return number;
    return 0;
}

// The number of the last line before `line` that starts with `prefix`.
int lastLineStartingWith(const fs::path& path, const std::string& prefix, int line) {
    std::ifstream in(path);
    int number = 0, found = 0;
    for (std::string text; std::getline(in, text) && ++number < line;)
        if (text.rfind(prefix, 0) == 0) found = number;
    return found;
}

class AdventureContentFixture : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = content_fixture::makeContentCopy("vesk-adventure-content");
        if (root_.empty()) FAIL() << "cannot make a folder";
    }
    void TearDown() override { content_fixture::removeQuietly(root_); }

    std::string compile() const { return content_fixture::respackVerdict(root_ / "content", root_ / "out"); }

    fs::path root_;
};

class AdventureContentTest : public AdventureContentFixture,
                             public ::testing::WithParamInterface<BrokenRule> {};

TEST_P(AdventureContentTest, BreakingTheRuleIsAnErrorAtItsLine) {
    const BrokenRule& c = GetParam();
    const fs::path file = root_ / "content" / c.file;
    const int block = lineNumber(file, c.block);
    ASSERT_GT(block, 0) << c.block;
    const int edited = lineNumber(file, c.line, block);
    ASSERT_GT(edited, 0) << c.line;
    content_fixture::replaceLine(file, edited, c.replacement);
    int where = edited;
    if (c.at == ErrorAt::BlockLine) where = block;
    if (c.at == ErrorAt::TableLine) where = lastLineStartingWith(file, "table ", edited);
    const std::string output = compile();
    const std::string expected = file.string() + ":" + std::to_string(where) + ": error: " + c.message;
    EXPECT_NE(output.find(expected), std::string::npos) << "expected: " << expected << "\ngot: " << output;
}

const std::string kEvents = "database/tables/10-event-percentages.table";
const std::string kLevelFlags = "database/tables/13-level-flags.table";
const std::string kGoals = "database/tables/14-goal-weights.table";

INSTANTIATE_TEST_SUITE_P(
    Tables, AdventureContentTest,
    ::testing::Values(
        BrokenRule{"PercentOverAHundred", kEvents, "row 0 20", "row 2 15", "row 2 101", ErrorAt::EditedLine,
                   "event kind 2 has 101 percent; a percentage is 0 to 100"},
        BrokenRule{"NegativePercent", kEvents, "row 0 20", "row 5 10", "row 5 -1", ErrorAt::EditedLine,
                   "event kind 5 has -1 percent"},
        BrokenRule{"PercentagesOverAHundredTogether", kEvents, "row 0 20", "row 6 5", "row 6 15",
                   ErrorAt::TableLine, "the event percentages add up to 110; at most 100"},
        BrokenRule{"FallbackKindNeverDrawn", kEvents, "row 0 20", "row 1 20", "row 1 0", ErrorAt::EditedLine,
                   "event kind 1 needs a percentage above 0"},
        BrokenRule{"LateEventsFromLevelZero", kLevelFlags, "row 0 2 1", "row 4 9 9", "row 4 0 9",
                   ErrorAt::EditedLine, "bonus item kind 4 starts at level 0; levels count from 1"}),
    [](const ::testing::TestParamInfo<BrokenRule>& info) { return std::string(info.param.name); });

// Every weight on one goal type: the second offer could never differ from the first.
TEST_F(AdventureContentFixture, OneGoalTypeWithEveryWeightIsAnError) {
    const fs::path file = root_ / "content" / kGoals;
    const int first = lineNumber(file, "row 0 30");
    ASSERT_GT(first, 0);
    content_fixture::replaceLine(file, first, "row 0 100");
    for (int type = 1; type < 8; ++type) {
        const int line = first + type;
        content_fixture::replaceLine(file, line, "row " + std::to_string(type) + " 0");
    }
    const int table = lastLineStartingWith(file, "table ", first);
    const std::string expected = file.string() + ":" + std::to_string(table) +
                                 ": error: at least two goal types need a weight above 0";
    const std::string output = compile();
    EXPECT_NE(output.find(expected), std::string::npos) << output;
    // One more weighted type is enough.
    content_fixture::replaceLine(file, first + 7, "row 7 1");
    EXPECT_EQ(compile(), "ok");
}

INSTANTIATE_TEST_SUITE_P(
    Sprites, AdventureContentTest,
    ::testing::Values(
        BrokenRule{"HeroFrames", "art/figure.art", "sprite 18 figure-upper", "  cells 224", "  cells 112",
                   ErrorAt::BlockLine, "sprite 18 (figure-upper) has 112 frames"},
        BrokenRule{"EventFigureFrames", "art/board.art", "sprite 45 wandering-treasure", "  cells 32",
                   "  cells 16", ErrorAt::BlockLine, "sprite 45 (wandering-treasure) has 16 frames"},
        BrokenRule{"BorderPiecesInOneSheet", "art/key-gems.art", "sprite 54 gem-border-1",
                   "  separate 2 3 6 7", "  # one sheet", ErrorAt::BlockLine,
                   "sprite 54 (gem-border-1) must keep each frame a separate image"},
        BrokenRule{"LocationPictureSize", "art/scenes.art", "sprite 85 location-caves", "  cell 640 640",
                   "  cell 640 480", ErrorAt::BlockLine, "sprite 85 (location-caves) is 640 x 480"}),
    [](const ::testing::TestParamInfo<BrokenRule>& info) { return std::string(info.param.name); });

}  // namespace
