// The menu hooks: the About view's two pages turned by LEFT and RIGHT, the first page carrying the
// descriptor's version and name, the menu music, and the configuration table's release.
#include "GameNames.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/ConfigTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/KeyState.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ListModels.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenTexts.h"
#include "tests/game/hooks/HookFixture.h"

namespace {

using hook_test::music;
using hook_test::textOf;

// The About text with the descriptor's properties given in the test.
class AboutTexts : public GameScreenTexts {
public:
    std::map<std::u16string, std::u16string> properties;

protected:
    StringRef unescapedAppProperty(StringRef key) override {
        auto found = properties.find(std::u16string(key->view()));
        return found == properties.end() ? StringRef() : String::fromUtf16(found->second);
    }
};

class MenuHooksTest : public hook_test::HookTest {
protected:
    void SetUp() override {
        HookTest::SetUp();
        setText(2, u"Version {0} of {1}");
        setText(3, u"The story {0}");
        mainStatics().currentScreen = ScreenId::AboutView;
    }
    static void hold(std::initializer_list<int32_t> actions) {
        mainStatics().actionDownMask = 0;
        for (int32_t action : actions)
            mainStatics().actionDownMask |= int64_t{1} << action;
    }

    AboutTexts texts;
};

TEST_F(MenuHooksTest, LeftAndRightTurnTheAboutPageWrappingBothWays) {
    struct Case {
        int32_t page;
        std::initializer_list<int32_t> held;
        int32_t after;
        bool turned;
    };
    const Case cases[] = {
        {0, {KeyState::ACTION_LEFT}, 1, true},
        {1, {KeyState::ACTION_LEFT}, 0, true},
        {0, {KeyState::ACTION_RIGHT}, 1, true},
        {1, {KeyState::ACTION_RIGHT}, 0, true},
        {0, {KeyState::ACTION_LEFT, KeyState::ACTION_RIGHT}, 0, false},
        {1, {KeyState::ACTION_UP}, 1, false},
        {0, {}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " turned " << c.turned);
        screenHookState().aboutPage = c.page;
        hold(c.held);
        mainStatics().postedCommand = ScreenFlow::NO_COMMAND;
        mainStatics().lastPaintedListSelection = 5;
        clearRepaintFlags();
        run(ActionId::flipAboutPage);
        EXPECT_EQ(screenHookState().aboutPage, c.after);
        EXPECT_EQ(mainStatics().postedCommand,
                  c.turned ? ScreenFlow::PAGE_CHANGED_KEY : ScreenFlow::NO_COMMAND);
        EXPECT_EQ(mainStatics().fullRepaintPending, c.turned ? 1 : 0);
        // The selection is forgotten, so that the text panel takes the page's text again.
        EXPECT_EQ(mainStatics().lastPaintedListSelection, c.turned ? -1 : 5);
        // A turn spends the held directions so that a held key turns one page.
        EXPECT_EQ(KeyState::directionBits(0) == 0, c.turned || c.held.size() == 0);
    }
}

TEST_F(MenuHooksTest, TheFirstAboutPageCarriesTheVersionAndNameOrNotAvailable) {
    texts.properties = {{u"MIDlet-Version", u"1.4.2"}, {u"MIDlet-Name", u"Glyphrunner"}};
    EXPECT_EQ(textOf(texts.aboutViewText()), u"Version 1.4.2 of Glyphrunner");
    texts.properties.erase(u"MIDlet-Version");
    EXPECT_EQ(textOf(texts.aboutViewText()), u"Version Not available of Glyphrunner");
    // The second page fills no placeholder.
    screenHookState().aboutPage = 1;
    EXPECT_EQ(textOf(texts.aboutViewText()), u"The story {0}");
    // A page the state cannot hold shows nothing rather than a neighbouring text.
    screenHookState().aboutPage = 2;
    EXPECT_EQ(texts.aboutViewText(), nullptr);
    run(ActionId::resetAboutPage);
    EXPECT_EQ(screenHookState().aboutPage, 0);
}

TEST_F(MenuHooksTest, TheAboutPagesHaveTwoTitles) {
    class Lists : public GameListModels {
    } lists;
    setText(0, u"About");
    setText(1, u"Story");
    EXPECT_EQ(lists.aboutPageCount(), 2);
    EXPECT_EQ(textOf(lists.aboutPageTitle(0)), u"About");
    EXPECT_EQ(textOf(lists.aboutPageTitle(1)), u"Story");
    EXPECT_EQ(lists.aboutPageTitle(2), nullptr);
}

TEST_F(MenuHooksTest, MenuMusicTheRememberedSelectionAndTheConfigurationTable) {
    run(ActionId::playSound24);
    run(ActionId::redrawAndPlaySound24);
    EXPECT_EQ(queuedSounds(), (std::vector<hook_test::QueuedSound>{music(24), music(24)}));
    mainStatics().lastPaintedListSelection = 3;
    run(ActionId::forgetListSelection);
    EXPECT_EQ(mainStatics().lastPaintedListSelection, -1);
    createConfigTable();
    ConfigTable::appendPair(String::fromUtf16(u"k"), String::fromUtf16(u"v"));
    ASSERT_TRUE(getConfigValue(String::fromUtf16(u"k")));
    run(ActionId::releaseConfig);
    EXPECT_FALSE(ConfigTable::statics().configTable);
    EXPECT_FALSE(getConfigValue(String::fromUtf16(u"k")));
}

}  // namespace
