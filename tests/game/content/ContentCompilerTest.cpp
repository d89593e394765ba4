// The content compiler run over small content trees made in the test: a broken rule is an error
// that names the source file and line, and nothing is written.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameData.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SharedByteBuffer.h"
#include "runtime/io/InstallDirectory.h"
#include "tests/game/content/ContentFixture.h"

namespace {

namespace fs = std::filesystem;

using content_fixture::CommandRun;
using content_fixture::runCommand;
using content_fixture::shellWord;

// VESK_BINARY_DIR has to be supplied by the build as a path string, and the probe tool has to be
// built before the test that runs it.
const fs::path kProbe = fs::path(VESK_BINARY_DIR) / "tools" / "probe" / "vesk-probe";

// A copy of the real content tree in a fresh folder, which a test then breaks.
class ContentCompilerTest : public ::testing::Test {
protected:
    // The tests edit files in place, so each starts from its own copy; a change made by one test
    // can never reach the next or the real tree.
    void SetUp() override {
        root_ = content_fixture::makeContentCopy("vesk-content");
        // An empty path means that no copy was made. FAIL is fatal here, so when the framework
        // calls SetUp it skips the test body and the helpers below never work on a path relative
        // to an empty root.
        if (root_.empty()) FAIL() << "cannot make a folder";
    }
    void TearDown() override { content_fixture::removeQuietly(root_); }

    fs::path content(const std::string& name) const { return root_ / "content" / name; }
    // Replaces the whole file. Binary mode writes the text byte for byte, which the broken UTF-8
    // cases and the line counts depend on.
    void write(const std::string& name, const std::string& text) const {
        std::ofstream out(content(name), std::ios::binary | std::ios::trunc);
        out << text;
    }
    // Adds to the end of the file without a separator. The source has to end in a newline,
    // otherwise the first appended line would join the last existing one.
    void append(const std::string& name, const std::string& text) const {
        std::ofstream out(content(name), std::ios::binary | std::ios::app);
        out << text;
    }
    // Replaces the first occurrence of a piece of text in a source file.
    void edit(const std::string& name, const std::string& from, const std::string& to) {
        // The whole file is read before write() truncates it, since source and destination are the
        // same path.
        std::ifstream in(content(name), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        size_t at = text.find(from);
        // A pattern that has disappeared from the real content fails here with its name, instead
        // of leaving the source unbroken and the later error check hard to understand. The
        // assertion leaves edit() alone, not the calling test, and it needs edit() to return void.
        ASSERT_NE(at, std::string::npos) << from << " not in " << name;
        editLine_ = 1 + static_cast<int>(
                            std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
        // Searches backwards from the edit for the nearest line that starts with "table ". The
        // leading newline in the pattern keeps the word from matching in the middle of a line; it
        // also means that a header on the very first line of a file is not found.
        size_t table = text.rfind("\ntable ", at);
        tableLine_ = table == std::string::npos
                         ? 0
                         : 2 + static_cast<int>(std::count(
                                   text.begin(), text.begin() + static_cast<std::ptrdiff_t>(table), '\n'));
        // Here "to" may hold newlines, which puts an extra row under the edited line, or may equal
        // "from", which leaves the file as it was and serves to set the two line numbers.
        text.replace(at, from.size(), to);
        write(name, text);
    }
    // Keeps a table source up to its first row or macro line: the table with no content of its own.
    void dropRows(const std::string& name) const {
        // Everything from the first row or macro line onwards goes, comments between the rows
        // included. What stays is the header with its column lines, so rows can be appended
        // straight after it.
        std::ifstream in(content(name), std::ios::binary);
        std::string kept;
        std::string line;
        // rfind with start position 0 can match at the beginning of the line and nowhere else, so
        // it is a "starts with" test. An indented row would not stop the loop.
        while (std::getline(in, line) && line.rfind("row ", 0) != 0 && line.rfind("macro ", 0) != 0)
            kept += line + "\n";
        // Closed before the same file is opened again for writing.
        in.close();
        write(name, kept);
    }
    // The number of lines of a source file.
    int lineCount(const std::string& name) const {
        // Counts newlines, which equals the number of lines when the file ends in one. Text
        // appended next then begins on lineCount() + 1, so call this before append().
        std::ifstream in(content(name), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    }
    // An expected error with "{edit}", "{edit+1}" and "{table}" replaced by the line of the last
    // edit, the line after it and the line of the table header above it, so that the expectations
    // hold while the content grows.
    std::string expected(std::string error) const {
        // The first element spells out its pair type because the element type of the list is
        // deduced from it; the bare braces after it cannot supply one. "{edit}" does not match
        // inside "{edit+1}", as its closing brace differs, so the order of the markers does not
        // matter.
        for (auto [marker, line] : {std::pair<std::string, int>{"{edit}", editLine_},
                                    {"{edit+1}", editLine_ + 1},
                                    {"{table}", tableLine_}}) {
            size_t at = error.find(marker);
            if (at != std::string::npos) error.replace(at, marker.size(), std::to_string(line));
        }
        return error;
    }

    // The output folder lies inside the copy, so TearDown removes the compiled files together with
    // the sources.
    CommandRun run() const { return content_fixture::runRespack(root_ / "content", root_ / "out"); }
    // True if either of the two output files is there, so a partly written result counts as output
    // too.
    bool wroteOutput() const {
        return fs::exists(root_ / "out" / "vesk.res") || fs::exists(root_ / "out" / "vesk.cfg");
    }

    fs::path root_;
    // Set by edit() and read by expected(); 0 until an edit has run. A second edit overwrites both
    // numbers, so expectations always refer to the latest one.
    int editLine_ = 0;
    int tableLine_ = 0;
};

// The baseline for the tests that break something: their errors can be blamed on the edit only
// while the untouched copy compiles without one.
TEST_F(ContentCompilerTest, TheRealContentCompiles) {
    CommandRun result = run();
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_TRUE(fs::exists(root_ / "out" / "vesk.res"));
    EXPECT_TRUE(fs::exists(root_ / "out" / "vesk.cfg"));
}

// vesk-probe archive lists the compiled pack: one line per entry with its size, then a summary.
TEST_F(ContentCompilerTest, ProbeListsTheEntriesOfThePack) {
    // The compile has to succeed first, as the probe reads the pack it leaves in the output
    // folder.
    ASSERT_EQ(run().exitCode, 0);
    fs::path pack = root_ / "out" / "vesk.res";
    // "2>&1" joins the error stream to the captured output, so the messages of a failing probe can
    // be checked in the same string.
    CommandRun listing = runCommand(shellWord(kProbe) + " archive " + shellWord(pack) + " 2>&1");
    EXPECT_EQ(listing.exitCode, 0) << listing.output;
    // The two spaces before and the newline after each name make it match the end of a whole entry
    // line. Without the newline, "/db" would also be found in "/dbmeta" and "/dbgame".
    for (const char* name : {"  /dbmeta\n", "  /db\n", "  /dbgame\n", "  /vesken\n", "  /veskit\n",
                             "  /get-more-games-simple.txt\n"})
        EXPECT_NE(listing.output.find(name), std::string::npos) << name << listing.output;
    EXPECT_NE(listing.output.find(" entries, "), std::string::npos) << listing.output;

    // With one byte gone, the last entry states a size larger than the data left for it, so the
    // probe has to exit with 1 and say what the entry declares.
    fs::resize_file(pack, fs::file_size(pack) - 1);  // the last entry cut short
    CommandRun damaged = runCommand(shellWord(kProbe) + " archive " + shellWord(pack) + " 2>&1");
    EXPECT_EQ(damaged.exitCode, 1);
    EXPECT_NE(damaged.output.find("declares"), std::string::npos) << damaged.output;
}

// The first macro has two rule rows and the second has one, so their start positions in the rule
// table differ by 2 and a wrong start would show. The conditional row comes before an
// unconditional one because a macro needs a row that applies in any case.
const char* const kTwoMacros =
    "macro leaveAdventure\n"
    "row isAdventureMode stopPlay LocationSelection\n"
    "row always none MainMenu\n"
    "macro quitGame\n"
    "row always setExiting Outro\n";

// Named macros: the index table is made from the macro lines, in order, and rules reach them by
// name. Read back through the game's database reader; the two macros come after our own.
TEST_F(ContentCompilerTest, NamedMacrosAreIndexedInOrder) {
    // The untouched content is compiled and loaded first to learn its row counts. The expectations
    // below are built on those counts, so they hold while the real tables grow.
    ASSERT_EQ(run().exitCode, 0);
    // The game's reader has to look in this test's output folder before the definitions are
    // loaded, so that it reads the pack compiled just now.
    setInstallDirectory(String::fromUtf8((root_ / "out").string()));
    SharedByteBuffer::initStatics();
    GameData::initStatics();
    ASSERT_EQ(GameData::loadDefinitions(), GameData::Status::Loaded);
    const int32_t macros = GameData::rowCount(2);
    const int32_t rules = GameData::rowCount(3);
    const int32_t bindings = GameData::rowCount(4);
    // The counts are copied out before this. Releasing the tables and initialising them again lets
    // the second load start afresh on the new pack.
    GameData::releaseStatics();

    // The macros go to the end of the rule table, so their rows start at the old counts; the new
    // binding likewise becomes row number "bindings".
    append("database/tables/03-macro-rules.table", kTwoMacros);
    append("database/tables/04-key-bindings.table", "row PauseMenu key:ANY always none macro:quitGame\n");
    CommandRun result = run();
    ASSERT_EQ(result.exitCode, 0) << result.output;
    GameData::initStatics();
    ASSERT_EQ(GameData::loadDefinitions(), GameData::Status::Loaded);
    EXPECT_EQ(GameData::rowCount(2), macros + 2);
    // A macro's index cell holds the number of its first rule row. With 40 rules before,
    // leaveAdventure starts at 40 and, after its two rows, quitGame starts at 42.
    EXPECT_EQ(gameDataCell(2, macros, 0), rules);
    EXPECT_EQ(gameDataCell(2, macros + 1, 0), rules + 2);
    // condition 10 (isAdventureMode), action 66 (stopPlay), screen 24 (LocationSelection)
    EXPECT_EQ(gameDataCell(3, rules, 0), 24 << 16 | 66 << 8 | 10);
    // A rule packs its condition into bits 0 to 7, its action into bits 8 to 15 and its target
    // from bit 16 up. "always" and "none" are both 0, so the target alone is left: 1 << 16 is
    // 65536.
    EXPECT_EQ(gameDataCell(3, rules + 1, 0), 1 << 16);                 // always, no action, screen 1
    // The third new row, the only one of quitGame: action 10 in the second byte, target 79 above
    // it and a condition of 0, which makes 5177344 + 2560 = 5179904.
    EXPECT_EQ(gameDataCell(3, rules + 2, 0), 79 << 16 | 10 << 8);      // setExiting, the Outro
    // The first cell of a binding holds the screen in its low 16 bits and the key code above them.
    EXPECT_EQ(gameDataCell(4, bindings, 0), 46 | 55 << 16);            // PauseMenu, ANY
    // Targets for macros share their number range with screens: the macro in index row n is
    // written as 99 + n. With 20 macros before, quitGame is in row 21 and its target is 120. The
    // low 16 bits stay 0 for "always" and "none".
    EXPECT_EQ(gameDataCell(4, bindings, 1), (99 + macros + 1) << 16);  // the second new macro
    // Taken down in the reverse order of the set-up, so that a later test in the same process does
    // not find this test's tables or folder, which TearDown is about to delete.
    GameData::releaseStatics();
    SharedByteBuffer::releaseStatics();
    releaseInstallDirectory();
}

// Each case appends text to the rule table, the binding table or both, then checks that the
// message names the right file and line. The lines are worked out at run time, because the
// position of the appended text depends on the size of the real tables.
TEST_F(ContentCompilerTest, MacroErrorsNameTheirLine) {
    const std::string rules = "database/tables/03-macro-rules.table";
    const std::string bindings = "database/tables/04-key-bindings.table";
    struct Case {
        const char* rules;
        const char* bindings;
        bool inBindings;   // the error is in the bindings, else in the rules
        int appendedLine;  // its line among the appended ones (1 = the first); 0: the table header
        bool withoutFlow;  // the macros and bindings of our content dropped first
        const char* expectedError;
    };
    // The "late" case drops the existing flow, since otherwise its first row would simply belong
    // to the last macro already there; the bindings go too because they may name the dropped
    // macros. That error concerns the whole table, so it is expected at the header. The "twice"
    // case expects the second naming, the third appended line, while "stuck" is reported at its
    // macro line and not at its row.
    for (const Case& c : {
             Case{"macro stuck\nrow isAdventureMode none MainMenu\n", "", false, 1, false,
                  "error: macro 'stuck' has no unconditional rule row"},
             Case{"macro twice\nrow always none MainMenu\nmacro twice\nrow always none MainMenu\n", "", false,
                  3, false, "error: macro 'twice' is named twice"},
             Case{"row always none MainMenu\nmacro late\nrow always none MainMenu\n", "", false, 0, true,
                  "error: rule rows before the first 'macro' line belong to no macro"},
             Case{kTwoMacros, "row PauseMenu key:ANY always none macro:quitGam\n", true, 1, false,
                  "error: 'quitGam' is not a macro of the macro rule table"},
             Case{"", "macro elsewhere\n", true, 1, false, "error: macros are named in the macro rule table"},
             Case{"macro goBack\nrow always none back\n", "", false, 2, false,
                  "error: a macro row goes to a screen or another macro"},
         }) {
        // The framework calls SetUp once for the whole test, so the loop renews the copy by hand.
        // The first pass removes the framework's copy, and the framework's own TearDown removes
        // the last one.
        TearDown();  // a fresh copy of the content for each case
        SetUp();
        if (c.withoutFlow) {
            dropRows(rules);
            dropRows(bindings);
        }
        const std::string& file = c.inBindings ? bindings : rules;
        int line = c.appendedLine == 0 ? 0 : lineCount(file) + c.appendedLine;
        // Replacing the word with itself leaves the source unchanged; the call is made for
        // tableLine_, which the expected position uses below.
        if (c.appendedLine == 0) edit(file, "storage", "storage");  // finds the header line above it
        // Both appends run in every case; an empty string leaves its file as it is.
        append(rules, c.rules);
        append(bindings, c.bindings);
        CommandRun result = run();
        EXPECT_EQ(result.exitCode, 1);
        // Builds the start of the message, such as "03-macro-rules.table:123: ". The bare file
        // name is enough, as it is searched for within the output and a folder in front of it does
        // no harm.
        std::string where = fs::path(file).filename().string() + ":" +
                            std::to_string(c.appendedLine == 0 ? tableLine_ : line) + ": ";
        EXPECT_NE(result.output.find(where + c.expectedError), std::string::npos) << where << result.output;
    }
}

// One broken edit and the message it must cause. "from" has to match the source exactly, runs of
// spaces included, and its first occurrence is the one replaced. "name" becomes part of the test's
// name, so it must be unique within its suite and consist of letters, digits or underscores.
struct BrokenSource {
    const char* name;
    const char* file;
    const char* from;
    const char* to;
    const char* expectedError;  // "file:line: error: ..." with its start
};

// Joins the fixture, with its copy and helpers, to a parameter, so that the single test body below
// serves the suites of cases that follow.
class BrokenContentTest : public ContentCompilerTest, public ::testing::WithParamInterface<BrokenSource> {};

// The expected text is looked for as a part of the output, so a case may give just the start of a
// long message. The last check makes sure that a failed compile leaves neither output file behind.
TEST_P(BrokenContentTest, FailsWithFileAndLine) {
    const BrokenSource& broken = GetParam();
    // Has to come before expected(), which fills its markers from the line numbers that this edit
    // records.
    edit(broken.file, broken.from, broken.to);
    CommandRun result = run();
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find(expected(broken.expectedError)), std::string::npos) << result.output;
    EXPECT_FALSE(wroteOutput());
}

// KeyTwice turns another property into a second MIDlet-Name and expects the error on that line.
// MissingName has no line in its message, since a property that is absent has no place to point
// to.
INSTANTIATE_TEST_SUITE_P(
    Descriptor, BrokenContentTest,
    ::testing::Values(BrokenSource{"UnknownLanguage", "descriptor.txt", "Multi-Language-Options: en,de",
                                   "Multi-Language-Options: en,nl",
                                   "descriptor.txt:{edit}: error: 'nl' is not a language"},
                      BrokenSource{"NoColon", "descriptor.txt", "MIDlet-Version: 1.0.0",
                                   "MIDlet-Version 1.0.0",
                                   "descriptor.txt:{edit}: error: expected 'Key: Value'"},
                      BrokenSource{"KeyTwice", "descriptor.txt", "Enable-Cheats: FALSE", "MIDlet-Name: again",
                                   "descriptor.txt:{edit}: error: property 'MIDlet-Name' is given twice"},
                      BrokenSource{"MissingName", "descriptor.txt", "MIDlet-Name: Norvik Vesk", "# no name",
                                   "descriptor.txt: error: property 'MIDlet-Name' is missing"}),
    [](const ::testing::TestParamInfo<BrokenSource>& info) { return std::string(info.param.name); });

// Errors in a line are expected at "{edit}", those about a table as a whole at "{table}". Where
// the replacement adds a line below the edited one, the error belongs to "{edit+1}". Many cases
// sit just past a limit: 8 rows are numbered 0 to 7, so row 8 fails; a column of 4 bytes has bits
// 0 to 31, so 24-32 fails; 70000 is above 65535, the top of 16 bits; and 200 is above 127, the top
// of a signed byte.
INSTANTIATE_TEST_SUITE_P(
    Database, BrokenContentTest,
    ::testing::Values(
        BrokenSource{"UnknownAction", "database/tables/00-screens.table", "enter=initGameData",
                     "enter=initGameDta", "00-screens.table:{edit}: error: 'initGameDta' is not an action"},
        BrokenSource{"ValueTooWide", "database/tables/10-event-percentages.table", "row 0 20", "row 0 200",
                     "10-event-percentages.table:{edit}: error: '200' does not fit field 'percent' (8 bits, "
                     "read signed)"},
        BrokenSource{"PackedValueTooWide", "database/tables/00-screens.table", "enter=initGameData",
                     "timeout=70000",
                     "00-screens.table:{edit}: error: '70000' does not fit field 'timeout' (16 bits)"},
        BrokenSource{"RowOutside", "database/tables/14-goal-weights.table", "row 7 5", "row 8 5",
                     "14-goal-weights.table:{edit}: error: row 8 is outside the table's 8 rows"},
        BrokenSource{"RowTwice", "database/tables/14-goal-weights.table", "row 7 5", "row 6 5",
                     "14-goal-weights.table:{edit}: error: row 6 is written twice"},
        BrokenSource{"WidthFive", "database/tables/01-commands.table", "width 1", "width 5",
                     "01-commands.table:{edit}: error: a column is 1 to 4 bytes wide"},
        BrokenSource{"FieldOutsideColumn", "database/tables/00-screens.table", "bits 24-31", "bits 24-32",
                     "00-screens.table:{edit}: error: bits 24-32 do not lie inside a column of 4 bytes"},
        BrokenSource{"MaskTableWidth", "database/tables/08-group-masks.table", "width 3", "width 4",
                     "08-group-masks.table:{table}: error: the group mask table has one column of 3 bytes"},
        BrokenSource{"ScreensLoadedByGroup", "database/tables/00-screens.table", "group always",
                     "group menus",
                     "00-screens.table:{table}: error: table 0 is read before any group loads"},
        BrokenSource{"StartupTablesFirst", "database/tables/10-event-percentages.table", "storage dbgame",
                     "storage db",
                     "10-event-percentages.table:{table}: error: start-up tables ('storage db') come first"},
        BrokenSource{"UnknownGroup", "database/tables/09-load-jobs.table", "default always", "default lobby",
                     "09-load-jobs.table:{edit}: error: 'lobby' is not a resource group"},
        BrokenSource{"MissingMacro", "database/tables/04-key-bindings.table", "target     bits 16-31  target",
                     "target bits 16-31 target\nrow Startup key:TIMEOUT always none macro:200",
                     "04-key-bindings.table:{edit+1}: error: macro 200 does not exist"},
        BrokenSource{"ColumnAfterRows", "database/tables/14-goal-weights.table", "row 7 5",
                     "row 7 5\ncolumn extra width 1 number",
                     "14-goal-weights.table:{edit+1}: error: columns come before the rows"},
        BrokenSource{"NoSuchScreenNumber", "database/tables/00-screens.table", "row Startup", "row 5",
                     "00-screens.table:{edit}: error: there is no screen 5"},
        BrokenSource{"NoSuchScreenTarget", "database/tables/04-key-bindings.table",
                     "target     bits 16-31  target",
                     "target bits 16-31 target\nrow MainMenu game:FIRE always none 12",
                     "04-key-bindings.table:{edit+1}: error: there is no screen 12"},
        BrokenSource{"DuplicateScreenName", "database/names/screens.txt", "7 Game", "7 MainMenu",
                     "screens.txt:{edit}: error: name 'MainMenu' is used twice"},
        BrokenSource{"CommandSlotOutside", "database/tables/01-commands.table", "row 43 5", "row 43 6",
                     "01-commands.table:{edit}: error: command 43 takes slot 6; soft-key slots are 0 to 5"},
        BrokenSource{"CommandSlotNegative", "database/tables/01-commands.table", "row 44 1", "row 44 -1",
                     "01-commands.table:{edit}: error: command 44 takes slot -1; soft-key slots are 0 to 5"},
        BrokenSource{
            "KeyCodeNoKey", "database/tables/04-key-bindings.table", "command:43", "58",
            "04-key-bindings.table:{edit}: error: key code 58 is no command (0 to 55), pseudo key or "
            "game action"},
        BrokenSource{"KeyCodeNoGameAction", "database/tables/04-key-bindings.table", "game:UP", "-3",
                     "04-key-bindings.table:{edit}: error: key code -3 is no command"},
        BrokenSource{"BindingWithoutScreen", "database/tables/04-key-bindings.table",
                     "row InitializationFailed key:ANY", "row 0 key:ANY",
                     "04-key-bindings.table:{edit}: error: a key binding belongs to a screen"},
        BrokenSource{
            "BackFromTheFirstScreen", "database/tables/04-key-bindings.table",
            "none                   StartupProgress", "none back",
            "04-key-bindings.table:{edit}: error: the game starts on this screen, which has no screen "
            "to go back to"},
        BrokenSource{"LoadingGroupWithoutMask", "database/tables/00-screens.table",
                     "content=loading index=menus", "content=loading index=0",
                     "00-screens.table:{edit}: error: the loading screen loads group 0, which has no mask"},
        BrokenSource{"RecordNotReadAtStartup", "database/tables/09-load-jobs.table", "row 1  recordLoad",
                     "row 1  firstMenu",
                     "09-load-jobs.table:{edit}: error: the start-up load (group 1) must run job 1"},
        BrokenSource{"ResetWithTheMenus", "database/tables/09-load-jobs.table", "row 7  reset", "row 7 menus",
                     "09-load-jobs.table:{edit}: error: job 7 would run with the start-up or menu loads"},
        BrokenSource{"LanguageSwitchWithEveryLoad", "database/tables/09-load-jobs.table",
                     "row 8  languageSwitch", "row 8 everywhere",
                     "09-load-jobs.table:{edit}: error: job 8 would run with the start-up or menu loads"},
        BrokenSource{"NoSuchTextScreen", "database/tables/00-screens.table",
                     "enter=initGetMoreGamesItem content=list", "content=text index=6",
                     "00-screens.table:{edit}: error: text screen 6 does not exist (0 to 5)"}),
    [](const ::testing::TestParamInfo<BrokenSource>& info) { return std::string(info.param.name); });

// The UTF-8 cases cover a lead byte without its continuation (C3 before "n"), an overlong form of
// "/" (C0 AF), the surrogate U+D800 (ED A0 80) and a three-byte character that stops after two.
// Two literals are split before "en" because "e" is a hexadecimal digit and would be taken into
// the escape. TextGroupOfUnknownText ends its replacement in "#", which turns the rest of the old
// column line into a comment.
INSTANTIATE_TEST_SUITE_P(
    TextsAndConfiguration, BrokenContentTest,
    ::testing::Values(
        BrokenSource{"TextMissing", "text/it.txt",
                     "optionsTitle:", "# optionsTitle:", "it.txt: error: text 'optionsTitle' is missing"},
        BrokenSource{"TextNotCatalogued", "text/fr.txt", "optionsTitle:", "optionTitle:",
                     "fr.txt:{edit}: error: 'optionTitle' is not in the text catalogue"},
        BrokenSource{"TextTwice", "text/en.txt", "pauseTitle:", "optionsTitle:",
                     "en.txt:{edit}: error: text 'optionsTitle' is given twice"},
        BrokenSource{"TextBadUtf8", "text/de.txt", "Optionen", "Option\xC3n",
                     "de.txt:{edit}: error: the text is not well-formed UTF-8"},
        BrokenSource{"TextOverlongUtf8", "text/de.txt", "Optionen",
                     "Option\xC0\xAF"
                     "en",
                     "de.txt:{edit}: error: the text is not well-formed UTF-8"},
        BrokenSource{"TextSurrogateInUtf8", "text/de.txt", "Optionen",
                     "Option\xED\xA0\x80"
                     "en",
                     "de.txt:{edit}: error: the text is not well-formed UTF-8"},
        BrokenSource{"TextCutUtf8", "text/de.txt", "Optionen", "Optionen\xE2\x82",
                     "de.txt:{edit}: error: the text is not well-formed UTF-8"},
        BrokenSource{
            "TextGroupOfUnknownText", "database/tables/05-text-groups.table", "column group",
            "column group width 1 group\nrow optionTitle menus\n#",
            "05-text-groups.table:{edit+1}: error: 'optionTitle' is not a text of the text catalogue"},
        BrokenSource{"TextBadEscape", "text/es.txt", "Opciones", "Opci\\ones",
                     "es.txt:{edit}: error: a backslash starts"},
        BrokenSource{"CatalogueIdOutside", "text/catalogue.txt", "42  ", "244 ",
                     "catalogue.txt:{edit}: error: '244' is not a number from 0 to 243"},
        BrokenSource{"UrlNotHttps", "config/get-more-games-simple.txt", "Url-fr=https://", "Url-fr=http://",
                     "get-more-games-simple.txt:{edit}: error: the address must be an https:// address"},
        BrokenSource{"UrlMissing", "config/get-more-games-simple.txt",
                     "Url-it=", "Link-it=", "get-more-games-simple.txt: error: key 'Url-it' is missing"},
        BrokenSource{"ConfigNotAscii", "config/get-more-games-simple.txt", "M\\u00e1s", "M\xC3\xA1s",
                     "get-more-games-simple.txt:{edit}: error: configuration texts are ASCII"},
        BrokenSource{
            "ConfigBrokenEscape", "config/get-more-games-simple.txt", "M\\u00e1s", "M\\u0e1s",
            "get-more-games-simple.txt:{edit}: error: '\\u' must be followed by four hexadecimal digits"}),
    [](const ::testing::TestParamInfo<BrokenSource>& info) { return std::string(info.param.name); });

// An entry gives a text, a mode, a layout box, a body font and, for a box or screen, a heading
// font. The cases go through these fields from left to right, with values just outside the range
// such as text 244 and fonts 14 and -1, and then with a heading font left out where it is needed
// or given where a single line has no use for it.
INSTANTIATE_TEST_SUITE_P(
    TextFitList, BrokenContentTest,
    ::testing::Values(
        BrokenSource{"UnknownText", "check/textfit.txt", "pauseTitle          line", "pauseTitel line",
                     "textfit.txt:{edit}: error: 'pauseTitel' is not a text of the text catalogue"},
        BrokenSource{"TextIdOutside", "check/textfit.txt", "pauseTitle          line", "244 line",
                     "textfit.txt:{edit}: error: text id 244 is outside 0 to 243"},
        BrokenSource{"UnknownMode", "check/textfit.txt", "pauseTitle          line", "pauseTitle lines",
                     "textfit.txt:{edit}: error: 'lines' is not a mode (line, box, screen)"},
        BrokenSource{"UnknownBox", "check/textfit.txt", "pauseTitle          line    title",
                     "pauseTitle line 25",
                     "textfit.txt:{edit}: error: '25' is not a layout box the game measures texts in"},
        BrokenSource{"BoxName", "check/textfit.txt", "pauseTitle          line    title",
                     "pauseTitle line tittle", "textfit.txt:{edit}: error: 'tittle' is not a layout box"},
        BrokenSource{"FontOutside", "check/textfit.txt", "pauseTitle          line    title           3",
                     "pauseTitle line title 14", "textfit.txt:{edit}: error: '14' is not a font (0 to 13)"},
        BrokenSource{
            "HeadingFontOutside", "check/textfit.txt", "loadingNotice       box     messageText     0   3",
            "loadingNotice box messageText 0 -1", "textfit.txt:{edit}: error: '-1' is not a font (0 to 13)"},
        BrokenSource{"HeadingMissing", "check/textfit.txt",
                     "loadingNotice       box     messageText     0   3", "loadingNotice box messageText 0",
                     "textfit.txt:{edit}: error: a box or text screen needs a heading font"},
        BrokenSource{"HeadingOnALine", "check/textfit.txt", "pauseTitle          line    title           3",
                     "pauseTitle line title 3 3",
                     "textfit.txt:{edit}: error: a single line is drawn in its body font: no heading font"}),
    [](const ::testing::TestParamInfo<BrokenSource>& info) { return std::string(info.param.name); });

// What the puzzle rules rely on in the points and level-flag tables.
INSTANTIATE_TEST_SUITE_P(
    PuzzleTables, BrokenContentTest,
    ::testing::Values(
        BrokenSource{"NegativeSeconds", "database/tables/11-points.table", "row 5 4 20", "row 5 -1 20",
                     "11-points.table:{edit}: error: row 5 column 0 is negative"},
        BrokenSource{"PointsRowTooMany", "database/tables/11-points.table", "rows 37", "rows 38",
                     "11-points.table:{table}: error: the points table has rows 0 to 36"},
        BrokenSource{"NoJokerCount", "database/tables/13-level-flags.table", "row 2 5 3", "row 2 5 0",
                     "13-level-flags.table:{edit}: error: bonus item kind 2 needs a joker count above 0"},
        BrokenSource{"JokerCountTwice", "database/tables/13-level-flags.table", "row 3 7 4", "row 3 7 2",
                     "13-level-flags.table:{edit}: error: bonus item kinds 1 and 3 both take 2 jokers"}),
    [](const ::testing::TestParamInfo<BrokenSource>& info) { return std::string(info.param.name); });

// What the high scores and the tutorial rely on in the default high scores and the level flags.
INSTANTIATE_TEST_SUITE_P(
    MetaTables, BrokenContentTest,
    ::testing::Values(
        BrokenSource{"NegativeDefaultHighScore", "database/tables/12-default-high-scores.table",
                     "row 9 15000", "row 9 -1",
                     "12-default-high-scores.table:{edit}: error: default high score 9 is negative"},
        BrokenSource{"DefaultHighScoresOutOfOrder", "database/tables/12-default-high-scores.table",
                     "row 14 20000", "row 14 26000",
                     "12-default-high-scores.table:{edit}: error: default high score 14 is above the one "
                     "before it"},
        BrokenSource{"PointsItemNotFromOneJoker", "database/tables/13-level-flags.table", "row 0 2 1",
                     "row 0 2 5",
                     "13-level-flags.table:{edit}: error: the points item (kind 0) takes 1 joker"}),
    [](const ::testing::TestParamInfo<BrokenSource>& info) { return std::string(info.param.name); });

// A listed text must be in a group that the check's load brings in: group "always" has no mask.
TEST_F(ContentCompilerTest, ATextTheCheckDoesNotLoadIsAnError) {
    // Clearing the table first leaves this row as the text's only group; a row from the real
    // content could otherwise bring the text in.
    dropRows("database/tables/05-text-groups.table");
    append("database/tables/05-text-groups.table", "row optionsTitle always\n");
    write("check/textfit.txt", "# one entry\noptionsTitle line title 3\n");
    CommandRun result = run();
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find("textfit.txt:2: error: text 43 is in a resource group that the check's load "
                                 "(group 24) does not bring in"),
              std::string::npos)
        << result.output;
    EXPECT_FALSE(wroteOutput());
}

// Checks a limit on the finished resource and not on a source line, which is why the expected
// message gives a file name without a line number.
TEST_F(ContentCompilerTest, AResourceOverTheReadBufferIsAnError) {
    // The first line has 10 bytes and each further one 103, so the loop stops after 729 of them at
    // 75097 bytes. The padding alone is then above the limit of 74738, whatever the size of the
    // real file.
    std::string lines = "! padding\n";
    while (lines.size() < 75000)
        lines += "! " + std::string(100, 'x') + "\n";
    // The real text is kept in front of the padding, so the required keys are still there and the
    // size is what fails.
    std::ifstream in(content("config/get-more-games-simple.txt"));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    write("config/get-more-games-simple.txt", text + lines);
    CommandRun result = run();
    EXPECT_EQ(result.exitCode, 1);
    // The message goes on with the actual size after "has", which is left out here because it
    // changes with the real text.
    EXPECT_NE(
        result.output.find("get-more-games-simple.txt: error: resource '/get-more-games-simple.txt' has"),
        std::string::npos)
        << result.output;
    // The limit is checked apart from the size, so a change of the read buffer has to be made in
    // this number too.
    EXPECT_NE(result.output.find("the game reads at most 74738"), std::string::npos) << result.output;
}

}  // namespace
