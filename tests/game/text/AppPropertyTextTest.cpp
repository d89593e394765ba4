/*
 * Checks how text properties reach the application: a descriptor is written to a temporary folder,
 * an application object reads it, and the text functions decode the escapes or pick the offered
 * languages. The language tables are static state, set up before each test and released after it.
 */
#include "cpp/defaultpkg/AppNorvikVesk/text/AppPropertyText.h"

#include <gtest/gtest.h>

#include "cpp/defaultpkg/AppNorvikVesk/text/LanguageSelector.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/Languages.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/LocalizedWords.h"
#include "tests/runtime/files/TemporaryInstallFolder.h"

namespace {

// An application object with the language interface, reading its properties from the descriptor.
class LanguageApplication : public MIDlet, public LanguageSelector {
public:
    void destroyApp(int32_t) override {}
    void pauseApp() override {}
    void startApp() override {}
    // Forwards to the MIDlet's own lookup, so the language code reads the same descriptor as the
    // application.
    StringRef readAppProperty(StringRef key) override { return getAppProperty(key); }
};

class AppPropertyTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        LocalizedWords::initStatics();
        Languages::initStatics();
    }
    void TearDown() override {
        Languages::releaseStatics();
        LocalizedWords::releaseStatics();
    }
    TemporaryInstallFolder folder;
};

TEST_F(AppPropertyTextTest, EscapesInPropertiesAreDecoded) {
    folder.writeText("vesk.cfg", "Greeting: Gr\\u00fc\\u00dfe\nShort: end\\u12\nPlain: text\n");
    Ref<LanguageApplication> app = makeRef<LanguageApplication>();
    EXPECT_EQ(toUtf8(getAppPropertyUnescaped(*app, String::fromUtf8("Greeting"))), "Grüße");
    // An escape needs four hex digits. With only two the text stays as written, backslash
    // included.
    EXPECT_EQ(toUtf8(getAppPropertyUnescaped(*app, String::fromUtf8("Short"))), "end\\u12");
    EXPECT_EQ(toUtf8(getAppPropertyUnescaped(*app, String::fromUtf8("Plain"))), "text");
    // A missing key gives a null reference, not an empty string.
    EXPECT_FALSE(getAppPropertyUnescaped(*app, String::fromUtf8("Missing")));
}

TEST_F(AppPropertyTextTest, OfferedLanguagesComeFromTheDescriptor) {
    folder.writeText("vesk.cfg", "Multi-Language-Options: fr,xx,it\n");
    Ref<LanguageApplication> app = makeRef<LanguageApplication>();
    EXPECT_TRUE(initLanguage(*app));
    // The unknown code xx is left out and the others keep their order.
    EXPECT_EQ(toUtf8(Languages::statics().offeredLanguages), "fr,it");
    EXPECT_EQ(toUtf8(app->getLanguageCode()), "fr");
}

}  // namespace
