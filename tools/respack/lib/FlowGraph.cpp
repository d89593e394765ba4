/*
 * Answers questions about a fixed set of flow tables by row lookups and, for where a rule can
 * lead, by recursion. followTarget turns a target into one outcome or hands a macro to
 * followMacro, which calls it again for each row that can hold, so one binding may give several
 * outcomes. Conditions that depend on the game's state are left open. Lookups outside a table
 * answer with an empty row or list, 0, -1 or false.
 */
#include "FlowGraph.h"

#include <algorithm>

#include "FlowScreenFacts.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/FlowCodes.h"

namespace flowgraph {
namespace {

constexpr int32_t kCommandCount = 56;
constexpr int32_t kListSlot = 2;

}  // namespace

// Screens without a command set keep mask 0 and so offer nothing. If a screen has two sets, the
// later one replaces the earlier.
FlowGraph::FlowGraph(flowtables::FlowTables tables, std::span<const ScreenFlow::ScreenCommandSet> commandSets)
    : tables_(std::move(tables)), masks_(FlowCodes::SCREEN_LIMIT, 0) {
    for (const ScreenFlow::ScreenCommandSet& set : commandSets) {
        if (set.screen >= 0 && set.screen < FlowCodes::SCREEN_LIMIT)
            masks_[static_cast<size_t>(set.screen)] = set.commands;
    }
}

const flowtables::ScreenRow& FlowGraph::screen(int32_t screen) const {
    if (screen < 0 || static_cast<size_t>(screen) >= tables_.screens.size()) return emptyRow_;
    return tables_.screens[static_cast<size_t>(screen)];
}

uint64_t FlowGraph::commandMask(int32_t screen) const {
    return screen >= 0 && screen < FlowCodes::SCREEN_LIMIT ? masks_[static_cast<size_t>(screen)] : 0;
}

bool FlowGraph::maskHas(int32_t screen, int32_t command) const {
    // The range test must come first, since shifting by a negative count or by 64 and more is
    // undefined. With mask 5, command 2 gives 5 >> 2 = 1, so it is set; command 1 gives 2, whose
    // low bit is clear.
    return command >= 0 && command < kCommandCount && ((commandMask(screen) >> command) & 1) != 0;
}

int32_t FlowGraph::slotOf(int32_t command) const {
    if (command < 0 || static_cast<size_t>(command) >= tables_.commandSlots.size()) return -1;
    return tables_.commandSlots[static_cast<size_t>(command)];
}

int32_t FlowGraph::bindingRow(int32_t screen, int32_t code) const {
    for (size_t r = 0; r < tables_.bindings.size(); ++r) {
        if (tables_.bindings[r].screen == screen && tables_.bindings[r].code == code)
            return static_cast<int32_t>(r);
    }
    return -1;
}

std::vector<int32_t> FlowGraph::boundCodes(int32_t screen) const {
    std::vector<int32_t> codes;
    for (const flowtables::KeyBinding& binding : tables_.bindings) {
        if (binding.screen == screen && std::find(codes.begin(), codes.end(), binding.code) == codes.end())
            codes.push_back(binding.code);
    }
    return codes;
}

// Rows carry no macro number, so the end is found by condition: from first row 4, with rows 4 and
// 5 depending on state and row 6 having condition byte 0, the result is 4, 5, 6. Without such a
// row it runs to the end of the table. Rows that never hold are included, and callers skip them.
std::vector<int32_t> FlowGraph::macroRows(int32_t macro) const {
    std::vector<int32_t> rows;
    if (macro < 0 || static_cast<size_t>(macro) >= tables_.macroFirstRows.size()) return rows;
    for (int32_t r = std::max<int32_t>(tables_.macroFirstRows[static_cast<size_t>(macro)], 0);
         static_cast<size_t>(r) < tables_.macroRules.size(); ++r) {
        rows.push_back(r);
        if (flowfacts::alwaysHolds(conditionOf(tables_.macroRules[static_cast<size_t>(r)]))) break;
    }
    return rows;
}

// The order of the tests matters: TARGET_NONE is valid from both tables, so it comes before the
// macro check, while the special targets after that check are accepted from bindings alone.
void FlowGraph::followTarget(int32_t target, bool fromMacro, std::vector<Step> steps,
                             std::vector<int32_t> macros, std::vector<Outcome>& out) const {
    Outcome outcome;
    if (target >= FlowCodes::FIRST_MACRO_TARGET)
        return followMacro(target - FlowCodes::FIRST_MACRO_TARGET, std::move(steps), std::move(macros), out);
    if (target >= 1 && target < FlowCodes::SCREEN_LIMIT) {
        outcome.kind = Outcome::Kind::Screen;
        outcome.screen = target;
    } else if (target == FlowCodes::TARGET_NONE) {
        outcome.kind = Outcome::Kind::None;
    } else if (fromMacro) {
        // A macro row reads its target unsigned: anything else names no macro that exists.
        outcome.kind = Outcome::Kind::BrokenTarget;
    } else if (target == FlowCodes::TARGET_STAY) {
        outcome.kind = Outcome::Kind::Stay;
    } else if (target == FlowCodes::TARGET_QUIT) {
        outcome.kind = Outcome::Kind::Quit;
    } else if (target == FlowCodes::TARGET_BACK) {
        outcome.kind = Outcome::Kind::Back;
    } else if (target == FlowCodes::TARGET_LIST_COMMAND) {
        outcome.kind = Outcome::Kind::ListCommand;
    } else {
        outcome.kind = Outcome::Kind::BrokenTarget;
    }
    outcome.steps = std::move(steps);
    out.push_back(std::move(outcome));
}

void FlowGraph::followMacro(int32_t macro, std::vector<Step> steps, std::vector<int32_t> macros,
                            std::vector<Outcome>& out) const {
    if (macro < 0 || static_cast<size_t>(macro) >= tables_.macroFirstRows.size()) {
        Outcome broken;
        broken.kind = Outcome::Kind::BrokenTarget;
        broken.steps = std::move(steps);
        out.push_back(std::move(broken));
        return;
    }
    // A macro already on this path ends it without an outcome, so a binding that only circles
    // gives an empty list.
    if (std::find(macros.begin(), macros.end(), macro) != macros.end()) return;
    macros.push_back(macro);
    for (int32_t r : macroRows(macro)) {
        const uint32_t rule = tables_.macroRules[static_cast<size_t>(r)];
        if (flowfacts::neverHolds(conditionOf(rule))) continue;
        // Each row extends its own copy, so steps {binding 12} with rows 4 and 5 become {12, 4}
        // and {12, 5}.
        std::vector<Step> path = steps;
        path.push_back({Step::Table::MacroRow, r, conditionOf(rule), actionOf(rule)});
        followTarget(macroTargetOf(rule), true, std::move(path), macros, out);
    }
}

// The binding's own condition is not tested, just noted in the first step, so even a binding that
// never holds gets its outcomes.
std::vector<Outcome> FlowGraph::outcomesOfBinding(int32_t bindingRow) const {
    std::vector<Outcome> out;
    if (bindingRow < 0 || static_cast<size_t>(bindingRow) >= tables_.bindings.size()) return out;
    const uint32_t rule = tables_.bindings[static_cast<size_t>(bindingRow)].rule;
    std::vector<Step> steps{{Step::Table::Binding, bindingRow, conditionOf(rule), actionOf(rule)}};
    followTarget(bindingTargetOf(rule), false, std::move(steps), {}, out);
    return out;
}

std::vector<Outcome> FlowGraph::outcomesOfMacroRow(int32_t macroRow) const {
    std::vector<Outcome> out;
    if (macroRow < 0 || static_cast<size_t>(macroRow) >= tables_.macroRules.size()) return out;
    const uint32_t rule = tables_.macroRules[static_cast<size_t>(macroRow)];
    std::vector<Step> steps{{Step::Table::MacroRow, macroRow, conditionOf(rule), actionOf(rule)}};
    // The path starts with no macro noted, so a row that targets its own macro has that macro
    // walked once before the repeat is caught.
    followTarget(macroTargetOf(rule), true, std::move(steps), {}, out);
    return out;
}

std::vector<int32_t> FlowGraph::offeredCommands(int32_t screen) const {
    std::vector<int32_t> commands;
    for (int32_t command = 0; command < kCommandCount; ++command) {
        if (!maskHas(screen, command)) continue;
        const int32_t row = bindingRow(screen, command);
        // Condition byte 1 never holds and drops the command, while 0x81, its inverse, always
        // holds and keeps it. A condition that depends on the state keeps it too.
        if (row >= 0 && flowfacts::neverHolds(conditionOf(tables_.bindings[static_cast<size_t>(row)].rule)))
            continue;
        commands.push_back(command);
    }
    return commands;
}

std::vector<int32_t> FlowGraph::listCommands(int32_t screen) const {
    std::vector<int32_t> commands;
    for (int32_t command : offeredCommands(screen)) {
        if (slotOf(command) == kListSlot) commands.push_back(command);
    }
    return commands;
}

uint32_t FlowGraph::groupMask(int32_t group) const {
    if (group < 0 || static_cast<size_t>(group) >= tables_.groupMasks.size()) return 0;
    return tables_.groupMasks[static_cast<size_t>(group)];
}

uint32_t FlowGraph::loadMask(int32_t screen) const {
    // The parameter hides the method of the same name, hence this->.
    const flowtables::ScreenRow& row = this->screen(screen);
    return row.content == FlowCodes::CONTENT_LOADING ? groupMask(row.index) : 0;
}

// One shared bit is enough: a job group mask of 6 runs for a load mask of 4 but not for 8. A load
// mask of 0, as for a screen that loads nothing, runs no job.
bool FlowGraph::runsJob(uint32_t mask, int32_t job) const {
    if (job < 0 || static_cast<size_t>(job) >= tables_.jobGroups.size()) return false;
    return (groupMask(tables_.jobGroups[static_cast<size_t>(job)]) & mask) != 0;
}

}  // namespace flowgraph
