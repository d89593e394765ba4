// The walk through the whole flow: the real game runs headless over our content, and each shard
// walks one part of the flow (the start-up, or what one main-menu entry leads to), pressing every
// command each screen offers and checking every screen change against the flow graph read from the
// built pack. Each shard writes what it reached to a file; the coverage test then compares the
// union with the graph and names every screen and command never reached, apart from the known gaps
// (tests/fixtures/e2e/flow-walk-gaps.txt, each with its reason). The shards are separate tests so
// that they run in parallel; CMake registers one per shard name and runs the coverage test after.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/e2e/FlowWalk.h"

namespace {

namespace fs = std::filesystem;
using flowwalk::Action;
using flowwalk::Shard;

const fs::path kResultDir = fs::path(VESK_BINARY_DIR) / "e2e-walk" / "results";

Action listCommand(int32_t command) {
    return flowwalk::rowAction(-1, command);
}

// The main menu's list rows and the Play branches; every shard ends where it comes back to the main
// menu. The Play shards stop at the game mode menu, which the mode shards take over.
std::vector<Shard> shards() {
    std::vector<Shard> all;
    Shard startup;
    startup.name = "startup";
    startup.startFromFirstScreen = true;
    startup.stops = {flowwalk::kMainMenu};
    all.push_back(startup);
    Shard noSaving = startup;
    noSaving.name = "startup-no-saving";
    noSaving.blockedStores = {"gd.rs"};
    all.push_back(noSaving);
    Shard noMoreGames = startup;
    noMoreGames.name = "startup-no-more-games";
    noMoreGames.hiddenResource = "get-more-games-simple.txt";
    all.push_back(noMoreGames);
    Shard exitKey;
    exitKey.name = "exit-key";
    exitKey.entry = {{flowwalk::kMainMenu, flowwalk::keyAction("soft2", 9)}};
    all.push_back(exitKey);
    for (int32_t command : {26, 27, 29, 30, 31, 33, 35, 36}) {
        Shard entry;
        entry.name = "menu-" + std::to_string(command);
        entry.entry = {{flowwalk::kMainMenu, listCommand(command)}};
        all.push_back(entry);
    }
    // The options with a game record that cannot be written: saving the settings and the reset fail.
    Shard optionsNoSaving;
    optionsNoSaving.name = "menu-29-no-saving";
    optionsNoSaving.entry = {{flowwalk::kMainMenu, listCommand(29)}};
    optionsNoSaving.blockedStores = {"veskgd.rs"};
    all.push_back(optionsNoSaving);
    Shard tutorialOffer;
    tutorialOffer.name = "play-tutorial-offer";
    tutorialOffer.entry = {{flowwalk::kMainMenu, listCommand(28)}};
    tutorialOffer.stops = {52, 65};  // the tutorial itself is play-mode-3's
    all.push_back(tutorialOffer);
    Shard modeMenuBack;
    modeMenuBack.name = "play-back";
    modeMenuBack.entry = {{flowwalk::kMainMenu, listCommand(28)},
                          {16, flowwalk::keyAction("soft2", 4)},
                          {52, flowwalk::keyAction("soft2", 7)}};
    all.push_back(modeMenuBack);
    // A scored game whose saves fail: the new game's, the quit's and the exit's failure messages.
    Shard playNoSaving;
    playNoSaving.name = "play-no-saving";
    playNoSaving.entry = {{flowwalk::kMainMenu, listCommand(28)},
                          {16, flowwalk::keyAction("soft2", 4)},
                          {52, flowwalk::rowAction(0, 6)}};
    playNoSaving.blockedStores = {"veskgd.rs"};
    playNoSaving.stops = {88, 47};  // help and the level goal are the other play shards'
    all.push_back(playNoSaving);
    for (int32_t mode = 0; mode < 4; ++mode) {
        Shard play;
        play.name = "play-mode-" + std::to_string(mode);
        play.stops = {88};  // help, open from the pause menu too, is menu-35's
        play.entry = {{flowwalk::kMainMenu, listCommand(28)},
                      {16, flowwalk::keyAction("soft2", 4)},
                      {52, flowwalk::rowAction(mode, 6)}};
        all.push_back(play);
    }
    return all;
}

void writeResult(const std::string& shard, const flowwalk::WalkResult& result) {
    fs::create_directories(kResultDir);
    std::ofstream out(kResultDir / (shard + ".txt"), std::ios::trunc);
    for (int32_t screen : result.reached)
        out << "reached " << screen << "\n";
    for (const auto& [screen, code] : result.pressed)
        out << "pressed " << screen << " " << code << "\n";
    out << "runs " << result.runs << "\n";
}

class FlowWalkShard : public ::testing::TestWithParam<Shard> {};

TEST_P(FlowWalkShard, EveryMoveIsOneTheFlowTablesAllow) {
    const Shard& shard = GetParam();
    fs::remove(kResultDir / (shard.name + ".txt"));
    const flowwalk::WalkGraph graph(ScreenFlow::screenCommandSets());
    ASSERT_TRUE(graph.ok());
    flowwalk::Walker walker(graph, fs::path(VESK_BINARY_DIR) / "e2e-walk" / shard.name);
    const flowwalk::WalkResult result = walker.walk(shard);
    for (const std::string& problem : result.problems)
        ADD_FAILURE() << problem;
    // Every arrival at the main menu finds play stopped.
    for (const std::string& phase : result.mainMenuPhases)
        EXPECT_EQ(phase, "0") << "the main menu was entered while play was not stopped";
    writeResult(shard.name, result);
}

INSTANTIATE_TEST_SUITE_P(Shards, FlowWalkShard, ::testing::ValuesIn(shards()),
                         [](const ::testing::TestParamInfo<Shard>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

struct Coverage {
    std::set<int32_t> reached;
    std::set<std::pair<int32_t, int32_t>> pressed;
    std::vector<std::string> missingShards;
};

Coverage readResults() {
    Coverage coverage;
    for (const Shard& shard : shards()) {
        std::ifstream in(kResultDir / (shard.name + ".txt"));
        if (!in) {
            coverage.missingShards.push_back(shard.name);
            continue;
        }
        std::string kind;
        while (in >> kind) {
            int32_t screen = 0;
            int32_t code = 0;
            if (kind == "reached" && in >> screen)
                coverage.reached.insert(screen);
            else if (kind == "pressed" && in >> screen >> code)
                coverage.pressed.insert({screen, code});
            else
                in.ignore(1 << 20, '\n');
        }
    }
    return coverage;
}

// Run after every shard: every screen the flow tables reach (apart from the ones they declare
// unused) was reached, and every command a reached screen can offer was pressed, unless the gap
// list names it with its reason.
TEST(FlowWalkCoverage, EveryScreenAndEveryOfferedCommandIsReached) {
    const Coverage coverage = readResults();
    for (const std::string& shard : coverage.missingShards)
        ADD_FAILURE() << "shard " << shard << " left no result; run the whole walk";
    const flowwalk::WalkGraph graph(ScreenFlow::screenCommandSets());
    ASSERT_TRUE(graph.ok());
    const flowwalk::KnownGaps gaps =
        flowwalk::KnownGaps::read(fs::path(VESK_SOURCE_DIR) / "tests/fixtures/e2e/flow-walk-gaps.txt");
    std::string unreached;
    std::string unpressed;
    std::string closedGaps;
    for (int32_t screen = 1; screen < FlowCodes::SCREEN_LIMIT; ++screen) {
        if (!graph.exploration().reached[static_cast<size_t>(screen)]) continue;
        const bool reached = coverage.reached.count(screen) != 0;
        if (!reached && !gaps.screens.count(screen)) unreached += " " + std::to_string(screen);
        if (reached && gaps.screens.count(screen)) closedGaps += " screen " + std::to_string(screen);
        if (!reached) continue;
        for (int32_t command : graph.graph().offeredCommands(screen)) {
            const bool pressed = coverage.pressed.count({screen, command}) != 0;
            const bool known = gaps.presses.count({screen, command}) != 0;
            if (!pressed && !known) unpressed += " " + std::to_string(screen) + ":" + std::to_string(command);
            if (pressed && known)
                closedGaps += " press " + std::to_string(screen) + ":" + std::to_string(command);
        }
    }
    EXPECT_TRUE(unreached.empty()) << "screens the flow reaches but the walk never did:" << unreached;
    EXPECT_TRUE(unpressed.empty())
        << "commands offered on a reached screen but never pressed (screen:command):" << unpressed;
    if (!closedGaps.empty())
        std::printf("The walk now reaches what the gap list still names (remove it there):%s\n",
                    closedGaps.c_str());
}

}  // namespace
