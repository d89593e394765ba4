// vesk-probe board over the hand-checked inputs in tests/fixtures/board (each .out was worked out
// from the rules line by line, the random draws checked with java.util.Random in
// tests/fixtures/java/board), and over bad input: a message naming the line, nothing on standard
// output, exit code 1.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/game/play/ProbeRun.h"

namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(VESK_SOURCE_DIR) / "tests" / "fixtures" / "board";

using probe_test::ProbeRun;
using probe_test::readTextFile;

class BoardProbeTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vesk-board-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    ProbeRun run(const fs::path& input) const {
        return probe_test::runProbe(dir_, "board < '" + input.string() + "'");
    }
    ProbeRun runText(const std::string& text) const {
        std::ofstream(dir_ / "in", std::ios::binary) << text;
        return run(dir_ / "in");
    }

    fs::path dir_;
};

TEST_F(BoardProbeTest, HandCheckedInputsGiveTheirWorkedOutStates) {
    for (const char* name : {"plain-chain", "dropped-pair", "gate-switch"}) {
        const ProbeRun result = run(kFixtures / (std::string(name) + ".txt"));
        EXPECT_EQ(result.exitCode, 0) << name << ": " << result.err;
        EXPECT_EQ(result.out, readTextFile(kFixtures / (std::string(name) + ".out"))) << name;
        EXPECT_EQ(result.err, "") << name;
    }
}

TEST_F(BoardProbeTest, WithoutATimeTheGameComputesTheLimit) {
    const ProbeRun result = runText("size 4 1\nrow 1 2 3 4\ncolours 3\nfigure 1\nseed 5\n");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("\ntime 75000 75000\n"), std::string::npos) << result.out;
}

// "reload" stores the puzzle record in its mode's store, forgets the board and reads it back: the
// state block after it equals the one before it, in every mode and with items, a chain in the
// making, a goal's progress and refills pending, and play goes on from it as before.
TEST_F(BoardProbeTest, AReloadGivesTheSameStateBack) {
    const std::string board =
        "size 6 3\nrow 1 1 1 2 16 3\nrow 5 2 3 4 2 3\nrow 4 2 1 2 3 1\ncolours 4\npoints 3 2 10\n"
        "item 1 14\nitem 0 17\ngoal 2 12 0\nlevel 3\nfigure 0\nseed 9\n";
    for (const char* mode : {"0", "1", "2"}) {
        const std::string moves = "move right\nmove right\nmove right\nmove down\nmove right\n";
        const ProbeRun straight = runText(board + "mode " + mode + "\n" + moves + "show\nmove left\n");
        const ProbeRun reloaded =
            runText(board + "mode " + mode + "\n" + moves + "show\nreload\nshow\nmove left\n");
        ASSERT_EQ(reloaded.exitCode, 0) << mode << ": " << reloaded.err;
        const size_t first = reloaded.out.find("end\n") + 4;
        const size_t second = reloaded.out.find("end\n", first) + 4;
        EXPECT_EQ(reloaded.out.substr(0, first), reloaded.out.substr(first, second - first)) << mode;
        EXPECT_EQ(reloaded.out.substr(0, first) + reloaded.out.substr(second), straight.out) << mode;
    }
}

TEST_F(BoardProbeTest, BadInputNamesItsLineAndPrintsNothing) {
    const std::string board = "size 4 1\nrow 1 2 3 4\ncolours 2\nfigure 0\nseed 1\n";
    // The longest ticks, more of them than the play clock counts: the 179th passes its count.
    std::string longTicks;
    for (int i = 0; i < 180; ++i)
        longTicks += "tick 5998980\n";
    struct Case {
        const char* name;
        std::string input;
        const char* message;
    };
    for (const Case& c : {
             Case{"UnknownWord", board + "fly away\n", "line 6: unknown word 'fly'"},
             Case{"MissingValue", "size 4 1\nrow 1 2 3 4\ncolours\n", "line 3: missing colours"},
             Case{"WidthOutOfRange", "size 7 1\n", "line 1: width 7 is outside 4..6"},
             Case{"CellCodeOutOfRange", "size 4 1\nrow 1 2 20 4\n", "line 2: cell code 20 is outside 0..19"},
             Case{"NotANumber", "size 4 1\nrow 1 2 x 4\n", "line 2: cell code 'x' is not a number"},
             Case{"SetupAfterACommand", board + "move right\npieces 4\n",
                  "line 7: set-up line 'pieces' after a command"},
             Case{"TooFewRows", "size 4 2\nrow 1 2 3 4\ncolours 2\nfigure 0\nseed 1\nshow\n",
                  "line 6: 1 rows given; 'size' at line 1 asks for 2"},
             Case{"TooManyRows", "size 4 1\nrow 1 2 3 4\nrow 1 2 3 4\n", "line 3: more rows than the 1"},
             Case{"SeedMissing", "size 4 1\nrow 1 2 3 4\ncolours 2\nfigure 0\n", "line 4: 'seed' is missing"},
             Case{"FigureOffTheBoard", "size 4 1\nrow 1 2 3 4\ncolours 2\nfigure 4\nseed 1\n",
                  "line 4: figure cell 4 is off the board"},
             Case{"TickNotAFrame", board + "tick 50\n", "line 6: tick 50 is no multiple of 60"},
             // Times beyond what a level's timer holds (99:59) would overflow the level timer.
             Case{"TimeOutOfRange", board + "time 2147483647\n",
                  "line 6: time 2147483647 is outside 0..5999000"},
             Case{"TickOutOfRange", board + "tick 6000000\n", "line 6: tick 6000000 is outside 1..5999000"},
             Case{"TicksAddUpTooFar", board + longTicks,
                  "line 184: the ticks add up to more than 1073741823"},
             Case{"NoDirection", board + "move north\n", "line 6: 'north' is no direction"},
             Case{"GivenTwice", board + "colours 3\n", "line 6: 'colours' is given twice (first at line 3)"},
             Case{"TrailingWord", "size 4 1 2\n", "line 1: unexpected '2'"},
         }) {
        const ProbeRun result = runText(c.input);
        EXPECT_EQ(result.exitCode, 1) << c.name;
        EXPECT_EQ(result.out, "") << c.name;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << c.name << ": " << result.err;
    }
}

}  // namespace
