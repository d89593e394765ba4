// vesk-probe reads its inputs whole, so it refuses what it cannot read to an end: a file larger
// than its cap of 256 MiB, and anything that is not a regular file (a FIFO would hold the probe
// until a writer came, /dev/zero would fill the memory), each with one line that says why.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/game/play/ProbeRun.h"

namespace {

namespace fs = std::filesystem;

TEST(ProbeInputTest, InputsThatCannotBeReadToAnEndAreRefusedWithTheReason) {
    const fs::path folder = fs::path(VESK_BINARY_DIR) / "probe-input-test";
    fs::remove_all(folder);
    fs::create_directories(folder / "a-folder");
    ASSERT_EQ(::mkfifo((folder / "a-fifo").c_str(), 0600), 0);
    // Sparse: it takes no disk.
    std::ofstream(folder / "over-the-cap").close();
    fs::resize_file(folder / "over-the-cap", (uintmax_t{256} << 20) + 1);
    struct Case {
        std::string command;
        fs::path input;
        std::string reason;
    };
    const std::string notRegular = "is not a regular file (a folder, FIFO, socket or device)";
    const std::vector<Case> cases = {
        {"archive", "/dev/zero", notRegular},
        {"png", "/dev/zero", notRegular},
        {"archive", folder / "a-fifo", notRegular},
        {"archive", folder / "a-folder", notRegular},
        {"archive", folder / "over-the-cap", "holds more than 256 MiB, the most the probe reads"},
        {"png", folder / "no-such-file", "cannot be opened: No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command + " " + c.input.string());
        const probe_test::ProbeRun run =
            probe_test::runProbe(folder, c.command + " " + probe_test::quoted(c.input));
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, "vesk-probe " + c.command + ": " + c.input.string() + " " + c.reason + "\n");
        EXPECT_EQ(run.out, "");
    }
    fs::remove_all(folder);
}

}  // namespace
