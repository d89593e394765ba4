// vesk-probe greedy over the built content pack: levels set up as the game starts them and played
// by the probe's greedy player through the game's own rules. The first level of every scored mode
// and of the adventure is won in most seeds and the eleventh clearly less often; the report is the
// same for the same seeds, its counts add up, the tutorial's running-out time ends nothing, and bad
// arguments or a file that is no archive fail clearly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/play/ProbeRun.h"
#include "tests/runtime/files/TemporaryInstallFolder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kPack = fs::path(VESK_BINARY_DIR) / "vesk.res";

using probe_test::ProbeRun;
using probe_test::quoted;

// One level line of the report: its numbers by the word before them.
struct LevelLine {
    std::map<std::string, std::string> values;

    int number(const std::string& word) const { return std::stoi(values.at(word)); }
};

std::vector<LevelLine> levelLines(const std::string& out) {
    std::vector<LevelLine> lines;
    std::istringstream in(out);
    for (std::string text; std::getline(in, text);) {
        std::istringstream words(text);
        std::string first;
        words >> first;
        if (first != "level") continue;
        LevelLine line;
        std::string value;
        words >> value;
        line.values["level"] = value;
        for (std::string word; words >> word >> value;)
            line.values[word] = value;
        lines.push_back(line);
    }
    return lines;
}

class GreedyProbeTest : public ::testing::Test {
protected:
    void SetUp() override { dir_ = folder_.path(); }

    ProbeRun run(const std::string& arguments) const {
        return probe_test::runProbe(dir_, "greedy " + arguments);
    }

    TemporaryInstallFolder folder_;
    fs::path dir_;
};

// A new player must not lose the first level on a first honest try (one lost level ends a scored
// game): the greedy player, one move a second and no plan beyond the longest chain, wins it for
// at least 85 of the seeds 1 to 100 in Classic, Challenge and the adventure's first room (about
// 19 of 20 over many seeds). The eleventh level asks for more and gives less time a piece: it is
// won at least 10 seeds of 100 less often.
TEST_F(GreedyProbeTest, TheFirstLevelIsWonInMostSeedsAndTheEleventhLessOften) {
    constexpr int kSeeds = 100;
    constexpr int kFirstLevelBar = 85;
    constexpr int kHarderBy = 10;
    for (const std::string mode : {"0", "1", "2"}) {
        const ProbeRun first = run(quoted(kPack) + " " + mode + " 0 0 " + std::to_string(kSeeds));
        const ProbeRun eleventh = run(quoted(kPack) + " " + mode + " 10 10 " + std::to_string(kSeeds));
        ASSERT_EQ(first.exitCode, 0) << first.err;
        ASSERT_EQ(eleventh.exitCode, 0) << eleventh.err;
        const std::vector<LevelLine> firstLines = levelLines(first.out);
        const std::vector<LevelLine> eleventhLines = levelLines(eleventh.out);
        ASSERT_EQ(firstLines.size(), 1u) << first.out;
        ASSERT_EQ(eleventhLines.size(), 1u) << eleventh.out;
        const int firstWon = firstLines[0].number("won");
        EXPECT_GE(firstWon, kFirstLevelBar) << "mode " << mode << ": " << first.out;
        EXPECT_LE(eleventhLines[0].number("won"), firstWon - kHarderBy)
            << "mode " << mode << ": " << eleventh.out;
    }
}

TEST_F(GreedyProbeTest, TheSameSeedsGiveTheSameReportWhoseCountsAddUp) {
    for (const std::string mode : {"0", "1", "2"}) {
        const std::string arguments = quoted(kPack) + " " + mode + " 0 3 12";
        const ProbeRun first = run(arguments);
        const ProbeRun second = run(arguments);
        ASSERT_EQ(first.exitCode, 0) << first.err;
        EXPECT_EQ(first.out, second.out) << "mode " << mode;
        const std::vector<LevelLine> lines = levelLines(first.out);
        ASSERT_EQ(lines.size(), 4u) << first.out;
        for (size_t i = 0; i < lines.size(); ++i) {
            const LevelLine& line = lines[i];
            EXPECT_EQ(line.number("level"), static_cast<int>(i));
            EXPECT_EQ(line.number("seeds"), 12);
            EXPECT_EQ(line.number("won") + line.number("failed") + line.number("unfinished"), 12)
                << first.out;
            EXPECT_LE(line.number("timeout"), line.number("failed")) << first.out;
            // A level with a time limit ends within it (time bonuses aside) or by its goal.
            EXPECT_EQ(line.number("unfinished"), 0) << first.out;
            EXPECT_EQ(line.values.at("rate"), std::to_string(line.number("won") * 100 / 12) + "%");
        }
    }
}

// The tutorial has one level, and its time running out ends nothing: no tutorial fails for time.
TEST_F(GreedyProbeTest, TheTutorialNeverFailsForTime) {
    const ProbeRun result = run(quoted(kPack) + " 3 0 5 20");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::vector<LevelLine> lines = levelLines(result.out);
    ASSERT_EQ(lines.size(), 1u) << result.out;
    EXPECT_EQ(lines[0].number("timeout"), 0) << result.out;
    EXPECT_GT(lines[0].number("won"), 0) << result.out;
}

TEST_F(GreedyProbeTest, BadArgumentsAndAFileThatIsNoArchiveFail) {
    for (const std::string& arguments :
         {quoted(kPack) + " 4 0 0 1", quoted(kPack) + " 0 2 1 1", quoted(kPack) + " 0 0 0 0",
          quoted(kPack) + " 0 0 100 1", quoted(kPack) + " 0 0 0", std::string("")}) {
        const ProbeRun result = run(arguments);
        EXPECT_EQ(result.exitCode, 2) << arguments;
        EXPECT_EQ(result.out, "") << arguments;
    }
    const ProbeRun missing = run(quoted(dir_ / "missing.res") + " 0 0 0 1");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("cannot read"), std::string::npos) << missing.err;
    std::ofstream(dir_ / "text.res") << "not an archive";
    const ProbeRun text = run(quoted(dir_ / "text.res") + " 0 0 0 1");
    EXPECT_EQ(text.exitCode, 1);
    EXPECT_NE(text.err.find("no game database"), std::string::npos) << text.err;
}

}  // namespace
