// vesk-probe greedy RES MODE FIRST LAST SEEDS: how winnable the levels of a game mode are. For
// each level from FIRST to LAST (the slot's level, the adventure's room at its first location;
// the tutorial has only level 0) and each seed 1..SEEDS, the level is set up from the resource
// archive RES as the game starts it (the game's generator seeded with the seed; in the adventure
// the room's offers and event are drawn first and the hero leaves on the left for odd seeds) and
// played by a simple greedy player: one move a second, always the move that extends or finishes
// the longest chain (a chain of a colour the goal punishes counts against it). The play runs the
// game's own rules frame by frame, level time, animations and time bonuses included.
//
// Output, one line per level:
//   level N seeds S won W failed F timeout O unfinished U rate R% limit T played P left L
// O counts the failed levels whose time ran out (the others ended with no move left or no way to
// reach the goal). R is the share won, in whole percent; T the mean time limit in seconds; P and L the mean
// play time and time left of the won levels in seconds ("-" when none was won). Unfinished levels were still
// running after 15 minutes of play (the tutorial's time ends nothing). In the modes with goals (1 and 2) each
// level line is followed by one line per goal type the seeds drew:
//     goal TYPE seeds S won W
// A missing or unreadable archive, tables or layouts print the reason on standard error and exit
// with 1; bad arguments exit with 2.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "GreedyPlayer.h"
#include "LevelArchive.h"
#include "ProbeCommand.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameClock.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SaveRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/AdventureEvents.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelLifecycleHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelStart.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/MetaGameHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayRuleHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleRuleState.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleState.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/RoomOffers.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/RuleSounds.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/TutorialSteps.h"

namespace {

using GreedyPlayer::LevelResult;
using GreedyPlayer::Outcome;
using LevelArchive::numberOf;

constexpr int32_t kMostLevels = 99;
constexpr int32_t kMostSeeds = 100000;

struct Counts {
    int32_t seeds = 0;
    int32_t won = 0;
};

struct LevelTally {
    int32_t seeds = 0;
    int32_t won = 0;
    int32_t failed = 0;
    int32_t timedOut = 0;
    int32_t unfinished = 0;
    int64_t limitMs = 0;
    int64_t wonPlayedMs = 0;
    int64_t wonLeftMs = 0;
    std::map<int32_t, Counts> byGoal;  // goal type -> seeds and wins

    void add(const LevelResult& result, int32_t goalType) {
        ++seeds;
        Counts& goal = byGoal[goalType];
        ++goal.seeds;
        if (result.outcome == Outcome::Won) ++goal.won;
        limitMs += result.timeLimitMs;
        if (result.outcome == Outcome::Won) {
            ++won;
            wonPlayedMs += result.playedMs;
            wonLeftMs += result.timeLeftMs;
        } else if (result.outcome == Outcome::Failed) {
            ++failed;
            if (result.timeLeftMs == 0) ++timedOut;
        } else {
            ++unfinished;
        }
    }
};

std::string seconds(int64_t totalMs, int32_t count) {
    if (count == 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(totalMs) / count / 1000.0);
    return text;
}

std::string describe(int32_t level, const LevelTally& t) {
    return "level " + std::to_string(level) + " seeds " + std::to_string(t.seeds) + " won " +
           std::to_string(t.won) + " failed " + std::to_string(t.failed) + " timeout " +
           std::to_string(t.timedOut) + " unfinished " + std::to_string(t.unfinished) + " rate " +
           std::to_string(t.seeds ? t.won * 100 / t.seeds : 0) + "% limit " + seconds(t.limitMs, t.seeds) +
           " played " + seconds(t.wonPlayedMs, t.won) + " left " + seconds(t.wonLeftMs, t.won) + "\n";
}

std::string describeGoals(const LevelTally& t) {
    std::string out;
    for (const auto& [type, counts] : t.byGoal)
        out += "  goal " + std::to_string(type) + " seeds " + std::to_string(counts.seeds) + " won " +
               std::to_string(counts.won) + "\n";
    return out;
}

// The game's rules with the modules around them that a level's play reaches: the game modes and
// the tutorial, the level lifecycle and the adventure's event. Experiences are not counted and
// no sound is asked for.
void installPlayHooks() {
    MetaGameHooks::install();
    installLevelLifecycleHooks();
    installAdventureRuleHooks();
    playRuleHooks().recordExperienceEvent = [](int32_t, int32_t) {};
    setEffectSink([](int32_t) {});
}

// A fresh puzzle of the mode at the level, set up as the game starts it with the seed.
void startLevel(int32_t mode, int32_t level, int64_t seed) {
    puzzleRecord() = PuzzleRecord{};
    resetPuzzleRuleState();
    TutorialSteps::resetStatics();
    GameClock::gameRandom()->setSeed(seed);
    mainStatics().GameMode = mode;
    ProgressBlock& progress = saveRecord().progress;
    if (mode == GameModes::ADVENTURE) {
        progress.currentLocation = 0;
        progress.currentRoom = level;
        rollPuzzleChoices();
        rollAdventureEvent();
        progress.heroOnLeft = (seed & 1) != 0;
    } else if (mode != GameModes::TUTORIAL) {
        progress.modeLevels[static_cast<size_t>(mode)] = level;
    }
    startNewBoard(mode == GameModes::TUTORIAL ? 0 : level);
}

int runGreedy(ProbeArguments arguments) {
    const bool counted = arguments.size() == 5;
    const auto mode = counted ? numberOf<int32_t>(arguments[1], 0, 3) : std::nullopt;
    const auto first = counted ? numberOf<int32_t>(arguments[2], 0, kMostLevels) : std::nullopt;
    const auto last = counted ? numberOf<int32_t>(arguments[3], 0, kMostLevels) : std::nullopt;
    const auto seeds = counted ? numberOf<int32_t>(arguments[4], 1, kMostSeeds) : std::nullopt;
    if (!mode || !first || !last || *last < *first || !seeds) {
        std::fprintf(stderr, "usage: vesk-probe greedy RES MODE(0..3) FIRST LAST(FIRST..%d) SEEDS(1..%d)\n",
                     kMostLevels, kMostSeeds);
        return ProbeExit::kUsage;
    }
    const std::string archive(arguments[0]);
    if (!std::filesystem::is_regular_file(archive)) {
        std::fprintf(stderr, "vesk-probe greedy: cannot read %s\n", archive.c_str());
        return ProbeExit::kFailure;
    }
    LevelArchive::ArchiveFolder folder(archive);
    if (!folder.ready()) {
        std::fprintf(stderr, "vesk-probe greedy: cannot open %s as the game's archive\n", archive.c_str());
        return ProbeExit::kFailure;
    }
    LevelArchive::prepareGame();
    installPlayHooks();
    if (const std::optional<std::string> problem = LevelArchive::readLevelData()) {
        std::fprintf(stderr, "vesk-probe greedy: %s: %s\n", archive.c_str(), problem->c_str());
        return ProbeExit::kFailure;
    }
    const int32_t lastLevel = *mode == GameModes::TUTORIAL ? *first : *last;
    for (int32_t level = *first; level <= lastLevel; ++level) {
        LevelTally tally;
        for (int32_t seed = 1; seed <= *seeds; ++seed) {
            startLevel(*mode, level, seed);
            const int32_t goalType = goals().goalType;
            tally.add(GreedyPlayer::playLevel(), goalType);
        }
        std::string line = describe(level, tally);
        if (*mode == GameModes::CHALLENGE || *mode == GameModes::ADVENTURE) line += describeGoals(tally);
        std::fwrite(line.data(), 1, line.size(), stdout);
    }
    return std::fflush(stdout) == 0 ? ProbeExit::kSuccess : ProbeExit::kFailure;
}

const ProbeCommand command{
    "greedy", "RES MODE FIRST LAST SEEDS  win rates of levels played by a simple greedy player", runGreedy};

}  // namespace
