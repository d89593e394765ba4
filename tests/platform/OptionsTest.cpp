// The program's command-line options: every option read, help asked for, and anything the program
// does not know refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Options.h"

namespace {

// Feeds whole command lines to platform::parsePlatformOptions and checks the options it fills in,
// its result and its error text, then checks the usage text built from a set of options. Arguments
// turns a list of words into the count and pointer array that main receives, and it owns the
// strings behind them, so it has to outlive the parse. The parser also reads two environment
// variables that the whole process shares, so the fixture clears them before each test. Each parse
// begins with fresh options and an empty error string.
struct Arguments {
    explicit Arguments(std::vector<std::string> words) : storage(std::move(words)) {
        // The words are in their final place before a pointer is taken. Each pointer leads into a
        // string held by storage, so changing words afterwards, or copying the struct, would leave
        // pointers that do not match its own strings.
        for (std::string& word : storage)
            pointers.push_back(word.data());
        // The null ends the array as it does in main, and count leaves it out: {"game", "-h"}
        // gives a count of 2 and three pointers.
        pointers.push_back(nullptr);
        count = static_cast<int>(storage.size());
    }
    std::vector<std::string> storage;
    std::vector<char*> pointers;
    int count;
};

class OptionsTest : public ::testing::Test {
protected:
    // EnvironmentGivesDefaultsThatOptionsOverride leaves both variables set, and the caller's
    // shell may have set them too. Without this the defaults would depend on test order and on the
    // machine.
    void SetUp() override {
        unsetenv("VESK_BACKEND");
        unsetenv("VESK_INSTALL_DIR");
    }
};

TEST_F(OptionsTest, DefaultsArePortraitSdlAt16Bits) {
    Arguments arguments({"game"});
    platform::PlatformOptions options;
    std::string error;
    ASSERT_TRUE(platform::parsePlatformOptions(arguments.count, arguments.pointers.data(), options, error));
    EXPECT_EQ(options.backend, "sdl");
    EXPECT_EQ(options.screenWidth, 480);
    EXPECT_EQ(options.screenHeight, 800);
    EXPECT_EQ(options.bitCount, 16);
    // Zero can only be the default here, as --scale 0 is refused on the command line.
    EXPECT_EQ(options.scale, 0);
    EXPECT_TRUE(options.installDir.empty());
}

TEST_F(OptionsTest, ReadsEveryOption) {
    // Values come in both forms, as the next word and after an equals sign, while --landscape
    // stands alone and turns 480 x 800 into 800 x 480.
    Arguments arguments({"game", "--backend", "headless", "--install-dir=/opt/vesk", "--landscape",
                         "--script", "run.txt", "--frames-dir", "out", "--frame-list", "0,5,10",
                         "--frame-every=30", "--audio-capture", "sound.wav", "--scale", "2", "--depth=32"});
    platform::PlatformOptions options;
    std::string error;
    ASSERT_TRUE(platform::parsePlatformOptions(arguments.count, arguments.pointers.data(), options, error))
        << error;
    EXPECT_FALSE(options.showHelp);
    EXPECT_EQ(options.backend, "headless");
    EXPECT_EQ(options.installDir, "/opt/vesk");
    EXPECT_EQ(options.screenWidth, 800);
    EXPECT_EQ(options.screenHeight, 480);
    EXPECT_EQ(options.scriptPath, "run.txt");
    EXPECT_EQ(options.framesDir, "out");
    EXPECT_EQ(options.frameList, (std::set<uint64_t>{0, 5, 10}));
    EXPECT_EQ(options.frameEvery, 30u);
    EXPECT_EQ(options.audioCapturePath, "sound.wav");
    EXPECT_EQ(options.scale, 2);
    EXPECT_EQ(options.bitCount, 32);
}

TEST_F(OptionsTest, SizeOverridesTheShape) {
    Arguments arguments({"game", "--size", "240x320"});
    platform::PlatformOptions options;
    std::string error;
    ASSERT_TRUE(platform::parsePlatformOptions(arguments.count, arguments.pointers.data(), options, error));
    EXPECT_EQ(options.screenWidth, 240);
    EXPECT_EQ(options.screenHeight, 320);
}

TEST_F(OptionsTest, EnvironmentGivesDefaultsThatOptionsOverride) {
    setenv("VESK_BACKEND", "headless", 1);
    setenv("VESK_INSTALL_DIR", "/from/environment", 1);
    {
        Arguments arguments({"game"});
        platform::PlatformOptions options;
        std::string error;
        ASSERT_TRUE(
            platform::parsePlatformOptions(arguments.count, arguments.pointers.data(), options, error));
        EXPECT_EQ(options.backend, "headless");
        EXPECT_EQ(options.installDir, "/from/environment");
    }
    // Both variables are still set here, so the values below can only come from the options.
    Arguments arguments({"game", "--install-dir", "/from/option", "--backend", "sdl"});
    platform::PlatformOptions options;
    std::string error;
    ASSERT_TRUE(platform::parsePlatformOptions(arguments.count, arguments.pointers.data(), options, error));
    EXPECT_EQ(options.installDir, "/from/option");
    EXPECT_EQ(options.backend, "sdl");
}

TEST_F(OptionsTest, BadValuesUnknownOptionsAndStrayArgumentsAreRefused) {
    // Each row holds one fault. --landscape takes no value, so 480x800 after it is a stray
    // argument and =yes is refused; --script at the end has no value to take; 1,,2 has an empty
    // entry; 480x800x2 has text left after the height.
    for (std::vector<std::string> words : std::vector<std::vector<std::string>>{
             {"game", "--landscpe"},
             {"game", "--unknown=1"},
             {"game", "-x"},
             {"game", "stray"},
             {"game", "--landscape", "480x800"},
             {"game", "--backend", "x11"},
             {"game", "--size", "480"},
             {"game", "--size", "0x800"},
             {"game", "--size", "480x800x2"},
             {"game", "--scale", "0"},
             {"game", "--scale", "many"},
             {"game", "--depth", "24"},
             {"game", "--frame-list", "1,,2"},
             {"game", "--frame-every", "0"},
             {"game", "--landscape=yes"},
             {"game", "--script"},
         }) {
        Arguments arguments(words);
        platform::PlatformOptions options;
        std::string error;
        EXPECT_FALSE(
            platform::parsePlatformOptions(arguments.count, arguments.pointers.data(), options, error))
            << words.back();
        EXPECT_FALSE(error.empty());
    }
}

// The error names what was wrong, so the one line the program prints is enough to fix the call.
TEST_F(OptionsTest, TheErrorNamesTheUnknownOptionOrTheStrayArgument) {
    // The name is cut at the equals sign before it is quoted, so --scal=3 is reported as '--scal'.
    for (const auto& [word, expected] : std::vector<std::pair<std::string, std::string>>{
             {"--landscpe", "unknown option '--landscpe'"},
             {"--scal=3", "unknown option '--scal'"},
             {"extra", "unexpected argument 'extra'"},
         }) {
        Arguments arguments({"game", word});
        platform::PlatformOptions options;
        std::string error;
        EXPECT_FALSE(
            platform::parsePlatformOptions(arguments.count, arguments.pointers.data(), options, error));
        EXPECT_EQ(error, expected);
    }
}

TEST_F(OptionsTest, HelpIsAskedForByEitherSpellingAmongTheOtherOptions) {
    for (std::vector<std::string> words : std::vector<std::vector<std::string>>{
             {"game", "-h"}, {"game", "--help"}, {"game", "--help", "--install-dir", "/opt/vesk"}}) {
        Arguments arguments(words);
        platform::PlatformOptions options;
        std::string error;
        // Asking for help counts as a successful parse, so a caller has to look at showHelp after
        // a true result.
        ASSERT_TRUE(
            platform::parsePlatformOptions(arguments.count, arguments.pointers.data(), options, error))
            << error;
        EXPECT_TRUE(options.showHelp);
    }
}

// The usage names every option with a line of its own, the controls, and the install folder the
// given options lead to, where the saves go too.
TEST_F(OptionsTest, TheUsageListsEveryOptionTheControlsAndTheInstallFolder) {
    platform::PlatformOptions options;
    // The folder is given with a closing slash and expected without it. The newline in the
    // expected text matters: the text would not be found if the slash were still printed.
    options.installDir = "/opt/games/vesk/";
    const std::string usage = platform::programUsage(options);
    // These are substring searches: the leading spaces must match, but the order of the entries is
    // not checked.
    for (const char* line :
         {"  -h, --help", "  --backend sdl|headless", "  --install-dir DIR", "  --landscape", "  --size WxH",
          "  --scale N", "  --depth 16|32", "  --script FILE", "  --frames-dir DIR", "  --frame-list N,N,...",
          "  --frame-every N", "  --audio-capture FILE.WAV", "Controls:", "  F1, F2", "  End, F4",
          "Install folder: /opt/games/vesk\n", "Saves:"})
        EXPECT_NE(usage.find(line), std::string::npos) << line;
}

}  // namespace
