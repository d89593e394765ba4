// vesk-probe SUBCOMMAND [ARGS...]: runs one of the registered subcommands.
#include <cstdio>
#include <string_view>
#include <vector>

#include "ProbeCommand.h"

namespace {
// Returns the usage exit code whatever the stream, so a caller can end with it directly; the help
// branch in main() drops it and reports success.
int printUsage(std::FILE* out) {
    std::fprintf(out, "usage: vesk-probe SUBCOMMAND [ARGS...]\n\nsubcommands:\n");
    for (const ProbeCommand* command : ProbeCommand::all()) {
        std::fprintf(out, "  %s %s\n", command->name().c_str(), command->usage().c_str());
    }
    return ProbeExit::kUsage;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return printUsage(stderr);
    std::string_view name = argv[1];
    // Matched before the lookup, so a subcommand registered under one of these names could not be
    // reached.
    if (name == "--help" || name == "-h" || name == "help") {
        printUsage(stdout);
        return ProbeExit::kSuccess;
    }
    const ProbeCommand* command = ProbeCommand::find(name);
    if (command == nullptr) {
        std::fprintf(stderr, "vesk-probe: unknown subcommand '%s'\n", argv[1]);
        return printUsage(stderr);
    }
    // The views point into argv, which lasts for the whole run. With argc 2 both ends are equal
    // and the subcommand gets an empty list.
    std::vector<std::string_view> arguments(argv + 2, argv + argc);
    return command->run(arguments);
}
