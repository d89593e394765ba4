// Runs the built program headless over an event script on its own copy of the install folder and
// collects what the run left behind: the exit code, the screen trace and the program's output.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace e2e {

// One screen-change line of the screen trace: "screen=82 from=51 time=1320 ... language=de ...".
struct TracedScreen {
    std::map<std::string, std::string> fields;

    int screen() const {
        auto it = fields.find("screen");
        return it == fields.end() ? -1 : std::atoi(it->second.c_str());
    }
    std::string text(const std::string& key) const {
        auto it = fields.find(key);
        return it == fields.end() ? std::string() : it->second;
    }
};

struct GameRunResult {
    int exitCode = -1;
    std::vector<TracedScreen> screens;
    std::string output;

    std::vector<int> screenOrder() const {
        std::vector<int> order;
        for (const TracedScreen& entry : screens)
            order.push_back(entry.screen());
        return order;
    }
    // The language in force when the screen was first entered; empty when it never was.
    std::string languageOn(int screen) const {
        for (const TracedScreen& entry : screens)
            if (entry.screen() == screen) return entry.text("language");
        return {};
    }
};

inline std::string readWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::vector<TracedScreen> readScreenTrace(const std::filesystem::path& path) {
    std::vector<TracedScreen> entries;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("screen=", 0) != 0) continue;  // stage lines are not screens
        TracedScreen entry;
        std::istringstream words(line);
        std::string word;
        while (words >> word) {
            const auto equals = word.find('=');
            if (equals != std::string::npos) entry.fields[word.substr(0, equals)] = word.substr(equals + 1);
        }
        entries.push_back(entry);
    }
    return entries;
}

// Renames a resource inside an installed pack (the name keeps its length), so that the game cannot
// find it; false when the pack holds no such name.
inline bool hideResource(const std::filesystem::path& pack, const std::string& name) {
    std::string bytes = readWholeFile(pack);
    const size_t at = bytes.find(name);
    if (at == std::string::npos) return false;
    bytes[at + name.size() - 1] = '~';
    std::ofstream(pack, std::ios::binary | std::ios::trunc) << bytes;
    return true;
}

// A fresh install folder with the built content pack below `workDir`, and runs in it.
class HeadlessGame {
public:
    explicit HeadlessGame(std::filesystem::path workDir) : workDir_(std::move(workDir)) {
        const std::filesystem::path built(VESK_BINARY_DIR);
        std::filesystem::remove_all(workDir_);
        std::filesystem::create_directories(installDir());
        std::filesystem::copy_file(built / "vesk.res", installDir() / "vesk.res");
        std::filesystem::copy_file(built / "vesk.cfg", installDir() / "vesk.cfg");
    }

    std::filesystem::path installDir() const { return workDir_ / "install"; }
    std::filesystem::path framesDir(const std::string& run) const { return workDir_ / (run + "-frames"); }
    // The screen trace a run wrote.
    std::filesystem::path tracePath(const std::string& run) const { return workDir_ / (run + "-trace.txt"); }

    // Runs the script (one event per line); `extraOptions` go to the command line as they stand.
    GameRunResult run(const std::string& name, const std::vector<std::string>& script,
                      const std::string& extraOptions = "") const {
        const std::filesystem::path scriptPath = workDir_ / (name + "-script.txt");
        const std::filesystem::path tracePath = this->tracePath(name);
        const std::filesystem::path outputPath = workDir_ / (name + "-output.txt");
        std::filesystem::create_directories(framesDir(name));
        std::ofstream scriptFile(scriptPath);
        for (const std::string& line : script)
            scriptFile << line << "\n";
        scriptFile.close();
        const std::string command =
            "VESK_SCREEN_TRACE='" + tracePath.string() + "' timeout 120 '" + std::string(VESK_BINARY_DIR) +
            "/vesk' --backend headless --install-dir '" + installDir().string() + "' --script '" +
            scriptPath.string() + "' --frames-dir '" + framesDir(name).string() + "' " + extraOptions +
            " > '" + outputPath.string() + "' 2>&1";
        GameRunResult result;
        const int status = std::system(command.c_str());
        if (status != -1 && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
        result.screens = readScreenTrace(tracePath);
        result.output = readWholeFile(outputPath);
        return result;
    }

private:
    std::filesystem::path workDir_;
};

}  // namespace e2e
