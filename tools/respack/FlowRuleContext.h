// What the flow rules look at: the table sources (for the lines of the errors), the flow tables as
// the game reads them with the game's command masks (the flow graph), and the name catalogues.
#pragma once

#include <string>
#include <vector>

#include "TableSource.h"
#include "ValueTypes.h"
#include "lib/FlowGraph.h"

struct FlowRuleContext {
    FlowRuleContext(const std::vector<TableSource>& tables, const Symbols& symbols);

    const std::vector<TableSource>& sources;
    const Symbols& symbols;
    flowgraph::FlowGraph graph;

    // The lines of a screen's row, a command's row, a key binding, a macro row and a load job.
    SourceLocation screenRow(int32_t screen) const;
    SourceLocation commandRow(int32_t command) const;
    SourceLocation bindingRow(int32_t row) const;
    SourceLocation macroRow(int32_t row) const;
    SourceLocation jobRow(int32_t job) const;
    // The line of a rule passed on the way to an outcome.
    SourceLocation stepRow(const flowgraph::Step& step) const;

    // "MainMenu (1)" for a catalogued screen, else the number.
    std::string screenName(int32_t screen) const;
};

namespace FlowPathRules {

// The rules over the paths of the flow (reachability, ways out, the puzzle before the game screen,
// the adventure result's notices); throws a ContentError at the first one broken.
void check(const FlowRuleContext& context);

}  // namespace FlowPathRules
