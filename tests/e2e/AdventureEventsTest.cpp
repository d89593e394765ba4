// The room events as a player sees them, played headless by the real program over our content: a
// new adventure at the first location, the event kind of its first room forced with its cheat code
// (typed on the hidden keypad, on the test's own descriptor copy that enables the codes), the hero
// sent right, and the scene pictured at its moments: the boulder rolling in, bouncing and shaking
// the room (kind 0); a treasure dropping beside the hero, who walks to it (1); a figure rising on the
// far side and struck by a falling block (2); ten figures flying across (3); the hero looking around
// with a "?" and walking off (4); the tile under the hero dropping and a piece rising from it (5);
// the floor collapsing column by column from the side away from the hero (6). Each picture is
// compared with its checked-in hash (tests/fixtures/e2e/adventure-event-frames.txt; the README
// beside it says what each one shows).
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

// A picture of the scene so long after the hero was sent off.
struct SceneShot {
    int32_t afterMs;
    const char* name;
};

struct EventCase {
    const char* name = "portrait";  // the screen size, as the references name it
    const char* options = "";
    uint32_t width = 480;
    uint32_t height = 800;
    int32_t kind;
    const char* scene;
    std::vector<SceneShot> shots;
};

// The step that sends the hero off takes this long before the next step's time counts.
constexpr int32_t kStepMs = 300;
// The puzzle follows the scene at once, or once the way into it has waited 1.5 s for the scene to
// end, in the frame after.
constexpr int32_t kLongestWaitForTheSceneMs = 1500 + 100;

void PrintTo(const EventCase& event, std::ostream* out) {
    *out << "event kind " << event.kind << " (" << event.scene << ")";
}

class AdventureEventsTest : public e2e::FrameScenario<EventCase> {
protected:
    AdventureEventsTest()
        : FrameScenario("e2e-adventure-events", "tests/fixtures/e2e/adventure-event-frames.txt") {}
};

TEST_P(AdventureEventsTest, TheForcedEventPlaysItsSceneThenThePuzzleStarts) {
    const EventCase& event = GetParam();
    player->enableCheats();
    // The code is typed over the hints question, whose panel takes no taps (a list below the
    // keypad would take them too).
    ASSERT_TRUE(toHintsQuestion(*player));
    const std::string code = "410" + std::to_string(event.kind);
    ASSERT_TRUE(player->events(kViewTutorialsQuery, e2e::cheatCodeEvents(code, event.width, event.height)));
    ASSERT_TRUE(player->press(kViewTutorialsQuery, kNo));
    ASSERT_TRUE(player->pickRow(kLocationSelection, kFirstLocationRow));
    ASSERT_TRUE(player->key(kAdventureRoom, "right", kRightCode));
    int32_t shown = kStepMs;
    for (const SceneShot& shot : event.shots) {
        ASSERT_TRUE(player->settle(shot.afterMs - shown));
        shoot(kAdventureEvent, std::string("event-") + std::to_string(event.kind) + "-" + shot.name);
        shown = shot.afterMs + kStepMs;
    }
    expectShotsMatch();

    // With an event pending the hero stops after one step and the scene runs on its own screen; the
    // way into the puzzle then starts it.
    const flowwalk::DriverRun& run = player->run();
    const std::vector<int32_t> screens = run.screens();
    const auto room = std::find(screens.begin(), screens.end(), kAdventureRoom);
    ASSERT_NE(room, screens.end());
    const std::vector<int32_t> after(room, screens.end());
    ASSERT_GE(after.size(), 4u);
    EXPECT_EQ(std::vector<int32_t>(after.begin(), after.begin() + 4),
              (std::vector<int32_t>{kAdventureRoom, kAdventureEvent, kEnterAdventurePuzzle, kGame}));
    int32_t wayIn = -1;
    int32_t puzzle = -1;
    for (const flowwalk::TraceEntry& entry : run.trace) {
        if (!entry.entered) continue;
        if (entry.screen == kEnterAdventurePuzzle) wayIn = std::stoi(entry.field("time"));
        if (entry.screen == kGame && wayIn >= 0 && puzzle < 0) puzzle = std::stoi(entry.field("time"));
    }
    ASSERT_GE(puzzle, 0);
    EXPECT_LE(puzzle - wayIn, kLongestWaitForTheSceneMs);
}

EventCase eventCase(int32_t kind, const char* scene, std::vector<SceneShot> shots) {
    EventCase event;
    event.kind = kind;
    event.scene = scene;
    event.shots = std::move(shots);
    return event;
}

INSTANTIATE_TEST_SUITE_P(
    EachKind, AdventureEventsTest,
    ::testing::Values(eventCase(0, "Boulder", {{1500, "boulder-landing"}, {3000, "boulder-rolling-off"}}),
                      eventCase(1, "TreasureDrop",
                                {{1000, "treasure-falling"},
                                 {2300, "hero-walking-to-it"},
                                 {3000, "hero-walking-off-with-it"}}),
                      eventCase(2, "FigureHit", {{2000, "block-falling"}, {5000, "figure-struck"}}),
                      eventCase(3, "FlyingFigures", {{1500, "figures-coming"}, {3000, "figures-across"}}),
                      eventCase(4, "LookingAround", {{2000, "question-mark"}, {3300, "walking-off"}}),
                      eventCase(5, "TileDrop", {{1200, "tile-dropping"}, {2000, "gate-rising"}}),
                      eventCase(6, "FloorCollapse",
                                {{1500, "collapse-starting"}, {2500, "collapse-spreading"}})),
    [](const ::testing::TestParamInfo<EventCase>& info) { return std::string(info.param.scene); });

}  // namespace
