// Screen-flow tables with values outside what the data promises: targets past the screens,
// macros past their table, macros without an unconditional end, command slots outside 0 to 5,
// bindings that loop through the list-command target. The engine must stay on a valid screen and
// never read outside its arrays (the sanitizer build checks the reads).
#include <random>

#include "FlowFixture.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenContent.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/SoftKeyLabels.h"

namespace {

using namespace ScreenFlow;

TEST_F(FlowTest, ListCommandBindingsThatLoopEnd) {
    tables.commandSlots[6] = LIST_COMMAND_SLOT;
    tables.bind(1, 6, 0, 3, TARGET_LIST_COMMAND);  // row 0 is command 6 itself
    install();
    goToScreen(1, false);
    (*mainStatics().listSelectionPerScreen)[1] = 0;
    // Drops what entering the screen logged, so the counts below are for the key alone.
    takeLog();
    EXPECT_EQ(handleScreenKey(6), 1);
    EXPECT_EQ(mainStatics().currentScreen, 1);
    // Each pass through the binding logs action 3. More than one entry shows that the binding does
    // lead back to itself, and fewer than 100 shows that the engine cuts the loop off.
    EXPECT_GT(hooks.log.size(), 1u);
    EXPECT_LT(hooks.log.size(), 100u);
}

TEST_F(FlowTest, RandomTablesKeepTheFlowOnAValidScreen) {
    // The fixed seed gives the same sequence on every run, so the round and step in a failure
    // message can be reached again. Adding or moving a draw changes all values after it.
    std::mt19937 random(20261217);
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int round = 0; round < 40; ++round) {
        tables = FlowTables{};
        // Steps of 1 to 4 leave gaps, so some screens keep their default row.
        for (int screen = 0; screen < 99; screen += 1 + below(4)) {
            ScreenRow row;
            row.frameAction = below(256);
            row.leaveAction = below(256);
            row.enterAction = below(256);
            row.firstPaintAction = below(256);
            row.animated = below(2);
            row.worker = below(256);
            // About one screen in three gets a timeout, up to the 65535 that its 16 bits can hold.
            row.timeoutMs = below(3) == 0 ? below(65536) : 0;
            row.contentType = below(5);
            row.contentIndex = below(256);
            row.staticText = below(256);
            tables.screens[screen] = row;
        }
        // Slots run from -3 to 8, past both ends of the valid 0 to 5.
        for (int command = 0; command < 56; ++command)
            tables.commandSlots[command] = below(12) - 3;
        for (int m = 0, count = 1 + below(6); m < count; ++m) {
            std::vector<int64_t> rows;
            for (int r = 0, n = 1 + below(4); r < n; ++r)
                rows.push_back(static_cast<uint32_t>(random()));
            tables.macro(rows);
        }
        // The start is 34464, which fits the two-byte column but lies far beyond the at most 24
        // rows that 6 macros of 4 rows make.
        tables.macroStarts.push_back(100000 % 65536);  // a start past the rows
        for (int b = 0; b < 200; ++b) {
            // About a third of the bindings draw from all 16-bit screen numbers and the rest from
            // real screens. Half the codes stay between -10 and 69, where the keys sent below
            // fall, so a good share of the bindings can match.
            const int screen = below(3) == 0 ? below(65536) : below(99);
            const int code = below(2) == 0 ? below(80) - 10 : static_cast<int16_t>(random());
            tables.bindings.push_back({bindingKey(screen, code), static_cast<uint32_t>(random())});
        }
        install();
        hooks.trueConditions.clear();
        for (int c = 1; c <= 54; ++c)
            if (below(2) == 0) hooks.trueConditions.insert(c);
        CountedRef<FakeTextScreen> text = makeRef<FakeTextScreen>();
        // One fake serves all text screens, so setting its command below reaches whichever is
        // current. This follows install() and is repeated in each round.
        for (int i = 0; i < mainStatics().textScreens->length(); ++i)
            (*mainStatics().textScreens)[i] = text;
        goToScreen(below(99), false);
        for (int step = 0; step < 300; ++step) {
            // Time advances 60 ms a step up to 17940, so the shorter timeouts can fall due within
            // a round.
            setTime(step * 60);
            // Commands up to 59 go past the 56 rows of the command table.
            text->command = below(4) == 0 ? below(60) : EMPTY_COMMAND_SLOT;
            switch (below(8)) {
                case 0:
                    frame();
                    break;
                case 1:
                    handleGameAction(below(10));
                    break;
                case 2:
                    runSlotCommand(below(6));
                    break;
                case 3:
                    // Selections from -5 to 34 include negative ones.
                    setListSelection(below(40) - 5);
                    break;
                case 4:
                    refreshCommandsIfChanged();
                    break;
                case 5:
                    if (below(2) == 0) holdKey(below(2) == 0 ? 1 : 6);
                    moveCommandCursor();
                    break;
                case 6:
                    // The answers are ignored here; the calls are made for the reads they do, with
                    // rows from -2 to 17.
                    leftSoftKeyLabel();
                    rightSoftKeyLabel();
                    getListItemText(below(20) - 2);
                    break;
                default:
                    handleScreenKey(below(80) - 10);
                    break;
            }
            const int32_t screen = mainStatics().currentScreen;
            ASSERT_TRUE(screen >= 0 && screen < 99) << "round " << round << " step " << step;
            ASSERT_LE(mainStatics().commandListCount, COMMAND_LIST_CAPACITY);
            // Screen 0 passes the check above, but it is where a quit leaves the flow, so the walk
            // is started again on a screen from 1 to 98.
            if (screen == 0) goToScreen(1 + below(98), false);
        }
        hooks.log.clear();
    }
}

}  // namespace
