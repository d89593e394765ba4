// vesk-probe level over the built content pack: for every game mode at levels 0, 3, 6, 9, 19 and 40
// with a few seeds, the board is a layout of the drawn size (the layout's empty cells and fixed
// pieces where it has them), the goal target follows its formula for the board and the level, and
// the time limit follows the limit's formula. The layouts and the level table are read here through
// the game's readers from the same pack. Bad arguments and a file that is no archive fail clearly.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/play/LevelLayouts.h"
#include "tests/game/play/PackLevelData.h"
#include "tests/game/play/ProbeRun.h"
#include "tests/runtime/files/TemporaryInstallFolder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kPack = fs::path(VESK_BINARY_DIR) / "vesk.res";

using probe_test::ProbeRun;
using probe_test::quoted;

// The probe's output as its lines' words, keyed by the first word (rows in order under "row").
std::multimap<std::string, std::vector<int64_t>> linesOf(const std::string& out) {
    std::multimap<std::string, std::vector<int64_t>> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        std::vector<int64_t> numbers;
        for (int64_t value = 0; words >> value;)
            numbers.push_back(value);
        lines.emplace(key, numbers);
    }
    return lines;
}

class LevelProbeTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = folder_.path();
        fs::create_symlink(kPack, dir_ / "vesk.res");
        ASSERT_TRUE(play_test::loadPackLevelData());
    }
    void TearDown() override { play_test::releasePackLevelData(); }

    ProbeRun run(const std::string& arguments) const {
        return probe_test::runProbe(dir_, "level " + arguments);
    }

    TemporaryInstallFolder folder_;
    fs::path dir_;
};

// The goal target of a goal type for a board and level (the formulas of the level set-up).
int64_t expectedTarget(int64_t type, int64_t level, int64_t w, int64_t h, bool shaped, int64_t colours,
                       int64_t pieces) {
    int64_t target = 0;
    switch (type) {
        case 1:
            target = h * (level + (shaped ? 17 : 21)) * 5 / 100;
            break;
        case 2:
            target = w * std::min<int64_t>(level + 51, 70) * h / 100;
            break;
        case 3:
            target = w * std::min<int64_t>(level + 36, 60) * h / 100;
            break;
        case 4:
            target = shaped ? w * std::min<int64_t>(level + 46, 59) * h / 100
                            : w * std::min<int64_t>(level + 38, 51) * h / 100;
            break;
        case 5:
            target = colours * pieces * 60 / 100;
            break;
        case 6:
            target = colours * pieces * 40 / 100;
            break;
        case 7:
            target = (w * h - 16) / 6 + 2;
            break;
        default:
            break;
    }
    return std::min<int64_t>(target, 99);
}

// The limit from the goal, the colours and the mode's level (the tutorial's level is 0).
int64_t expectedTimeLimit(int64_t mode, int64_t level, int64_t type, int64_t target, int64_t colours,
                          int64_t pieces) {
    static const int64_t kFactors[] = {0, 3, 2, 2, 2, 2, 2, 15};
    const int64_t modeLevel = mode == 3 ? 0 : level;
    const int64_t base = mode == 0 || type == 0 ? std::min<int64_t>(colours * pieces, 99)
                         : type < 0             ? 0
                                                : std::min<int64_t>(target * kFactors[type], 99);
    const int64_t factor = std::max<int64_t>(colours * 10 + 220 - 7 * modeLevel, 50);
    return base * factor * 1000 / 100;
}

TEST_F(LevelProbeTest, LevelsAreLayoutsOfTheirSizeWithTheirTargetAndTime) {
    int checked = 0;
    for (int mode = 0; mode <= 3; ++mode) {
        for (int level : {0, 3, 6, 9, 19, 40}) {
            for (int seed : {1, 7, 2024}) {
                const std::string label = "mode " + std::to_string(mode) + " level " + std::to_string(level) +
                                          " seed " + std::to_string(seed);
                const ProbeRun result = run(quoted(kPack) + " " + std::to_string(mode) + " " +
                                            std::to_string(level) + " " + std::to_string(seed));
                ASSERT_EQ(result.exitCode, 0) << label << ": " << result.err;
                const auto lines = linesOf(result.out);
                const std::vector<int64_t> size = lines.find("board")->second;
                const int64_t w = size[0];
                const int64_t h = size[1];
                const int64_t layout = lines.find("layout")->second[0];
                const bool shaped = lines.find("layout")->second[1] != 0;
                const std::vector<int64_t> goal = lines.find("goal")->second;
                const std::vector<int64_t> colours = lines.find("colours")->second;
                const int64_t limit = lines.find("time")->second[0];

                // The layout of the board's size (the tutorial's whatever the size); its empty
                // cells, markers, stones, gates and jokers are the board's, its other cells hold
                // pieces (relics where the relics goal put them).
                const auto& layouts = LevelLayouts::statics().table.layouts;
                ASSERT_GE(layout, 0) << label;
                ASSERT_LT(layout, static_cast<int64_t>(layouts.size())) << label;
                const std::vector<int8_t>& codes = layouts[static_cast<size_t>(layout)];
                if (mode != 3) {
                    EXPECT_EQ(static_cast<int64_t>(codes.size()), w * h) << label;
                } else {
                    EXPECT_EQ(layout, static_cast<int64_t>(layouts.size()) - 1) << label;
                }
                std::vector<int64_t> cells;
                for (auto row = lines.lower_bound("row"); row != lines.upper_bound("row"); ++row)
                    cells.insert(cells.end(), row->second.begin(), row->second.end());
                ASSERT_EQ(static_cast<int64_t>(cells.size()), w * h) << label;
                int relics = 0;
                for (int64_t i = 0; i < w * h; ++i) {
                    const int code =
                        i < static_cast<int64_t>(codes.size()) ? codes[static_cast<size_t>(i)] : 0;
                    const int64_t cell = cells[static_cast<size_t>(i)];
                    if (cell >= 6 && cell <= 12) {
                        ++relics;
                        continue;
                    }
                    static const std::map<int, int64_t> kFixed = {{0, 0}, {2, 14}, {3, 15}, {4, 19}, {5, 5}};
                    if (kFixed.count(code) != 0) {
                        EXPECT_EQ(cell, kFixed.at(code)) << label << " cell " << i;
                    } else {
                        EXPECT_TRUE(cell >= 1 && cell <= 4) << label << " cell " << i;
                    }
                }

                // The goal's target, and the time from it.
                if (mode == 1 || mode == 2) {
                    EXPECT_EQ(goal[1], expectedTarget(goal[0], level, w, h, shaped, colours[0], colours[1]))
                        << label;
                    EXPECT_EQ(relics, goal[0] == 7 ? goal[1] : 0) << label;
                } else {
                    EXPECT_EQ(goal[0], mode == 3 ? 0 : -1) << label;
                    EXPECT_EQ(relics, 0) << label;
                }
                EXPECT_EQ(limit, expectedTimeLimit(mode, level, goal[0], goal[1], colours[0], colours[1]))
                    << label;
                EXPECT_EQ(result.out.substr(result.out.size() - 4), "end\n") << label;
                ++checked;
            }
        }
    }
    EXPECT_EQ(checked, 72);
}

TEST_F(LevelProbeTest, TheSameSeedGivesTheSameLevel) {
    const ProbeRun first = run(quoted(kPack) + " 1 9 31337");
    const ProbeRun second = run(quoted(kPack) + " 1 9 31337");
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_EQ(first.out, second.out);
}

TEST_F(LevelProbeTest, BadArgumentsAndAFileThatIsNoArchiveFail) {
    for (const std::string& arguments :
         {quoted(kPack) + " 4 0 1", quoted(kPack) + " 0 -1 1", quoted(kPack) + " 0 10000 1",
          quoted(kPack) + " 0 2147483647 0", quoted(kPack) + " 0 0", std::string("")}) {
        const ProbeRun result = run(arguments);
        EXPECT_EQ(result.exitCode, 2) << arguments;
        EXPECT_EQ(result.out, "") << arguments;
    }
    const ProbeRun missing = run(quoted(dir_ / "missing.res") + " 0 0 1");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("cannot read"), std::string::npos) << missing.err;
    std::ofstream(dir_ / "text.res") << "not an archive";
    const ProbeRun text = run(quoted(dir_ / "text.res") + " 0 0 1");
    EXPECT_EQ(text.exitCode, 1);
    EXPECT_NE(text.err.find("no game database"), std::string::npos) << text.err;
    EXPECT_EQ(text.out, "");
}

}  // namespace
