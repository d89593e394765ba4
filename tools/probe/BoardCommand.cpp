// vesk-probe board: reads a board description on standard input, plays it with the game's own
// puzzle rules (linked from the game library) and prints the rule state. The probe brings its own
// points and level-flag tables, texts that read "T<id>:{0}" and a recorder of sound requests, so
// no content pack, window or font is needed.
//
// Input, one item per line ('#' starts a comment): set-up lines first, in any order --
//   size W R            board width 4..6 and rows 1..6, then exactly R lines "row C1 .. CW"
//   colours N           colours in play, 1..4                         (required)
//   pieces N            pieces per colour, 0..99                       (10)
//   mode M              game mode 0, 1 or 2                            (0)
//   goal T TARGET C     goal type -1..7, target 0..99, colour 0..4     (-1 0 0)
//   level L             the mode level for the time limit, 0..9999     (0)
//   items MASK          the bonus item kinds enabled, 0..31            (0)
//   item KIND CELL      a bonus item under a cell (any number)
//   points ROW S P      points table row 0..36: seconds, points per piece (others 0 0)
//   jokers KIND COUNT   jokers that make bonus kind 0..4               (0)
//   figure CELL         the figure's cell                              (required)
//   time MS             time limit and time left, 0..5999000 (99:59); without it the game computes
//                       the limit
//   seed S              the game generator's seed, 64-bit             (required)
// -- then commands: "move up|right|down|left", "tick N" (N a positive multiple of 60, up to 5999000;
// all ticks of an input together at most 1073741823, the longest the play clock counts), "show", and
// "reload": the board is brought to rest as a save does, the puzzle record of the input's mode is
// written to its record store in a temporary folder through the game's own store code, every
// board, goal, timing and score value is reset, and the record is read back.
// The state block is printed at every "show" and once more at the end. Bad input prints a message
// naming its line on standard error, nothing on standard output, and exits with 1.
#include <stdlib.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ProbeCommand.h"
#include "ProbeIo.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameClock.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameData.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStores.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/ResourceStreams.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/StoredLimits.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardSubStates.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardUpdate.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BonusItems.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/FigureMoves.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LandingResolution.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelTimer.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/MessageQueue.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/NewBoard.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayRuleHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleBoard.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleRuleState.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleState.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/RuleSounds.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScorePopups.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FixedMath.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextTable.h"
#include "cpp/defaultpkg/MIDletEnvironment.h"
#include "runtime/io/ByteArrayInputStream.h"
#include "runtime/io/InstallDirectory.h"

namespace {

constexpr int kPointsRows = 37;
constexpr int kBonusKinds = 5;
constexpr int kFrameMs = 60;
constexpr int kTableCount = 16;
constexpr int kPointsTable = 11;
constexpr int kLevelFlagsTable = 13;
constexpr int kGroupMaskTable = 8;

struct InputError {
    int line;
    std::string message;
};

// The board as the set-up lines describe it.
struct Setup {
    int width = 0;
    int rows = 0;
    std::vector<std::vector<int>> cells;
    int colours = 0;
    int pieces = 10;
    int mode = 0;
    int goalType = -1;
    int goalTarget = 0;
    int targetColour = 0;
    int level = 0;
    int itemMask = 0;
    std::vector<std::pair<int, int>> items;  // kind, cell
    std::vector<int> itemLines;
    std::vector<std::pair<int, int>> points = std::vector<std::pair<int, int>>(kPointsRows, {0, 0});
    std::vector<int> jokers = std::vector<int>(kBonusKinds, 0);
    int figure = -1;
    int figureLine = 0;
    std::optional<int> timeMs;
    std::optional<int64_t> seed;
    std::map<std::string, int> seen;  // single set-up words and their line
    int sizeLine = 0;
};

struct Command {
    int line;
    std::string word;
    int value;  // direction bit or frames
};

std::vector<std::string> wordsOf(const std::string& line) {
    std::istringstream in(line.substr(0, line.find('#')));
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

template <class T>
T numberIn(const std::vector<std::string>& words, size_t index, T low, T high, int line, const char* what) {
    if (index >= words.size()) throw InputError{line, std::string("missing ") + what};
    const std::string& text = words[index];
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw InputError{line, std::string(what) + " '" + text + "' is not a number"};
    if (value < low || value > high)
        throw InputError{line, std::string(what) + " " + text + " is outside " + std::to_string(low) + ".." +
                                   std::to_string(high)};
    return value;
}

void expectWords(const std::vector<std::string>& words, size_t count, int line) {
    if (words.size() > count) throw InputError{line, "unexpected '" + words[count] + "'"};
}

void noteOnce(Setup& setup, const std::string& word, int line) {
    auto [at, fresh] = setup.seen.emplace(word, line);
    if (!fresh)
        throw InputError{line,
                         "'" + word + "' is given twice (first at line " + std::to_string(at->second) + ")"};
}

int directionBit(const std::string& word, int line) {
    if (word == "up") return MoveDirection::UP;
    if (word == "right") return MoveDirection::RIGHT;
    if (word == "down") return MoveDirection::DOWN;
    if (word == "left") return MoveDirection::LEFT;
    throw InputError{line, "'" + word + "' is no direction (up, right, down, left)"};
}

// One set-up line into the set-up.
void readSetupLine(Setup& setup, const std::vector<std::string>& w, int line) {
    const std::string& word = w[0];
    if (word == "size") {
        noteOnce(setup, word, line);
        setup.width = numberIn(w, 1, 4, 6, line, "width");
        setup.rows = numberIn(w, 2, 1, 6, line, "rows");
        expectWords(w, 3, line);
        setup.sizeLine = line;
    } else if (word == "row") {
        if (setup.width == 0) throw InputError{line, "a row comes after 'size'"};
        if (static_cast<int>(setup.cells.size()) == setup.rows)
            throw InputError{line, "more rows than the " + std::to_string(setup.rows) + " of 'size'"};
        std::vector<int> row;
        for (int x = 0; x < setup.width; ++x)
            row.push_back(numberIn(w, static_cast<size_t>(x + 1), 0, 19, line, "cell code"));
        expectWords(w, static_cast<size_t>(setup.width + 1), line);
        setup.cells.push_back(row);
    } else if (word == "colours") {
        noteOnce(setup, word, line);
        setup.colours = numberIn(w, 1, 1, 4, line, "colours");
        expectWords(w, 2, line);
    } else if (word == "pieces") {
        noteOnce(setup, word, line);
        setup.pieces = numberIn(w, 1, 0, 99, line, "pieces");
        expectWords(w, 2, line);
    } else if (word == "mode") {
        noteOnce(setup, word, line);
        setup.mode = numberIn(w, 1, 0, 2, line, "mode");
        expectWords(w, 2, line);
    } else if (word == "goal") {
        noteOnce(setup, word, line);
        setup.goalType = numberIn(w, 1, -1, 7, line, "goal type");
        setup.goalTarget = numberIn(w, 2, 0, 99, line, "goal target");
        setup.targetColour = numberIn(w, 3, 0, 4, line, "target colour");
        expectWords(w, 4, line);
    } else if (word == "level") {
        noteOnce(setup, word, line);
        setup.level = numberIn(w, 1, 0, 9999, line, "level");
        expectWords(w, 2, line);
    } else if (word == "items") {
        noteOnce(setup, word, line);
        setup.itemMask = numberIn(w, 1, 0, 31, line, "item mask");
        expectWords(w, 2, line);
    } else if (word == "item") {
        const int kind = numberIn(w, 1, 0, kBonusKinds - 1, line, "item kind");
        const int cell = numberIn(w, 2, 0, 35, line, "item cell");
        expectWords(w, 3, line);
        setup.items.emplace_back(kind, cell);
        setup.itemLines.push_back(line);
    } else if (word == "points") {
        const int row = numberIn(w, 1, 0, kPointsRows - 1, line, "points row");
        setup.points[static_cast<size_t>(row)] = {numberIn(w, 2, 0, 32767, line, "seconds"),
                                                  numberIn(w, 3, 0, 32767, line, "points per piece")};
        expectWords(w, 4, line);
    } else if (word == "jokers") {
        const int kind = numberIn(w, 1, 0, kBonusKinds - 1, line, "bonus kind");
        setup.jokers[static_cast<size_t>(kind)] = numberIn(w, 2, 0, 127, line, "joker count");
        expectWords(w, 3, line);
    } else if (word == "figure") {
        noteOnce(setup, word, line);
        setup.figure = numberIn(w, 1, 0, 35, line, "figure cell");
        setup.figureLine = line;
        expectWords(w, 2, line);
    } else if (word == "time") {
        noteOnce(setup, word, line);
        setup.timeMs = numberIn(w, 1, 0, StoredLimits::MAX_LEVEL_TIME_MS, line, "time");
        expectWords(w, 2, line);
    } else if (word == "seed") {
        noteOnce(setup, word, line);
        setup.seed = numberIn<int64_t>(w, 1, INT64_MIN, INT64_MAX, line, "seed");
        expectWords(w, 2, line);
    } else {
        throw InputError{line, "unknown word '" + word + "'"};
    }
}

// What set-up must hold once it ends (at the given line).
void checkSetup(const Setup& setup, int line) {
    if (setup.width == 0) throw InputError{line, "'size' is missing"};
    if (static_cast<int>(setup.cells.size()) != setup.rows)
        throw InputError{line, std::to_string(setup.cells.size()) + " rows given; 'size' at line " +
                                   std::to_string(setup.sizeLine) + " asks for " +
                                   std::to_string(setup.rows)};
    if (setup.colours == 0) throw InputError{line, "'colours' is missing"};
    if (setup.figure < 0) throw InputError{line, "'figure' is missing"};
    if (!setup.seed) throw InputError{line, "'seed' is missing"};
    const int cells = setup.width * setup.rows;
    if (setup.figure >= cells)
        throw InputError{setup.figureLine,
                         "figure cell " + std::to_string(setup.figure) + " is off the board"};
    for (size_t i = 0; i < setup.items.size(); ++i) {
        if (setup.items[i].second >= cells)
            throw InputError{setup.itemLines[i],
                             "item cell " + std::to_string(setup.items[i].second) + " is off the board"};
    }
}

// The game database with the probe's points and level-flag tables, served from memory. The group
// mask table needs its one column of 3 bytes; every other table is empty.
void appendBigEndian(std::vector<uint8_t>& out, int64_t value, int width) {
    for (int i = width - 1; i >= 0; --i)
        out.push_back(static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i)));
}

bool installTables(const Setup& setup) {
    std::vector<uint8_t> meta = {'m', 'e', 't', kTableCount, 0};
    std::vector<uint8_t> rows = {'r', 'o', 'w', 's'};
    for (int t = 0; t < kTableCount; ++t) {
        std::vector<uint8_t> blob;
        if (t == kPointsTable) {
            meta.insert(meta.end(), {2, 2, 2});
            appendBigEndian(meta, kPointsRows, 2);
            for (const auto& row : setup.points)
                appendBigEndian(blob, row.first, 2);
            for (const auto& row : setup.points)
                appendBigEndian(blob, row.second, 2);
        } else if (t == kLevelFlagsTable) {
            meta.insert(meta.end(), {2, 1, 1});
            appendBigEndian(meta, kBonusKinds, 2);
            for (int k = 0; k < kBonusKinds; ++k)
                blob.push_back(0);
            for (int jokers : setup.jokers)
                blob.push_back(static_cast<uint8_t>(jokers));
        } else {
            meta.push_back(1);
            meta.push_back(t == kGroupMaskTable ? 3 : 1);
            appendBigEndian(meta, 0, 2);
        }
        appendBigEndian(rows, static_cast<int64_t>(blob.size()), 2);
        rows.insert(rows.end(), blob.begin(), blob.end());
    }
    for (int t = 0; t < kTableCount; ++t)
        meta.push_back(0);  // every table always needed
    const std::map<std::string, std::vector<uint8_t>> resources = {{"/dbmeta", meta}, {"/db", rows}};
    setResourceStreamSource([resources](StringRef path) -> InputStreamRef {
        auto found = resources.find(path->toUtf8());
        if (found == resources.end()) return nullptr;
        return makeRef<ByteArrayInputStream>(ProbeIo::toByteArray(found->second));
    });
    return GameData::loadDefinitions() == GameData::Status::Loaded;
}

std::vector<int32_t>& recordedSounds() {
    static std::vector<int32_t> sounds;
    return sounds;
}

int32_t& probeLevel() {
    static int32_t level = 0;
    return level;
}

Ref<Random> probeRandom() {
    return GameClock::gameRandom();
}

// The rule state a level start gives, on the described board, without generating anything.
void setUpBoard(const Setup& setup) {
    setGameRandomSource(&probeRandom);
    setEffectSink([](int32_t id) { recordedSounds().push_back(id); });
    probeLevel() = setup.level;
    playRuleHooks().modeLevel = [](int32_t) { return probeLevel(); };
    for (int id = 0; id < TextTable::TEXT_COUNT; ++id)
        (*TextTable::statics().texts)[id] =
            String::fromUtf8(std::string("T").append(std::to_string(id)).append(":{0}"));

    puzzleRecord() = PuzzleRecord{};
    resetPuzzleRuleState();
    mainStatics().GameMode = setup.mode;
    BoardBlock& cells = board();
    cells.width = setup.width;
    cells.rows = setup.rows;
    for (int y = 0; y < setup.rows; ++y)
        for (int x = 0; x < setup.width; ++x)
            cells.cells[static_cast<size_t>(x + y * setup.width)] =
                static_cast<int8_t>(setup.cells[static_cast<size_t>(y)][static_cast<size_t>(x)]);
    GoalBlock& goal = goals();
    goal.colourCount = setup.colours;
    goal.piecesPerColour = setup.pieces;
    goal.goalType = setup.goalType;
    goal.goalTarget = setup.goalTarget;
    goal.targetColour = setup.targetColour;
    goal.enabledBonusItems = setup.itemMask;

    resetRulesForNewBoard();
    for (const auto& [kind, cell] : setup.items)
        setBonusItem(kind, cell, true);
    BoardStateBlock& s = boardState();
    s.cursorX = setup.figure % setup.width;
    s.cursorY = setup.figure / setup.width;
    s.cursorCell = setup.figure;
    s.figureFacing = MoveDirection::DOWN;
    figureState().moveDistance = 0;
    scanRays();

    GameClock& clock = *mainStatics().playClock;
    flowClock().time = 0;
    clock.reset();
    clock.resume();
    playTiming().playFrame = 0;
    playTiming().playPhase = PlayPhase::PLAY;
    s.boardSubState = BoardSubState::INPUT;
    if (setup.timeMs) {
        playTiming().timeLimit = *setup.timeMs;
        playTiming().timeLeft = *setup.timeMs;
    } else {
        computeTimeLimit();
    }
    GameClock::gameRandom()->setSeed(*setup.seed);
}

void move(int bit, int& refused) {
    if (boardState().levelOver || !hasLanding(bit)) {
        ++refused;
        return;
    }
    moveCursor(bit);
    resolveLanding();
    if (boardState().boardSubState == BoardSubState::REMOVAL) {
        showRemovalScore();
        finishRemoval();
    }
}

void tick(int frames) {
    for (int i = 0; i < frames; ++i) {
        flowClock().time += kFrameMs;
        tickFrameClock();
        countDown();
        expirePopups();
        updateMessages();
    }
}

// Brings the board to rest, saves its mode's puzzle record to a store in a fresh temporary folder,
// forgets every value the record holds (and what the rules keep of the board beside it; the
// messages and popups, which no record keeps, stay), and loads the record again. False when the
// store could not be written or read back.
bool reload(int mode) {
    std::string folder = (std::filesystem::temp_directory_path() / "vesk-probe-reload-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) return false;
    setInstallDirectory(String::fromUtf8(folder));
    GameStores::statics().storeErrorFlag = false;
    GameStores::RecordDispatch store;
    setPuzzleSavingHook(&bringBoardToRest);
    GameStores::runSavePuzzleJob(mode, store);
    setPuzzleSavingHook(nullptr);
    const MessageQueueState messages = messageQueue();
    const ScorePopupState popups = scorePopups();
    puzzleRecord() = PuzzleRecord{};
    resetPuzzleRuleState();
    messageQueue() = messages;
    scorePopups() = popups;
    GameStores::runLoadPuzzleJob(mode, store);
    releaseInstallDirectory();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return !GameStores::statics().storeErrorFlag;
}

void printState(std::string& out, int refused) {
    const BoardStateBlock& s = boardState();
    const BoardBlock& b = board();
    const GoalBlock& g = goals();
    auto line = [&out](const std::string& text) { out += text + "\n"; };
    line("board " + std::to_string(b.width) + " " + std::to_string(b.rows));
    for (int y = 0; y < b.rows; ++y) {
        // Appended in place: GCC 12 at -O3 reports a false overlap (-Wrestrict) in " " + a temporary.
        std::string row = "row";
        for (int x = 0; x < b.width; ++x)
            row.append(" ").append(std::to_string(cellCode(cellAt(x, y))));
        line(row);
    }
    line("figure " + std::to_string(s.cursorCell) + " " + std::to_string(s.figureFacing));
    std::string chain = "chain " + std::to_string(s.chainLength);
    for (int i = 0; i < s.chainLength; ++i)
        chain += " " + std::to_string(s.chainCells[static_cast<size_t>(i)]);
    line(chain);
    line("colour " + std::to_string(s.chainColour));
    std::string landings = "landings";
    for (int bit : {MoveDirection::UP, MoveDirection::RIGHT, MoveDirection::DOWN, MoveDirection::LEFT})
        landings += " " + std::to_string(landingCell(bit));
    line(landings);
    std::string items = "items";
    for (int cell = 0; cell < BOARD_CELL_LIMIT; ++cell)
        if (hasBonusItem(cell)) items += " " + std::to_string(cell) + ":" + std::to_string(bonusKindAt(cell));
    line(items);
    std::string pending = "pending";
    for (int i = 0; i < s.pendingRefillCount; ++i)
        pending += " " + std::to_string(s.pendingRefillCells[static_cast<size_t>(i)]) + ":" +
                   std::to_string(s.pendingRefillDue[static_cast<size_t>(i)]);
    line(pending);
    line("score " + std::to_string(levelScores().levelScore));
    line("time " + std::to_string(playTiming().timeLeft) + " " + std::to_string(playTiming().timeLimit));
    line("moves " + std::to_string(s.moveCount) + " " + std::to_string(refused));
    line("removed " + std::to_string(s.removedTotal) + " " + std::to_string(s.scoredRemovals));
    line("counters " + std::to_string(g.colourCounters[0]) + " " + std::to_string(g.colourCounters[1]) + " " +
         std::to_string(g.colourCounters[2]) + " " + std::to_string(g.colourCounters[3]));
    line("goal " + std::to_string(g.goalType) + " " + std::to_string(g.goalTarget) + " " +
         std::to_string(g.goalProgress) + " " + std::to_string(g.targetColour) + " " +
         std::to_string(g.coloursGoneMask));
    line(std::string("level ") + (!s.levelOver ? "playing" : s.levelWon ? "won" : "failed"));
    const MessageQueueState& messages = messageQueue();
    for (int i = 0; i < messages.messageCount; ++i) {
        const StringRef& text = messages.messages[static_cast<size_t>(i)];
        line("message " + (text ? text->toUtf8() : std::string()));
    }
    const ScorePopupState& popups = scorePopups();
    for (int i = 0; i < popups.popupCount; ++i)
        line("popup " + std::to_string(popups.popupKind[static_cast<size_t>(i)]) + " " +
             std::to_string(popups.popupValue[static_cast<size_t>(i)]) + " " +
             std::to_string(popups.popupCell[static_cast<size_t>(i)]));
    std::string sounds = "sounds";
    for (int32_t id : recordedSounds())
        sounds += " " + std::to_string(id);
    line(sounds);
    line("end");
}

// Reads the whole input: the set-up and the commands, checked before anything runs.
std::pair<Setup, std::vector<Command>> readInput(const std::string& text) {
    Setup setup;
    std::vector<Command> commands;
    std::istringstream in(text);
    int lineNumber = 0;
    int setupEnd = 0;
    int64_t tickedMs = 0;
    for (std::string lineText; std::getline(in, lineText);) {
        ++lineNumber;
        const std::vector<std::string> w = wordsOf(lineText);
        if (w.empty()) continue;
        if (w[0] == "move") {
            if (w.size() < 2) throw InputError{lineNumber, "missing direction"};
            commands.push_back({lineNumber, "move", directionBit(w[1], lineNumber)});
            expectWords(w, 2, lineNumber);
        } else if (w[0] == "tick") {
            const int ms = numberIn(w, 1, 1, StoredLimits::MAX_LEVEL_TIME_MS, lineNumber, "tick");
            if (ms % kFrameMs != 0) throw InputError{lineNumber, "tick " + w[1] + " is no multiple of 60"};
            tickedMs += ms;
            if (tickedMs > StoredLimits::MAX_CLOCK)
                throw InputError{lineNumber,
                                 "the ticks add up to more than " + std::to_string(StoredLimits::MAX_CLOCK)};
            expectWords(w, 2, lineNumber);
            commands.push_back({lineNumber, "tick", ms / kFrameMs});
        } else if (w[0] == "show" || w[0] == "reload") {
            expectWords(w, 1, lineNumber);
            commands.push_back({lineNumber, w[0], 0});
        } else {
            if (!commands.empty()) {
                // A known set-up word after a command is misplaced; an unknown one is unknown.
                Setup probe;
                readSetupLine(probe, w, lineNumber);
                throw InputError{lineNumber, "set-up line '" + w[0] + "' after a command"};
            }
            readSetupLine(setup, w, lineNumber);
            setupEnd = lineNumber;
        }
    }
    checkSetup(setup, commands.empty() ? setupEnd : commands.front().line);
    return {setup, commands};
}

int runBoard(ProbeArguments arguments) {
    if (!arguments.empty()) {
        std::fprintf(stderr, "usage: vesk-probe board < DESCRIPTION\n");
        return ProbeExit::kUsage;
    }
    std::string error;
    const std::optional<std::vector<uint8_t>> input = ProbeIo::readStandardInput(error);
    if (!input) {
        std::fprintf(stderr, "vesk-probe board: standard input %s\n", error.c_str());
        return ProbeExit::kFailure;
    }
    std::pair<Setup, std::vector<Command>> parsed;
    try {
        parsed = readInput(std::string(input->begin(), input->end()));
    } catch (const InputError& error) {
        std::fprintf(stderr, "vesk-probe board: line %d: %s\n", error.line, error.message.c_str());
        return ProbeExit::kFailure;
    }
    const auto& [setup, commands] = parsed;
    initAllStatics();
    if (!installTables(setup)) {
        std::fprintf(stderr, "vesk-probe board: the probe's tables were refused\n");
        return ProbeExit::kFailure;
    }
    setUpBoard(setup);
    std::string out;
    int refused = 0;
    for (const Command& command : commands) {
        if (command.word == "move") {
            move(command.value, refused);
        } else if (command.word == "tick") {
            tick(command.value);
        } else if (command.word == "reload") {
            if (!reload(setup.mode)) {
                std::fprintf(
                    stderr,
                    "vesk-probe board: line %d: the puzzle record could not be stored and read back\n",
                    command.line);
                return ProbeExit::kFailure;
            }
        } else {
            printState(out, refused);
        }
    }
    printState(out, refused);
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? ProbeExit::kSuccess : ProbeExit::kFailure;
}

const ProbeCommand command{"board", "< DESCRIPTION  play a board description with the game's puzzle rules",
                           runBoard};

}  // namespace
