// Drives the real game through the flow the way a player chooses: "on this screen, take this
// command", resolved from what the screen trace shows (the soft key or fire key of a slot command,
// the cursor moves and fire for a list row). Every choice replays the whole way from a fresh install
// folder (the game is deterministic, so the replay shows the same screens); a restart ends one
// session and the next one starts on the install folder the previous ones left.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/FlowWalk.h"

namespace flowwalk {

// The message that a saved game could not be loaded.
constexpr int32_t kLoadGameFailed = 67;

struct DriverRun {
    int exitCode = -1;
    std::vector<TraceEntry> trace;
    std::vector<std::string> urls;   // web addresses handed to the shell
    std::vector<SoundEvent> sounds;  // the sounds asked for and started, in order
    std::filesystem::path installDir;
    std::filesystem::path audio;      // the captured sound of the last session, when asked for
    std::filesystem::path framesDir;  // the frames its "shot NAME" events wrote
    std::string output;

    const TraceEntry* last() const { return trace.empty() ? nullptr : &trace.back(); }
    int32_t screen() const { return trace.empty() ? 0 : trace.back().screen; }
    // The screens entered, in order.
    std::vector<int32_t> screens() const {
        std::vector<int32_t> order;
        for (const TraceEntry& entry : trace)
            if (entry.entered) order.push_back(entry.screen);
        return order;
    }
    // The last entry of the screen (the state when it was entered or its commands last changed).
    const TraceEntry* lastOn(int32_t screen) const {
        for (auto it = trace.rbegin(); it != trace.rend(); ++it)
            if (it->screen == screen) return &*it;
        return nullptr;
    }
};

class Driver {
public:
    explicit Driver(std::filesystem::path workDir) : workDir_(std::move(workDir)) {}

    // Blocks store files with folders of the same name in every session from now on.
    void blockStores(std::vector<std::string> stores) { blockedStores_ = std::move(stores); }
    // Changes the install folder (its pack or descriptor) before every session from now on.
    void alterInstall(std::function<void(const std::filesystem::path&)> change) {
        alterInstall_ = std::move(change);
    }
    // Captures the mixed sound of the current session into a WAV file.
    void captureAudio(bool on) { captureAudio_ = on; }
    // Every later replay runs on a descriptor that enables the cheat codes (the install folder's
    // own copy; the built one keeps them off).
    void enableCheats() { cheatsEnabled_ = true; }

    // The start of a first session: the language choice (on row `languageRow`), the sound question
    // (music and effects on or off) and Start after the splash, up to the main menu.
    bool start(int32_t languageRow = 0, bool sound = true) {
        run_ = replay();
        return answerStartQuestions(languageRow, sound);
    }

    // The start of a session whose game record cannot be read: the player is told that the saved
    // game could not be loaded (OK), then the start goes on as a first session's.
    bool startAfterLoadFailure(int32_t languageRow = 0, bool sound = true) {
        run_ = replay();
        return press(kLoadGameFailed, 0) && answerStartQuestions(languageRow, sound);
    }

    // The start-up's questions: the language (when asked), the sound, and Start after the splash.
    bool answerStartQuestions(int32_t languageRow, bool sound) {
        if (screen() == 44) {
            for (int32_t row = 0; row < languageRow; ++row)
                key(44, "down", -6);
            key(44, "fire", 43);
        }
        if (!key(82, sound ? "fire" : "soft2", sound ? 46 : 47)) return false;
        return key(61, "fire", 51) && expectScreen(kMainMenu);
    }

    // The start of a later session: the sound question and Start.
    bool restart(bool sound = true) {
        sessions_.push_back(current_);
        current_.clear();
        run_ = replay();
        if (!key(82, sound ? "fire" : "soft2", sound ? 46 : 47)) return false;
        return key(61, "fire", 51) && expectScreen(kMainMenu);
    }

    // Takes a command the current screen offers: by its key when it holds a slot, else by its row
    // of the command list. Fails the test when the game is on another screen or the command is not
    // offered.
    bool press(int32_t screen, int32_t command) {
        if (!expectScreen(screen)) return false;
        const TraceEntry& shown = *run_.last();
        auto row = std::find(shown.list.begin(), shown.list.end(), command);
        if (row != shown.list.end())
            return add(screen, rowAction(static_cast<int32_t>(row - shown.list.begin()), command));
        if (shown.slots.size() == 6) {
            if (shown.slots[5] == command) return add(screen, keyAction("fire", command));
            if (shown.slots[0] == command) return add(screen, keyAction("soft1", command));
            if (shown.slots[1] == command || (shown.slots[1] == kEmptySlot && shown.slots[3] == command))
                return add(screen, keyAction("soft2", command));
        }
        ADD_FAILURE() << "screen " << screen << " does not offer command " << command << " (slots "
                      << shown.field("slots") << ", list " << shown.field("list") << ")";
        return false;
    }
    // Selects a row of a model list and confirms it with the fire key's command.
    bool pickRow(int32_t screen, int32_t row) {
        if (!expectScreen(screen)) return false;
        const TraceEntry& shown = *run_.last();
        if (row >= shown.rows) {
            ADD_FAILURE() << "screen " << screen << " shows " << shown.rows << " rows, not row " << row;
            return false;
        }
        return add(screen, rowAction(row, shown.slots.size() == 6 ? shown.slots[5] : 0));
    }
    // Presses a key on the current screen (a game action or any other key).
    bool key(int32_t screen, const std::string& name, int32_t code) {
        if (!expectScreen(screen)) return false;
        return add(screen, keyAction(name, code));
    }
    // A script event of its own ("focus lost", "tap 55 770") or, with "wait", none: the game runs on.
    bool event(int32_t screen, const std::string& event) {
        if (!expectScreen(screen)) return false;
        return add(screen, keyAction("!" + event, 0));
    }

    // Script events of its own, one after another in one replay: each event with the time the game
    // runs on after it (besides the 300 ms every step takes).
    bool events(int32_t screen, const std::vector<std::pair<std::string, int32_t>>& eventsAndPauses) {
        if (!expectScreen(screen)) return false;
        const TraceEntry& shown = *run_.last();
        for (const auto& [event, pauseMs] : eventsAndPauses)
            current_.push_back({screen, keyAction("!" + event, 0), shown.cursor, shown.rows, pauseMs});
        run_ = replay();
        return true;
    }

    // A picture of the current screen, written as a frame of the next replay (see frame()); no
    // replay runs now. finish() replays when no later step does.
    bool shoot(int32_t screen, const std::string& shot) {
        if (!expectScreen(screen)) return false;
        const TraceEntry& shown = *run_.last();
        current_.push_back({screen, keyAction("!shot " + shot, 0), shown.cursor, shown.rows});
        return true;
    }
    void finish() { run_ = replay(); }
    // How long the game runs on after the last step before the next one (8 s unless set): a short
    // time catches an animation half way. Replays, so that the screen reached then can be checked.
    bool settle(int32_t ms) {
        if (current_.empty()) return false;
        current_.back().settleMs = ms;
        run_ = replay();
        return true;
    }
    // Further options of the program for every later replay ("--landscape").
    void programOptions(std::string options) { programOptions_ = std::move(options); }

    // A file of the install folder as the session left it (sessions counted from 0).
    std::filesystem::path afterSession(size_t session, const std::string& file) const {
        return workDir_ / ("run-" + std::to_string(replays_ - 1)) /
               ("after-session-" + std::to_string(session)) / file;
    }

    bool expectScreen(int32_t screen) {
        if (run_.screen() == screen) return true;
        ADD_FAILURE() << "the game is on screen " << run_.screen() << ", not " << screen;
        return false;
    }

    const DriverRun& run() const { return run_; }
    int32_t screen() const { return run_.screen(); }
    // The frame that a "shot NAME" event of the last replay wrote.
    std::filesystem::path frame(const std::string& shot) const {
        const std::string name = "run-" + std::to_string(replays_ - 1);
        return workDir_ / name / (name + "-frames") / (shot + ".png");
    }

private:
    bool add(int32_t screen, const Action& action) {
        const TraceEntry& shown = *run_.last();
        current_.push_back({screen, action, shown.cursor, shown.rows});
        run_ = replay();
        return true;
    }

    static std::vector<std::string> scriptOf(const std::vector<Step>& way) {
        std::vector<std::string> script;
        int32_t time = kSettleMs;
        for (const Step& step : way)
            time = appendAction(step.action, step.cursor, step.rows, time, script) + step.settleMs;
        script.push_back(std::to_string(time) + " end");
        return script;
    }

    DriverRun replay() {
        const std::string name = "run-" + std::to_string(replays_++);
        e2e::HeadlessGame game(workDir_ / name);
        if (cheatsEnabled_) flowwalk::enableCheats(game.installDir());
        for (const std::string& store : blockedStores_)
            std::filesystem::create_directory(game.installDir() / store);
        if (alterInstall_) alterInstall_(game.installDir());
        for (size_t s = 0; s < sessions_.size(); ++s) {
            game.run(name + "-session-" + std::to_string(s), scriptOf(sessions_[s]), programOptions_);
            // What the session left in the install folder, for the checks of the next one.
            std::filesystem::copy(game.installDir(), workDir_ / name / ("after-session-" + std::to_string(s)),
                                  std::filesystem::copy_options::recursive);
        }
        const std::filesystem::path audio = workDir_ / (name + "-audio.wav");
        const std::string audioOption = captureAudio_ ? "--audio-capture '" + audio.string() + "'" : "";
        const e2e::GameRunResult raw =
            game.run(name, scriptOf(current_), programOptions_ + " " + audioOption);
        DriverRun run;
        run.exitCode = raw.exitCode;
        run.trace = readTrace(game.tracePath(name));
        run.urls = readHandedUrls(game.tracePath(name));
        run.sounds = readSounds(game.tracePath(name));
        run.installDir = game.installDir();
        run.framesDir = game.framesDir(name);
        run.audio = captureAudio_ ? audio : std::filesystem::path();
        run.output = raw.output;
        EXPECT_EQ(raw.output.find("runtime error"), std::string::npos) << raw.output;
        EXPECT_EQ(raw.output.find("Sanitizer"), std::string::npos) << raw.output;
        return run;
    }

    std::filesystem::path workDir_;
    std::vector<std::vector<Step>> sessions_;
    std::vector<Step> current_;
    std::vector<std::string> blockedStores_;
    std::function<void(const std::filesystem::path&)> alterInstall_;
    bool captureAudio_ = false;
    bool cheatsEnabled_ = false;
    std::string programOptions_;
    int32_t replays_ = 0;
    DriverRun run_;
};

}  // namespace flowwalk
