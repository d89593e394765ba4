// Test helper: a screen flow over small tables built in the test, with recording hooks in place
// of the application and a fake text screen.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameData.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/MainCanvas.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/FlowHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/FlowState.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenCommands.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenFlow.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/TextScreenBridge.h"
#include "cpp/defaultpkg/MIDletEnvironment.h"
#include "cpp/defaultpkg/interfaces/ListModelProvider.h"
#include "tests/game/core/GameDatabaseFixture.h"

// A rule: condition byte, action, transition target.
inline int64_t flowRule(int condition, int action, int target) {
    // Condition in bits 0 to 7, action in bits 8 to 15, target from bit 16: condition 20, action 1
    // and target 40 give 0x280114. Going through uint32_t keeps a large target from turning the
    // 64-bit cell negative.
    return static_cast<uint32_t>((condition & 0xFF) | ((action & 0xFF) << 8) |
                                 (static_cast<uint32_t>(target) << 16));
}

inline int64_t bindingKey(int screen, int code) {
    // The screen fills the low half and the code the high half. A negative code keeps its low 16
    // bits: screen 1 with code -5 gives 0xFFFB0001.
    return static_cast<uint32_t>(screen) | (static_cast<uint32_t>(code) << 16);
}

// The rows of one screen of the screen table.
struct ScreenRow {
    int frameAction = 0, leaveAction = 0, enterAction = 0, firstPaintAction = 0;
    // With worker at 0xFF and the rest zero, column1 gives 0xFF00, the value database() puts in
    // the rows of screens that are not listed.
    int animated = 0, worker = 0xFF, timeoutMs = 0;
    int contentType = 0, contentIndex = 0, staticText = 0;

    // One byte for each action, from the lowest: frame, leave, enter, first paint. Enter action 12
    // alone gives 0x000C0000. The fields are not masked, so each must stay within 0 to 255.
    int64_t column0() const {
        return static_cast<uint32_t>(frameAction | leaveAction << 8 | enterAction << 16 |
                                     firstPaintAction << 24);
    }
    // The timeout has the upper 16 bits, so 65535 is the longest that fits. Worker 2 alone gives
    // 0x0200.
    int64_t column1() const { return static_cast<uint32_t>(animated | worker << 8 | timeoutMs << 16); }
    int64_t column2() const { return contentType | contentIndex << 8 | staticText << 16; }
};

// Holds the flow tables in a readable form that a test fills in. database() packs them into the
// first five tables of the standard database and leaves its other tables as they are.
struct FlowTables {
    std::map<int, ScreenRow> screens;
    std::map<int, int> commandSlots;  // command -> slot; the others take slot 0
    std::vector<int> macroStarts;
    std::vector<int64_t> macroRows;
    std::vector<std::pair<int64_t, int64_t>> bindings;

    void bind(int screen, int code, int condition, int action, int target) {
        bindings.push_back({bindingKey(screen, code), flowRule(condition, action, target)});
    }
    // Adds a macro of rules and answers its transition target.
    int macro(std::vector<int64_t> rows) {
        // The start is noted before the rows are appended: after a first macro of 3 rows, the
        // second one starts at row 3.
        macroStarts.push_back(static_cast<int>(macroRows.size()));
        macroRows.insert(macroRows.end(), rows.begin(), rows.end());
        // Targets 0 to 98 are screens, so macros are numbered from 99: the first answers 99, the
        // second 100.
        return 99 + static_cast<int>(macroStarts.size()) - 1;
    }

    DatabaseSpec database() const {
        DatabaseSpec db = standardDatabase();
        TableSpec& screenTable = db.tables[0];
        screenTable.widths = {4, 4, 4};
        screenTable.rows.assign(99, {0, 0xFF00, 0});
        // Screen numbers index the 99 rows without a check, so they must stay within 0 to 98;
        // commands below must likewise stay within 0 to 55.
        for (const auto& [screen, row] : screens)
            screenTable.rows[static_cast<size_t>(screen)] = {row.column0(), row.column1(), row.column2()};
        TableSpec& commandTable = db.tables[1];
        commandTable.widths = {1};
        commandTable.rows.assign(56, {0});
        for (const auto& [command, slot] : commandSlots)
            commandTable.rows[static_cast<size_t>(command)] = {slot};
        TableSpec& starts = db.tables[2];
        starts.widths = {2};
        starts.rows.clear();
        for (int start : macroStarts)
            starts.rows.push_back({start});
        // A table without entries gets one filler row, so none of the five is ever encoded empty.
        if (starts.rows.empty()) starts.rows.push_back({0});
        TableSpec& rows = db.tables[3];
        rows.widths = {4};
        rows.rows.clear();
        for (int64_t rule : macroRows)
            rows.rows.push_back({rule});
        if (rows.rows.empty()) rows.rows.push_back({0});
        TableSpec& keys = db.tables[4];
        keys.widths = {4, 4};
        keys.rows.clear();
        // Rows keep the order of the bind calls, and repeated keys are kept as well.
        for (const auto& [key, rule] : bindings)
            keys.rows.push_back({key, rule});
        // The filler key stands for screen 65535 with code 0, which matches none of the 99
        // screens.
        if (keys.rows.empty()) keys.rows.push_back({0xFFFF, 0});
        return db;
    }
};

// Stands in for the application and is also its own list model provider, so a test sets
// conditions, texts and list counts in one object and reads what the engine did from one log.
class RecordingHooks : public FlowHooks, public ListModelProvider {
public:
    std::vector<std::string> log;
    // A condition that is not in the set fails.
    std::set<int> trueConditions;
    std::map<int, std::function<void()>> actionEffects;
    int stateChanges = 0;
    StringRef dynamicText;
    std::map<int, int> listCounts;  // screen -> count of its model

    void paintScreen(int32_t screen, Ref<Graphics>) override {
        // Reads the repaint flag during the paint, so the log shows whether this paint was a full
        // one.
        log.push_back("paint " + std::to_string(screen) +
                      (mainStatics().fullRepaintThisPaint != 0 ? " full" : ""));
    }
    int32_t runAction(int32_t action) override {
        log.push_back("action " + std::to_string(action));
        // The action is logged before its effect runs, so entries caused by the effect come after
        // it. Effects let a test change state in the middle of a transition.
        if (auto found = actionEffects.find(action); found != actionEffects.end()) found->second();
        return 0;
    }
    bool testCondition(int32_t condition) override { return trueConditions.count(condition) != 0; }
    void startWorker(int32_t slot) override { log.push_back("worker " + std::to_string(slot)); }
    // Counted apart from the log, so state changes do not disturb tests that compare the log
    // exactly.
    void onStateChange() override { ++stateChanges; }
    StringRef dynamicScreenText() override { return dynamicText; }
    ListModelProvider* listModels() override { return this; }
    int32_t requestGroups(ByteArrayRef) override {
        log.push_back("load");
        return 0;
    }
    void quitApplication() override { log.push_back("quit"); }

    // A screen without an entry counts as 0, since the lookup creates a zero.
    int32_t locationCount() override { return listCounts[24]; }
    int32_t languageCount() override { return listCounts[42]; }
    int32_t helpTopicCount() override { return listCounts[88]; }
    StringRef helpTopicText(int32_t row) override { return makeRef<String>(row == 0 ? u"first" : u"other"); }
};

class FakeTextScreen : public Object {
public:
    int32_t command = ScreenFlow::EMPTY_COMMAND_SLOT;
    int pagesTurned = 0;
    int updates = 0;
    StringRef text;
};

class FakeTextScreenBridge : public TextScreenBridge {
public:
    int sharedTextReleases = 0;
    // The casts are unchecked, here and in the methods below, so a test may put nothing but
    // FakeTextScreen objects into the text screens.
    int32_t getCommand(Object& screen) override { return static_cast<FakeTextScreen&>(screen).command; }
    void nextPage(Object& screen) override { ++static_cast<FakeTextScreen&>(screen).pagesTurned; }
    void update(Object& screen) override { ++static_cast<FakeTextScreen&>(screen).updates; }
    void setText(Object& screen, StringRef text) override {
        static_cast<FakeTextScreen&>(screen).text = std::move(text);
    }
    void releaseSharedText() override { ++sharedTextReleases; }
};

class FlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The statics must exist before the flow state is reset and the hooks are set.
        initAllStatics();
        resetFlowState();
        setFlowHooks(&hooks);
        setTextScreenBridge(&textBridge);
    }
    void TearDown() override {
        // The engine holds plain pointers to members of this fixture, so they are taken out before
        // the fixture is destroyed. The statics go last.
        setTextScreenBridge(nullptr);
        setFlowHooks(nullptr);
        resetFlowState();
        releaseAllStatics();
    }

    // Installs the tables and clears the command slots and masks as the start-up does, without
    // entering a screen.
    void install() {
        // Encodes the tables as they are now. Bindings or slots changed afterwards take effect
        // only after another install.
        putDatabase(resources, tables.database());
        // A failure ends install() but not the test that called it.
        ASSERT_EQ(GameData::loadDefinitions(), GameData::Status::Loaded);
        ScreenFlow::clearCommands();
        ScreenFlow::buildCommandMasks();
    }
    void setTime(int32_t ms) { mainStatics().flowClock->time = ms; }
    // One frame as the application core runs it: update, paint, posted command.
    void frame() {
        ScreenFlow::updateCurrentScreen();
        ScreenFlow::paintCurrentScreen(nullptr);
        // -1 means no command was posted. The check comes after the paint, so a command posted
        // during update or paint is handled in the same frame.
        if (mainStatics().postedCommand != -1) ScreenFlow::handleScreenKey(mainStatics().postedCommand);
    }
    // The key map keeps eight keys to an entry: key 8 is bit 0 of entry 1, key 6 is bit 6 of entry
    // 0.
    void holdKey(int32_t keyCode) { (*mainStatics().keyDownMap)[(keyCode >> 3) & 63] |= 1 << (keyCode & 7); }
    int32_t link(int32_t screen) { return (*mainStatics().backChain)[screen]; }
    int32_t slot(int32_t n) { return ScreenFlow::commandInSlot(n); }
    std::vector<int32_t> commandList() {
        std::vector<int32_t> list;
        for (int32_t i = 0; i < mainStatics().commandListCount; ++i)
            list.push_back((*mainStatics().commandList)[i]);
        return list;
    }
    std::vector<std::string> takeLog() {
        std::vector<std::string> log = std::move(hooks.log);
        // A moved-from vector has no promised content, so it is emptied explicitly before the next
        // entries arrive.
        hooks.log.clear();
        return log;
    }

    MemoryResources resources;
    FlowTables tables;
    RecordingHooks hooks;
    FakeTextScreenBridge textBridge;
};
