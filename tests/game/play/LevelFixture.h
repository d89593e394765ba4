// Test helper for the level lifecycle: the puzzle rules' fixture with the level tables (bonus item
// levels, goal weights, level layout rows) served from memory, board layouts put straight into the
// layout table, and the board's own update and level-end fade in the rules' hook table.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/play/BoardUpdate.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/CellCodes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/CheatCodes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelGoals.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelLayouts.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelLifecycleHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayUpdate.h"
#include "tests/game/play/RuleFixture.h"

namespace level_test {

using rule_test::world;

// One row of the level layout table: width, rows, layout choice, colours, pieces per colour.
using LevelRow = std::array<int64_t, 5>;

struct LevelTables {
    std::vector<LevelRow> levels = std::vector<LevelRow>(20, LevelRow{5, 4, 1, 3, -1});
    std::vector<int64_t> goalWeights = {30, 20, 15, 10, 10, 5, 5, 5};
    // Per bonus item kind: the first level (from 1) and the jokers that make it.
    std::vector<std::pair<int64_t, int64_t>> itemFlags = {{2, 1}, {3, 2}, {5, 3}, {7, 4}, {9, 9}};
    // Seconds and points per piece for removals of 0 to 36 pieces.
    std::vector<std::pair<int64_t, int64_t>> points = std::vector<std::pair<int64_t, int64_t>>(37, {0, 10});
};

inline DatabaseSpec levelDatabase(const LevelTables& tables) {
    DatabaseSpec db = rule_test::ruleDatabase(rule_test::RuleTables{});
    TableSpec& points = db.tables[11];
    points.rows.clear();
    for (const auto& [seconds, perPiece] : tables.points)
        points.rows.push_back({seconds, perPiece});
    TableSpec& flags = db.tables[13];
    flags.rows.clear();
    for (const auto& [firstLevel, jokers] : tables.itemFlags)
        flags.rows.push_back({firstLevel, jokers});
    TableSpec& weights = db.tables[14];
    weights.widths = {1};
    for (int64_t weight : tables.goalWeights)
        weights.rows.push_back({weight});
    TableSpec& levels = db.tables[15];
    levels.widths = {1, 1, 1, 1, 1};
    for (const LevelRow& row : tables.levels)
        levels.rows.push_back({row[0], row[1], row[2], row[3], row[4]});
    return db;
}

// A layout of one code for every cell.
inline std::vector<int8_t> fullLayout(int32_t cells, int8_t code = LevelLayouts::Code::RANDOM_COLOUR) {
    return std::vector<int8_t>(static_cast<size_t>(cells), code);
}

// A generator that answers 0 to every draw, for the searches that must end without the draw they
// wait for.
class SameNumberRandom final : public Random {
public:
    SameNumberRandom() : Random(0) {}
    int32_t nextInt() override { return 0; }
};

inline Ref<Random> sameNumberSource() {
    static Ref<Random> random = makeRef<SameNumberRandom>();
    return random;
}

class LevelFixture : public rule_test::RuleFixture {
protected:
    void SetUp() override {
        RuleFixture::SetUp();
        installLevelTables(LevelTables{});
        installLevelLifecycleHooks();
    }
    void TearDown() override {
        removeLevelLifecycleHooks();
        RuleFixture::TearDown();
    }

    void installLevelTables(const LevelTables& tables) {
        putDatabase(resources_, levelDatabase(tables));
        ASSERT_EQ(GameData::loadDefinitions(), GameData::Status::Loaded);
    }
    // The same row for every level.
    void everyLevel(const LevelRow& row) {
        LevelTables tables;
        tables.levels.assign(20, row);
        installLevelTables(tables);
    }

    // The layout table: layouts in order (the last is the tutorial's) and the mask of shaped ones.
    static void setLayouts(std::vector<std::vector<int8_t>> layouts, uint32_t shapedMask) {
        LevelLayouts::Statics& s = LevelLayouts::statics();
        s.table.layouts = std::move(layouts);
        s.table.flagMask = shapedMask;
        s.status = LevelLayouts::Status::Loaded;
    }

    // The cells of the board as codes, cell 0 first.
    static std::vector<int32_t> cells() {
        std::vector<int32_t> codes;
        for (int32_t cell = 0; cell < boardCellCount(); ++cell)
            codes.push_back(cellCode(cell));
        return codes;
    }

    // Frames of play as the play screen runs them: the flow clock moves on by a frame, then the play
    // update (the play clock follows the flow clock).
    static void frames(int32_t count) {
        for (int32_t i = 0; i < count; ++i) {
            mainStatics().postedCommand = -1;
            flowClock().time += 60;
            updatePlayScreen();
        }
    }
};

}  // namespace level_test
