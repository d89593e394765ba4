// Test helper for the adventure's rules: the game's statics, a game generator with a chosen seed,
// a game database whose gameplay tables the test can set, a clean adventure state, the effect
// pool, and hooks that record the sounds, repaints and background redraws the rules ask for.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameClock.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameData.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/PuzzleRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SaveRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/AdventureHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardLayout.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/EffectPool.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/EventScene.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/FigureMoves.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/GemRegions.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/HeroWalk.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/KeyGemBoard.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayRuleHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ResultStage.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/RuleSounds.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FixedMath.h"
#include "cpp/defaultpkg/MIDletEnvironment.h"
#include "tests/game/core/GameDatabaseFixture.h"

namespace adventure_test {

// What the rules asked for: sounds, repaints, background redraws, command refreshes.
struct Recorded {
    std::vector<int32_t> sounds;
    int32_t fullRepaints = 0;
    int32_t backgroundRedraws = 0;
    int32_t commandRefreshes = 0;
};

inline Recorded& recorded() {
    static Recorded instance;
    return instance;
}

inline void installRecorders() {
    AdventureHooks& hooks = adventureHooks();
    hooks.invalidateBackground = [](int32_t) { ++recorded().backgroundRedraws; };
    PlayRuleHooks& rules = playRuleHooks();
    rules.requestRepaint = [](bool full) {
        if (full) ++recorded().fullRepaints;
    };
    rules.refreshCommandsIfChanged = [] { ++recorded().commandRefreshes; };
    setEffectSink([](int32_t sound) { recorded().sounds.push_back(sound); });
}

// The particle arrays of the effect pool, as the scenes and the shower use them.
inline int32_t& particleX(int32_t i) {
    return (*EffectPool::statics().effectX)[i];
}
inline int32_t& particleY(int32_t i) {
    return (*EffectPool::statics().effectY)[i];
}
inline int32_t& particleP(int32_t i) {
    return (*EffectPool::statics().particleData)[i];
}

// The gameplay tables as the content pack has them: event percentages (10), bonus-item levels
// (13) and goal weights (14).
struct GameplayTables {
    std::vector<int64_t> eventPercentages = {20, 20, 15, 15, 15, 10, 5};
    int64_t lateEventsFirstLevel = 9;  // table 13 row 4 column 0
    std::vector<int64_t> goalWeights = {30, 20, 15, 10, 10, 5, 5, 5};
};

class AdventureTest : public ::testing::Test {
protected:
    void SetUp() override {
        initAllStatics();
        previousSource_ = setGameRandomSource([] { return GameClock::gameRandom(); });
        seedRandom(1);
        recorded() = Recorded{};
        installRecorders();
        initEffectPool();
        setTables(GameplayTables{});
        saveRecord() = SaveRecord{};
        puzzleRecord() = PuzzleRecord{};
        KeyGemBoard::resetState();
        GemRegions::resetState();
        HeroWalk::resetState();
        EventScene::resetState();
        resultStage() = ResultStage{};
        figureState() = FigureState{};
        boardLayout().roomColumns = 6;  // a 480-pixel-wide screen
        mainStatics().GameMode = 2;
        mainStatics().flowClock->reset();
    }

    void TearDown() override {
        adventureHooks() = defaultAdventureHooks();
        playRuleHooks() = defaultPlayRuleHooks();
        setEffectSink(nullptr);
        EffectPool::resetStatics();
        setGameRandomSource(previousSource_);
        releaseAllStatics();
    }

    static void seedRandom(int64_t seed) { GameClock::gameRandom() = makeRef<Random>(seed); }

    // Installs a database whose sixteen tables are all read at start-up, with the gameplay tables
    // given.
    void setTables(const GameplayTables& tables) {
        DatabaseSpec db = standardDatabase();
        db.dbTableCount = GameData::TABLE_COUNT;
        for (TableSpec& table : db.tables)
            table.group = 0;
        TableSpec& events = db.tables[10];
        events.widths = {1};
        events.rows.clear();
        for (int64_t percent : tables.eventPercentages)
            events.rows.push_back({percent});
        TableSpec& levels = db.tables[13];
        levels.widths = {1, 1};
        levels.rows = {{2, 0}, {3, 0}, {5, 0}, {7, 0}, {tables.lateEventsFirstLevel, 0}};
        TableSpec& goals = db.tables[14];
        goals.widths = {1};
        goals.rows.clear();
        for (int64_t weight : tables.goalWeights)
            goals.rows.push_back({weight});
        putDatabase(resources_, db);
        ASSERT_EQ(GameData::loadDefinitions(), GameData::Status::Loaded);
    }

    static void setPlayFrame(int32_t frame) { puzzleRecord().timing.playFrame = frame; }
    static void advancePlayFrames(int32_t frames) { puzzleRecord().timing.playFrame += frames; }
    // The flow clock's reading, as the frame tick leaves it.
    static void setFlowTime(int32_t ms) { mainStatics().flowClock->time = ms; }

    static ProgressBlock& progress() { return saveRecord().progress; }

private:
    MemoryResources resources_;
    GameRandomSource previousSource_ = nullptr;
};

}  // namespace adventure_test
