// The content compiler run over small content trees made in the test: a broken rule is an error
// that names the source file and line, and nothing is written.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path kCompiler = fs::path(VESK_BINARY_DIR) / "tools" / "respack" / "respack";
const fs::path kContent = fs::path(VESK_SOURCE_DIR) / "content";

struct CompilerRun {
    int exitCode = -1;
    std::string errors;
};

// A copy of the real content tree in a fresh folder, which a test then breaks.
class ContentCompilerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vesk-content-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) FAIL() << "cannot make a folder";
        root_ = pattern;
        fs::copy(kContent, root_ / "content", fs::copy_options::recursive);
        fs::create_directory(root_ / "out");
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    fs::path content(const std::string& name) const { return root_ / "content" / name; }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream out(content(name), std::ios::binary | std::ios::trunc);
        out << text;
    }
    // Replaces the first occurrence of a piece of text in a source file.
    void edit(const std::string& name, const std::string& from, const std::string& to) const {
        std::ifstream in(content(name), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from << " not in " << name;
        text.replace(at, from.size(), to);
        write(name, text);
    }

    CompilerRun run() const {
        std::string command = "'" + kCompiler.string() + "' '" + (root_ / "content").string() + "' '" +
                              (root_ / "out").string() + "' 2>&1";
        CompilerRun result;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (pipe == nullptr) return result;
        char buffer[512];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            result.errors.append(buffer, got);
        int status = ::pclose(pipe);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result;
    }
    bool wroteOutput() const {
        return fs::exists(root_ / "out" / "vesk.res") || fs::exists(root_ / "out" / "vesk.cfg");
    }

    fs::path root_;
};

TEST_F(ContentCompilerTest, TheRealContentCompiles) {
    CompilerRun result = run();
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_TRUE(fs::exists(root_ / "out" / "vesk.res"));
    EXPECT_TRUE(fs::exists(root_ / "out" / "vesk.cfg"));
}

struct BrokenSource {
    const char* name;
    const char* file;
    const char* from;
    const char* to;
    const char* expectedError;  // "file:line: error: ..." with its start
};

class BrokenContentTest : public ContentCompilerTest, public ::testing::WithParamInterface<BrokenSource> {};

TEST_P(BrokenContentTest, FailsWithFileAndLine) {
    const BrokenSource& broken = GetParam();
    edit(broken.file, broken.from, broken.to);
    CompilerRun result = run();
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.errors.find(broken.expectedError), std::string::npos) << result.errors;
    EXPECT_FALSE(wroteOutput());
}

INSTANTIATE_TEST_SUITE_P(
    Descriptor, BrokenContentTest,
    ::testing::Values(BrokenSource{"UnknownLanguage", "descriptor.txt", "Multi-Language-Options: en,de",
                                   "Multi-Language-Options: en,nl",
                                   "descriptor.txt:8: error: 'nl' is not a language"},
                      BrokenSource{"NoColon", "descriptor.txt", "MIDlet-Version: 1.0.0",
                                   "MIDlet-Version 1.0.0", "descriptor.txt:4: error: expected 'Key: Value'"},
                      BrokenSource{"KeyTwice", "descriptor.txt", "Enable-Cheats: FALSE", "MIDlet-Name: again",
                                   "descriptor.txt:6: error: property 'MIDlet-Name' is given twice"},
                      BrokenSource{"MissingName", "descriptor.txt", "MIDlet-Name: Norvik Vesk", "# no name",
                                   "descriptor.txt: error: property 'MIDlet-Name' is missing"}),
    [](const ::testing::TestParamInfo<BrokenSource>& info) { return std::string(info.param.name); });

}  // namespace
