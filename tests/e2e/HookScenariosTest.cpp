// The screen hooks as a player meets them in the real game over our content: the sound rows of the
// options menu switched by their keys and read the same whichever way the sound was switched off,
// the sound of a later start decided by its question, the About view turning its two pages with
// the descriptor's version and name on the first, and the more-games row labelled from the
// configuration in the language in use.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/FlowDriver.h"
#include "tests/e2e/FrameReference.h"
#include "tests/e2e/HeadlessGameRun.h"

namespace {

namespace fs = std::filesystem;
using flowwalk::Driver;

constexpr int32_t kMainMenu = 1;
constexpr int32_t kOptionsMenu = 14;
constexpr int32_t kSaveOptions = 71;
constexpr int32_t kAboutView = 97;
constexpr int32_t kBack = 7;
constexpr int32_t kMusic = 24;
constexpr int32_t kEffects = 25;
constexpr int32_t kOptions = 29;
constexpr int32_t kAbout = 36;
constexpr int32_t kGermanRow = 1;  // the descriptor offers en, de, es, fr, it
// Game actions as the flow hands them to a screen (negated).
constexpr int32_t kLeft = -2;
constexpr int32_t kRight = -5;
constexpr int32_t kDown = -6;

fs::path workDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return fs::path(VESK_BINARY_DIR) / "e2e-hooks" / info->name();
}

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Replaces `from` by `to` in a file of the install folder; false when the file does not hold it.
bool replaceInFile(const fs::path& file, const std::string& from, const std::string& to) {
    std::string bytes = bytesOf(file);
    const size_t at = bytes.find(from);
    if (at == std::string::npos) return false;
    bytes.replace(at, from.size(), to);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    return true;
}

// A change of one text of the install folder, made before every session of a driver.
void alterText(Driver& driver, const std::string& file, const std::string& from, const std::string& to) {
    driver.alterInstall([=](const fs::path& install) {
        if (!replaceInFile(install / file, from, to)) ADD_FAILURE() << file << " does not hold " << from;
        // A pack changed on purpose is given its new digest, as the content compiler would write it.
        if (file == "vesk.res" && !e2e::redigestPack(install / file))
            ADD_FAILURE() << "the pack was not rebuilt";
    });
}

// The lines (top and bottom, bottom excluded) between which two pictures differ; {0, 0} when they
// are the same.
std::pair<uint32_t, uint32_t> differingLines(const fs::path& a, const fs::path& b) {
    const e2e::DecodedFrame first = e2e::readFramePng(a);
    const e2e::DecodedFrame second = e2e::readFramePng(b);
    EXPECT_TRUE(first.ok && second.ok) << a << " or " << b << " cannot be read";
    if (!first.ok || !second.ok || first.width != second.width || first.height != second.height)
        return {0, 0};
    uint32_t top = first.height;
    uint32_t bottom = 0;
    for (uint32_t y = 0; y < first.height; ++y)
        for (uint32_t x = 0; x < first.width; ++x)
            if (first.rgbAt(x, y) != second.rgbAt(x, y)) {
                top = std::min(top, y);
                bottom = y + 1;
                break;
            }
    return top < bottom ? std::pair{top, bottom} : std::pair<uint32_t, uint32_t>{0, 0};
}

// Keeps a picture of the last replay beside the test's runs, for checks after later replays.
fs::path keep(const Driver& driver, const std::string& shot) {
    const fs::path kept = workDir() / "kept" / (shot + ".png");
    fs::create_directories(kept.parent_path());
    fs::copy_file(driver.frame(shot), kept, fs::copy_options::overwrite_existing);
    return kept;
}

// A list row of the menus is 46 lines high: a change within one row stays inside that height.
constexpr uint32_t kListRowHeight = 46;

// The row of a command in the command list the screen shows.
int32_t listRowOf(const Driver& driver, int32_t command) {
    const flowwalk::TraceEntry& shown = *driver.run().last();
    return static_cast<int32_t>(std::find(shown.list.begin(), shown.list.end(), command) -
                                shown.list.begin());
}

// Opens the options from the main menu and moves the cursor (on the first row) down to the row of
// `command`.
void openOptionsAt(Driver& player, int32_t command) {
    ASSERT_TRUE(player.press(kMainMenu, kOptions));
    const int32_t row = listRowOf(player, command);
    for (int32_t step = 0; step < row; ++step)
        ASSERT_TRUE(player.key(kOptionsMenu, "down", kDown));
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

// The music row under the cursor: fire switches the music off, RIGHT on again, LEFT off again; each
// switch changes the look of that one row only and the trace follows the channel. Leaving the
// options saves the settings. The next start asks its sound question, and its answer decides the
// sound: Yes brings music and effects on (the rows read as at the first start, although the music
// was left off), No leaves both off. The game record keeps the channels' levels and the level tune,
// not their on/off switches, so a player who turned the music off answers No or turns it off again.
TEST(HookScenariosTest, TheSoundRowsFlipWithTheirKeysAndTheNextStartsQuestionDecidesTheSound) {
    Driver player(workDir());
    ASSERT_TRUE(player.start(0, true));
    openOptionsAt(player, kMusic);
    ASSERT_TRUE(player.shoot(kOptionsMenu, "bothOn"));
    ASSERT_TRUE(player.key(kOptionsMenu, "fire", kMusic));
    ASSERT_TRUE(player.shoot(kOptionsMenu, "musicOff"));
    ASSERT_TRUE(player.key(kOptionsMenu, "right", kRight));
    ASSERT_TRUE(player.shoot(kOptionsMenu, "musicOnAgain"));
    ASSERT_TRUE(player.key(kOptionsMenu, "left", kLeft));
    ASSERT_TRUE(player.shoot(kOptionsMenu, "musicOffAgain"));
    ASSERT_TRUE(player.press(kOptionsMenu, kBack));
    const std::vector<int32_t> order = player.run().screens();
    EXPECT_NE(std::find(order.begin(), order.end(), kSaveOptions), order.end()) << "the switch was not saved";
    const flowwalk::TraceEntry* menu = player.run().lastOn(kMainMenu);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->field("music"), "0");
    EXPECT_EQ(menu->field("effects"), "1");
    const fs::path bothOn = keep(player, "bothOn");
    const fs::path musicOff = keep(player, "musicOff");
    EXPECT_TRUE(bytesOf(player.frame("musicOnAgain")) == bytesOf(bothOn))
        << "RIGHT did not switch the music on";
    EXPECT_TRUE(bytesOf(player.frame("musicOffAgain")) == bytesOf(musicOff))
        << "LEFT did not switch the music off";
    const auto [top, bottom] = differingLines(bothOn, musicOff);
    EXPECT_LT(top, bottom) << "switching the music off changed nothing on the screen";
    EXPECT_LE(bottom - top, kListRowHeight) << "more than the music row changed";

    // A later start answered Yes: everything on, the rows as at the first start.
    ASSERT_TRUE(player.restart(true));
    EXPECT_EQ(player.run().last()->field("music"), "1");
    EXPECT_EQ(player.run().last()->field("effects"), "1");
    openOptionsAt(player, kMusic);
    ASSERT_TRUE(player.shoot(kOptionsMenu, "afterYes"));
    player.finish();
    EXPECT_TRUE(bytesOf(player.frame("afterYes")) == bytesOf(bothOn))
        << "after Yes the sound rows do not read as with everything on";

    // A later start answered No: everything off, the music row as switched off before and the
    // effects row changed too.
    ASSERT_TRUE(player.restart(false));
    EXPECT_EQ(player.run().last()->field("music"), "0");
    EXPECT_EQ(player.run().last()->field("effects"), "0");
    openOptionsAt(player, kMusic);
    ASSERT_TRUE(player.shoot(kOptionsMenu, "afterNo"));
    player.finish();
    const auto [effectsTop, effectsBottom] = differingLines(musicOff, player.frame("afterNo"));
    EXPECT_LT(effectsTop, effectsBottom) << "after No the effects row still reads on";
    EXPECT_GE(effectsTop, bottom) << "after No the music row reads otherwise than switched off";
    EXPECT_LE(effectsBottom - effectsTop, kListRowHeight) << "more than the effects row changed";
}

// The About view's first page shows the descriptor's version and name: a pack installed with
// another version, or another name, shows another first page and the same second page.
TEST(HookScenariosTest, TheAboutViewsFirstPageShowsTheDescriptorsVersionAndName) {
    struct Variant {
        const char* name;
        const char* from;
        const char* to;
    };
    auto readPages = [](Driver& reader) {
        EXPECT_TRUE(reader.start());
        EXPECT_TRUE(reader.press(kMainMenu, kAbout));
        EXPECT_TRUE(reader.shoot(kAboutView, "first"));
        EXPECT_TRUE(reader.key(kAboutView, "right", kRight));
        EXPECT_TRUE(reader.shoot(kAboutView, "second"));
        reader.finish();
        return std::pair{bytesOf(reader.frame("first")), bytesOf(reader.frame("second"))};
    };
    Driver built(workDir() / "built");
    const auto [builtFirst, builtSecond] = readPages(built);
    ASSERT_FALSE(builtFirst.empty());
    for (const Variant& v : {Variant{"version", "MIDlet-Version: 1.0.0", "MIDlet-Version: 4.2.7"},
                             Variant{"name", "MIDlet-Name: Norvik Vesk", "MIDlet-Name: Vesk Norvik"}}) {
        SCOPED_TRACE(v.name);
        Driver altered(workDir() / v.name);
        alterText(altered, "vesk.cfg", v.from, v.to);
        const auto [first, second] = readPages(altered);
        ASSERT_FALSE(first.empty());
        EXPECT_TRUE(first != builtFirst) << "the first page does not show the descriptor's " << v.name;
        EXPECT_TRUE(second == builtSecond) << "the second page changed with the descriptor's " << v.name;
    }
}

// The more-games row shows the configured label of the language in use: changing that language's
// label in the pack changes the main menu within that one row, changing another language's label
// changes nothing.
TEST(HookScenariosTest, TheMoreGamesRowShowsTheConfiguredLabelOfTheLanguageInUse) {
    // Each replacement keeps the length, so that the pack's entry keeps its size.
    const std::string englishFrom = "MenuItem-en=More Games";
    const std::string englishTo = "MenuItem-en=Game Shelf";
    const std::string germanFrom = "MenuItem-de=Weitere Spiele";
    const std::string germanTo = "MenuItem-de=Mehr Spielchen";
    auto menuShot = [](Driver& player, int32_t languageRow) {
        EXPECT_TRUE(player.start(languageRow));
        EXPECT_TRUE(player.shoot(kMainMenu, "menu"));
        player.finish();
        return player.frame("menu");
    };
    for (int32_t languageRow : {0, kGermanRow}) {
        SCOPED_TRACE(languageRow);
        Driver built(workDir() / ("built-" + std::to_string(languageRow)));
        const fs::path builtMenu = menuShot(built, languageRow);
        const bool english = languageRow == 0;
        Driver own(workDir() / ("own-" + std::to_string(languageRow)));
        alterText(own, "vesk.res", english ? englishFrom : germanFrom, english ? englishTo : germanTo);
        const auto [top, bottom] = differingLines(builtMenu, menuShot(own, languageRow));
        EXPECT_LT(top, bottom) << "the row does not show the configured label";
        EXPECT_LE(bottom - top, kListRowHeight) << "more than one row changed with the label";
        Driver other(workDir() / ("other-" + std::to_string(languageRow)));
        alterText(other, "vesk.res", english ? germanFrom : englishFrom, english ? germanTo : englishTo);
        EXPECT_TRUE(bytesOf(menuShot(other, languageRow)) == bytesOf(builtMenu))
            << "another language's label changed the menu";
    }
}

// The more-games row is offered only when the configuration enables it and names an address the
// platform opens for the language in use: a lower-case "true" hides it in every language, an English
// address of another scheme hides it in English only.
TEST(HookScenariosTest, TheMoreGamesRowIsHiddenWithoutAnEnablingKeyOrAnOpenableAddress) {
    constexpr int32_t kMoreGames = 33;
    struct Case {
        const char* name;
        std::string from, to;  // of equal length, so that the pack's entry keeps its size
        bool offeredInEnglish, offeredInGerman;
    };
    const Case cases[] = {
        {"as built", "", "", true, true},
        {"lower-case true", "GetMoreGamesSimpleEnabled=TRUE", "GetMoreGamesSimpleEnabled=true", false, false},
        {"a file address in English", "Url-en=https://", "Url-en=file:///", false, true},
    };
    for (const Case& c : cases) {
        for (int32_t languageRow : {0, kGermanRow}) {
            SCOPED_TRACE(std::string(c.name) + (languageRow == 0 ? " in English" : " in German"));
            Driver player(workDir() / (std::string(c.name) + "-" + std::to_string(languageRow)));
            if (!c.from.empty()) alterText(player, "vesk.res", c.from, c.to);
            ASSERT_TRUE(player.start(languageRow));
            const bool offered =
                listRowOf(player, kMoreGames) < static_cast<int32_t>(player.run().last()->list.size());
            EXPECT_EQ(offered, languageRow == 0 ? c.offeredInEnglish : c.offeredInGerman);
        }
    }
}

// Yes in the more-games dialog and Yes to leaving the game: the program ends normally after the
// browser message, and the configured address is handed to the shell once, as the program shuts
// down: it is the last thing the screen trace notes, after the last screen.
TEST(HookScenariosTest, TheMoreGamesAddressIsHandedOnceAtShutDown) {
    constexpr int32_t kMoreGames = 33;
    constexpr int32_t kOpenBrowserConfirm = 92;
    constexpr int32_t kBrowserMessage = 93;
    constexpr int32_t kExitToOpenBrowserConfirm = 94;
    constexpr int32_t kYes = 3;
    Driver player(workDir());
    ASSERT_TRUE(player.start());
    ASSERT_TRUE(player.press(kMainMenu, kMoreGames));
    ASSERT_TRUE(player.press(kOpenBrowserConfirm, kYes));
    ASSERT_TRUE(player.press(kExitToOpenBrowserConfirm, kYes));
    EXPECT_EQ(player.run().exitCode, 0);
    EXPECT_EQ(player.run().screen(), kBrowserMessage);
    // The trace beside the run's frames folder ("run-N-frames" -> "run-N-trace.txt").
    const fs::path frames = player.run().framesDir;
    std::string runName = frames.filename().string();
    runName.resize(runName.size() - std::string("-frames").size());
    std::ifstream trace(frames.parent_path() / (runName + "-trace.txt"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(trace, line);)
        lines.push_back(line);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.rfind("url=", 0) == 0; }),
              1);
    EXPECT_EQ(lines.back(), "url=https://games.example.org/norvik-vesk/en")
        << "the address was handed before the end";
}

}  // namespace
