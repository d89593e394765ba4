// A missing or damaged content pack, as a player may end up with it: the start-up reads nothing
// from it and ends on the initialisation-failure screen, one line on standard error names the file
// and what is wrong, the screen shows the player a text drawn with the system font (the pack's fonts
// were never read), the next key ends the program with a failure code, and the saves in the
// install folder are left exactly as they were.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/FrameReference.h"
#include "tests/e2e/HeadlessGameRun.h"

namespace {

namespace fs = std::filesystem;

constexpr int kStartup = 83;
constexpr int kInitializationFailed = 21;
constexpr int kInitFailedExitCode = 1;
constexpr uint32_t kTextColour = 0x000000;
// Fewer black pixels than this are no readable text (one line of the system font has about 500).
constexpr size_t kTextPixelsAtLeast = 1000;

struct Damage {
    const char* name;
    const char* file;                            // the file that is damaged
    std::function<void(const fs::path&)> apply;  // does it to that file
    const char* problem;                         // what the error line says of it
};

void cutTo(const fs::path& file, uintmax_t size) {
    fs::resize_file(file, size);
}

constexpr const char* kNotRegular = "the path names no regular file (a folder, FIFO, socket or device)";

void replaceByFifo(const fs::path& file) {
    fs::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
}

void replaceByFolder(const fs::path& file) {
    fs::remove(file);
    fs::create_directory(file);
}

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

const std::vector<Damage>& damages() {
    static const std::vector<Damage> all = {
        {"MissingPack", "vesk.res", [](const fs::path& f) { fs::remove(f); }, "the file is missing"},
        {"EmptyPack", "vesk.res", [](const fs::path& f) { cutTo(f, 0); }, "the file is empty"},
        {"PackCutInHalf", "vesk.res", [](const fs::path& f) { cutTo(f, fs::file_size(f) / 2); },
         "the file is cut short"},
        {"PackCutByAFewHundredBytes", "vesk.res", [](const fs::path& f) { cutTo(f, fs::file_size(f) - 300); },
         "the file is cut short"},
        {"PackCutInItsHeader", "vesk.res", [](const fs::path& f) { cutTo(f, 3); },
         "the file is cut short before its first entry"},
        // A FIFO would hold the start for ever if it were opened; a folder is no file either.
        {"PackIsAFifo", "vesk.res", [](const fs::path& f) { replaceByFifo(f); }, kNotRegular},
        {"PackIsAFolder", "vesk.res", [](const fs::path& f) { replaceByFolder(f); }, kNotRegular},
        {"MissingDescriptor", "vesk.cfg", [](const fs::path& f) { fs::remove(f); }, "the file is missing"},
        {"DescriptorIsAFifo", "vesk.cfg", [](const fs::path& f) { replaceByFifo(f); }, kNotRegular},
        {"EmptyDescriptor", "vesk.cfg", [](const fs::path& f) { cutTo(f, 0); }, "the file is empty"},
        {"DescriptorCutShort", "vesk.cfg", [](const fs::path& f) { cutTo(f, 16); },
         "the file does not name MIDlet-Version"},
    };
    return all;
}

// Saves a player had before the pack was damaged: they must come through untouched.
const std::map<std::string, std::string>& earlierSaves() {
    static const std::map<std::string, std::string> saves = {
        {"veskgd.rs", std::string("\x00\x01saved game bytes\xff", 19)},
        {"veskla.rs", std::string("\x00\x01\x02", 3)},
    };
    return saves;
}

// The bytes of every regular file of the folder, and the type of anything else (a FIFO is not read:
// that would wait for a writer). The lock file that keeps one copy of the game per folder is left
// out: every start makes it.
std::map<std::string, std::string> filesIn(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename() == "vesk.lock") continue;
        files[entry.path().filename().string()] =
            entry.is_regular_file()
                ? e2e::readWholeFile(entry.path())
                : "(type " + std::to_string(static_cast<int>(entry.status().type())) + ")";
    }
    return files;
}

// The failure screen's frame: text is drawn on it, and it is the picture of the reference.
void expectFailureText(const e2e::HeadlessGame& game, const std::string& run, const std::string& reference,
                       uint32_t width, uint32_t height) {
    SCOPED_TRACE("reference " + reference);
    const fs::path frameFile = game.framesDir(run) / "failure.png";
    const e2e::DecodedFrame frame = e2e::readFramePng(frameFile);
    ASSERT_TRUE(frame.ok) << frameFile;
    EXPECT_GE(e2e::pixelsOfColour(frame, kTextColour), kTextPixelsAtLeast) << "no text on " << frameFile;
    e2e::FrameReferences references{fs::path(VESK_SOURCE_DIR) / "tests/fixtures/e2e/damaged-pack-frames.txt"};
    EXPECT_EQ(
        e2e::checkFrame(references, frameFile, reference, game.installDir().parent_path(), width, height),
        "");
    if (e2e::updatingFrameReferences()) references.save();
}

class DamagedPackTest : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedPackTest, TheStartEndsOnTheFailureScreenAndTheNextKeyEndsTheProgramWithAFailureCode) {
    const Damage& damage = GetParam();
    const fs::path built(VESK_BINARY_DIR);
    ASSERT_TRUE(fs::exists(built / "vesk")) << "the program is not built";
    e2e::HeadlessGame game(built / "e2e-damaged-pack" / damage.name);
    for (const auto& [name, bytes] : earlierSaves())
        std::ofstream(game.installDir() / name, std::ios::binary) << bytes;
    damage.apply(game.installDir() / damage.file);
    const std::map<std::string, std::string> before = filesIn(game.installDir());

    const e2e::GameRunResult run = game.run("damaged", {
                                                           "2000 shot failure",
                                                           "3000 key press fire",
                                                           "4000 shot afterKey",
                                                           "+100 end",
                                                       });
    // A sanitizer build reports a fault of the program on its output.
    EXPECT_EQ(run.output.find("runtime error"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Sanitizer"), std::string::npos) << run.output;

    EXPECT_EQ(run.screenOrder(), (std::vector<int>{kStartup, kInitializationFailed}));
    EXPECT_EQ(run.exitCode, kInitFailedExitCode) << run.output;
    // Every damage shows the same text.
    expectFailureText(game, "damaged", "failure", 480, 800);
    EXPECT_FALSE(fs::exists(game.framesDir("damaged") / "afterKey.png")) << "the key did not end the program";

    // One line names the file and what is wrong with it.
    const std::string expectedStart =
        "vesk: " + (game.installDir() / damage.file).string() + ": " + damage.problem;
    EXPECT_EQ(run.output.rfind(expectedStart, 0), 0u) << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;

    EXPECT_EQ(filesIn(game.installDir()), before) << "the install folder was changed";
}

// Turned on its side the screen shows the same text, wrapped to the wider screen.
TEST(DamagedPackLandscapeTest, TheFailureTextFitsTheLandscapeScreen) {
    const fs::path built(VESK_BINARY_DIR);
    ASSERT_TRUE(fs::exists(built / "vesk")) << "the program is not built";
    e2e::HeadlessGame game(built / "e2e-damaged-pack" / "Landscape");
    fs::remove(game.installDir() / "vesk.res");
    const e2e::GameRunResult run = game.run("damaged", {"2000 shot failure", "+100 end"}, "--landscape");
    EXPECT_EQ(run.screenOrder(), (std::vector<int>{kStartup, kInitializationFailed}));
    expectFailureText(game, "damaged", "failure-landscape", 800, 480);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedPackTest, ::testing::ValuesIn(damages()),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
