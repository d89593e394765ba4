// vesk-probe level RES MODE LEVEL SEED: sets up a level the way the game starts one, from the
// resource archive RES: the level tables (bonus item levels, goal weights, level layouts) and the
// board layouts "/leveldefinitions" are read through the game's own readers, the game's generator
// is seeded with SEED, and the level start runs for game mode MODE (0 and 1 the scored games, 2 the
// adventure, 3 the tutorial) at level LEVEL (the slot's level, or the adventure's room, 0..9999: no
// game slot holds more). In the
// adventure the room's two offers are drawn first, as a room does, and the hero takes offer B.
//
// Output, one item a line:
//   board W R / row C1 .. CW (R lines)   the cells, as "vesk-probe board" prints them
//   figure CELL                          the figure's start cell
//   layout INDEX FLAGGED                 the layout the board was filled from (-1: none), 1 if shaped
//   goal TYPE TARGET COLOUR              the goal type (-1 none), its target and target colour
//   colours N PIECES                     the colours in play and the pieces per colour
//   items MASK                           the bonus item kinds the level allows
//   scenery SET FRAME VARIANT EXTRA A B  the scenery bytes
//   time LIMIT                           the level's time limit in ms
//   end
// A missing or unreadable archive, tables or layouts print the reason on standard error and exit
// with 1.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "LevelArchive.h"
#include "ProbeCommand.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameClock.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SaveRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/StoredLimits.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelLayouts.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelLifecycleHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelStart.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/MetaGameHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleBoard.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleState.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/RoomOffers.h"

namespace {

using LevelArchive::numberOf;

// The mode's slot as a game of that mode at that level holds it.
void enterMode(int32_t mode, int32_t level) {
    mainStatics().GameMode = mode;
    ProgressBlock& progress = saveRecord().progress;
    if (mode == GameModes::ADVENTURE) {
        progress.currentRoom = level;
        progress.heroOnLeft = false;
        rollPuzzleChoices();
    } else if (mode != GameModes::TUTORIAL) {
        progress.modeLevels[static_cast<size_t>(mode)] = level;
    }
}

std::string describeLevel() {
    std::string out;
    auto line = [&out](const std::string& text) { out += text + "\n"; };
    const BoardBlock& b = board();
    const GoalBlock& g = goals();
    line("board " + std::to_string(b.width) + " " + std::to_string(b.rows));
    for (int32_t y = 0; y < b.rows; ++y) {
        // Appended in place: GCC 12 at -O3 reports a false overlap (-Wrestrict) in " " + a temporary.
        std::string row = "row";
        for (int32_t x = 0; x < b.width; ++x)
            row.append(" ").append(std::to_string(cellCode(cellAt(x, y))));
        line(row);
    }
    line("figure " + std::to_string(boardState().cursorCell));
    line("layout " + std::to_string(g.layoutIndex) + " " + (LevelLayouts::isLayoutFlagged() ? "1" : "0"));
    line("goal " + std::to_string(g.goalType) + " " + std::to_string(g.goalTarget) + " " +
         std::to_string(g.targetColour));
    line("colours " + std::to_string(g.colourCount) + " " + std::to_string(g.piecesPerColour));
    line("items " + std::to_string(g.enabledBonusItems));
    line("scenery " + std::to_string(g.scenerySet) + " " + std::to_string(g.sceneryFrame) + " " +
         std::to_string(g.sceneryVariant) + " " + std::to_string(g.sceneryExtra) + " " +
         std::to_string(static_cast<uint8_t>(g.decorationBitsA)) + " " +
         std::to_string(static_cast<uint8_t>(g.decorationBitsB)));
    line("time " + std::to_string(playTiming().timeLimit));
    line("end");
    return out;
}

int runLevel(ProbeArguments arguments) {
    const auto mode = arguments.size() == 4 ? numberOf<int32_t>(arguments[1], 0, 3) : std::nullopt;
    const auto level =
        arguments.size() == 4 ? numberOf<int32_t>(arguments[2], 0, StoredLimits::MAX_LEVEL) : std::nullopt;
    const auto seed =
        arguments.size() == 4 ? numberOf<int64_t>(arguments[3], INT64_MIN, INT64_MAX) : std::nullopt;
    if (!mode || !level || !seed) {
        std::fprintf(stderr, "usage: vesk-probe level RES MODE(0..3) LEVEL(0..%d) SEED\n",
                     StoredLimits::MAX_LEVEL);
        return ProbeExit::kUsage;
    }
    const std::string archive(arguments[0]);
    if (!std::filesystem::is_regular_file(archive)) {
        std::fprintf(stderr, "vesk-probe level: cannot read %s\n", archive.c_str());
        return ProbeExit::kFailure;
    }
    LevelArchive::ArchiveFolder folder(archive);
    if (!folder.ready()) {
        std::fprintf(stderr, "vesk-probe level: cannot open %s as the game's archive\n", archive.c_str());
        return ProbeExit::kFailure;
    }
    LevelArchive::prepareGame();
    MetaGameHooks::install();
    installLevelLifecycleHooks();
    if (const std::optional<std::string> problem = LevelArchive::readLevelData()) {
        std::fprintf(stderr, "vesk-probe level: %s: %s\n", archive.c_str(), problem->c_str());
        return ProbeExit::kFailure;
    }
    GameClock::gameRandom()->setSeed(*seed);
    enterMode(*mode, *level);
    startNewBoard(*level);
    const std::string out = describeLevel();
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? ProbeExit::kSuccess : ProbeExit::kFailure;
}

const ProbeCommand command{
    "level", "RES MODE LEVEL SEED  set up a level from a resource archive as the game does", runLevel};

}  // namespace
