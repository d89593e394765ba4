// A location of the adventure completed, played headless by the real program over our content: a
// new adventure's first room walked to the right and, in its puzzle, the location completed at once
// with its cheat code (typed on the hidden keypad, on the test's own descriptor copy that enables
// the codes). The key gem scoring shows the full board, the regions one by one with their treasure
// rising; the treasure chamber's shower; the adventure result (white fade, score, the treasure
// counted in, the location's best); the high scores; the location's experience notice and the next
// location opened, which the location list then enters. The later locations, opened with their
// code, show their own boards in the scoring: location 1's 4 x 4, location 2's with cut corners and
// its corner pieces; completing the last location completes the adventure. Each picture is compared
// with its checked-in hash (tests/fixtures/e2e/adventure-location-frames.txt; the README beside it
// says what each one shows).
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/AdventureWay.h"
#include "tests/e2e/CheatKeypad.h"
#include "tests/e2e/FrameScenario.h"

namespace {

using namespace e2e::adventure;

constexpr int32_t kLocationLocked = 25;
constexpr int32_t kKeyGemViewLast = 34;
constexpr int32_t kKeyGemScoring = 35;
constexpr int32_t kTreasureChamber = 36;
constexpr int32_t kAdventureResult = 37;
constexpr int32_t kHighScoresAfterResult = 38;
constexpr int32_t kExperienceNotice = 39;
constexpr int32_t kNewLocationUnlocked = 40;
constexpr int32_t kAdventureCompleted = 41;
constexpr int32_t kOk = 0;

struct LocationCase {
    const char* name = "portrait";  // the screen size, as the references name it
    const char* options = "";
    uint32_t width = 480;
    uint32_t height = 800;
    int32_t location;
};

void PrintTo(const LocationCase& location, std::ostream* out) {
    *out << "location " << location.location;
}

class AdventureLocationTest : public e2e::FrameScenario<LocationCase> {
protected:
    AdventureLocationTest()
        : FrameScenario("e2e-adventure-location", "tests/fixtures/e2e/adventure-location-frames.txt") {}

    std::string shotName(const std::string& what) const {
        return "location-" + std::to_string(GetParam().location) + "-" + what;
    }
    int32_t runUntil(int32_t screen, int32_t fromMs) {
        return e2e::adventure::runUntil(*player, screen, fromMs, 500);
    }
    // Runs on until the screen shows, then `afterMs` more, and takes its picture.
    bool shootOn(int32_t screen, int32_t fromMs, int32_t afterMs, const std::string& what) {
        const int32_t waited = runUntil(screen, fromMs);
        if (waited < 0 || !player->settle(waited + afterMs)) return false;
        shoot(screen, shotName(what));
        return true;
    }
    void typeCode(int32_t screen, const std::string& code) {
        ASSERT_TRUE(player->events(screen, screen == kGame ? e2e::cheatCodeThenMoveEvents(code, 480, 800)
                                                           : e2e::cheatCodeEvents(code, 480, 800)));
    }
};

TEST_P(AdventureLocationTest, ACompletedLocationIsScoredRewardedAndOpensTheNext) {
    const int32_t location = GetParam().location;
    // (The waits start late enough to skip replays that cannot reach their screen yet: a sanitizer
    // build replays slowly.)
    player->enableCheats();
    ASSERT_TRUE(toHintsQuestion(*player));
    // The later locations are opened with their code, typed over the hints question.
    if (location > 0) typeCode(kViewTutorialsQuery, "4305");
    ASSERT_TRUE(player->press(kViewTutorialsQuery, kNo));
    ASSERT_TRUE(player->pickRow(kLocationSelection, location));
    ASSERT_TRUE(player->key(kAdventureRoom, "right", kRightCode));
    ASSERT_GE(runUntil(kGame, 1500), 0);
    typeCode(kGame, "4306");

    // The scoring: the full board, then its regions one by one.
    ASSERT_TRUE(shootOn(kKeyGemScoring, 6000, 1500, "scoring-full-board"));
    ASSERT_TRUE(player->settle(0));
    ASSERT_TRUE(shootOn(kKeyGemScoring, 0, 6000, "scoring-regions"));
    if (location == 0) {
        ASSERT_TRUE(shootOn(kTreasureChamber, 9000, 1000, "treasure-shower"));
        ASSERT_TRUE(shootOn(kAdventureResult, 0, 300, "result-fading-in"));
        ASSERT_TRUE(shootOn(kAdventureResult, 0, 3000, "result-counting-treasure"));
        ASSERT_TRUE(shootOn(kAdventureResult, 0, 6000, "result-best-score"));
        ASSERT_TRUE(player->press(kAdventureResult, kOk));
        ASSERT_TRUE(shootOn(kHighScoresAfterResult, 0, 3000, "high-scores"));
        ASSERT_TRUE(player->key(kHighScoresAfterResult, "fire", kOk));
        ASSERT_TRUE(shootOn(kExperienceNotice, 0, 0, "experience-notice"));
        ASSERT_TRUE(player->press(kExperienceNotice, kOk));
        ASSERT_TRUE(shootOn(kNewLocationUnlocked, 0, 0, "new-location"));
        ASSERT_TRUE(player->press(kNewLocationUnlocked, kOk));
        // The next location is open and its view shows its 4 x 4 board.
        ASSERT_TRUE(player->pickRow(kLocationSelection, 1));
        ASSERT_TRUE(shootOn(kKeyGemView, 0, 1500, "next-location-key-gem-view"));
    } else {
        // The result offers its OK once it has counted the treasure in.
        const int32_t shown = runUntil(kAdventureResult, 12000);
        ASSERT_GE(shown, 0);
        ASSERT_TRUE(player->settle(shown + 6000));
        ASSERT_TRUE(player->press(kAdventureResult, kOk));
        ASSERT_GE(runUntil(kHighScoresAfterResult, 0), 0);
        ASSERT_TRUE(player->key(kHighScoresAfterResult, "fire", kOk));
        if (location == 2) {
            // The last location's experience, then the adventure completed.
            ASSERT_TRUE(player->press(kExperienceNotice, kOk));
            ASSERT_TRUE(shootOn(kAdventureCompleted, 0, 0, "adventure-completed"));
        }
    }
    expectShotsMatch();

    // The screens of a completed location, in their order.
    const std::vector<int32_t> screens = player->run().screens();
    const std::vector<int32_t> scored = {kKeyGemViewLast, kKeyGemScoring, kTreasureChamber, kAdventureResult,
                                         kHighScoresAfterResult};
    EXPECT_NE(std::search(screens.begin(), screens.end(), scored.begin(), scored.end()), screens.end());
    EXPECT_EQ(std::count(screens.begin(), screens.end(), kLocationLocked), 0);
    if (location == 0) {
        const std::vector<int32_t> rewarded = {kHighScoresAfterResult, kExperienceNotice,
                                               kNewLocationUnlocked};
        EXPECT_NE(std::search(screens.begin(), screens.end(), rewarded.begin(), rewarded.end()),
                  screens.end());
        // Saved, the location list shows again and enters the next location.
        const auto opened = std::find(screens.begin(), screens.end(), kNewLocationUnlocked);
        const std::vector<int32_t> next = {kLocationSelection, kKeyGemView};
        EXPECT_NE(std::search(opened, screens.end(), next.begin(), next.end()), screens.end());
    }
}

LocationCase atLocation(int32_t location) {
    LocationCase at;
    at.location = location;
    return at;
}

INSTANTIATE_TEST_SUITE_P(EachLocation, AdventureLocationTest,
                         ::testing::Values(atLocation(0), atLocation(1), atLocation(2)),
                         [](const ::testing::TestParamInfo<LocationCase>& info) {
                             return "Location" + std::to_string(info.param.location);
                         });

}  // namespace
