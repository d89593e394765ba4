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

// The probe with the words after its name (a subcommand, its arguments, perhaps "< FILE").
inline ProbeRun runProbe(const std::filesystem::path& folder, const std::string& words) {
    const std::string command = "'" + PROBE.string() + "' " + words + " > '" + (folder / "out").string() +
                                "' 2> '" + (folder / "err").string() + "'";
    const int status = std::system(command.c_str());
    ProbeRun result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = readTextFile(folder / "out");
    result.err = readTextFile(folder / "err");
    return result;
}

}  // namespace probe_test
