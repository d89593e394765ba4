// What a room draws when it is entered: the goal type (table 14), the two offers (against
// java.util.Random) and the room's event (table 10) with the kinds held back early or by the offers;
// draws that cannot end on bad tables end after 100 tries.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "AdventureFixture.h"
#include "JavaDrawVectors.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/AdventureEvents.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/CheatCodes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PickGoalType.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/RoomOffers.h"

namespace {

using adventure_test::AdventureTest;
using adventure_test::GameplayTables;
using adventure_test::javaDrawVectors;
using adventure_test::recorded;

class RoomDrawsTest : public AdventureTest {
protected:
    // The number of draws the last call took from the game generator, by replaying the seed.
    static int32_t drawsTaken(int64_t seed) {
        Random replay(seed);
        const int64_t state = GameClock::gameRandom()->seed();
        for (int32_t draws = 0; draws < 100000; ++draws) {
            if (replay.seed() == state) return draws;
            replay.nextInt();
        }
        return -1;
    }

    // The first seed whose first draw rolls an event (below 30 of 100), or does not.
    static int64_t seedWithFirstRoll(bool event) {
        for (int64_t seed = 1;; ++seed) {
            seedRandom(seed);
            if ((randomBelow(100) < 30) == event) return seed;
        }
    }
};

TEST_F(RoomDrawsTest, GoalTypesFollowTheirWeights) {
    // A weight table whose sum stays below 100 leaves the rest to type 7.
    GameplayTables tables;
    tables.goalWeights = {0, 0, 40, 0, 0, 0, 0, 0};
    setTables(tables);
    std::set<int32_t> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(pickGoalType());
    EXPECT_EQ(seen, (std::set<int32_t>{2, 7}));
    // Game modes 0 and 3 play without a goal type and draw nothing.
    for (int32_t mode : {0, 3}) {
        mainStatics().GameMode = mode;
        seedRandom(9);
        EXPECT_EQ(pickGoalType(), GoalTypes::NONE);
        EXPECT_EQ(drawsTaken(9), 0);
    }
}

TEST_F(RoomDrawsTest, OffersMatchJavaRandom) {
    const auto cases = javaDrawVectors("offers");
    ASSERT_EQ(cases.size(), 36u);
    for (const auto& c : cases) {
        GameplayTables tables;
        tables.goalWeights.assign(c.begin() + 2, c.begin() + 10);
        setTables(tables);
        seedRandom(c[0]);
        progress().currentLocation = static_cast<int32_t>(c[1]);
        rollPuzzleChoices();
        const ProgressBlock& p = progress();
        EXPECT_EQ(
            (std::vector<int64_t>{p.offerGoalTypeA, p.offerGoalTypeB, p.offerGemKindA, p.offerGemKindB}),
            std::vector<int64_t>(c.begin() + 10, c.end()))
            << "seed " << c[0] << " location " << c[1];
    }
}

// Goal weights that give every draw to one type would redraw the second offer for ever; after 100
// draws the next type in order with a weight is taken, or the next type when no other has one.
TEST_F(RoomDrawsTest, TheSecondGoalEndsItsRedrawsOnOneSidedWeights) {
    struct Case {
        std::vector<int64_t> weights;
        int32_t first;
        int32_t second;
    };
    const std::vector<Case> cases = {
        {{100, 0, 0, 0, 0, 0, 0, 0}, 0, 1},
        {{0, 0, 0, 0, 0, 100, 0, 0}, 5, 6},
        {{0, 0, 0, 0, 0, 0, 0, 0}, 7, 0},  // every draw goes past the sum: type 7, then around
    };
    for (const Case& c : cases) {
        GameplayTables tables;
        tables.goalWeights = c.weights;
        setTables(tables);
        seedRandom(3);
        rollPuzzleChoices();
        EXPECT_EQ(progress().offerGoalTypeA, c.first);
        EXPECT_EQ(progress().offerGoalTypeB, c.second);
        EXPECT_NE(progress().offerGemKindA, progress().offerGemKindB);
    }
    // With a second type that has a weight of its own, the next weighted type is taken.
    GameplayTables tables;
    tables.goalWeights = {100, 0, 0, 0, 1, 0, 0, 0};
    setTables(tables);
    seedRandom(3);
    rollPuzzleChoices();
    EXPECT_EQ(progress().offerGoalTypeB, 4);
}

TEST_F(RoomDrawsTest, GemKindsAreOneToFourAtTheFirstLocationAndOneToFiveLater) {
    for (int32_t location : {0, 2}) {
        progress().currentLocation = location;
        std::set<int32_t> kinds;
        for (int i = 0; i < 200; ++i) {
            rollPuzzleChoices();
            kinds.insert(progress().offerGemKindA);
            kinds.insert(progress().offerGemKindB);
        }
        EXPECT_EQ(kinds,
                  location == 0 ? (std::set<int32_t>{1, 2, 3, 4}) : (std::set<int32_t>{1, 2, 3, 4, 5}));
    }
}

TEST_F(RoomDrawsTest, EventKindsFollowTheirPercentagesWithTheRestToKindSix) {
    GameplayTables tables;
    tables.eventPercentages = {0, 30, 0, 0, 0, 0, 0};
    setTables(tables);
    std::set<int32_t> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(pickEventKind());
    EXPECT_EQ(seen, (std::set<int32_t>{1, 6}));
}

TEST_F(RoomDrawsTest, KindsAreHeldBackEarlyAndByTheOffers) {
    struct Case {
        int32_t location;
        int32_t room;
        int32_t offerA;
        int32_t offerB;
        std::set<int32_t> allowed;
    };
    // Table 13 row 4 says 9: kinds 2 and 3 from room 8 on.
    const std::vector<Case> cases = {
        {0, 0, 0, 1, {1, 4}},
        {0, 1, 2, 1, {1}},
        {0, 2, 0, 1, {0, 1, 4, 5, 6}},
        {1, 0, 0, 5, {0, 1, 4, 5, 6}},
        {1, 7, 3, 0, {0, 1, 6}},
        {1, 8, 0, 4, {0, 1, 2, 3, 6}},
        {2, 12, 0, 1, {0, 1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        progress().currentLocation = c.location;
        progress().currentRoom = c.room;
        progress().offerGoalTypeA = c.offerA;
        progress().offerGoalTypeB = c.offerB;
        std::set<int32_t> allowed;
        for (int32_t kind = 0; kind < AdventureEvents::KIND_COUNT; ++kind)
            if (!isEventKindBlocked(kind)) allowed.insert(kind);
        EXPECT_EQ(allowed, c.allowed) << "location " << c.location << " room " << c.room;
    }
    for (int32_t kind = 0; kind < AdventureEvents::KIND_COUNT; ++kind)
        EXPECT_EQ(isEarlyEventKind(kind), kind == 1 || kind == 2 || kind == 4) << kind;
}

TEST_F(RoomDrawsTest, ARollOfThirtyOrMoreDrawsNoEventButAForcedKindStillComes) {
    const int64_t seed = seedWithFirstRoll(false);
    seedRandom(seed);
    progress().pendingEventKind = 4;
    rollAdventureEvent();
    EXPECT_FALSE(hasAdventureEvent());
    EXPECT_EQ(drawsTaken(seed), 1);  // no kind was drawn

    // A kind forced by a cheat code is used once cheats are enabled, and used up then.
    CheatCodes::statics().forcedEventKind = 5;
    seedRandom(seed);
    rollAdventureEvent();
    EXPECT_FALSE(hasAdventureEvent());
    EXPECT_EQ(CheatCodes::statics().forcedEventKind, 5);
    CheatCodes::statics().cheatsEnabled = true;
    seedRandom(seed);
    rollAdventureEvent();
    EXPECT_TRUE(isAdventureEventKind(5));
    EXPECT_EQ(CheatCodes::statics().forcedEventKind, -1);
}

TEST_F(RoomDrawsTest, EventsComeInAboutThirtyPercentOfRoomsAndOnlyUnblocked) {
    progress().currentLocation = 0;
    progress().currentRoom = 0;
    int32_t events = 0;
    for (int i = 0; i < 1000; ++i) {
        rollAdventureEvent();
        if (!hasAdventureEvent()) continue;
        ++events;
        EXPECT_FALSE(isEventKindBlocked(progress().pendingEventKind));
    }
    EXPECT_GT(events, 240);
    EXPECT_LT(events, 360);
}

// Percentages that give every draw to a blocked kind would redraw for ever; after 100 draws the
// event is kind 1, which nothing holds back.
TEST_F(RoomDrawsTest, TheEventDrawEndsWhenOnlyBlockedKindsHaveWeight) {
    GameplayTables tables;
    tables.eventPercentages = {100, 0, 0, 0, 0, 0, 0};
    setTables(tables);
    progress().currentLocation = 0;
    progress().currentRoom = 0;
    seedRandom(seedWithFirstRoll(true));
    rollAdventureEvent();
    EXPECT_TRUE(isAdventureEventKind(AdventureEvents::TREASURE_DROP));
}

}  // namespace
