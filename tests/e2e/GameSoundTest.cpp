// What a player hears through whole games, played headless by the real program over our content:
// every level of a classic and a challenge game starts its own music and is heard to its end, also
// after the effects of its moves, not the first level alone; the levels after a continued one draw
// their own music again; the adventure's room, its event scene and the end of a location are heard.
// The trace names each sound the game asked for and each one the sound manager started, so a
// scenario states the sounds it must request; the captured sound shows that they are heard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/AdventureWay.h"
#include "tests/e2e/CheatKeypad.h"
#include "tests/e2e/FlowDriver.h"
#include "tests/e2e/MetaGamePlay.h"
#include "tests/e2e/SoundClips.h"

namespace {

namespace fs = std::filesystem;
using flowwalk::Driver;
using flowwalk::DriverRun;
using flowwalk::SoundEvent;
using namespace metagame;

constexpr int32_t kLoadGame = ScreenId::LoadGame;
constexpr int32_t kLoadNextLevelAndSave = ScreenId::LoadNextLevelAndSave;
constexpr int32_t kLoadSavedGame = ScreenId::LoadSavedGame;
constexpr int32_t kPauseMenu = ScreenId::PauseMenu;
constexpr int32_t kQuitConfirm = ScreenId::QuitConfirm;

// Commands.
constexpr int32_t kPause = 12;
constexpr int32_t kQuitGame = 31;
constexpr int32_t kContinueGame = 26;

// The sound bank's music slots (content/sound/bank.txt): a level plays one of three.
constexpr int32_t kFirstLevelMusic = 21;
constexpr int32_t kLastLevelMusic = 23;

fs::path workDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info->name();
    std::replace(name.begin(), name.end(), '/', '-');
    return fs::path(VESK_BINARY_DIR) / "e2e-sound" / name;
}

// The flow-clock times at which the game screen was entered after each level's load: one per
// level played.
std::vector<int32_t> levelStarts(const DriverRun& run) {
    std::vector<int32_t> starts;
    bool loading = false;
    for (const flowwalk::TraceEntry& entry : run.trace) {
        if (!entry.entered) continue;
        if (entry.screen == kLoadGame || entry.screen == kLoadNextLevelAndSave ||
            entry.screen == kLoadSavedGame)
            loading = true;
        if (entry.screen == kGame && loading) {
            starts.push_back(std::atoi(entry.field("time").c_str()));
            loading = false;
        }
    }
    return starts;
}

// The first sound of the kind at or after `from` (ms) and before `to`, with an id in the range.
std::optional<SoundEvent> firstSound(const DriverRun& run, const std::string& what, int32_t from, int32_t to,
                                     int32_t lowestId, int32_t highestId) {
    for (const SoundEvent& sound : run.sounds) {
        if (sound.what == what && sound.time >= from && sound.time < to && sound.id >= lowestId &&
            sound.id <= highestId)
            return sound;
    }
    return std::nullopt;
}

// The first time (ms) from `fromMs` on at which the capture holds a whole silent half second
// before `toMs`; -1 when it never does (or nothing was captured).
int32_t firstSilence(const fs::path& wav, int32_t fromMs, int32_t toMs) {
    const std::optional<e2e::WavSamples> captured = e2e::readWavFile(wav);
    if (!captured) return -1;
    for (int32_t at = fromMs; at + 500 <= toMs; at += 100) {
        bool silent = true;
        for (size_t i = captured->indexAt(at); silent && i < captured->indexAt(at + 500); ++i)
            silent = captured->samples[i] == 0;
        if (silent) return at;
    }
    return -1;
}

// The flow-clock time at which the screen was next entered after `from`; the end of the trace
// when it never was.
int32_t nextEntry(const DriverRun& run, int32_t screen, int32_t from) {
    int32_t last = from;
    for (const flowwalk::TraceEntry& entry : run.trace) {
        const int32_t time = std::atoi(entry.field("time").c_str());
        if (entry.entered && entry.screen == screen && time > from) return time;
        last = std::max(last, time);
    }
    for (const SoundEvent& sound : run.sounds)
        last = std::max(last, sound.time);
    return last;
}

// Moves about the board for 12 s: each lands, ends or drops a chain with its effect.
bool moveAbout(Driver& player) {
    return player.events(kGame, {{"key press right", 2000},
                                 {"key press up", 2000},
                                 {"key press left", 2000},
                                 {"key press down", 2000},
                                 {"key press right", 2000},
                                 {"key press up", 2000}});
}

class ScoredGameSoundTest : public ::testing::TestWithParam<int32_t> {};

// Three levels of the game mode, each played for a while and the first two then won by their
// code: each level asks for one of the three level musics when it starts, the sound manager starts
// that music, and the level is heard from then on to its end, also after the effects of the
// moves, which take the one output from the music while they sound.
TEST_P(ScoredGameSoundTest, EveryLevelPlaysItsMusicToItsEnd) {
    Driver player(workDir());
    player.enableCheats();
    player.captureAudio(true);
    ASSERT_TRUE(player.start());
    ASSERT_TRUE(startMode(player, GetParam()));
    ASSERT_TRUE(moveAbout(player));
    ASSERT_TRUE(winAndGoOn(player));
    ASSERT_TRUE(moveAbout(player));
    ASSERT_TRUE(winAndGoOn(player));
    ASSERT_TRUE(moveAbout(player));

    const DriverRun& run = player.run();
    const std::vector<int32_t> starts = levelStarts(run);
    ASSERT_EQ(starts.size(), 3u);
    for (size_t level = 0; level < starts.size(); ++level) {
        SCOPED_TRACE("level " + std::to_string(level + 1));
        const int32_t begin = starts[level];
        const int32_t end = nextEntry(run, ScreenId::LevelResult, begin);
        const std::optional<SoundEvent> asked =
            firstSound(run, "music", begin - 200, end, kFirstLevelMusic, kLastLevelMusic);
        ASSERT_TRUE(asked.has_value()) << "the level asked for no level music";
        const std::optional<SoundEvent> started =
            firstSound(run, "start", asked->time, end, asked->id, asked->id);
        ASSERT_TRUE(started.has_value()) << "level music " << asked->id << " was asked for but never started";
        EXPECT_LE(started->time - asked->time, 200) << "the level music waited";
        const std::optional<SoundEvent> effect = firstSound(run, "effect", started->time, end, 0, 17);
        EXPECT_TRUE(effect.has_value()) << "no move of the level was heard with its effect";
        EXPECT_EQ(firstSilence(run.audio, started->time + 200, end - 200), -1)
            << "the level falls silent (ms " << firstSilence(run.audio, started->time + 200, end - 200)
            << "; its music started at " << started->time << ", it ends at " << end << ")";
    }
}

// The level musics asked for at each level's start, in order.
std::vector<int32_t> levelMusics(const DriverRun& run) {
    std::vector<int32_t> musics;
    for (const int32_t start : levelStarts(run)) {
        const std::optional<SoundEvent> asked =
            firstSound(run, "music", start - 200, start + 200, kFirstLevelMusic, kLastLevelMusic);
        musics.push_back(asked ? asked->id : -1);
    }
    return musics;
}

// A classic game quit in its first level and continued: the restored level keeps the music it
// began with; the levels won after it each draw their own again, as in a game never quit, rather
// than all keeping the restored level's.
TEST(GameSoundTest, LevelsAfterAContinuedOneDrawTheirOwnMusic) {
    Driver player(workDir());
    player.enableCheats();
    ASSERT_TRUE(player.start());
    ASSERT_TRUE(startMode(player, kClassicRow));
    ASSERT_TRUE(player.press(kGame, kPause) && player.press(kPauseMenu, kQuitGame) &&
                player.press(kQuitConfirm, kYes) && player.expectScreen(kMainMenu));
    ASSERT_TRUE(player.press(kMainMenu, kContinueGame) && player.expectScreen(kGame));
    for (int32_t won = 0; won < 4; ++won)
        ASSERT_TRUE(winAndGoOn(player));
    const DriverRun& run = player.run();
    const std::vector<int32_t> musics = levelMusics(run);
    ASSERT_EQ(musics.size(), 6u) << "the first level, restored, and the four after it";
    EXPECT_EQ(musics[1], musics[0]) << "the restored level changed its music";
    EXPECT_NE(std::count(musics.begin() + 2, musics.end(), musics[1]), 4)
        << "every level after the restored one kept its music " << musics[1];
    EXPECT_EQ(std::count(musics.begin(), musics.end(), -1), 0) << "a level asked for no music";
}

// The time (ms) at which the screen was first entered; -1 when it never was.
int32_t firstEntry(const DriverRun& run, int32_t screen) {
    for (const flowwalk::TraceEntry& entry : run.trace)
        if (entry.entered && entry.screen == screen) return std::atoi(entry.field("time").c_str());
    return -1;
}

// A new adventure's first room with its event forced (the hero looks around and walks off), its
// puzzle completing the location by its code, and the end of the location played through: the
// location list asks for the room music and the room is heard with it; the event scene, which
// comes between the walk and the room's puzzle, begins with its effect; the puzzle asks for a level
// music; the key gems are scored to their own music, which carries on, heard, through their
// effects, the treasure chamber, the result, the high scores and the experience notice.
TEST(GameSoundTest, TheAdventuresRoomAndTheEndOfALocationAreHeard) {
    namespace adventure = e2e::adventure;
    constexpr int32_t kEventBegins = 0;
    constexpr int32_t kRoomMusic = 18;
    constexpr int32_t kKeyGemMusic = 25;
    Driver player(workDir());
    player.enableCheats();
    player.captureAudio(true);
    ASSERT_TRUE(adventure::toHintsQuestion(player));
    ASSERT_TRUE(player.events(adventure::kViewTutorialsQuery, e2e::cheatCodeEvents("4104", kWidth, kHeight)));
    ASSERT_TRUE(player.press(adventure::kViewTutorialsQuery, adventure::kNo));
    ASSERT_TRUE(player.pickRow(adventure::kLocationSelection, adventure::kFirstLocationRow));
    ASSERT_TRUE(player.key(adventure::kAdventureRoom, "right", adventure::kRightCode));
    ASSERT_GE(adventure::runUntil(player, kGame, 1500), 0);
    ASSERT_TRUE(player.events(kGame, e2e::cheatCodeThenMoveEvents("4306", kWidth, kHeight)));
    const int32_t resultAfter = adventure::runUntil(player, ScreenId::AdventureResult, 12000, 1000, 60000);
    ASSERT_GE(resultAfter, 0);
    ASSERT_TRUE(player.settle(resultAfter + 8000));
    ASSERT_TRUE(player.press(ScreenId::AdventureResult, kOk));
    ASSERT_TRUE(player.settle(4000));
    ASSERT_TRUE(player.key(ScreenId::HighScoreViewAfterAdventureResult, "fire", kOk));
    ASSERT_TRUE(player.settle(3000));
    ASSERT_EQ(player.screen(), ScreenId::ExperienceUnlockedOnAdventureResult);

    const DriverRun& run = player.run();
    const int32_t end = nextEntry(run, -1, 0);
    const int32_t list = firstEntry(run, adventure::kLocationSelection);
    const int32_t room = firstEntry(run, adventure::kAdventureRoom);
    const int32_t event = firstEntry(run, adventure::kAdventureEvent);
    const int32_t puzzle = firstEntry(run, kGame);
    const int32_t scoring = firstEntry(run, ScreenId::KeyGemScoring);
    ASSERT_TRUE(list >= 0 && room > list && event > room && puzzle > event && scoring > puzzle);

    const std::optional<SoundEvent> roomMusic = firstSound(run, "start", list, room, kRoomMusic, kRoomMusic);
    ASSERT_TRUE(firstSound(run, "music", list, room, kRoomMusic, kRoomMusic).has_value());
    ASSERT_TRUE(roomMusic.has_value()) << "the room music was never started";
    EXPECT_EQ(firstSilence(run.audio, room, event), -1) << "the room falls silent";
    EXPECT_TRUE(firstSound(run, "effect", event, puzzle, kEventBegins, kEventBegins).has_value())
        << "the event scene did not ask for its effect";
    EXPECT_TRUE(
        firstSound(run, "music", puzzle - 200, scoring, kFirstLevelMusic, kLastLevelMusic).has_value())
        << "the room's puzzle asked for no level music";
    const std::optional<SoundEvent> gemMusic =
        firstSound(run, "start", scoring, end, kKeyGemMusic, kKeyGemMusic);
    ASSERT_TRUE(firstSound(run, "music", scoring, end, kKeyGemMusic, kKeyGemMusic).has_value());
    ASSERT_TRUE(gemMusic.has_value()) << "the key gem music was never started";
    EXPECT_TRUE(firstSound(run, "effect", gemMusic->time, end, 0, 17).has_value())
        << "no effect was heard over the key gem music";
    EXPECT_EQ(firstSilence(run.audio, gemMusic->time + 200, end), -1)
        << "the end of the location falls silent (ms " << firstSilence(run.audio, gemMusic->time + 200, end)
        << "; the key gem music started at " << gemMusic->time << ", the run ends at " << end << ")";
}

INSTANTIATE_TEST_SUITE_P(Modes, ScoredGameSoundTest, ::testing::Values(kClassicRow, kChallengeRow),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                             return std::string(info.param == kClassicRow ? "Classic" : "Challenge");
                         });

}  // namespace
