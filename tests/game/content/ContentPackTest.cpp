// The content pack that the build compiles, read back through the game's own readers: the
// descriptor's properties, the archive's entries, the database, the configuration texts and the
// text packs.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "cpp/defaultpkg/AppNorvikVesk/core/ConfigFile.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/ConfigTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameData.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/ResourceGroups.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SharedByteBuffer.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/Languages.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/LocalizedWords.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/SharedResourceStream.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextBuffer.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextTable.h"
#include "runtime/io/DataInputStream.h"
#include "runtime/io/InstallDirectory.h"
#include "runtime/io/ResourceArchive.h"
#include "runtime/midlet/MIDlet.h"
#include "tests/support/ArchiveBuilder.h"

namespace {

class TestApplication : public MIDlet {
public:
    void destroyApp(int32_t) override {}
    void pauseApp() override {}
    void startApp() override {}
};

// Points the install directory at the build root, where the pack is written.
class ContentPackTest : public ::testing::Test {
protected:
    void SetUp() override {
        setInstallDirectory(String::fromUtf8(VESK_BINARY_DIR));
        SharedByteBuffer::initStatics();
        GameData::initStatics();
        ConfigTable::initStatics();
    }
    void TearDown() override {
        ConfigTable::releaseStatics();
        GameData::releaseStatics();
        SharedByteBuffer::releaseStatics();
        releaseInstallDirectory();
    }
};

// The size of an archive entry as its stream reports it, -1 when the entry is missing.
int32_t entrySize(const char16_t* name) {
    InputStreamRef stream = ResourceArchive::openEntry(String::fromUtf16(name));
    if (!stream) return -1;
    int32_t size = stream->available();
    stream->close();
    return size;
}

std::vector<int32_t> maskBytes(int32_t group) {
    ByteArrayRef mask = ResourceGroups::maskOf(group);
    if (!mask) return {};
    return {(*mask)[0], (*mask)[1], (*mask)[2]};
}

std::optional<std::string> property(MIDlet& app, const char* key) {
    StringRef value = app.getAppProperty(String::fromUtf8(key));
    if (!value) return std::nullopt;
    return toUtf8(value);
}

TEST_F(ContentPackTest, DescriptorGivesThePropertiesTheGameAsksFor) {
    auto app = makeRef<TestApplication>();
    EXPECT_EQ(property(*app, "MIDlet-Name"), "Norvik Vesk");
    EXPECT_TRUE(property(*app, "MIDlet-Version").has_value());
    EXPECT_EQ(property(*app, "Enable-Cheats"), "FALSE");
    EXPECT_EQ(property(*app, "Multi-Language-Options"), "en,de,es,fr,it");
    EXPECT_EQ(app->propertyCount(), 4);
}

TEST_F(ContentPackTest, EveryResourceFitsTheSharedReadBuffer) {
    for (const char16_t* name : {u"/dbmeta", u"/db", u"/dbgame", u"/vesken", u"/veskde", u"/veskes",
                                 u"/veskfr", u"/veskit", u"/get-more-games-simple.txt"}) {
        int32_t size = entrySize(name);
        EXPECT_GE(size, 0) << toUtf8(String::fromUtf16(name));
        EXPECT_LE(size, 74738) << toUtf8(String::fromUtf16(name));
    }
}

TEST_F(ContentPackTest, DatabaseLoadsThroughTheGameReader) {
    ASSERT_EQ(GameData::loadDefinitions(), GameData::Status::Loaded);
    EXPECT_EQ(GameData::tableCount(), 16);
    for (int32_t table : {0, 1, 2, 3, 4, 5, 6, 7, 8})
        EXPECT_TRUE(GameData::isLoaded(table)) << table;
    EXPECT_EQ(GameData::rowCount(0), 99);   // screens 0 to 98
    EXPECT_EQ(GameData::rowCount(1), 56);   // commands
    EXPECT_EQ(GameData::rowCount(5), 244);  // texts
    EXPECT_EQ(GameData::rowCount(12), 30);  // default high scores
    EXPECT_EQ(GameData::rowCount(15), 20);  // level layouts

    // The first screen runs the game-data set-up (action 9) when it is entered and the short delay
    // (action 56) every frame; no screen starts a worker (255) unless it says so.
    EXPECT_EQ(gameDataCell(0, 83, 0), 9 << 16 | 56);
    EXPECT_EQ(gameDataCell(0, 1, 1), 0xFF << 8);
    // Group masks: the start-up load combines the game record's bit (1) with the publisher's picture
    // (bit 9); the menus have bit 2, the first menu bit 8; "everywhere" (24) has all 24 bits.
    EXPECT_EQ(maskBytes(1), (std::vector<int32_t>{0, 2, 2}));
    EXPECT_EQ(maskBytes(2), (std::vector<int32_t>{0, 0, 4}));
    EXPECT_EQ(maskBytes(8), (std::vector<int32_t>{0, 1, 0}));
    EXPECT_EQ(maskBytes(24), (std::vector<int32_t>{-1, -1, -1}));
    EXPECT_EQ(gameDataCell(5, 0, 0), 24);  // texts stay loaded for now
}

TEST_F(ContentPackTest, GroupLoadedTablesComeWithTheFirstLoad) {
    ASSERT_EQ(GameData::loadDefinitions(), GameData::Status::Loaded);
    EXPECT_FALSE(GameData::isLoaded(15));
    ASSERT_EQ(GameData::loadGroupTables(ResourceGroups::maskOf(1)), GameData::Status::Loaded);
    for (int32_t table = 9; table < 16; ++table)
        EXPECT_TRUE(GameData::isLoaded(table)) << table;
    EXPECT_EQ(gameDataCell(12, 0, 0), 30000);  // the best default score
    EXPECT_EQ(gameDataCell(15, 0, 0), 5);      // level 0: a 5 x 4 board
    EXPECT_EQ(gameDataCell(15, 0, 1), 4);
    EXPECT_EQ(gameDataCell(15, 3, 0), -1);  // drawn at random
    EXPECT_EQ(gameDataCell(11, 3, 1), 10);  // three pieces: 10 points each
    int32_t percentages = 0;
    for (int32_t kind = 0; kind < 7; ++kind)
        percentages += gameDataCell(10, kind, 0);
    EXPECT_EQ(percentages, 100);
}

std::optional<std::string> configValue(const char* key) {
    StringRef value = getConfigValue(String::fromUtf8(key));
    if (!value) return std::nullopt;
    return toUtf8(value);
}

TEST_F(ContentPackTest, MoreGamesConfigurationReadsThroughTheConfigReader) {
    ASSERT_EQ(loadConfigFile(String::fromUtf16(u"/get-more-games-simple.txt")), ConfigStatus::Read);
    EXPECT_EQ(configValue("GetMoreGamesSimpleEnabled"), "TRUE");
    for (const char* code : {"en", "de", "es", "fr", "it"}) {
        std::optional<std::string> item = configValue((std::string("MenuItem-") + code).c_str());
        std::optional<std::string> url = configValue((std::string("Url-") + code).c_str());
        ASSERT_TRUE(item && url) << code;
        EXPECT_FALSE(item->empty());
        EXPECT_EQ(url->rfind("https://", 0), 0u) << *url;
    }
    EXPECT_EQ(configValue("MenuItem-es"), "M\u00e1s juegos");  // the escape is decoded
}

// The text pack of a language read entry by entry as the text table reads it: every id from 0 to
// 243 once, in ascending order, each entry's length field matching its text.
std::vector<std::string> readTextPack(const char* code) {
    InputStreamRef entry = ResourceArchive::openEntry(String::fromUtf8(std::string("/vesk") + code));
    if (!entry) return {};
    int32_t size = entry->available();
    auto in = makeRef<DataInputStream>(entry);
    in->skipBytes(3);
    int32_t count = in->readUnsignedShort();
    int32_t position = 5;
    std::vector<std::string> texts;
    for (int32_t i = 0; i < count; ++i) {
        int32_t id = in->readUnsignedShort();
        int32_t length = in->readUnsignedShort();
        StringRef text = in->readUTF();
        EXPECT_EQ(id, i) << code;
        EXPECT_EQ(length, 2 + static_cast<int32_t>(archive::encodeUtf(text->view()).size()))
            << code << " " << id;
        position += 4 + length;
        texts.push_back(toUtf8(text));
    }
    EXPECT_EQ(position, size) << code;
    return texts;
}

TEST_F(ContentPackTest, TextPacksHoldEveryTextOfEachLanguage) {
    struct Expected {
        const char* code;
        const char* options;  // text 43
        const char* reset;    // text 126
    };
    for (const Expected& language :
         {Expected{"en", "Options", "Resetting..."}, Expected{"de", "Optionen", "Wird zur\u00fcckgesetzt..."},
          Expected{"es", "Opciones", "Restableciendo..."},
          Expected{"fr", "Options", "R\u00e9initialisation..."},
          Expected{"it", "Opzioni", "Azzeramento..."}}) {
        std::vector<std::string> texts = readTextPack(language.code);
        ASSERT_EQ(texts.size(), 244u) << language.code;
        EXPECT_EQ(texts[43], language.options);
        EXPECT_EQ(texts[126], language.reset);
        EXPECT_EQ(texts[188], "{0}/{1}");
        EXPECT_EQ(texts[199], "");  // static text 0 stands for a dynamic text: never shown
    }
}

// The game's text table over the real pack: each language's index lists all 244 texts, the first
// load brings in every text (all belong to "everywhere" for now), and the texts read as written.
TEST_F(ContentPackTest, TextTableLoadsEveryLanguage) {
    ASSERT_EQ(GameData::loadDefinitions(), GameData::Status::Loaded);
    LocalizedWords::initStatics();
    TextTable::initStatics();
    SharedResourceStream::initStatics();
    TextBuffer::initStatics();
    Languages::initStatics();
    struct Expected {
        const char16_t* code;
        const char* options;
        const char* on;
    };
    for (const Expected& language :
         {Expected{u"en", "Options", "On"}, Expected{u"de", "Optionen", "An"},
          Expected{u"es", "Opciones", "S\u00ed"}, Expected{u"fr", "Options", "Oui"},
          Expected{u"it", "Opzioni", "S\u00ec"}}) {
        Languages::statics().currentLanguageCode = String::fromUtf16(language.code);
        TextTable::releaseAllTexts();
        EXPECT_EQ(buildTextIndex(), 244);
        ByteArrayRef mask = ResourceGroups::maskOf(1);
        EXPECT_EQ(dropUnneededTexts(mask), 244);
        bool done = false;
        for (int frame = 0; frame < 1000 && !done; ++frame) {
            openTextPack(0, mask);
            done = loadNextTexts(mask, nullptr);
        }
        EXPECT_TRUE(done);
        EXPECT_EQ(TextTable::loadedTextCount(), 244);
        ASSERT_TRUE(getText(43));
        EXPECT_EQ(toUtf8(getText(43)), language.options);
        EXPECT_EQ(toUtf8(getText(194)), language.on);
        EXPECT_EQ(toUtf8(getUiText(43 - 14)), language.options);  // ui text 29 is text 43
    }
    Languages::releaseStatics();
    TextBuffer::releaseStatics();
    SharedResourceStream::releaseStatics();
    TextTable::releaseStatics();
    LocalizedWords::releaseStatics();
}

}  // namespace
