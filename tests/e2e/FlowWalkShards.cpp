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

// The keypad's cheat codes (the descriptor must enable them). Those that end the level at once are
// typed over it, each with the first move that starts it (">").
constexpr const char* kWinLevel = "*4302#>";
constexpr const char* kFailLevel = "*4303#>";
constexpr const char* kCompleteLocation = "*4306#>";
constexpr const char* kOpenLocations = "*4305#";
constexpr const char* kForceEvent = "*4101#";
// A typed code hands the screen no command of its own.
constexpr int32_t kTypedCode = -1000;

Action typedCode(const char* code) {
    return flowwalk::keyAction(code, kTypedCode);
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
    // A game record cut short: the start-up tells the player and goes on to its questions, the
    // language choice when no language was stored, else the sound question, or the warning when
    // nothing can be saved.
    const std::string cutRecord("\x01\x01\x24\x00\x00", 5);
    Shard damagedRecord = startup;
    damagedRecord.name = "startup-damaged-record";
    damagedRecord.installFiles = {{"veskgd.rs", cutRecord}};
    all.push_back(damagedRecord);
    Shard damagedRecordLanguageKept = damagedRecord;
    damagedRecordLanguageKept.name = "startup-damaged-record-language-kept";
    damagedRecordLanguageKept.installFiles["veskla.rs"] = std::string("\x01\x00\x01\x00", 4);
    all.push_back(damagedRecordLanguageKept);
    Shard damagedRecordNoSaving = damagedRecord;
    damagedRecordNoSaving.name = "startup-damaged-record-no-saving";
    damagedRecordNoSaving.blockedStores = {"gd.rs"};
    all.push_back(damagedRecordNoSaving);
    Shard exitKey;
    exitKey.name = "exit-key";
    exitKey.entry = {{flowwalk::kMainMenu, flowwalk::keyAction("soft2", 9)}};
    all.push_back(exitKey);
    for (int32_t command : {26, 27, 29, 30, 31, 33, 35, 36}) {
        Shard entry;
        entry.name = "menu-" + std::to_string(command);
        entry.entry = {{flowwalk::kMainMenu, listCommand(command)}};
        // The About pages turn with right and left.
        if (command == 36)
            entry.moreActions[97] = {flowwalk::keyAction("right", -5), flowwalk::keyAction("left", -2)};
        all.push_back(entry);
    }
    // The same menus once more with every soft key tapped on the screen.
    for (int32_t command : {29, 30, 35, 36}) {
        Shard tapped;
        tapped.name = "menu-" + std::to_string(command) + "-taps";
        tapped.entry = {{flowwalk::kMainMenu, listCommand(command)}};
        tapped.tapSoftKeys = true;
        all.push_back(tapped);
    }
    // The options with a game record and a language record that cannot be written: saving the
    // settings, the language switch and the reset fail.
    Shard optionsNoSaving;
    optionsNoSaving.name = "menu-29-no-saving";
    optionsNoSaving.entry = {{flowwalk::kMainMenu, listCommand(29)}};
    optionsNoSaving.blockedStores = {"veskgd.rs", "veskla.rs"};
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
    // A level played to its end by the keypad's cheat codes: won (the tally, the next level saved
    // or the way to the menu), lost (the high scores after the game), the tutorial's end (its first
    // step's hint closed first). The challenge level is won with under five seconds left (the clock
    // runs from the first move, 52.5 seconds), which unlocks an experience: its notices follow the
    // tally.
    const std::vector<std::pair<int32_t, Action>> classicGame = {{flowwalk::kMainMenu, listCommand(28)},
                                                                 {16, flowwalk::keyAction("soft2", 4)},
                                                                 {52, flowwalk::rowAction(0, 6)}};
    Action lateMove = flowwalk::keyAction("right", -5);
    lateMove.settleMs = 43500;
    struct Ending {
        const char* name;
        std::vector<std::pair<int32_t, Action>> entry;
        const char* code;
    };
    for (const Ending& ending :
         {Ending{"level-won", classicGame, kWinLevel}, Ending{"level-lost", classicGame, kFailLevel},
          Ending{"challenge-won",
                 {{flowwalk::kMainMenu, listCommand(28)},
                  {16, flowwalk::keyAction("soft2", 4)},
                  {52, flowwalk::rowAction(1, 6)},
                  {7, lateMove}},
                 kWinLevel},
          Ending{"tutorial-won",
                 {{flowwalk::kMainMenu, listCommand(28)},
                  {16, flowwalk::keyAction("fire", 3)},
                  {18, flowwalk::keyAction("fire", 0)}},
                 kWinLevel}}) {
        Shard shard;
        shard.name = ending.name;
        shard.cheats = true;
        shard.entry = ending.entry;
        shard.entry.push_back({7, typedCode(ending.code)});
        shard.stops = {7, 88};  // the game screen and help are the play shards'
        all.push_back(shard);
    }
    // A classic level won while the game record cannot be written: the new game's save fails, and
    // so does the next level's. The level is won after a first move, which starts it (after the
    // failed save the game screen comes without the level's intro screen).
    Shard wonNoSaving;
    wonNoSaving.name = "level-won-no-saving";
    wonNoSaving.cheats = true;
    wonNoSaving.blockedStores = {"veskgd.rs"};
    wonNoSaving.entry = classicGame;
    wonNoSaving.entry.insert(wonNoSaving.entry.end(), {{74, flowwalk::keyAction("fire", 0)},
                                                       {7, flowwalk::keyAction("left", -2)},
                                                       {7, typedCode(kWinLevel)}});
    wonNoSaving.stops = {7, 88};
    all.push_back(wonNoSaving);
    // The adventure without its hints, up to the first room (the hints question answered No).
    const std::vector<std::pair<int32_t, Action>> toFirstRoom = {{flowwalk::kMainMenu, listCommand(28)},
                                                                 {16, flowwalk::keyAction("soft2", 4)},
                                                                 {52, flowwalk::rowAction(2, 6)},
                                                                 {95, flowwalk::keyAction("soft2", 4)},
                                                                 {24, flowwalk::rowAction(0, 6)}};
    // The adventure after the first key gem view: the hero walked out of the room (right or left),
    // the event scene and the room's puzzle, the puzzle won or lost by the cheat codes, the room
    // finished and saved; and with its hints wanted, the hints.
    for (const bool hints : {false, true}) {
        Shard adventure;
        adventure.name = hints ? "adventure-hints" : "adventure-no-hints";
        adventure.cheats = true;
        adventure.entry = toFirstRoom;
        // With the hints the first room brings an event, forced by its cheat code.
        if (hints) {
            adventure.entry[3].second = flowwalk::keyAction("fire", 3);
            adventure.entry.insert(adventure.entry.end() - 1, {24, typedCode(kForceEvent)});
        }
        adventure.moreActions[28] = {flowwalk::keyAction("right", -5), flowwalk::keyAction("left", -2)};
        adventure.moreActions[7] = {typedCode(kWinLevel), typedCode(kFailLevel)};
        adventure.stops = {88};
        all.push_back(adventure);
    }
    // The hero walked out of the first room, and the way into its puzzle.
    std::vector<std::pair<int32_t, Action>> toFirstPuzzle = toFirstRoom;
    toFirstPuzzle.insert(toFirstPuzzle.end(), {{28, flowwalk::keyAction("right", -5)},
                                               {29, flowwalk::keyAction("!wait", kTypedCode)},
                                               {30, flowwalk::keyAction("!wait", kTypedCode)}});
    // The adventure with a game record that cannot be written: the room's save fails.
    Shard adventureNoSaving;
    adventureNoSaving.name = "adventure-no-saving";
    adventureNoSaving.cheats = true;
    adventureNoSaving.blockedStores = {"veskgd.rs"};
    adventureNoSaving.entry = toFirstPuzzle;
    adventureNoSaving.entry.push_back({7, typedCode(kWinLevel)});
    adventureNoSaving.stops = {7, 88};
    all.push_back(adventureNoSaving);
    // The first room with its event forced (typed over the hints question): the hero walks into the
    // event scene, which is paused while it runs, or, in a later run, into the way into the puzzle
    // after the scene, paused there (each run is timed to end while its screen shows); resumed, the
    // game goes back to the paused screen.
    for (const auto& [screen, settleMs] : {std::pair{29, 1500}, std::pair{30, 3700}}) {
        Shard paused;
        paused.name = screen == 29 ? "adventure-event-paused" : "adventure-puzzle-paused";
        paused.cheats = true;
        paused.entry = toFirstRoom;
        paused.entry.insert(paused.entry.begin() + 3, {95, typedCode(kForceEvent)});
        Action walkOut = flowwalk::keyAction("right", -5);
        walkOut.settleMs = settleMs;
        paused.entry.insert(paused.entry.end(), {{28, walkOut}, {screen, flowwalk::keyAction("soft2", 12)}});
        paused.stops = {88};
        all.push_back(paused);
    }
    // An adventure quit from its first room is in progress: Continue Game restores it in the room,
    // and Play, with No to continuing it, replaces it by a new one once the player is sure.
    std::vector<std::pair<int32_t, Action>> adventureQuit = toFirstRoom;
    adventureQuit.insert(adventureQuit.end(), {{28, flowwalk::keyAction("soft2", 12)},
                                               {46, listCommand(31)},
                                               {48, flowwalk::keyAction("fire", 3)}});
    Shard adventureContinued;
    adventureContinued.name = "adventure-continued";
    adventureContinued.entry = adventureQuit;
    adventureContinued.entry.push_back({flowwalk::kMainMenu, listCommand(26)});
    adventureContinued.stops = {28, 88};
    all.push_back(adventureContinued);
    Shard adventureReplaced;
    adventureReplaced.name = "adventure-replaced";
    adventureReplaced.entry = adventureQuit;
    adventureReplaced.entry.insert(adventureReplaced.entry.end(), {{flowwalk::kMainMenu, listCommand(28)},
                                                                   {16, flowwalk::keyAction("soft2", 4)},
                                                                   {52, flowwalk::rowAction(2, 6)},
                                                                   {53, flowwalk::keyAction("soft2", 4)},
                                                                   {54, flowwalk::keyAction("fire", 3)}});
    adventureReplaced.stops = {24, 88};
    all.push_back(adventureReplaced);
    // A location completed at once by its cheat code: the key gem scoring, the treasure chamber, the
    // result and the adventure's high scores, then the location's experience and either the next
    // location opened (the first location) or the adventure completed (the last one, opened by its
    // code typed over the hints question). The scoring is skipped with a short settle so that a run
    // ends in the treasure chamber; the result offers its OK only after its tally, and is waited on.
    for (const int32_t locationRow : {0, 2}) {
        Shard location;
        location.name = "adventure-location-" + std::to_string(locationRow) + "-done";
        location.cheats = true;
        location.entry = toFirstPuzzle;
        location.entry[4].second = flowwalk::rowAction(locationRow, 6);
        if (locationRow > 0)
            location.entry.insert(location.entry.begin() + 3, {95, typedCode(kOpenLocations)});
        location.entry.push_back({7, typedCode(kCompleteLocation)});
        Action quickSkip = flowwalk::keyAction("fire", 10);
        quickSkip.settleMs = 1000;
        Action resultWait = flowwalk::keyAction("!wait", kTypedCode);
        resultWait.settleMs = 6000;
        location.moreActions[35] = {quickSkip};
        location.moreActions[37] = {resultWait};
        location.stops = {7, 24, 88};  // the location list is the adventure shards'
        all.push_back(location);
    }
    // A classic level lost by letting its time run out (the clock runs from the first move). The
    // walk comes to the level's result early in its tally, where the tally's skip is offered: the
    // move's 8 s and six waits of 7.75 s end 0.4 s after the first level's 52.5 s and the 1.6 s of
    // the board's fade.
    Shard timedOut;
    timedOut.name = "level-timed-out";
    timedOut.entry = classicGame;
    timedOut.entry.push_back({7, flowwalk::keyAction("right", -5)});
    Action timeRunsOut = flowwalk::keyAction("!wait", kTypedCode);
    timeRunsOut.settleMs = 7750;
    for (int32_t wait = 0; wait < 6; ++wait)
        timedOut.entry.push_back({7, timeRunsOut});
    timedOut.stops = {7, 88};
    all.push_back(timedOut);
    // Help opened from the pause menu of a classic game, and left back to the pause menu.
    Shard pauseHelp;
    pauseHelp.name = "pause-help";
    pauseHelp.entry = classicGame;
    pauseHelp.entry.insert(pauseHelp.entry.end(),
                           {{7, flowwalk::keyAction("soft2", 12)}, {46, listCommand(35)}});
    pauseHelp.stops = {46};
    all.push_back(pauseHelp);
    // A classic game quit to the menu is in progress: Play asks whether to continue it, and the
    // main menu offers Continue Game. With the puzzle's store blocked, its saves fail and the saved
    // game cannot be restored.
    std::vector<std::pair<int32_t, Action>> quitGame = classicGame;
    quitGame.insert(quitGame.end(), {{74, flowwalk::keyAction("fire", 0)},
                                     {7, flowwalk::keyAction("soft2", 12)},
                                     {46, listCommand(31)},
                                     {48, flowwalk::keyAction("fire", 3)},
                                     {76, flowwalk::keyAction("fire", 0)}});
    Shard continueQuery;
    continueQuery.name = "continue-query";
    continueQuery.entry = quitGame;
    continueQuery.entry.insert(continueQuery.entry.end(), {{flowwalk::kMainMenu, listCommand(28)},
                                                           {16, flowwalk::keyAction("soft2", 4)},
                                                           {52, flowwalk::rowAction(0, 6)}});
    continueQuery.stops = {7, 88};
    all.push_back(continueQuery);
    Shard continueGame;
    continueGame.name = "continue-game";
    continueGame.entry = quitGame;
    continueGame.entry.push_back({flowwalk::kMainMenu, listCommand(26)});
    continueGame.stops = {7, 88};
    all.push_back(continueGame);
    Shard continueFailed = continueGame;
    continueFailed.name = "continue-failed";
    continueFailed.blockedStores = {"vesksf.rs"};
    all.push_back(continueFailed);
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
    for (const auto& [from, to] : result.moved)
        out << "moved " << from << " " << to << "\n";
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
    std::set<std::pair<int32_t, int32_t>> moved;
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
            else if (kind == "moved" && in >> screen >> code)
                coverage.moved.insert({screen, code});
            else
                in.ignore(1 << 20, '\n');
        }
    }
    return coverage;
}

// Run after every shard: every screen the flow tables reach (apart from the ones they declare
// unused) was reached, every command a reached screen can offer was pressed, and every change from
// one screen to another that the tables allow was seen, unless the gap list names it with its
// reason.
TEST(FlowWalkCoverage, EveryScreenOfferedCommandAndScreenChangeIsReached) {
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
    // Every change from one screen to another that the flow tables allow was seen.
    std::set<std::pair<int32_t, int32_t>> graphMoves;
    for (const flowexplore::Move& move : graph.exploration().moves)
        if (move.to != 0 && move.to != move.from) graphMoves.insert({move.from, move.to});
    std::string unmoved;
    for (const auto& move : graphMoves) {
        const bool seen = coverage.moved.count(move) != 0;
        const bool known = gaps.moves.count(move) != 0;
        const std::string name = std::to_string(move.first) + ">" + std::to_string(move.second);
        if (!seen && !known) unmoved += " " + name;
        if (seen && known) closedGaps += " move " + name;
    }
    EXPECT_TRUE(unreached.empty()) << "screens the flow reaches but the walk never did:" << unreached;
    EXPECT_TRUE(unpressed.empty())
        << "commands offered on a reached screen but never pressed (screen:command):" << unpressed;
    EXPECT_TRUE(unmoved.empty()) << "screen changes the flow allows but the walk never saw (from>to):"
                                 << unmoved;
    if (!closedGaps.empty())
        std::printf("The walk now reaches what the gap list still names (remove it there):%s\n",
                    closedGaps.c_str());
}

}  // namespace
