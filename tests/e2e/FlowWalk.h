// The machinery of the whole-flow walk: the flow graph read from the built content pack (with the
// pack's own reader, not the game's), the screen trace of a run read entry by entry, the player's
// actions turned into script events, and a walker that reaches screens by replaying the actions
// that led to them and takes every action each screen offers, checking every screen change the
// game makes against the graph.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/flow/FlowCodes.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenCommandMasks.h"
#include "tests/e2e/CheatKeypad.h"
#include "tests/e2e/HeadlessGameRun.h"
#include "tools/respack/lib/FlowExplorer.h"
#include "tools/respack/lib/FlowGraph.h"

namespace flowwalk {

inline constexpr int32_t kEmptySlot = -128;
inline constexpr int32_t kMainMenu = 1;
// A run that ends on this screen has failed its start, and ends with exit code 1.
inline constexpr int32_t kInitializationFailed = 21;
// Virtual time the game is left to run after each action: the start's steps wait for the splash
// (six seconds), the walk's own steps for a load or a short timeout. A screen the game is still
// leaving by itself when a run ends (an animation, a tally) is waited on in a later step.
inline constexpr int32_t kSettleMs = 8000;
inline constexpr int32_t kStepSettleMs = 4000;
inline constexpr int32_t kMostWaits = 6;
// Model lists are tried on their first rows only.
inline constexpr int32_t kModelRowsTried = 5;

// One line of the screen trace: a screen entered ("screen=") or a change of the commands the
// current screen offers ("commands screen=").
struct TraceEntry {
    bool entered = false;
    int32_t screen = 0;
    int32_t from = 0;
    std::vector<int32_t> slots;  // six, kEmptySlot for an empty one
    std::vector<int32_t> list;   // the command list's rows
    int32_t rows = 0;            // rows of the screen's list (model or command list)
    int32_t cursor = 0;
    std::map<std::string, std::string> fields;

    std::string field(const std::string& key) const {
        auto it = fields.find(key);
        return it == fields.end() ? std::string() : it->second;
    }
};

inline std::vector<int32_t> numberList(const std::string& text) {
    std::vector<int32_t> numbers;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ','))
        numbers.push_back(item == "-" ? kEmptySlot : std::atoi(item.c_str()));
    return numbers;
}

inline std::vector<TraceEntry> readTrace(const std::filesystem::path& path) {
    std::vector<TraceEntry> entries;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const bool entered = line.rfind("screen=", 0) == 0;
        if (!entered && line.rfind("commands ", 0) != 0) continue;
        TraceEntry entry;
        entry.entered = entered;
        // A commands line tells what changed; the rest is as the screen's last line told it.
        if (!entered && !entries.empty()) entry.fields = entries.back().fields;
        std::istringstream words(line);
        std::string word;
        while (words >> word) {
            const auto equals = word.find('=');
            if (equals != std::string::npos) entry.fields[word.substr(0, equals)] = word.substr(equals + 1);
        }
        entry.screen = std::atoi(entry.field("screen").c_str());
        entry.from = std::atoi(entry.field("from").c_str());
        entry.slots = numberList(entry.field("slots"));
        const std::string list = entry.field("list");
        if (list != "-") entry.list = numberList(list);
        entry.rows = std::atoi(entry.field("rows").c_str());
        entry.cursor = std::atoi(entry.field("cursor").c_str());
        entries.push_back(entry);
    }
    return entries;
}

inline std::vector<std::string> readHandedUrls(const std::filesystem::path& path) {
    std::vector<std::string> urls;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("url=", 0) == 0) urls.push_back(line.substr(4));
    }
    return urls;
}

// A sound the game asked for ("effect" or "music") or started ("start"), as the trace noted it.
struct SoundEvent {
    std::string what;
    int32_t id = -1;
    int32_t time = 0;  // the flow clock (ms)
};

inline std::vector<SoundEvent> readSounds(const std::filesystem::path& path) {
    std::vector<SoundEvent> sounds;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("sound=", 0) != 0) continue;
        SoundEvent sound;
        std::istringstream words(line);
        std::string word;
        while (words >> word) {
            const auto equals = word.find('=');
            if (equals == std::string::npos) continue;
            const std::string key = word.substr(0, equals);
            const std::string value = word.substr(equals + 1);
            if (key == "sound") sound.what = value;
            if (key == "id") sound.id = std::atoi(value.c_str());
            if (key == "time") sound.time = std::atoi(value.c_str());
        }
        sounds.push_back(sound);
    }
    return sounds;
}

// What the player does on a screen.
struct Action {
    enum class Kind {
        Key,      // a key: fire, soft1, soft2, up, down, left, right, a letter (any other key), or a
                  // script event of its own written as "!event" ("!wait": none)
        ListRow,  // move the list cursor to a row, then fire (the list's confirming command)
    };
    Kind kind = Kind::Key;
    std::string key;
    int32_t row = 0;
    int32_t code = 0;      // what it hands to the screen: a command, or a negated game action or ANY
    int32_t settleMs = 0;  // how long the game runs on after it (0: kSettleMs on a shard's way in,
                           // kStepSettleMs when exploring)

    std::string describe() const {
        return kind == Kind::Key ? "key " + key + " (code " + std::to_string(code) + ")"
                                 : "row " + std::to_string(row) + " (code " + std::to_string(code) + ")";
    }
    bool operator<(const Action& other) const {
        return std::tie(kind, key, row, code) < std::tie(other.kind, other.key, other.row, other.code);
    }
};

inline Action keyAction(const std::string& key, int32_t code) {
    Action action;
    action.key = key;
    action.code = code;
    return action;
}

inline Action rowAction(int32_t row, int32_t code) {
    Action action;
    action.kind = Action::Kind::ListRow;
    action.row = row;
    action.code = code;
    return action;
}

// Script lines for the action at the given time, from the cursor the screen shows; answers the
// time after the last event.
inline int32_t appendAction(const Action& action, int32_t cursor, int32_t rows, int32_t time,
                            std::vector<std::string>& script) {
    if (action.kind == Action::Kind::ListRow && rows > 0) {
        // The cursor wraps; from no selection (-1) the first step down selects row 0.
        const int32_t downs = cursor < 0 ? action.row + 1 : ((action.row - cursor) % rows + rows) % rows;
        for (int32_t i = 0; i < downs; ++i, time += 300)
            script.push_back(std::to_string(time) + " key press down");
        script.push_back(std::to_string(time) + " key press fire");
        return time + 300;
    }
    // A key name starting with '*' is a code typed on the hidden keypad ("*4302#"): the corner
    // gesture opens it, each character is a tap on its cell, and "ok" closes it. A trailing '>' is
    // a move right after that, the first move that starts a level waiting in its intro (the
    // keypad's taps do not reach the board beneath it).
    if (!action.key.empty() && action.key[0] == '*') {
        const bool thenMove = action.key.back() == '>';
        const std::string code = thenMove ? action.key.substr(0, action.key.size() - 1) : action.key;
        script.push_back(std::to_string(time) + " tap 20 20 3300");
        script.push_back(std::to_string(time + 3500) + " tap 20 20 100");
        time += 4000;
        for (char c : code) {
            const auto [x, y] = e2e::keypadCellCentre(e2e::keypadCell(c), 480, 800);
            script.push_back(std::to_string(time) + " tap " + std::to_string(x) + " " + std::to_string(y) +
                             " 150");
            time += 400;
        }
        const auto [okX, okY] = e2e::keypadCellCentre(e2e::keypadCell('k'), 480, 800);
        script.push_back(std::to_string(time) + " tap " + std::to_string(okX) + " " + std::to_string(okY) +
                         " 150");
        time += 400;
        if (thenMove) {
            script.push_back(std::to_string(time) + " key press right");
            time += 300;
        }
        return time;
    }
    // A key name starting with '!' is a script event of its own ("!focus lost", "!tap 55 770");
    // "!wait" is none (the game is only left to run).
    if (!action.key.empty() && action.key[0] == '!') {
        if (action.key != "!wait") script.push_back(std::to_string(time) + " " + action.key.substr(1));
        return time + 300;
    }
    script.push_back(std::to_string(time) + " key press " + action.key);
    return time + 300;
}

// The flow graph of the built pack with the game's command masks, and the moves it allows.
class WalkGraph {
public:
    explicit WalkGraph(std::span<const ScreenFlow::ScreenCommandSet> masks) {
        std::string error;
        std::optional<flowtables::FlowTables> tables =
            flowtables::readArchive(std::filesystem::path(VESK_BINARY_DIR) / "vesk.res", error);
        if (!tables) {
            ADD_FAILURE() << "the flow tables cannot be read: " << error;
            return;
        }
        graph_.emplace(std::move(*tables), masks);
        exploration_ = flowexplore::explore(*graph_, FlowCodes::FIRST_SCREEN);
        for (const flowexplore::Move& move : exploration_.moves)
            moves_.insert({move.from, move.to});
    }
    bool ok() const { return graph_.has_value(); }
    const flowgraph::FlowGraph& graph() const { return *graph_; }
    const flowexplore::Exploration& exploration() const { return exploration_; }

    bool allowsMove(int32_t from, int32_t to) const { return moves_.count({from, to}) != 0; }

    // The actions a player can take on a screen showing these commands: each slot command by its
    // key, each command-list row, each model-list row with the confirming key, and the game actions
    // and other keys the screen binds.
    std::vector<Action> actionsOn(const TraceEntry& shown) const {
        std::set<Action> actions;
        const int32_t leftSlot = shown.slots.size() == 6 && shown.slots[0] != kEmptySlot ? 0 : 5;
        const int32_t rightSlot = shown.slots.size() == 6 && shown.slots[1] != kEmptySlot ? 1 : 3;
        for (size_t slot = 0; slot < shown.slots.size(); ++slot) {
            const int32_t command = shown.slots[slot];
            if (command == kEmptySlot) continue;
            if (static_cast<int32_t>(slot) == 5) actions.insert(keyAction("fire", command));
            if (static_cast<int32_t>(slot) == leftSlot && slot != 5)
                actions.insert(keyAction("soft1", command));
            if (static_cast<int32_t>(slot) == rightSlot) actions.insert(keyAction("soft2", command));
        }
        for (size_t row = 0; row < shown.list.size(); ++row)
            actions.insert(rowAction(static_cast<int32_t>(row), shown.list[row]));
        const bool modelList = shown.list.empty() && shown.rows > 0;
        for (int32_t row = 0; modelList && row < std::min(shown.rows, kModelRowsTried); ++row)
            actions.insert(rowAction(row, shown.slots.size() == 6 ? shown.slots[5] : 0));
        for (int32_t code : graph_->boundCodes(shown.screen)) {
            if (code == -1) actions.insert(keyAction("up", code));
            if (code == -6) actions.insert(keyAction("down", code));
            if (code == -2) actions.insert(keyAction("left", code));
            if (code == -5) actions.insert(keyAction("right", code));
            if (code == FlowCodes::ANY_KEY) actions.insert(keyAction("a", code));
        }
        return std::vector<Action>(actions.begin(), actions.end());
    }

    // The screens the graph reaches from a screen without passing the stop screens.
    std::set<int32_t> regionFrom(int32_t screen, const std::set<int32_t>& stops) const {
        std::set<int32_t> region{screen};
        std::vector<int32_t> todo{screen};
        while (!todo.empty()) {
            const int32_t from = todo.back();
            todo.pop_back();
            if (stops.count(from) && from != screen) continue;
            for (const auto& [moveFrom, to] : moves_) {
                if (moveFrom == from && to != 0 && region.insert(to).second) todo.push_back(to);
            }
        }
        return region;
    }

private:
    std::optional<flowgraph::FlowGraph> graph_;
    flowexplore::Exploration exploration_;
    std::set<std::pair<int32_t, int32_t>> moves_;
};

// Screens, presses and screen changes the walk is told it cannot reach yet, each with the reason:
//   screen N  reason...
//   press N C  reason...
//   move N M  reason... (from screen N to screen M)
struct KnownGaps {
    std::map<int32_t, std::string> screens;
    std::map<std::pair<int32_t, int32_t>, std::string> presses;
    std::map<std::pair<int32_t, int32_t>, std::string> moves;

    static KnownGaps read(const std::filesystem::path& path) {
        KnownGaps gaps;
        std::ifstream in(path);
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::string kind;
            if (!(words >> kind) || kind[0] == '#') continue;
            int32_t screen = 0;
            int32_t code = 0;
            std::string reason;
            if (kind == "screen" && words >> screen) {
                std::getline(words, reason);
                gaps.screens[screen] = reason;
            } else if (kind == "press" && words >> screen >> code) {
                std::getline(words, reason);
                gaps.presses[{screen, code}] = reason;
            } else if (kind == "move" && words >> screen >> code) {
                std::getline(words, reason);
                gaps.moves[{screen, code}] = reason;
            }
        }
        return gaps;
    }
};

// A step of a way through the flow: the action taken on a screen, with the list cursor and row
// count that screen showed (the walk is deterministic, so a replay shows the same).
struct Step {
    int32_t screen = 0;
    Action action;
    int32_t cursor = -1;
    int32_t rows = 0;
    int32_t settleMs = kSettleMs;  // how long the game runs on after the action
};

// One shard of the walk: the actions that lead from the main menu into its part of the flow, and
// the screens it does not explore further (another shard does).
struct Shard {
    std::string name;
    std::vector<std::pair<int32_t, Action>> entry;  // (screen, action): taken only when the game is there
    std::set<int32_t> stops;
    bool startFromFirstScreen = false;  // explore the start-up screens, not the main menu's part
    // Store files blocked by a folder of the same name ("gd.rs": the start-up's check that saving
    // works; "veskgd.rs": the game record, so every save fails).
    std::vector<std::string> blockedStores;
    // Files written into the install folder before the start (name, bytes): stores a player had, or
    // a damaged pack.
    std::map<std::string, std::string> installFiles;
    bool cheats = false;       // the descriptor enables the keypad's cheat codes
    bool tapSoftKeys = false;  // the soft keys of the explored screens are tapped, not pressed
    // Keys the flow graph cannot tell, taken on the screen as well: keys its frame action reads
    // (the About pages turn with left and right and post their own key), a wait for a command the
    // screen offers only after a while, or a command taken with a short settle so that the run ends
    // on a screen the game soon leaves by itself.
    std::map<int32_t, std::vector<Action>> moreActions;
};

// The install folder's descriptor with the cheat codes enabled.
inline void enableCheats(const std::filesystem::path& installDir) {
    const std::filesystem::path descriptor = installDir / "vesk.cfg";
    std::string text = e2e::readWholeFile(descriptor);
    const std::string off = "Enable-Cheats: FALSE";
    const size_t at = text.find(off);
    if (at == std::string::npos) {
        ADD_FAILURE() << descriptor << " has no " << off << " line";
        return;
    }
    text.replace(at, off.size(), "Enable-Cheats: TRUE");
    std::ofstream(descriptor, std::ios::binary | std::ios::trunc) << text;
}

// Where a tap lands on a soft key of the 480 x 800 screen: in the soft-key band at the bottom, near
// the left or the right edge (the buttons grow inwards from there with their labels).
inline Action tappedSoftKey(const Action& pressed) {
    Action tapped = pressed;
    tapped.key = pressed.key == "soft1" ? "!tap 20 774" : "!tap 460 774";
    return tapped;
}

struct WalkResult {
    std::set<int32_t> reached;
    std::set<std::pair<int32_t, int32_t>> pressed;  // (screen, code)
    std::set<std::pair<int32_t, int32_t>> moved;    // (from, to): the screen changes seen
    std::vector<std::string> problems;              // screen changes the graph does not allow, faults
    std::set<std::string> mainMenuPhases;           // play phases traced on arrivals at the main menu
    int32_t runs = 0;
};

// Walks a shard: reaches each screen of its part the first way it finds, and takes every action the
// screen offers once, each in a run of its own that replays the way there.
class Walker {
public:
    Walker(const WalkGraph& graph, std::filesystem::path workDir)
        : graph_(graph), workDir_(std::move(workDir)) {}

    WalkResult walk(const Shard& shard) {
        WalkResult result;
        std::vector<Step> way;
        Run run = replay(shard, way, result);
        if (!shard.startFromFirstScreen) run = enter(shard, way, run, result);
        if (run.trace.empty()) {
            result.problems.push_back(shard.name + ": the run left no trace");
            return result;
        }
        checkMoves(run.trace, 0, result);
        // Each screen is explored once as first reached, and once more after each action that kept
        // the game on it (a switch may change where its other commands lead: a changed setting is
        // saved on leaving).
        std::vector<Place> places{{way, run.trace.back(), run.trace.size(), false, 0}};
        std::set<int32_t> explored;
        for (size_t next = 0; next < places.size(); ++next) {
            const Place place = places[next];
            const int32_t screen = place.shown.screen;
            if (!place.afterStay && place.waits == 0 && !explored.insert(screen).second) continue;
            if (shard.stops.count(screen) || (screen == kMainMenu && !shard.startFromFirstScreen)) continue;
            std::vector<Action> actions = graph_.actionsOn(place.shown);
            if (auto more = shard.moreActions.find(screen); more != shard.moreActions.end()) {
                // A wait of its own is taken once, from the screen as first reached.
                for (const Action& action : more->second)
                    if (action.key != "!wait" || place.waits == 0) actions.push_back(action);
            }
            if (shard.tapSoftKeys) {
                for (Action& action : actions)
                    if (action.key == "soft1" || action.key == "soft2") action = tappedSoftKey(action);
            }
            if (place.afterStay) {
                // After a switch, what may change is where the screen is left to: its soft keys.
                std::erase_if(actions, [](const Action& a) {
                    return a.key != "soft1" && a.key != "soft2" && a.key.rfind("!tap", 0) != 0;
                });
            }
            // A screen that offers nothing is one the game leaves by itself: wait for it (a while).
            if (actions.empty() && !place.afterStay && place.waits < kMostWaits)
                actions.push_back(keyAction("!wait", 0));
            for (const Action& action : actions) {
                std::vector<Step> steps = place.steps;
                steps.push_back({screen, action, place.shown.cursor, place.shown.rows,
                                 action.settleMs > 0 ? action.settleMs : kStepSettleMs});
                const Run after = replay(shard, steps, result);
                const bool waiting = action.key == "!wait";
                if (!waiting) notePressed(place.shown, action, result);
                if (after.trace.size() < place.traceLength) {
                    result.problems.push_back(shard.name + ": replaying the way to screen " +
                                              std::to_string(screen) + " gave a shorter trace");
                    continue;
                }
                checkMoves(after.trace, place.traceLength - 1, result);
                if (after.trace.empty()) continue;
                const bool failedStart = after.trace.back().screen == kInitializationFailed;
                if (after.exitCode != (failedStart ? 1 : 0)) continue;
                // A way that passes a stop screen is another shard's from there on.
                const bool passesStop =
                    std::any_of(after.trace.begin() + static_cast<std::ptrdiff_t>(place.traceLength),
                                after.trace.end(), [&](const TraceEntry& entry) {
                                    return entry.entered && shard.stops.count(entry.screen);
                                });
                if (passesStop) continue;
                const TraceEntry& now = after.trace.back();
                const bool stayed =
                    now.screen == screen && !(now.entered && after.trace.size() > place.traceLength);
                if (!stayed)
                    places.push_back({steps, now, after.trace.size(), false, 0});
                else if (waiting)
                    places.push_back({steps, now, after.trace.size(), false, place.waits + 1});
                else if (!place.afterStay)
                    places.push_back({steps, now, after.trace.size(), true, 0});
            }
        }
        return result;
    }

private:
    struct Run {
        int exitCode = -1;
        std::vector<TraceEntry> trace;
    };
    struct Place {
        std::vector<Step> steps;  // from the start
        TraceEntry shown;         // the screen reached and what it offers
        size_t traceLength = 0;
        bool afterStay = false;  // reached by an action that kept the game on the screen
        int32_t waits = 0;       // waits on this screen so far, as it leaves by itself
    };

    // The start (the language chosen, the sound switched on, Start once the splash is over), then the
    // shard's way in, each action only where the game shows its screen.
    Run enter(const Shard& shard, std::vector<Step>& way, Run run, WalkResult& result) {
        std::vector<std::pair<int32_t, Action>> steps = {
            {44, keyAction("fire", 43)}, {82, keyAction("fire", 46)}, {61, keyAction("fire", 51)}};
        steps.insert(steps.end(), shard.entry.begin(), shard.entry.end());
        for (auto [screen, action] : steps) {
            if (run.trace.empty() || run.trace.back().screen != screen) continue;
            const TraceEntry shown = run.trace.back();
            if (action.kind == Action::Kind::ListRow && action.row < 0) {
                // A command-list row named by its command: its row as the screen shows it.
                auto found = std::find(shown.list.begin(), shown.list.end(), action.code);
                if (found == shown.list.end()) continue;
                action.row = static_cast<int32_t>(found - shown.list.begin());
            }
            if (action.kind == Action::Kind::ListRow && action.row >= shown.rows) continue;
            way.push_back({screen, action, shown.cursor, shown.rows,
                           action.settleMs > 0 ? action.settleMs : kSettleMs});
            notePressed(shown, action, result);
            run = replay(shard, way, result);
        }
        return run;
    }

    // A list row hands its command through the list's confirming command (the fire key's).
    static void notePressed(const TraceEntry& shown, const Action& action, WalkResult& result) {
        result.pressed.insert({shown.screen, action.code});
        if (action.kind == Action::Kind::ListRow && shown.slots.size() == 6 && shown.slots[5] != kEmptySlot)
            result.pressed.insert({shown.screen, shown.slots[5]});
    }

    // Runs the game over a way: the first action kSettleMs after the start, each later one the
    // previous step's settle time after it, and the last step's settle time after the last.
    Run replay(const Shard& shard, const std::vector<Step>& way, WalkResult& result) {
        std::vector<std::string> script;
        int32_t time = kSettleMs;
        for (const Step& step : way)
            time = appendAction(step.action, step.cursor, step.rows, time, script) + step.settleMs;
        script.push_back(std::to_string(time) + " end");
        const std::string name = shard.name + "-" + std::to_string(runCounter_++);
        e2e::HeadlessGame game(workDir_ / name);
        for (const std::string& store : shard.blockedStores)
            std::filesystem::create_directory(game.installDir() / store);
        for (const auto& [file, bytes] : shard.installFiles)
            std::ofstream(game.installDir() / file, std::ios::binary | std::ios::trunc) << bytes;
        if (shard.cheats) enableCheats(game.installDir());
        const e2e::GameRunResult raw = game.run(name, script);
        ++result.runs;
        Run run;
        run.exitCode = raw.exitCode;
        run.trace = readTrace(game.tracePath(name));
        for (const TraceEntry& entry : run.trace) {
            if (!entry.entered) continue;
            result.reached.insert(entry.screen);
            if (entry.screen == kMainMenu) result.mainMenuPhases.insert(entry.field("phase"));
        }
        const size_t problems = result.problems.size();
        if (raw.output.find("runtime error") != std::string::npos ||
            raw.output.find("Sanitizer") != std::string::npos)
            result.problems.push_back(shard.name + ": the run " + name + " reported a fault: " + raw.output);
        // A run's folder (an install copy, the trace, the frames) is kept only when it went wrong.
        if (result.problems.size() == problems) {
            std::error_code ignored;
            std::filesystem::remove_all(workDir_ / name, ignored);
        }
        return run;
    }

    // Every screen change after the entry `from` is a move the graph allows.
    void checkMoves(const std::vector<TraceEntry>& trace, size_t from, WalkResult& result) const {
        int32_t previous = 0;
        for (size_t i = 0; i < trace.size(); ++i) {
            if (!trace[i].entered) continue;
            if (previous != 0) result.moved.insert({previous, trace[i].screen});
            if (i > from && previous != 0 && !graph_.allowsMove(previous, trace[i].screen))
                result.problems.push_back("the game went from screen " + std::to_string(previous) + " to " +
                                          std::to_string(trace[i].screen) +
                                          ", which the flow tables do not allow");
            previous = trace[i].screen;
        }
    }

    const WalkGraph& graph_;
    std::filesystem::path workDir_;
    int32_t runCounter_ = 0;
};

}  // namespace flowwalk
