// Runs the built program headless over an event script on its own copy of the install folder and
// collects what the run left behind: the exit code, the screen trace (the screens entered and the
// start-up loading stages completed) and the program's output. Also runs the program with any
// arguments, its output and errors kept apart.
#pragma once

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/io/ArchiveDigest.h"
#include "tools/respack/lib/ArchiveBuilder.h"

namespace e2e {

// One line of the screen trace: a screen change "screen=82 from=51 time=1320 ... language=de ...",
// or a completed start-up loading stage "stageDone=3 time=427".
struct TracedScreen {
    std::map<std::string, std::string> fields;

    int screen() const { return number("screen"); }
    // A numeric field, -1 when the line has none.
    int number(const std::string& key) const {
        auto it = fields.find(key);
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
    std::vector<TracedScreen> stagesDone;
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

// A word of a shell command in single quotes.
inline std::string shellQuoted(const std::string& word) {
    std::string quoted = "'";
    for (char c : word)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// What a run of the built program printed, and how it ended.
struct ProgramOutput {
    int exitCode = -1;  // -1: it did not end by itself
    std::string out;
    std::string err;
};

// Runs the built program with the arguments, its standard output and error kept apart in files
// below `workDir`. `environment` holds NAME=VALUE settings, or -u NAME to remove one. A run that
// has not ended after two minutes is stopped.
inline ProgramOutput runBuiltProgram(const std::filesystem::path& workDir,
                                     const std::vector<std::string>& arguments,
                                     const std::vector<std::string>& environment = {}) {
    std::filesystem::create_directories(workDir);
    const std::filesystem::path outPath = workDir / "stdout.txt";
    const std::filesystem::path errPath = workDir / "stderr.txt";
    std::string command = "env";
    for (const std::string& setting : environment)
        command.append(" ").append(setting);
    command.append(" timeout 120 ").append(shellQuoted(std::string(VESK_BINARY_DIR) + "/vesk"));
    for (const std::string& argument : arguments)
        command.append(" ").append(shellQuoted(argument));
    command.append(" > ").append(shellQuoted(outPath.string()));
    command.append(" 2> ").append(shellQuoted(errPath.string()));
    ProgramOutput result;
    const int status = std::system(command.c_str());
    if (status != -1 && WIFEXITED(status) && WEXITSTATUS(status) != 124)
        result.exitCode = WEXITSTATUS(status);
    result.out = readWholeFile(outPath);
    result.err = readWholeFile(errPath);
    return result;
}

// The lines of a screen trace that start with `kind` ("screen=" or "stageDone=").
inline std::vector<TracedScreen> readScreenTrace(const std::filesystem::path& path,
                                                 const std::string& kind = "screen=") {
    std::vector<TracedScreen> entries;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(kind, 0) != 0) continue;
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

// The entries of a pack, its digest among them (the last one), as a test reads and changes them.
struct PackEntry {
    std::u16string name;  // ASCII names only
    std::vector<uint8_t> data;
};
struct PackContents {
    std::array<uint8_t, 5> header{};
    std::vector<PackEntry> entries;
};

// The entries of a pack whose entries lie whole; nothing when one does not.
inline std::optional<PackContents> readPack(const std::filesystem::path& pack) {
    const std::string bytes = readWholeFile(pack);
    if (bytes.size() < 5) return std::nullopt;
    PackContents contents;
    std::copy(bytes.begin(), bytes.begin() + 5, contents.header.begin());
    auto number = [&bytes](size_t at, int width) {
        uint32_t value = 0;
        for (int i = 0; i < width; ++i)
            value = value << 8 | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
        return value;
    };
    for (size_t at = 5; at < bytes.size();) {
        if (bytes.size() - at < 6) return std::nullopt;
        const size_t nameLength = number(at, 2);
        if (bytes.size() - at - 2 < nameLength + 4) return std::nullopt;
        const size_t size = number(at + 2 + nameLength, 4);
        const size_t data = at + 2 + nameLength + 4;
        if (bytes.size() - data < size) return std::nullopt;
        contents.entries.push_back(
            {std::u16string(bytes.begin() + static_cast<std::ptrdiff_t>(at + 2),
                            bytes.begin() + static_cast<std::ptrdiff_t>(at + 2 + nameLength)),
             std::vector<uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(data),
                                  bytes.begin() + static_cast<std::ptrdiff_t>(data + size))});
        at = data + size;
    }
    return contents;
}

// Writes the entries as a pack: as they are (an old digest stays as it was), or, with a new digest,
// as the content compiler would have written them: the old digest dropped and one made for the
// entries as they are now, so that the start-up takes the pack as it is.
inline bool writePack(const std::filesystem::path& pack, PackContents contents, bool newDigest) {
    if (newDigest) {
        const std::u16string digestName(ArchiveDigest::kEntryName);
        std::erase_if(contents.entries,
                      [&digestName](const PackEntry& entry) { return entry.name == digestName; });
    }
    archive::ArchiveBuilder builder(contents.header);
    for (const PackEntry& entry : contents.entries)
        builder.addEntry(entry.name, entry.data);
    if (newDigest) builder.addDigest();
    return builder.writeTo(pack);
}

// Gives an installed pack that a test changed on purpose a new digest (see writePack).
inline bool redigestPack(const std::filesystem::path& pack) {
    const std::optional<PackContents> contents = readPack(pack);
    return contents && writePack(pack, *contents, true);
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
        result.stagesDone = readScreenTrace(tracePath, "stageDone=");
        result.output = readWholeFile(outputPath);
        return result;
    }

private:
    std::filesystem::path workDir_;
};

}  // namespace e2e
