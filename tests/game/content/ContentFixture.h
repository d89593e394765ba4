// Shared set-up of the content tests: where the content tree and the resource compiler live,
// running a command and collecting its output, and the compiler run over a content folder.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace content_fixture {

// The content tree as checked in.
inline std::filesystem::path contentSource() {
    return std::filesystem::path(VESK_SOURCE_DIR) / "content";
}

// The built resource compiler.
inline std::filesystem::path respackPath() {
    return std::filesystem::path(VESK_BINARY_DIR) / "tools" / "respack" / "respack";
}

struct CommandRun {
    int exitCode = -1;
    std::string output;  // standard output and error together
};

// Everything a command writes until it ends.
inline std::string readAll(FILE* pipe) {
    std::string output;
    char buffer[512];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, got);
    return output;
}

// Runs a shell command; the exit code stays -1 when it could not run or did not exit normally.
inline CommandRun runCommand(const std::string& command) {
    CommandRun result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    result.output = readAll(pipe);
    int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// A path in single quotes, as one word of a shell command.
inline std::string shellWord(const std::filesystem::path& path) {
    return std::string("'").append(path.string()).append("'");
}

// The shell command that runs the resource compiler over a content folder into an output folder.
inline std::string respackCommand(const std::filesystem::path& content, const std::filesystem::path& out) {
    return shellWord(respackPath()) + " " + shellWord(content) + " " + shellWord(out) + " 2>&1";
}

inline CommandRun runRespack(const std::filesystem::path& content, const std::filesystem::path& out) {
    return runCommand(respackCommand(content, out));
}

// "ok" when the compiler succeeded, its output when it failed, "cannot run" when it did not start.
inline std::string respackVerdict(const std::filesystem::path& content, const std::filesystem::path& out) {
    FILE* pipe = ::popen(respackCommand(content, out).c_str(), "r");
    if (pipe == nullptr) return "cannot run";
    std::string output = readAll(pipe);
    int status = ::pclose(pipe);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? "ok" : output;
}

// A fresh folder under the temporary directory holding a copy of the content tree in "content"
// and an empty "out"; an empty path when no folder could be made.
inline std::filesystem::path makeContentCopy(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) return {};
    std::filesystem::path root = pattern;
    std::filesystem::copy(contentSource(), root / "content", std::filesystem::copy_options::recursive);
    std::filesystem::create_directory(root / "out");
    return root;
}

// Removes a folder and all it holds, ignoring what cannot be removed.
inline void removeQuietly(const std::filesystem::path& root) {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

// The whole file as bytes in a string; empty when it cannot be read.
inline std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Replaces one line (counted from 1) of a text file; every line is written back with '\n'.
inline void replaceLine(const std::filesystem::path& path, int line, const std::string& text) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string each; std::getline(in, each);)
        lines.push_back(each);
    ASSERT_LE(line, static_cast<int>(lines.size()));
    lines[static_cast<size_t>(line - 1)] = text;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const std::string& each : lines)
        out << each << '\n';
}

}  // namespace content_fixture
