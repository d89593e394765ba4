// A missing or damaged content pack, as a player may end up with it: the start-up reads nothing
// from it and ends on the initialisation-failure screen, one line on standard error names the file
// and what is wrong, the screen shows the player a text drawn with the system font (the pack's fonts
// were never read), the next key ends the program with a failure code, and the saves in the
// install folder are left exactly as they were.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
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
    std::string name;
    const char* file;                            // the file that is damaged
    std::function<void(const fs::path&)> apply;  // does it to that file
    std::string problem;                         // what the error line says of it (empty: anything)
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

// The entries the start-up reads before its first loading stage, and the text packs of the five
// languages the descriptor offers.
const std::vector<std::string> kNeededEntries = {"dbmeta",
                                                 "db",
                                                 "dbgame",
                                                 "outfits",
                                                 "images",
                                                 "fnt",
                                                 "audio",
                                                 "leveldefinitions",
                                                 "get-more-games-simple.txt",
                                                 "vesken",
                                                 "veskde",
                                                 "veskes",
                                                 "veskfr",
                                                 "veskit"};

// Changes the named entry of the pack; with a new digest, the pack is as the content compiler would
// have written it so.
void changeEntry(const fs::path& pack, const std::string& name, bool newDigest,
                 const std::function<void(std::vector<e2e::PackEntry>&, size_t)>& change) {
    std::optional<e2e::PackContents> contents = e2e::readPack(pack);
    ASSERT_TRUE(contents) << pack;
    const std::u16string wanted(name.begin(), name.end());
    for (size_t i = 0; i < contents->entries.size(); ++i) {
        if (contents->entries[i].name != wanted) continue;
        change(contents->entries, i);
        ASSERT_TRUE(e2e::writePack(pack, *contents, newDigest));
        return;
    }
    ADD_FAILURE() << name << " is not in the pack";
}

std::string entryProblem(const std::string& problem, const std::string& entry) {
    return problem + " (entry \"" + entry + "\")";
}

// Each needed entry missing and emptied (in a pack that is otherwise whole, its digest made anew),
// and garbled in the middle of its bytes (the digest as built).
std::vector<Damage> neededEntryDamages() {
    std::vector<Damage> rows;
    for (const std::string& entry : kNeededEntries) {
        std::string stem;
        for (char c : entry)
            if (std::isalnum(static_cast<unsigned char>(c))) stem += c;
        rows.push_back({"Missing_" + stem, "vesk.res",
                        [entry](const fs::path& f) {
                            changeEntry(f, entry, true, [](std::vector<e2e::PackEntry>& all, size_t i) {
                                all.erase(all.begin() + static_cast<std::ptrdiff_t>(i));
                            });
                        },
                        entryProblem("an entry is missing", entry)});
        rows.push_back({"Emptied_" + stem, "vesk.res",
                        [entry](const fs::path& f) {
                            changeEntry(f, entry, true, [](std::vector<e2e::PackEntry>& all, size_t i) {
                                all[i].data.clear();
                            });
                        },
                        entryProblem("an entry is empty", entry)});
        rows.push_back({"Garbled_" + stem, "vesk.res",
                        [entry](const fs::path& f) {
                            changeEntry(f, entry, false, [](std::vector<e2e::PackEntry>& all, size_t i) {
                                std::vector<uint8_t>& data = all[i].data;
                                for (size_t at = data.size() / 2;
                                     at < data.size() && at < data.size() / 2 + 4; ++at)
                                    data[at] ^= 0x5A;
                            });
                        },
                        entryProblem("an entry's bytes differ from the pack as built", entry)});
    }
    return rows;
}

// One bit flipped at an offset of the pack: in its header, in an entry's name, size or data, in the
// digest. Whatever the bit hits, the start is refused (the line names the file; what it says
// depends on what the bit hit).
void flipBit(const fs::path& pack, double share) {
    std::string bytes = e2e::readWholeFile(pack);
    const auto at =
        std::min(bytes.size() - 1, static_cast<size_t>(static_cast<double>(bytes.size()) * share));
    bytes[at] = static_cast<char>(bytes[at] ^ 0x10);
    std::ofstream(pack, std::ios::binary | std::ios::trunc) << bytes;
}

void flipBitAt(const fs::path& pack, size_t at) {
    std::string bytes = e2e::readWholeFile(pack);
    bytes[at] = static_cast<char>(bytes[at] ^ 0x01);
    std::ofstream(pack, std::ios::binary | std::ios::trunc) << bytes;
}

const std::vector<Damage>& damages() {
    static std::vector<Damage> all = {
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
        // A pack of its header alone holds none of the entries the start needs.
        {"HeaderOnlyPack", "vesk.res", [](const fs::path& f) { cutTo(f, 5); },
         "an entry is missing (entry \"dbmeta\")"},
        {"BitFlippedInTheHeader", "vesk.res", [](const fs::path& f) { flipBitAt(f, 2); },
         "the file's header differs from the pack as built"},
        {"BitFlippedAtOffset60", "vesk.res", [](const fs::path& f) { flipBitAt(f, 60); }, ""},
        {"BitFlippedAtATenth", "vesk.res", [](const fs::path& f) { flipBit(f, 0.1); }, ""},
        {"BitFlippedAtAThird", "vesk.res", [](const fs::path& f) { flipBit(f, 1.0 / 3); }, ""},
        {"BitFlippedInTheMiddle", "vesk.res", [](const fs::path& f) { flipBit(f, 0.5); }, ""},
        {"BitFlippedAtTwoThirds", "vesk.res", [](const fs::path& f) { flipBit(f, 2.0 / 3); }, ""},
        {"BitFlippedAtNineTenths", "vesk.res", [](const fs::path& f) { flipBit(f, 0.9); }, ""},
        {"BitFlippedInTheDigest", "vesk.res", [](const fs::path& f) { flipBit(f, 0.9999); },
         "the pack's digest is damaged (entry \"$digest\")"},
        {"BitFlippedInTheLastByte", "vesk.res", [](const fs::path& f) { flipBit(f, 1.0); },
         "the pack's digest is damaged (entry \"$digest\")"},
    };
    static const bool withEntries = [] {
        for (const Damage& damage : neededEntryDamages())
            all.push_back(damage);
        return true;
    }();
    (void)withEntries;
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
                         [](const ::testing::TestParamInfo<Damage>& info) { return info.param.name; });

}  // namespace
