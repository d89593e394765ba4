// Walks the flow graph from the first screen the way the game's screen engine would go, keeping the
// part of the game's state the flow decides on: whether a puzzle is laid out and ready (started or
// restored, not yet stopped) and whether the adventure room is shown over a suspended puzzle (the
// one condition the data tests that the flow itself sets). Every other condition may hold or not,
// so both ways are followed. "Back" returns to a screen the current one was entered from in the
// same state (the engine's back chain, without the history it keeps beyond that). The result: the
// screens reached, each (screen, code, screen) move, and every rule that enters the game screen
// with no puzzle ready or goes back where nothing entered the screen.
#pragma once

#include <cstdint>
#include <set>
#include <tuple>
#include <vector>

#include "FlowGraph.h"

namespace flowexplore {

// A move the flow can make: a code handed to a screen and the screen it leads to (the same screen
// for a binding that stays), through the binding row and the macro rows taken.
struct Move {
    int32_t from = 0;
    int32_t code = 0;
    int32_t to = 0;
    int32_t bindingRow = -1;
    bool operator<(const Move& other) const {
        return std::tie(from, code, to, bindingRow) <
               std::tie(other.from, other.code, other.to, other.bindingRow);
    }
};

// A rule that enters the game screen while no puzzle is ready, or a back move with nowhere to go.
struct Finding {
    enum class Kind { GameWithoutPuzzle, BackToNothing };
    Kind kind = Kind::GameWithoutPuzzle;
    int32_t screen = 0;        // where the move starts
    flowgraph::Step lastStep;  // the rule whose target it is
};

struct Exploration {
    std::vector<bool> reached;  // by screen
    std::set<Move> moves;
    std::vector<Finding> findings;
    size_t states = 0;
};

// The codes that can arrive at a screen: its bound pseudo keys and game actions, and the commands it
// may offer.
std::vector<int32_t> arrivingCodes(const flowgraph::FlowGraph& graph, int32_t screen);

Exploration explore(const flowgraph::FlowGraph& graph, int32_t firstScreen);

}  // namespace flowexplore
