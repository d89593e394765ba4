// The text-fit check list of the pack that the build compiles: "/$check", made from
// content/check/textfit.txt, read back through the game's own check. The source is read here on
// its own (names through text/catalogue.txt) to say what the list must hold; then the check runs
// over the built pack on a 480 x 800 screen as the debug code starts it, and reports what fits.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameData.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/ResourceGroups.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/ResourceStreams.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SharedByteBuffer.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FontTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/GraphicsHelpers.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/Languages.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/LocalizedWords.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/PackedImages.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/SharedResourceStream.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/SpriteTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextBuffer.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextFitCheck.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextLayout.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextTable.h"
#include "cpp/defaultpkg/interfaces/TextDrawHooks.h"
#include "runtime/io/InstallDirectory.h"
#include "tests/game/content/ContentFixture.h"
#include "tests/game/content/NoDrawHooks.h"

namespace {

namespace fs = std::filesystem;

const fs::path kContent = content_fixture::contentSource();
constexpr int kTitleBox = 24;

// One line of textfit.txt.
struct Entry {
    int text;
    int mode;
    int box;
    int body;
    int heading;
};

std::map<std::string, int> catalogue() {
    std::map<std::string, int> ids;
    std::ifstream in(kContent / "text" / "catalogue.txt");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line.substr(0, line.find('#')));
        int id;
        std::string name;
        if (words >> id >> name) ids[name] = id;
    }
    return ids;
}

std::vector<Entry> sourceEntries() {
    const std::map<std::string, int> ids = catalogue();
    const std::map<std::string, int> modes = {{"line", 0}, {"box", 1}, {"screen", 2}};
    const std::map<std::string, int> boxes = {
        {"softKeyGap", 5},       {"content", 22},          {"titleBand", 23},       {"title", 24},
        {"experiencesText", 79}, {"experiencesPanel", 81}, {"shortTextScreen", 84}, {"highScoreList", 89},
        {"lowerTextScreen", 91}, {"pageNumber", 92},       {"pagedText", 93},       {"messageText", 100},
        {"panelHeading", 102},   {"tallPanel", 105},       {"outroText", 122},      {"outroHeading", 123}};
    std::vector<Entry> entries;
    std::ifstream in(kContent / "check" / "textfit.txt");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string text, mode, box;
        Entry e{};
        if (!(words >> text >> mode >> box >> e.body)) continue;
        e.text = ids.count(text) ? ids.at(text) : std::stoi(text);
        e.mode = modes.at(mode);
        e.box = boxes.count(box) ? boxes.at(box) : std::stoi(box);
        e.heading = e.body;
        if (e.mode != 0) words >> e.heading;
        entries.push_back(e);
    }
    return entries;
}

// The entries grouped by text, groups in the order their texts first appear.
std::vector<std::pair<int, std::vector<Entry>>> groups(const std::vector<Entry>& entries) {
    std::vector<std::pair<int, std::vector<Entry>>> grouped;
    for (const Entry& e : entries) {
        auto found =
            std::find_if(grouped.begin(), grouped.end(), [&](const auto& g) { return g.first == e.text; });
        if (found == grouped.end()) found = grouped.insert(grouped.end(), {e.text, {}});
        found->second.push_back(e);
    }
    return grouped;
}

std::vector<uint8_t> expectedList(const std::vector<Entry>& entries) {
    std::vector<uint8_t> out;
    for (const auto& [text, group] : groups(entries)) {
        out.push_back(static_cast<uint8_t>(text >> 8));
        out.push_back(static_cast<uint8_t>(text));
        out.push_back(static_cast<uint8_t>(group.size()));
        for (const Entry& e : group) {
            out.insert(out.end(), {static_cast<uint8_t>(e.mode), static_cast<uint8_t>(e.box),
                                   static_cast<uint8_t>(e.body)});
            if (e.mode != 0) out.push_back(static_cast<uint8_t>(e.heading));
        }
    }
    out.insert(out.end(), {0xFF, 0xFF});
    return out;
}

std::vector<uint8_t> packedList() {
    std::vector<uint8_t> bytes;
    InputStreamRef stream = openGameResource(String::fromUtf16(u"/$check"));
    if (!stream) return bytes;
    for (int32_t b = stream->read(); b >= 0; b = stream->read())
        bytes.push_back(static_cast<uint8_t>(b));
    stream->close();
    return bytes;
}

// The game's readers over the built pack, with the database, the pictures, the fonts and the
// texts of the start-up group loaded as after the start-up load, on a 480 x 800 screen.
class TextFitListTest : public ::testing::Test {
protected:
    void SetUp() override {
        setInstallDirectory(String::fromUtf8(VESK_BINARY_DIR));
        SharedByteBuffer::initStatics();
        GameData::initStatics();
        SharedResourceStream::initStatics();
        LocalizedWords::initStatics();
        Languages::initStatics();
        Languages::statics().languageCount = 5;
        Languages::statics().languageChoice = 0;
        Languages::statics().currentLanguageCode = String::fromUtf16(u"en");
        TextTable::initStatics();
        TextBuffer::initStatics();
        TextLayout::initStatics();
        SpriteTable::initStatics();
        FontTable::initStatics();
        FontTable::setDrawHooks(&hooks_);
        ClipStack::initStatics();
        GraphicsHelpers::initStatics();
        initLayoutMetrics();
        computeLayout(480, 800);

        ASSERT_EQ(GameData::loadDefinitions(), GameData::Status::Loaded);
        ASSERT_TRUE(loadOutfits());
        ByteArrayRef startup = ResourceGroups::maskOf(1);
        ASSERT_GT(markNeededImages(startup), 0);
        for (int step = 0; step < 1000 && loadNextImage(nullptr) == 0; ++step) {
        }
        ASSERT_TRUE(loadFonts());
        ASSERT_EQ(buildTextIndex(), 244);
        MainStatics& s = mainStatics();
        s.activeGroupMask = startup;
        s.textFitReport = nullptr;
        s.checkListName = nullptr;
        dropUnneededTexts(startup);
        bool done = false;
        for (int step = 0; step < 1000 && !done; ++step) {
            openTextPack(0, startup);
            done = loadNextTexts(startup, nullptr);
        }
        ASSERT_TRUE(done);
    }
    void TearDown() override {
        MainStatics& s = mainStatics();
        s.activeGroupMask = nullptr;
        s.textFitSavedMask = nullptr;
        s.textFitReport = nullptr;
        initLayoutMetrics();
        GraphicsHelpers::releaseStatics();
        ClipStack::releaseStatics();
        FontTable::setDrawHooks(nullptr);
        FontTable::releaseStatics();
        SpriteTable::releaseStatics();
        TextLayout::releaseStatics();
        TextBuffer::releaseStatics();
        TextTable::releaseStatics();
        Languages::releaseStatics();
        LocalizedWords::releaseStatics();
        SharedResourceStream::releaseStatics();
        GameData::releaseStatics();
        SharedByteBuffer::releaseStatics();
        releaseInstallDirectory();
    }

    static std::string runCheck() {
        runTextFitCheck();
        const StringRef report = mainStatics().textFitReport;
        return report ? toUtf8(report) : std::string("<none>");
    }

    NoDrawHooks hooks_;
};

TEST_F(TextFitListTest, ThePackHoldsTheSourceList) {
    const std::vector<Entry> entries = sourceEntries();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(packedList(), expectedList(entries));
}

// Every listed text fits its box and fonts in every language the pack offers, on the portrait and
// the landscape screen, and the texts of the mask before the check are back afterwards.
TEST_F(TextFitListTest, EveryListedTextFits) {
    const char16_t* const languages[] = {u"en", u"de", u"es", u"fr", u"it"};
    const ArrayRef before = mainStatics().activeGroupMask;
    for (const auto& [width, height] : {std::pair{480, 800}, std::pair{800, 480}}) {
        computeLayout(width, height);
        for (int language = 0; language < 5; ++language) {
            Languages::statics().languageChoice = language;
            Languages::statics().currentLanguageCode = String::fromUtf16(languages[language]);
            TextTable::releaseAllTexts();
            ASSERT_EQ(buildTextIndex(), 244);
            EXPECT_EQ(runCheck(), "") << "language " << language << " at " << width << " x " << height;
            mainStatics().textFitReport = nullptr;
            EXPECT_FALSE(mainStatics().textFitSavedMask);
            EXPECT_EQ(mainStatics().activeGroupMask.get(), before.get());
        }
    }
}

// With a title bar one pixel wide every entry in the title bar is too wide: the report names them
// by text id and entry number, in the list's order, which shows the game reads each entry in step.
TEST_F(TextFitListTest, TheCheckReadsEveryEntryInStep) {
    layoutMetrics.titleBox = makeLayoutBox(1, 100, 0, 0);
    std::string expected;
    for (const auto& [text, group] : groups(sourceEntries())) {
        std::string failing;
        for (size_t i = 0; i < group.size(); ++i) {
            if (group[i].box != kTitleBox) continue;
            if (!failing.empty()) failing += ',';
            failing.append(std::to_string(i)).append(":4");
        }
        if (failing.empty()) continue;
        if (!expected.empty()) expected += "; ";
        expected.append(std::to_string(text)).append("=").append(failing);
    }
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(runCheck(), expected);
}

}  // namespace
