// Test helper for the whole-game picture scenarios: the real program driven through the flow (the
// flow driver) in a folder of its own, at the size the test's parameter names, the pictures shot on
// the way, and their check against a checked-in reference file once the way has been played
// (VESK_UPDATE_FRAME_REFERENCES=1 records them instead, see FrameReference.h).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/CheatKeypad.h"
#include "tests/e2e/FlowDriver.h"
#include "tests/e2e/FrameReference.h"

namespace e2e {

// A screen size the program runs at: its name in the references, its program options, its size.
struct ScreenSize {
    const char* name;
    const char* options;
    uint32_t width;
    uint32_t height;
};

inline constexpr ScreenSize kPortraitSize{"portrait", "", 480, 800};
inline constexpr ScreenSize kLandscapeSize{"landscape", "--landscape", 800, 480};

// Param: a ScreenSize, or a type with its fields (name, options, width, height).
template <typename Param>
class FrameScenario : public ::testing::TestWithParam<Param> {
protected:
    // folder: below the build folder, for the runs; references: below the source folder.
    FrameScenario(std::string folder, std::string references)
        : folder_(std::move(folder)), references_(std::move(references)) {}

    void SetUp() override {
        const std::filesystem::path built(VESK_BINARY_DIR);
        ASSERT_TRUE(std::filesystem::exists(built / "vesk")) << "the program is not built";
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        workDir = built / folder_ / name;
        std::filesystem::remove_all(workDir);
        player.emplace(workDir);
        player->programOptions(this->GetParam().options);
    }

    // A picture of the current screen, compared once the way has been played.
    void shoot(int32_t screen, const std::string& shot) {
        ASSERT_TRUE(player->shoot(screen, shot));
        shots.push_back(shot);
    }
    // Types a cheat code on the hidden keypad over the screen and closes the keypad; the next step
    // comes `ms` (at least 600) after the code's last key, the hash key. The codes act only when the
    // player enabled them (flowwalk::Driver::enableCheats).
    bool typeCheatOn(int32_t screen, const std::string& code, int32_t ms) {
        const Param& size = this->GetParam();
        // Each tap is a step of 300 ms; "ok" follows the hash key.
        return player->events(screen, cheatCodeEvents(code, static_cast<int32_t>(size.width),
                                                      static_cast<int32_t>(size.height))) &&
               player->settle(ms - 600);
    }
    // Plays the way and compares each picture with its reference (named "<size>-<shot>").
    void expectShotsMatch() {
        player->finish();
        const Param& size = this->GetParam();
        FrameReferences references(std::filesystem::path(VESK_SOURCE_DIR) / references_);
        for (const std::string& shot : shots) {
            const std::string reference = std::string(size.name) + "-" + shot;
            EXPECT_EQ(checkFrame(references, player->frame(shot), reference, workDir / "pictures", size.width,
                                 size.height),
                      "");
        }
        if (updatingFrameReferences()) references.save();
    }

    std::filesystem::path workDir;
    std::optional<flowwalk::Driver> player;
    std::vector<std::string> shots;

private:
    std::string folder_;
    std::string references_;
};

}  // namespace e2e
