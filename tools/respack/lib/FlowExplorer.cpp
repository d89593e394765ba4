/*
 * Searches for the states the flow can reach, in passes that repeat until nothing new turns up.
 * press hands a code to a state, follow resolves the rule's target through its macros, and arrive
 * records the move and enters the screen, which stores the new state and its origin. Backs are set
 * aside and replayed on each pass, since a state's origins may be found only later.
 */
#include "FlowExplorer.h"

#include <algorithm>
#include <map>

#include "FlowScreenFacts.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/FlowCodes.h"

namespace flowexplore {
namespace {

using flowgraph::FlowGraph;
using flowgraph::Step;

struct State {
    int32_t screen = 0;
    bool puzzleReady = false;
    bool roomView = false;

    bool operator<(const State& other) const {
        return std::tie(screen, puzzleReady, roomView) <
               std::tie(other.screen, other.puzzleReady, other.roomView);
    }
};

enum class Truth { False, True, Unknown };

// The conditions the flow keeps track of; the others may go either way.
Truth evaluate(int32_t conditionByte, const State& state) {
    if (flowfacts::alwaysHolds(conditionByte)) return Truth::True;
    if (flowfacts::neverHolds(conditionByte)) return Truth::False;
    if ((conditionByte & 0x7F) != flowfacts::kRoomViewCondition) return Truth::Unknown;
    // The high bit inverts the condition. With it set and the room hidden, false != true gives
    // true, so the rule holds; with the room shown, true != true gives false.
    const bool holds = state.roomView != ((conditionByte & 0x80) != 0);
    return holds ? Truth::True : Truth::False;
}

void applyAction(int32_t action, State& state) {
    if (flowfacts::startsPuzzle(action)) state.puzzleReady = true;
    if (flowfacts::stopsPlay(action)) state.puzzleReady = false;
    if (flowfacts::showsRoomView(action)) state.roomView = true;
    if (flowfacts::hidesRoomView(action)) state.roomView = false;
}

struct Origin {
    int32_t code;
    int32_t bindingRow;
};

// A "back" taken on a screen in a state, kept until the origins of that state are known.
struct BackMove {
    State at;      // the state of the screen the back is taken on
    State moving;  // the state the move carries (after the rule's actions)
    Step last;
    Origin origin;
    // The fields left out follow from those compared: moving.screen equals at.screen, and the
    // binding row is the first one for at.screen and origin.code.
    bool operator<(const BackMove& other) const {
        return std::tie(at, moving.puzzleReady, moving.roomView, last.row, last.table, origin.code) <
               std::tie(other.at, other.moving.puzzleReady, other.moving.roomView, other.last.row,
                        other.last.table, other.origin.code);
    }
};

class Explorer {
public:
    explicit Explorer(const FlowGraph& graph) : graph_(graph) {
        result_.reached.assign(FlowCodes::SCREEN_LIMIT, false);
    }

    Exploration run(int32_t firstScreen) {
        enter(firstScreen, State{}, 0);
        // Origins found later open further back moves, so repeat until nothing new is found.
        for (bool changed = true; changed;) {
            changed = false;
            // The copy fixes the states of this pass, as press adds to states_; new ones get their
            // turn in the next pass, which their arrival forces.
            const std::set<State> known = states_;
            for (const State& state : known) {
                const size_t before = states_.size() + originCount() + backMoves_.size();
                for (int32_t code : arrivingCodes(graph_, state.screen))
                    press(state, code);
                changed = changed || before != states_.size() + originCount() + backMoves_.size();
            }
            for (const BackMove& move : std::set<BackMove>(backMoves_)) {
                const size_t before = states_.size() + originCount();
                for (int32_t screen : origins_[move.at])
                    arrive(screen, move.at.screen, move.moving, move.last, move.origin);
                changed = changed || before != states_.size() + originCount();
            }
        }
        // Waits for the last pass, because a state without an origin may gain one in any pass
        // before it.
        for (const BackMove& move : backMoves_) {
            if (origins_[move.at].empty())
                result_.findings.push_back({Finding::Kind::BackToNothing, move.at.screen, move.last});
        }
        result_.states = states_.size();
        return std::move(result_);
    }

private:
    // Counts screens, not map entries: looking up origins_[move.at] can add an empty entry, which
    // must not pass for progress.
    size_t originCount() const {
        size_t count = 0;
        for (const auto& [state, screens] : origins_)
            count += screens.size();
        return count;
    }

    // The screen becomes current: its own actions and its load run; it remembers where it was
    // entered from.
    void enter(int32_t screen, State state, int32_t from) {
        state.screen = screen;
        const flowtables::ScreenRow& row = graph_.screen(screen);
        // The state is stored as these actions and the load leave it. An enter action 66 clears
        // both flags, whatever was carried in, but a load that starts a puzzle then sets
        // puzzleReady again.
        for (int32_t action : {row.enterAction, row.firstPaintAction, row.frameAction})
            applyAction(action, state);
        const uint32_t load = graph_.loadMask(screen);
        if (graph_.runsJob(load, flowfacts::kJobStartPuzzle) ||
            graph_.runsJob(load, flowfacts::kJobRestorePuzzle))
            state.puzzleReady = true;
        if (screen >= 0 && screen < FlowCodes::SCREEN_LIMIT)
            result_.reached[static_cast<size_t>(screen)] = true;
        // A from of 0 marks the first screen, which has no origin. A screen that enters itself is
        // no place to go back to.
        if (from != 0 && from != screen) origins_[state].insert(from);
        states_.insert(state);
    }

    void press(const State& state, int32_t code) {
        const int32_t row = graph_.bindingRow(state.screen, code);
        if (row < 0) return;
        const uint32_t rule = graph_.tables().bindings[static_cast<size_t>(row)].rule;
        if (evaluate(flowgraph::conditionOf(rule), state) == Truth::False) return;
        State next = state;
        applyAction(flowgraph::actionOf(rule), next);
        const Step step{Step::Table::Binding, row, flowgraph::conditionOf(rule), flowgraph::actionOf(rule)};
        follow(flowgraph::bindingTargetOf(rule), false, state, next, step, {code, row}, {});
    }

    // The key was pressed in the state "at", which also finds the origins of a back; "state"
    // includes the actions so far and is what the target screen is entered with. An unknown
    // condition counts as holding.
    void follow(int32_t target, bool fromMacro, const State& at, const State& state, const Step& last,
                Origin origin, std::vector<int32_t> macros) {
        if (target >= FlowCodes::FIRST_MACRO_TARGET) {
            const int32_t macro = target - FlowCodes::FIRST_MACRO_TARGET;
            // The list is copied for each branch, so 3 to 5 to 3 stops here, while two rows of one
            // macro may both lead to 5.
            if (std::find(macros.begin(), macros.end(), macro) != macros.end()) return;
            macros.push_back(macro);
            for (int32_t r : graph_.macroRows(macro)) {
                const uint32_t rule = graph_.tables().macroRules[static_cast<size_t>(r)];
                // Each row is tested against the state the macro was entered with. A false row is
                // skipped, a true one ends the macro, and an unknown one is taken and the rows
                // below it tried as well.
                const Truth truth = evaluate(flowgraph::conditionOf(rule), state);
                if (truth == Truth::False) continue;
                State next = state;
                applyAction(flowgraph::actionOf(rule), next);
                const Step step{Step::Table::MacroRow, r, flowgraph::conditionOf(rule),
                                flowgraph::actionOf(rule)};
                follow(flowgraph::macroTargetOf(rule), true, at, next, step, origin, macros);
                if (truth == Truth::True) break;
            }
            return;
        }
        if (target >= 1 && target < FlowCodes::SCREEN_LIMIT)
            return arrive(target, at.screen, state, last, origin);
        if (fromMacro) return;
        if (target == FlowCodes::TARGET_BACK) {
            backMoves_.insert({at, state, last, origin});
            return;
        }
        if (target == FlowCodes::TARGET_LIST_COMMAND) {
            for (int32_t command : graph_.listCommands(at.screen)) {
                if (command != origin.code) press(at, command);
            }
            return;
        }
        // Quitting is recorded as a move to 0, which can't be mistaken for a screen because screen
        // targets start at 1.
        if (target == FlowCodes::TARGET_STAY || target == FlowCodes::TARGET_QUIT)
            result_.moves.insert({at.screen, origin.code, target == FlowCodes::TARGET_STAY ? at.screen : 0,
                                  origin.bindingRow});
    }

    void arrive(int32_t screen, int32_t from, const State& state, const Step& last, Origin origin) {
        result_.moves.insert({from, origin.code, screen, origin.bindingRow});
        // Looks at the carried state before enter runs the screen's own actions and load, so a
        // puzzle started by the game screen itself does not count.
        if (screen == flowfacts::kGameScreen && !state.puzzleReady) {
            const bool known =
                std::any_of(result_.findings.begin(), result_.findings.end(), [&](const Finding& f) {
                    return f.lastStep.row == last.row && f.lastStep.table == last.table;
                });
            if (!known) result_.findings.push_back({Finding::Kind::GameWithoutPuzzle, from, last});
        }
        enter(screen, state, from);
    }

    const FlowGraph& graph_;
    Exploration result_;
    std::set<State> states_;
    // Keyed by the state after entry, flags included, so a back with a puzzle ready finds just the
    // screens that led to that same state.
    std::map<State, std::set<int32_t>> origins_;
    std::set<BackMove> backMoves_;
};

}  // namespace

std::vector<int32_t> arrivingCodes(const FlowGraph& graph, int32_t screen) {
    std::vector<int32_t> codes;
    for (int32_t code : graph.boundCodes(screen)) {
        // Codes 54 and 55 are the timeout and any-key pseudo keys.
        const bool command = code >= 0 && code < FlowCodes::TIMEOUT_KEY;
        // A bound code 10 is dropped when bit 10 of the screen's mask is clear; pseudo keys and
        // negative codes need no bit.
        if (!command || graph.maskHas(screen, code)) codes.push_back(code);
    }
    return codes;
}

Exploration explore(const FlowGraph& graph, int32_t firstScreen) {
    return Explorer(graph).run(firstScreen);
}

}  // namespace flowexplore
