// The flow-table reader that the whole-game walk and the content compiler share, checked against the
// game's own database reader on the pack the build compiles; and the screen facts it relies on,
// checked against the game's routing of list models and composed texts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "GameNames.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameData.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SharedByteBuffer.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/BusyScreen.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/InitializationFailedScreen.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/OutroScreen.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenCatalogue.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenCommandMasks.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenContent.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenTemplates.h"
#include "cpp/defaultpkg/interfaces/DynamicTextProvider.h"
#include "runtime/io/InstallDirectory.h"
#include "tools/respack/lib/FlowGraph.h"
#include "tools/respack/lib/FlowScreenFacts.h"
#include "tools/respack/lib/FlowTables.h"

namespace {

namespace fs = std::filesystem;

const fs::path kPack = fs::path(VESK_BINARY_DIR) / "vesk.res";

TEST(FlowTablesReaderTest, ReadsTheSameFlowTablesAsTheGame) {
    std::string error;
    const std::optional<flowtables::FlowTables> tables = flowtables::readArchive(kPack, error);
    ASSERT_TRUE(tables.has_value()) << error;

    setInstallDirectory(String::fromUtf8(VESK_BINARY_DIR));
    SharedByteBuffer::initStatics();
    GameData::initStatics();
    ASSERT_EQ(GameData::loadDefinitions(), GameData::Status::Loaded);
    ASSERT_EQ(tables->screens.size(), static_cast<size_t>(GameData::rowCount(0)));
    for (int32_t screen = 0; screen < GameData::rowCount(0); ++screen) {
        const flowtables::ScreenRow expected = flowtables::ScreenRow::fromCells(
            gameDataCell(0, screen, 0), gameDataCell(0, screen, 1), gameDataCell(0, screen, 2));
        const flowtables::ScreenRow& row = tables->screens[static_cast<size_t>(screen)];
        EXPECT_EQ(row.enterAction, expected.enterAction) << screen;
        EXPECT_EQ(row.frameAction, expected.frameAction) << screen;
        EXPECT_EQ(row.timeoutMs, expected.timeoutMs) << screen;
        EXPECT_EQ(row.content, expected.content) << screen;
        EXPECT_EQ(row.index, expected.index) << screen;
        EXPECT_EQ(row.staticText, expected.staticText) << screen;
    }
    ASSERT_EQ(tables->bindings.size(), static_cast<size_t>(GameData::rowCount(4)));
    for (int32_t row = 0; row < GameData::rowCount(4); ++row) {
        const flowtables::KeyBinding& binding = tables->bindings[static_cast<size_t>(row)];
        EXPECT_EQ(binding.screen | binding.code << 16, gameDataCell(4, row, 0)) << row;
        EXPECT_EQ(static_cast<int32_t>(binding.rule), gameDataCell(4, row, 1)) << row;
    }
    ASSERT_EQ(tables->macroRules.size(), static_cast<size_t>(GameData::rowCount(3)));
    for (int32_t row = 0; row < GameData::rowCount(3); ++row)
        EXPECT_EQ(static_cast<int32_t>(tables->macroRules[static_cast<size_t>(row)]),
                  gameDataCell(3, row, 0));
    for (int32_t command = 0; command < GameData::rowCount(1); ++command)
        EXPECT_EQ(tables->commandSlots[static_cast<size_t>(command)], gameDataCell(1, command, 0));
    GameData::releaseStatics();
    SharedByteBuffer::releaseStatics();
    releaseInstallDirectory();
}

TEST(FlowTablesReaderTest, ADamagedPackIsRefusedWithItsReason) {
    const fs::path copy =
        fs::temp_directory_path() / ("vesk-flow-tables-cut-" + std::to_string(getpid()) + ".res");
    fs::copy_file(kPack, copy, fs::copy_options::overwrite_existing);
    std::string error;
    // The database entries come first; cut into them.
    fs::resize_file(copy, 64);
    EXPECT_FALSE(flowtables::readArchive(copy, error).has_value());
    EXPECT_FALSE(error.empty());
    fs::resize_file(copy, 3);
    EXPECT_FALSE(flowtables::readArchive(copy, error).has_value());
    EXPECT_NE(error.find("shorter than its header"), std::string::npos) << error;
    fs::remove(copy);
}

// Each loading screen runs exactly the load jobs it is for: a new game starts its puzzle and then
// saves the record and the puzzle; a saved game restores its puzzle; the saves on the way back to the
// menu, to the next level and out of an adventure room save the record and the puzzle; the way out
// loads the publisher's picture for the Outro (and saves first when a game runs).
TEST(FlowTablesReaderTest, EachLoadingScreenRunsTheJobsItIsFor) {
    std::string error;
    std::optional<flowtables::FlowTables> tables = flowtables::readArchive(kPack, error);
    ASSERT_TRUE(tables.has_value()) << error;
    const flowgraph::FlowGraph graph(std::move(*tables), ScreenFlow::screenCommandSets());
    struct Case {
        int32_t screen;
        std::vector<int32_t> jobs;
    };
    for (const Case& c : {Case{64, {}}, Case{22, {}}, Case{23, {}}, Case{65, {4, 5, 6}}, Case{66, {3}},
                          Case{73, {0, 2}}, Case{75, {0, 2}}, Case{32, {0, 2}}, Case{71, {0}}, Case{77, {7}},
                          Case{43, {8}}, Case{68, {9}}, Case{69, {0, 2, 9}}}) {
        std::vector<int32_t> jobs;
        for (int32_t job = 0; job < 14; ++job)
            if (graph.runsJob(graph.loadMask(c.screen), job)) jobs.push_back(job);
        EXPECT_EQ(jobs, c.jobs) << "screen " << c.screen;
    }
}

// Answers a text for every screen it is asked about, so the routing shows which screens compose one.
class AnsweringProvider final : public DynamicTextProvider {
public:
    StringRef answer() { return String::fromUtf8("text"); }
    StringRef tutorialMessageText() override { return answer(); }
    StringRef tutorialCompletedText() override { return answer(); }
    StringRef locationLockedText() override { return answer(); }
    StringRef experienceUnlockedOnResultText() override { return answer(); }
    StringRef levelGoalText() override { return answer(); }
    StringRef quitConfirmText() override { return answer(); }
    StringRef inGameExitConfirmText() override { return answer(); }
    StringRef continueGameQueryText() override { return answer(); }
    StringRef exitConfirmText() override { return answer(); }
    StringRef highScoreViewText() override { return answer(); }
    StringRef experiencesViewText() override { return answer(); }
    StringRef experienceUnlockedText() override { return answer(); }
    StringRef helpViewText() override { return answer(); }
    StringRef openBrowserConfirmText() override { return answer(); }
    StringRef browserMessageText() override { return answer(); }
    StringRef exitToOpenBrowserConfirmText() override { return answer(); }
    StringRef adventureTutorialMessageText() override { return answer(); }
    StringRef aboutViewText() override { return answer(); }
};

// The facts the content compiler checks the screen table against are the game's own routing.
TEST(FlowTablesReaderTest, ScreenFactsFollowTheGamesRouting) {
    AnsweringProvider provider;
    for (int32_t screen = 1; screen <= 98; ++screen) {
        EXPECT_EQ(flowfacts::isModelListScreen(screen), ScreenFlow::isModelListScreen(screen)) << screen;
        // Screen 21 shows the failure text that the start-up keeps; the screen hooks compose it.
        if (screen == 21) continue;
        EXPECT_EQ(flowfacts::hasComposedText(screen),
                  static_cast<bool>(ScreenFlow::dynamicTextOf(screen, provider)))
            << screen;
    }
}

// The template family the content compiler checks each screen's content against is the template
// the game's catalogue paints the screen with.
TEST(FlowTablesReaderTest, ScreenFamiliesAreTheCataloguesTemplates) {
    using flowfacts::Family;
    using namespace ScreenTemplates;
    const std::pair<Family, ScreenCatalogue::TemplatePainter> painters[] = {
        {Family::MainMenu, &paintMainMenu},
        {Family::Menu, &paintMenu},
        {Family::ExperiencesMenu, &paintExperiencesMenu},
        {Family::Message, &paintMessage},
        {Family::TextView, &paintTextView},
        {Family::Busy, &paintBusyScreen},
        {Family::Game, &paintGameScreen},
        {Family::AdventureRoom, &paintAdventureRoomScreen},
        {Family::KeyGem, &paintKeyGemScreen},
        {Family::LevelResult, &paintLevelResult},
        {Family::HighScores, &paintHighScoresAfterGame},
        {Family::Intro, &paintIntro},
        {Family::Outro, &paintOutro},
        {Family::TreasureChamber, &paintTreasureChamber},
        {Family::AdventureResult, &paintAdventureResult},
        {Family::Volume, &paintVolumeScreen},
    };
    for (int32_t screen = 1; screen <= 98; ++screen) {
        const Family family = flowfacts::familyOf(screen);
        const ScreenCatalogue::TemplatePainter painter = ScreenCatalogue::entryOf(screen).paint;
        const bool templated = family != Family::None && family != Family::Untemplated;
        EXPECT_EQ(ScreenCatalogue::isCatalogued(screen), templated) << screen;
        // The paged views paint through wrappers that pass their page.
        if (!templated || family == Family::PagedView) continue;
        // The failure screen is a text view that falls back to the system font without the pack.
        if (screen == static_cast<int32_t>(ScreenId::InitializationFailed)) {
            EXPECT_EQ(family, Family::TextView);
            EXPECT_EQ(painter, &InitializationFailedScreen::paint);
            continue;
        }
        const auto found = std::find_if(std::begin(painters), std::end(painters),
                                        [&](const auto& entry) { return entry.first == family; });
        ASSERT_NE(found, std::end(painters));
        EXPECT_EQ(painter, found->second) << "screen " << screen;
    }
}

}  // namespace
