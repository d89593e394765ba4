// The screen flow of a set of flow tables as a graph: for a screen, the commands it may offer (the
// game's command masks and the bindings' conditions), the bindings it has, and where each binding
// can lead once its transition macros are followed through. Used by the content compiler's flow
// rules and by the whole-game walk, which compares it with what the game does.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "FlowTables.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenCommandMasks.h"

namespace flowgraph {

// The parts of a flow rule.
inline int32_t conditionOf(uint32_t rule) {
    return static_cast<int32_t>(rule & 0xFF);
}
inline int32_t actionOf(uint32_t rule) {
    return static_cast<int32_t>((rule >> 8) & 0xFF);
}
// A key binding's target is read signed, a macro row's unsigned.
inline int32_t bindingTargetOf(uint32_t rule) {
    return static_cast<int16_t>(rule >> 16);
}
inline int32_t macroTargetOf(uint32_t rule) {
    return static_cast<int32_t>(rule >> 16);
}

// One rule passed on the way to an outcome: a key binding or a macro row, by its table row.
struct Step {
    enum class Table { Binding, MacroRow };
    Table table = Table::Binding;
    int32_t row = 0;
    int32_t conditionByte = 0;
    int32_t action = 0;
};

// Where a binding can lead, and the rules taken on the way.
struct Outcome {
    enum class Kind { None, Stay, Quit, Back, ListCommand, Screen, BrokenTarget };
    Kind kind = Kind::None;
    int32_t screen = 0;  // Kind::Screen
    std::vector<Step> steps;
};

class FlowGraph {
public:
    FlowGraph(flowtables::FlowTables tables, std::span<const ScreenFlow::ScreenCommandSet> commandSets);

    const flowtables::FlowTables& tables() const { return tables_; }
    // The screen's row (an empty row for a screen outside the table).
    const flowtables::ScreenRow& screen(int32_t screen) const;
    // The commands the game's code lets the screen offer (bit n: command n).
    uint64_t commandMask(int32_t screen) const;
    bool maskHas(int32_t screen, int32_t command) const;
    // The command table's slot of a command (-1 outside the table).
    int32_t slotOf(int32_t command) const;

    // The binding row the game finds for a screen and code (the first one), -1 when there is none.
    int32_t bindingRow(int32_t screen, int32_t code) const;
    // The codes a screen has a binding for, in table order (each once).
    std::vector<int32_t> boundCodes(int32_t screen) const;
    // A macro's rows from its first one through its first row that always holds; empty for a
    // macro outside the index.
    std::vector<int32_t> macroRows(int32_t macro) const;

    // Where the binding row can lead: its target, or every row of its macros that can be taken
    // (rows after one that always holds are left out). Macros that come back to themselves stop.
    std::vector<Outcome> outcomesOfBinding(int32_t bindingRow) const;
    // The same for a macro row.
    std::vector<Outcome> outcomesOfMacroRow(int32_t macroRow) const;

    // The commands a screen may offer at some moment: its mask's commands whose binding is not
    // one that never holds (a command without a binding is offered too), ascending.
    std::vector<int32_t> offeredCommands(int32_t screen) const;
    // Those of them that are rows of the command list (slot 2).
    std::vector<int32_t> listCommands(int32_t screen) const;

    // The resource group mask a loading screen requests (0 for other screens).
    uint32_t loadMask(int32_t screen) const;
    uint32_t groupMask(int32_t group) const;
    // Whether a load of the mask runs the job.
    bool runsJob(uint32_t mask, int32_t job) const;

private:
    void followTarget(int32_t target, bool fromMacro, std::vector<Step> steps, std::vector<int32_t> macros,
                      std::vector<Outcome>& out) const;
    void followMacro(int32_t macro, std::vector<Step> steps, std::vector<int32_t> macros,
                     std::vector<Outcome>& out) const;

    flowtables::FlowTables tables_;
    std::vector<uint64_t> masks_;
    flowtables::ScreenRow emptyRow_;
};

}  // namespace flowgraph
