// The more-games item and its web-address dialog: the configuration file and what it takes to offer
// the item (exactly "TRUE", and an address the platform opens), the dialog's stamps, confirming
// (the address kept for the shut-down, the quit posted), the advertisement picture's load job, and
// a missing configuration file failing the start with its text.
#include "GameNames.h"

#include "cpp/defaultpkg/AppNorvikVesk/flow/MoreGamesItem.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/UrlDialog.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/Languages.h"
#include "platform/PlatformInternals.h"
#include "platform/Windows.h"
#include "tests/game/core/MemoryResources.h"
#include "tests/game/hooks/HookFixture.h"
#include "tests/graphics/png/PngTestCodec.h"

namespace {

using hook_test::music;
using hook_test::textOf;

constexpr char16_t kAddress[] = u"https://games.example.org/en";

class MoreGamesTest : public hook_test::HookTest {
protected:
    // Messages left from before are dropped, so that quitPosted can see just this test's quit. The
    // language code "en" selects the keys ending in "-en", such as Url-en.
    void SetUp() override {
        HookTest::SetUp();
        platform::resetWindowsAndMessages();
        loadNumberedTexts();
        Languages::statics().currentLanguageCode = String::fromUtf16(u"en");
    }
    // A quit message that the test did not take must not stay behind for the next test.
    void TearDown() override {
        platform::resetWindowsAndMessages();
        HookTest::TearDown();
    }
    // The same bytes are stored with and without the leading slash, so the file is found under
    // either name. Calling it again within a test gives the next initialisation a different file.
    void configure(const std::string& text) {
        for (const char* name : {"/get-more-games-simple.txt", "get-more-games-simple.txt"})
            resources.put(name, Bytes(text.begin(), text.end()));
    }
    // Looks at the first waiting message and removes it, whatever it is. A second call therefore
    // does not see the same quit again, and another message in front of the quit gives false.
    static bool quitPosted() {
        MSG message{};
        return PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != 0 && message.message == WM_QUIT;
    }

    // Created anew with the fixture for each test, so a test that never calls configure runs
    // without a configuration file.
    MemoryResources resources;
};

TEST_F(MoreGamesTest, TheItemIsOfferedOnlyWhenEnabledWithAnAddressThePlatformOpens) {
    struct Case {
        const char* name;
        std::string file;
        bool offered;
    };
    // Most refused files differ from an accepted one in a single point: the case of TRUE, the key,
    // the equals sign, the language suffix, the scheme or one character of the address. In the
    // last case the doubled backslash puts the escape itself into the file as six characters, not
    // the control character.
    const std::vector<Case> cases = {
        {"enabled with an https address",
         "GetMoreGamesSimpleEnabled=TRUE\nMenuItem-en=More Games\nUrl-en=https://games.example.org/en\n",
         true},
        {"an http address", "GetMoreGamesSimpleEnabled=TRUE\nUrl-en=http://games.example.org\n", true},
        {"lower-case true", "GetMoreGamesSimpleEnabled=true\nUrl-en=https://games.example.org\n", false},
        {"no enabling key", "MenuItem-en=More Games\nUrl-en=https://games.example.org\n", false},
        {"a line without an equals sign",
         "GetMoreGamesSimpleEnabled TRUE\nUrl-en=https://games.example.org\n", false},
        {"no address for the language", "GetMoreGamesSimpleEnabled=TRUE\nUrl-de=https://games.example.org\n",
         false},
        {"another scheme", "GetMoreGamesSimpleEnabled=TRUE\nUrl-en=ftp://games.example.org\n", false},
        {"a script address", "GetMoreGamesSimpleEnabled=TRUE\nUrl-en=javascript:alert(1)\n", false},
        {"a blank inside the address",
         "GetMoreGamesSimpleEnabled=TRUE\nUrl-en=https://games.example.org/a b\n", false},
        {"a control character", "GetMoreGamesSimpleEnabled=TRUE\nUrl-en=https://games.example.org/\\u0007x\n",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An item that is not enabled keeps its earlier label and address, so without this reset
        // one case could pass its address on to the next.
        MoreGamesItem::resetStatics();
        configure(c.file);
        run(ActionId::initGetMoreGamesItem);
        EXPECT_EQ(test(ConditionId::isGetMoreGamesEnabled), c.offered);
        // A file that does not enable the item is no failure of the start: no command is posted,
        // unlike when the file is missing.
        EXPECT_EQ(mainStatics().postedCommand, ScreenFlow::NO_COMMAND);
    }
}

TEST_F(MoreGamesTest, AnItemThatIsNotEnabledKeepsItsEarlierLabelAndAddress) {
    configure(
        "GetMoreGamesSimpleEnabled=TRUE\nMenuItem-en=More Games\nUrl-en=https://games.example.org/en\n");
    run(ActionId::initGetMoreGamesItem);
    // This file has a label and an address of its own, so the checks below would notice if either
    // were taken over from a disabled item.
    configure("GetMoreGamesSimpleEnabled=FALSE\nMenuItem-en=Other\nUrl-en=https://other.example.org\n");
    run(ActionId::initGetMoreGamesItem);
    EXPECT_FALSE(test(ConditionId::isGetMoreGamesEnabled));
    EXPECT_EQ(textOf(MoreGamesItem::statics().menuText), u"More Games");
    EXPECT_EQ(textOf(MoreGamesItem::statics().url), kAddress);
}

TEST_F(MoreGamesTest, TheDialogStampsIdentifyTheMoreGamesDialogUntilItIsClosed) {
    EXPECT_TRUE(test(ConditionId::isGetMoreGamesDialogOpen));  // both stamps 0 before any dialog
    EXPECT_FALSE(test(ConditionId::hasStoredUrl));
    MoreGamesItem::statics().url = String::fromUtf16(kAddress);
    mainStatics().flowClock->time = 4321;
    // The action returns the opening stamp, which is the flow clock's time.
    EXPECT_EQ(run(ActionId::openGetMoreGamesDialog), 4321);
    EXPECT_TRUE(test(ConditionId::isGetMoreGamesDialogOpen));
    EXPECT_TRUE(test(ConditionId::hasStoredUrl));
    const UrlDialog::Statics& dialog = UrlDialog::statics();
    EXPECT_EQ(dialog.kind, MoreGamesItem::DIALOG_KIND);
    // Opening hands the item's address to the dialog, together with four texts from the table,
    // here recognised by their ids.
    EXPECT_EQ(textOf(dialog.url), kAddress);
    EXPECT_EQ(textOf(dialog.confirmText), u"t13");
    EXPECT_EQ(textOf(dialog.openedText), u"t12");
    EXPECT_EQ(textOf(dialog.afterExitText), u"t111");
    EXPECT_EQ(textOf(dialog.exitConfirmText), u"t112");
    run(ActionId::closeGetMoreGamesDialog);
    EXPECT_FALSE(test(ConditionId::isGetMoreGamesDialogOpen));
    // The clock moves on before reopening, so the new stamp is 5000 and differs from the 4321 of
    // the closed dialog.
    mainStatics().flowClock->time = 5000;
    run(ActionId::openGetMoreGamesDialog);
    EXPECT_TRUE(test(ConditionId::isGetMoreGamesDialogOpen));
}

TEST_F(MoreGamesTest, ConfirmingKeepsTheAddressForTheShutDownAndQuits) {
    MoreGamesItem::statics().url = String::fromUtf16(kAddress);
    run(ActionId::openGetMoreGamesDialog);
    // This action keeps the address, posts the quit and marks the exit as in progress, but leaves
    // exitingFlag at 0. openStoredUrlAndExit, further down, sets that flag as well.
    run(ActionId::openStoredUrl);
    EXPECT_EQ(textOf(mainStatics().pendingExitUrl), kAddress);
    EXPECT_TRUE(quitPosted());
    EXPECT_EQ(UrlDialog::statics().requestResult, UrlDialog::OPENS_AFTER_EXIT);
    EXPECT_FALSE(test(ConditionId::urlRequestResultIsOne));
    EXPECT_EQ(mainStatics().exitInProgress, 1);  // losing the focus no longer pauses
    EXPECT_EQ(mainStatics().exitingFlag, 0);
    run(ActionId::clearStopFlag);
    EXPECT_EQ(mainStatics().exitInProgress, 0);

    // The address of the first action is cleared, so that finding it again proves the second
    // action stored it itself.
    mainStatics().pendingExitUrl.clear();
    run(ActionId::openStoredUrlAndExit);
    EXPECT_EQ(textOf(mainStatics().pendingExitUrl), kAddress);
    EXPECT_EQ(mainStatics().exitingFlag, 1);
}

TEST_F(MoreGamesTest, TheInitialisationOfTheItemPlaysTheMenuMusic) {
    configure("GetMoreGamesSimpleEnabled=FALSE\n");
    run(ActionId::initGetMoreGamesItem);
    // The music is queued once even though the item is disabled, so the screen's music does not
    // depend on the offer.
    EXPECT_EQ(queuedSounds(), (std::vector<hook_test::QueuedSound>{music(24)}));
}

TEST_F(MoreGamesTest, AMissingConfigurationFailsTheStartWithItsText) {
    // No file was configured. The failure reaches the flow as a posted command with a text beside
    // it, and the item stays disabled.
    run(ActionId::initGetMoreGamesItem);
    EXPECT_EQ(mainStatics().postedCommand, ScreenFlow::INIT_FAILED_KEY);
    EXPECT_EQ(textOf(mainStatics().initErrorText), u"Get More Games Simple initialization failed!");
    EXPECT_FALSE(test(ConditionId::isGetMoreGamesEnabled));
}

TEST_F(MoreGamesTest, ThePictureJobSucceedsOnlyWhenThePictureWasRead) {
    MoreGamesItem::Statics& item = MoreGamesItem::statics();
    // Enabled by hand, because the picture job is tested without the configuration file.
    item.enabled = true;
    EXPECT_FALSE(MoreGamesItem::loadMoreGamesImage());  // the archive has no picture
    // The mark says that the job has run, not that it succeeded: it is set although no picture was
    // found.
    EXPECT_TRUE(item.imageJobRan);
    EXPECT_FALSE(item.image);

    pngtest::PngRecipe recipe;
    recipe.width = 3;
    recipe.height = 2;
    recipe.colourType = PNG_COLOR_TYPE_GRAY;
    // One grey sample for each pixel: 3 times 2 makes 6.
    recipe.samples.assign(6, 0x80);
    resources.put("/gmg-ad.png", pngtest::writePng(recipe));
    EXPECT_TRUE(MoreGamesItem::loadMoreGamesImage());
    ASSERT_TRUE(item.image);
    EXPECT_EQ(item.image->getWidth(), 3);

    item.enabled = false;  // a disabled item wants no picture: nothing is read
    // The picture is still among the resources, so the field would be filled again if a disabled
    // item read it.
    item.image.clear();
    EXPECT_FALSE(MoreGamesItem::loadMoreGamesImage());
    EXPECT_FALSE(item.image);
}

}  // namespace
