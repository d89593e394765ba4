// The screen hooks as a player meets them in the real game over our content: the sound rows of the
// options menu switched by their rows and read the same whichever way the sound was switched off,
// and the About view turning its two pages.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/FlowDriver.h"

namespace {

namespace fs = std::filesystem;
using flowwalk::Driver;

constexpr int32_t kMainMenu = 1;
constexpr int32_t kOptionsMenu = 14;
constexpr int32_t kAboutView = 97;
constexpr int32_t kMusic = 24;
constexpr int32_t kEffects = 25;
constexpr int32_t kOptions = 29;
constexpr int32_t kAbout = 36;

fs::path workDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return fs::path(VESK_BINARY_DIR) / "e2e-hooks" / info->name();
}

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The options menu with the cursor on the effects row: once with music and effects switched off
// there by their rows, once with the sound switched off by the start's question. Both read the
// same: the rows follow the channels, not the way they were switched.
TEST(HookScenariosTest, TheSoundRowsReadAsTheirChannelsWhicheverWayTheyWereSwitched) {
    Driver switched(workDir() / "switched");
    ASSERT_TRUE(switched.start(0, true));
    ASSERT_TRUE(switched.press(kMainMenu, kOptions));
    ASSERT_TRUE(switched.event(kOptionsMenu, "shot on"));
    ASSERT_TRUE(switched.press(kOptionsMenu, kMusic));
    ASSERT_TRUE(switched.press(kOptionsMenu, kEffects));
    ASSERT_TRUE(switched.event(kOptionsMenu, "shot off"));
    const std::string on = bytesOf(switched.frame("on"));
    const std::string off = bytesOf(switched.frame("off"));

    Driver silent(workDir() / "silent");
    ASSERT_TRUE(silent.start(0, false));
    ASSERT_TRUE(silent.press(kMainMenu, kOptions));
    const flowwalk::TraceEntry& options = *silent.run().last();
    const auto effectsRow =
        std::find(options.list.begin(), options.list.end(), kEffects) - options.list.begin();
    for (int32_t row = 0; row < effectsRow; ++row)  // the cursor starts on the first row
        ASSERT_TRUE(silent.key(kOptionsMenu, "down", -6));
    ASSERT_TRUE(silent.event(kOptionsMenu, "shot off"));
    const std::string silentOff = bytesOf(silent.frame("off"));

    ASSERT_FALSE(on.empty());
    ASSERT_FALSE(off.empty());
    EXPECT_TRUE(on != off) << "switching the sound off changed nothing on the screen";
    EXPECT_TRUE(off == silentOff)
        << "the rows read differently after the same sound was switched off another way";
}

// The About view: RIGHT turns to the second page, LEFT back to the first, which looks as before.
TEST(HookScenariosTest, TheAboutViewTurnsItsTwoPages) {
    Driver reader(workDir());
    ASSERT_TRUE(reader.start());
    ASSERT_TRUE(reader.press(kMainMenu, kAbout));
    ASSERT_TRUE(reader.event(kAboutView, "shot first"));
    ASSERT_TRUE(reader.key(kAboutView, "right", -5));
    ASSERT_TRUE(reader.event(kAboutView, "shot second"));
    ASSERT_TRUE(reader.key(kAboutView, "left", -2));
    ASSERT_TRUE(reader.event(kAboutView, "shot firstAgain"));
    ASSERT_TRUE(reader.key(kAboutView, "left", -2));
    ASSERT_TRUE(reader.event(kAboutView, "shot wrapped"));
    const std::string first = bytesOf(reader.frame("first"));
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(first != bytesOf(reader.frame("second"))) << "RIGHT did not turn the page";
    EXPECT_TRUE(first == bytesOf(reader.frame("firstAgain"))) << "LEFT did not turn back to the first page";
    EXPECT_TRUE(bytesOf(reader.frame("second")) == bytesOf(reader.frame("wrapped")))
        << "LEFT on the first page did not wrap to the second";
}

}  // namespace
