// Test helper for the puzzle rules: the game's statics, the points and level-flag tables served
// from memory, texts that read "T<id>:{0}", the rules' hooks and sound requests recorded, and a
// board set up from rows of cell codes the way a level starts.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameClock.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameData.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardSubStates.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BonusItems.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/FigureMoves.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LandingResolution.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/NewBoard.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayRuleHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleBoard.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleRuleState.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleState.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/RuleSounds.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FixedMath.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextTable.h"
#include "cpp/defaultpkg/MIDletEnvironment.h"
#include "tests/game/core/GameDatabaseFixture.h"

namespace rule_test {

// What the rules asked of the world around them, and what that world answers.
struct World {
    std::vector<int32_t> sounds;
    std::vector<std::pair<int32_t, int32_t>> experienceEvents;
    std::vector<std::pair<int32_t, int32_t>> tutorialEvents;
    int32_t tutorialStepsRun = 0;
    int32_t fadeStarts = 0;
    int32_t tutorialStep = -1;
    int32_t modeLevel = 0;
    int32_t modeScore = 0;
    int32_t pendingEvent = -1;
    int32_t room = 0;
    int32_t cheatCell = -1;
};

inline World& world() {
    static World instance;
    return instance;
}

inline Ref<Random> fixtureRandom() {
    return GameClock::gameRandom();
}

inline PlayRuleHooks recordingHooks() {
    PlayRuleHooks hooks = defaultPlayRuleHooks();
    hooks.recordExperienceEvent = [](int32_t kind, int32_t value) {
        world().experienceEvents.emplace_back(kind, value);
    };
    hooks.tutorialStep = [] { return world().tutorialStep; };
    hooks.advanceTutorialStep = [] { ++world().tutorialStepsRun; };
    hooks.onTutorialEvent = [](int32_t kind, int32_t value) {
        world().tutorialEvents.emplace_back(kind, value);
    };
    hooks.modeLevel = [](int32_t) { return world().modeLevel; };
    hooks.modeScore = [](int32_t) { return world().modeScore; };
    hooks.pendingEventKind = [] { return world().pendingEvent; };
    hooks.currentRoom = [] { return world().room; };
    hooks.randomCellForCheatItem = [] { return world().cheatCell; };
    hooks.startLevelEndFade = [] { ++world().fadeStarts; };
    return hooks;
}

// Points table rows 0..36 (seconds, points per piece) and the jokers of bonus kinds 0..4.
struct RuleTables {
    std::vector<std::pair<int64_t, int64_t>> points = std::vector<std::pair<int64_t, int64_t>>(37, {0, 0});
    std::vector<int64_t> jokers = {1, 2, 3, 4, 9};
};

inline DatabaseSpec ruleDatabase(const RuleTables& tables) {
    DatabaseSpec db;
    db.dbTableCount = 16;
    for (int t = 0; t < 16; ++t)
        db.tables.push_back(TableSpec{{1}, {}, 0});
    db.tables[GameData::GROUP_MASK_TABLE].widths = {3};  // the group masks: one column of 3 bytes
    TableSpec& points = db.tables[11];
    points.widths = {2, 2};
    for (const auto& [seconds, perPiece] : tables.points)
        points.rows.push_back({seconds, perPiece});
    TableSpec& flags = db.tables[13];
    flags.widths = {1, 1};
    for (int64_t jokers : tables.jokers)
        flags.rows.push_back({0, jokers});
    return db;
}

class RuleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        initAllStatics();
        setGameRandomSource(&fixtureRandom);
        world() = World{};
        playRuleHooks() = recordingHooks();
        setEffectSink([](int32_t id) { world().sounds.push_back(id); });
        installTables(RuleTables{});
        for (int32_t id = 0; id < TextTable::TEXT_COUNT; ++id)
            (*TextTable::statics().texts)[id] = String::fromUtf8(
                std::string("T").append(std::to_string(id)).append(":{0}"));  // see rowsOfBoard()
        resetPuzzleRuleState();
        puzzleRecord() = PuzzleRecord{};
        mainStatics().GameMode = GameModes::CLASSIC;
        goals().goalType = -1;
        seed(1);
    }
    void TearDown() override {
        setEffectSink(nullptr);
        playRuleHooks() = defaultPlayRuleHooks();
        setGameRandomSource(nullptr);
        resetPuzzleRuleState();
        releaseAllStatics();
    }

    void installTables(const RuleTables& tables) {
        putDatabase(resources_, ruleDatabase(tables));
        ASSERT_EQ(GameData::loadDefinitions(), GameData::Status::Loaded);
    }
    // Points per piece for every row.
    void pointsPerPiece(int64_t perPiece, int64_t seconds = 0) {
        RuleTables tables;
        for (auto& row : tables.points)
            row = {seconds, perPiece};
        installTables(tables);
    }

    // Rows of cell codes separated by blanks, top row first.
    static void setBoard(const std::vector<std::string>& rows) {
        BoardBlock& b = board();
        b.cells = {};
        b.rows = static_cast<int32_t>(rows.size());
        int32_t cell = 0;
        for (const std::string& row : rows) {
            std::istringstream codes(row);
            int32_t width = 0;
            for (int32_t code; codes >> code; ++width)
                b.cells[static_cast<size_t>(cell++)] = static_cast<int8_t>(code);
            b.width = width;
        }
    }

    // Starts play on the board as a level does: rule state of a new board, the figure on its cell,
    // the rays scanned, the board waiting for input, the play clock at 0.
    static void startPlay(int32_t figureCell, int32_t colours = 4, int32_t piecesPerColour = 10) {
        goals().colourCount = colours;
        goals().piecesPerColour = piecesPerColour;
        resetRulesForNewBoard();
        BoardStateBlock& s = boardState();
        s.cursorX = cellColumn(figureCell);
        s.cursorY = cellRow(figureCell);
        s.cursorCell = figureCell;
        s.figureFacing = MoveDirection::DOWN;
        figureState().moveDistance = 0;
        scanRays();
        s.boardSubState = BoardSubState::INPUT;
        playTiming().playPhase = PlayPhase::PLAY;
        playTiming().timeLeft = playTiming().timeLimit = 60000;
        GameClock& clock = *mainStatics().playClock;
        clock.reset();
        clock.resume();
    }

    static void seed(int64_t value) { GameClock::gameRandom()->setSeed(value); }

    // One move as the board plays it, with the removal animation finished at once.
    static void move(int32_t bit) {
        ASSERT_TRUE(hasLanding(bit)) << "no landing in direction " << bit;
        moveCursor(bit);
        resolveLanding();
        if (boardState().boardSubState == BoardSubState::REMOVAL) {
            showRemovalScore();
            finishRemoval();
        }
    }

    // The codes of the board row by row, as setBoard takes them.
    static std::vector<std::string> rowsOfBoard() {
        std::vector<std::string> rows;
        for (int32_t y = 0; y < board().rows; ++y) {
            std::string row;
            for (int32_t x = 0; x < board().width; ++x) {
                // Appended apart: GCC 12 at -O3 reports a false overlap (-Wrestrict) in " " + a temporary.
                if (x) row += ' ';
                row += std::to_string(cellCode(cellAt(x, y)));
            }
            rows.push_back(row);
        }
        return rows;
    }

    static std::vector<int32_t> chainCells() {
        std::vector<int32_t> cells;
        for (int32_t i = 0; i < boardState().chainLength; ++i)
            cells.push_back(boardState().chainCells[static_cast<size_t>(i)]);
        return cells;
    }

    MemoryResources resources_;
};

}  // namespace rule_test
