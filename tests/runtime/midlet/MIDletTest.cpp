// The application base class: descriptor properties and the display release at the end.
#include "runtime/midlet/MIDlet.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/Shell.h"
#include "runtime/io/ByteArrayInputStream.h"
#include "runtime/midlet/AppDescriptor.h"
#include "tests/runtime/files/TemporaryInstallFolder.h"

namespace {

// Runs the application base class against descriptor files written into a temporary install
// folder. The lifecycle methods are empty because only the base class's behaviour is under test:
// reading properties, releasing the display and handling requests for addresses. In the descriptor
// tests the file is written first, the application is made next, and lookups then go through a
// helper that turns a null value into nullopt. The last test calls the descriptor reader directly
// on a stream in memory.
class TestApplication : public MIDlet {
public:
    void destroyApp(int32_t) override {}
    void pauseApp() override {}
    void startApp() override {}
};

// A null result becomes nullopt and an empty value becomes "", so a missing key and a key without
// a value can be told apart.
std::optional<std::string> property(const Ref<TestApplication>& app, const char* key) {
    StringRef value = app->getAppProperty(String::fromUtf8(key));
    if (!value) return std::nullopt;
    return toUtf8(value);
}

// The file has to be in place before the application is made, so both steps are kept together
// here.
Ref<TestApplication> appWithDescriptor(const TemporaryInstallFolder& folder, const std::string& text) {
    folder.writeText("vesk.cfg", text);
    return makeRef<TestApplication>();
}

TEST(MIDletTest, ReadsKeysAndTrimmedValues) {
    TemporaryInstallFolder folder;
    auto app = appWithDescriptor(folder,
                                 "MIDlet-Name: Glyphrunner\nMIDlet-Version:1.0.2 \n"
                                 "  Enable-Cheats  :  true\nURL: http://example.org:8080/x\nEmpty:\n");
    // The line "Empty:" counts as well, because its line end completes the property.
    EXPECT_EQ(app->propertyCount(), 5);
    EXPECT_EQ(property(app, "MIDlet-Name"), "Glyphrunner");
    EXPECT_EQ(property(app, "MIDlet-Version"), "1.0.2");
    EXPECT_EQ(property(app, "Enable-Cheats"), "true");
    EXPECT_EQ(property(app, "URL"), "http://example.org:8080/x");  // a value keeps its colons
    EXPECT_EQ(property(app, "Empty"), "");                         // empty, not null
    EXPECT_EQ(property(app, "midlet-name"), std::nullopt);         // keys compare exactly
    EXPECT_EQ(property(app, "Missing"), std::nullopt);
    EXPECT_FALSE(app->getAppProperty(nullptr));
}

TEST(MIDletTest, LineEndsAndTheLastLine) {
    TemporaryInstallFolder folder;
    struct Case {
        const char* name;
        std::string text;
        int32_t count;
        std::optional<std::string> lastValue;
    };
    // The end of the file completes a value that has begun, so "B: two words" counts without a
    // line end. "B:" with nothing after it does not, although "B:" followed by a line end would.
    for (Case c :
         {Case{"lf", "A: 1\nB: two words\n", 2, "two words"},
          Case{"crlf", "A: 1\r\nB: two words\r\n", 2, "two words"},
          Case{"no line end", "A: 1\nB: two words", 2, "two words"},
          Case{"blank lines", "\n\nA: 1\r\n\r\n\nB: two words\n\n", 2, "two words"},
          Case{"colon last", "A: 1\nB:", 1, std::nullopt},
          Case{"key without colon", "A: 1\nB", 1, std::nullopt}, Case{"empty file", "", 0, std::nullopt}}) {
        SCOPED_TRACE(c.name);
        auto app = appWithDescriptor(folder, c.text);
        EXPECT_EQ(app->propertyCount(), c.count);
        EXPECT_EQ(property(app, "B"), c.lastValue);
        // The empty file has no key A to look up.
        if (c.count > 0) {
            EXPECT_EQ(property(app, "A"), "1");
        }
    }
}

TEST(MIDletTest, LineWithoutColonSpoilsTheNextKey) {
    TemporaryInstallFolder folder;
    auto app = appWithDescriptor(folder, "A: 1\nnot a property\nB: 2\nC: 3\n");
    EXPECT_EQ(app->propertyCount(), 3);
    EXPECT_EQ(property(app, "B"), std::nullopt);
    // A key runs up to the next colon, line breaks included, so the line without a colon joins the
    // next one and the key B is lost. Reading is back in step at C, which gives three properties
    // in all.
    EXPECT_EQ(property(app, "not a property\nB"), "2");
    EXPECT_EQ(property(app, "C"), "3");
}

TEST(MIDletTest, FirstOfTwoEqualKeysWins) {
    TemporaryInstallFolder folder;
    auto app = appWithDescriptor(folder, "Key: first\nKey: second\n");
    // Both lines take up a place in the table; it is the lookup that stops at the first match.
    EXPECT_EQ(app->propertyCount(), 2);
    EXPECT_EQ(property(app, "Key"), "first");
}

TEST(MIDletTest, PropertiesBeyondOneHundredAreDropped) {
    TemporaryInstallFolder folder;
    std::string text;
    // One line more than the table holds, so K100 is the last one kept and K101 is left out.
    for (int i = 1; i <= 101; ++i)
        text.append("K").append(std::to_string(i)).append(": v").append(std::to_string(i)).append("\n");
    auto app = appWithDescriptor(folder, text);
    EXPECT_EQ(app->propertyCount(), 100);
    EXPECT_EQ(property(app, "K1"), "v1");
    EXPECT_EQ(property(app, "K100"), "v100");
    EXPECT_EQ(property(app, "K101"), std::nullopt);
}

TEST(MIDletTest, MissingDescriptorLeavesTheTableEmpty) {
    TemporaryInstallFolder folder;
    auto app = makeRef<TestApplication>();
    EXPECT_EQ(app->propertyCount(), 0);
    EXPECT_EQ(property(app, "MIDlet-Name"), std::nullopt);
}

TEST(MIDletTest, HighBytesBecomeSignExtendedUnits) {
    TemporaryInstallFolder folder;
    // The hex escape ends before 'z', which is not a hex digit. The byte 0xE9 is negative when
    // signed and therefore widens to 0xFFE9.
    auto app = appWithDescriptor(folder, "N: a\xE9z\n");
    StringRef value = app->getAppProperty(String::fromUtf8("N"));
    ASSERT_TRUE(value);
    EXPECT_EQ(value->view(), std::u16string_view(u"a\xFFE9z"));
}

// The hook is passed as a plain function, so the count lives outside the test and is reset before
// use.
int releases = 0;
void countRelease() {
    ++releases;
}

TEST(MIDletTest, DestructionReleasesTheDisplay) {
    TemporaryInstallFolder folder;
    releases = 0;
    MIDlet::setDisplayReleaseHook(countRelease);
    {
        // The application is held by this one reference, so leaving the block destroys it and the
        // hook must have run once by then.
        auto app = makeRef<TestApplication>();
        EXPECT_EQ(releases, 0);
    }
    EXPECT_EQ(releases, 1);
    // The hook is set for the whole class; left in place, it would go on counting applications
    // destroyed by other tests.
    MIDlet::setDisplayReleaseHook(nullptr);
}

TEST(MIDletTest, PlatformRequestOpensOnlyWebAddresses) {
    TemporaryInstallFolder folder;
    auto app = makeRef<TestApplication>();
    // The recorded addresses outlive a single test, so they are cleared before and after.
    platform::clearRecordedUrls();
    for (const char* url : {"http://example.org/more-games", "file:///etc/passwd",
                            "https://example.org/a?b=c", "javascript:alert(1)", "http://x; rm -rf ~", ""}) {
        EXPECT_EQ(app->platformRequest(String::fromUtf8(url)), 1) << url;
    }
    EXPECT_EQ(app->platformRequest(nullptr), 1);
    EXPECT_EQ(platform::recordedUrls(),
              (std::vector<std::string>{"http://example.org/more-games", "https://example.org/a?b=c"}));
    platform::clearRecordedUrls();
}

TEST(AppDescriptorTest, ReadsFromAnyStream) {
    std::string text = "A:1\nB:2";
    auto bytes = makeRef<ByteArray>(static_cast<int32_t>(text.size()));
    std::memcpy(bytes->data(), text.data(), text.size());
    ByteArrayInputStream in(bytes);
    auto keys = makeRef<StringArray>(1);  // room for one property only
    auto values = makeRef<StringArray>(1);
    // Reading stops once the arrays are full: "B:2" is in the stream but finds no place, and the
    // answer counts the stored properties.
    EXPECT_EQ(readAppDescriptor(in, *keys, *values), 1);
    EXPECT_EQ(toUtf8((*keys)[0]), "A");
    EXPECT_EQ(toUtf8((*values)[0]), "1");
}

}  // namespace
