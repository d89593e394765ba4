/*
 * Keeps a list of pointers to ProbeCommand objects, which add themselves while they are
 * constructed. Entries are not taken out again, so a command has to live as long as the list is
 * used, as a static object does.
 */
#include "ProbeCommand.h"

#include <algorithm>

namespace {
// A function-local list, so that registration from any file's static objects finds it built.
std::vector<const ProbeCommand*>& registry() {
    static std::vector<const ProbeCommand*> commands;
    return commands;
}
}  // namespace

ProbeCommand::ProbeCommand(std::string name, std::string usage, Run run)
    : name_(std::move(name)), usage_(std::move(usage)), run_(std::move(run)) {
    registry().push_back(this);
}

std::vector<const ProbeCommand*> ProbeCommand::all() {
    // Sorts a copy, so the list that find() walks stays in registration order.
    std::vector<const ProbeCommand*> commands = registry();
    std::sort(commands.begin(), commands.end(),
              [](const ProbeCommand* a, const ProbeCommand* b) { return a->name() < b->name(); });
    return commands;
}

const ProbeCommand* ProbeCommand::find(std::string_view name) {
    for (const ProbeCommand* command : registry()) {
        if (command->name() == name) return command;
    }
    return nullptr;
}
