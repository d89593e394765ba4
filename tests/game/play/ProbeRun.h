// Runs the built vesk-probe through the shell, in a folder of the test's own where its standard
// output and error are caught, and gives back its exit code and both outputs.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace probe_test {

inline const std::filesystem::path PROBE =
    std::filesystem::path(VESK_BINARY_DIR) / "tools" / "probe" / "vesk-probe";

struct ProbeRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string readTextFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A path in single quotes for the shell. Built by appending: GCC 12 at -O3 reports a false overlap
// (-Wrestrict) in "text" + a temporary.
inline std::string quoted(const std::filesystem::path& path) {
    std::string text = "'";
    text += path.string();
    text += '\'';
    return text;
}

// The probe with the words after its name (a subcommand, its arguments, perhaps "< FILE").
inline ProbeRun runProbe(const std::filesystem::path& folder, const std::string& words) {
    const std::string command =
        quoted(PROBE) + " " + words + " > " + quoted(folder / "out") + " 2> " + quoted(folder / "err");
    const int status = std::system(command.c_str());
    ProbeRun result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = readTextFile(folder / "out");
    result.err = readTextFile(folder / "err");
    return result;
}

}  // namespace probe_test
