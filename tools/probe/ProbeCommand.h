// The subcommands of vesk-probe. Each lives in its own file and registers itself with a static
// ProbeCommand object, so adding one needs no edit elsewhere:
//
//   static const ProbeCommand command{"name", "ARGS  what it does", [](ProbeArguments args) { ... }};
//
// A subcommand gets the arguments after its name and answers the process exit code.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using ProbeArguments = std::span<const std::string_view>;

// Exit codes shared by the subcommands.
namespace ProbeExit {
constexpr int kSuccess = 0;
constexpr int kFailure = 1;  // the input was damaged, cut short or could not be read
constexpr int kUsage = 2;    // wrong arguments
}  // namespace ProbeExit

class ProbeCommand {
public:
    using Run = std::function<int(ProbeArguments)>;

    ProbeCommand(std::string name, std::string usage, Run run);

    const std::string& name() const { return name_; }
    const std::string& usage() const { return usage_; }
    int run(ProbeArguments arguments) const { return run_(arguments); }

    // Every registered subcommand, sorted by name.
    static std::vector<const ProbeCommand*> all();
    static const ProbeCommand* find(std::string_view name);

private:
    std::string name_;
    std::string usage_;
    Run run_;
};
