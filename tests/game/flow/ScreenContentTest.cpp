// List and text content routed by screen: model lists and command lists, their counts,
// selections and row texts, the model-list cursor of the key dispatch, and the variable texts.
#include "FlowFixture.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenContent.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextTable.h"
#include "cpp/defaultpkg/interfaces/DynamicTextProvider.h"

namespace {

using namespace ScreenFlow;
using Log = std::vector<std::string>;

class ContentTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        for (int screen : {1, 14, 24, 42, 52, 80, 84, 88})
            tables.screens[screen] = {.contentType = CONTENT_LIST};
        for (int command : {6, 7, 9, 17, 24, 25, 26, 27, 28, 29, 30, 31, 33, 35, 36, 38})
            tables.commandSlots[command] = LIST_COMMAND_SLOT;
    }
};

TEST_F(ContentTest, AModelListTakesItsCountAndClampsItsSelectionOnEntry) {
    install();
    hooks.listCounts[42] = 3;
    mainStatics().languageListSelection = 5;
    goToScreen(LANGUAGE_MENU_SCREEN, false);
    EXPECT_EQ(getListCount(), 3);
    EXPECT_EQ(flowState().listCount, 3);
    EXPECT_EQ(flowState().listCursor, 2);
    EXPECT_EQ(mainStatics().languageListSelection, 2);
    EXPECT_EQ(getListSelection(), 2);
}

// The menu remembers its row: a command list starts on row 0 at its first visit and on the row it
// had when it is entered again, kept inside the commands offered then (a cursor of -1 would leave no
// row highlighted and fire doing nothing).
TEST_F(ContentTest, ACommandListScreenStartsOnItsRememberedRow) {
    install();
    goToScreen(1, false);
    EXPECT_EQ(flowState().listCount, 0);  // the model-list cursor is not used by a command list
    EXPECT_EQ(getListSelection(), 0);
    EXPECT_EQ(getListCount(), 11);
    ASSERT_TRUE(getListItemText(0) == nullptr || getListItemText(0)->equalsString(getUiText(6)));

    setListSelection(4);
    goToScreen(14, false);
    goToScreen(1, false);
    EXPECT_EQ(getListSelection(), 4);

    (*mainStatics().listSelectionPerScreen)[1] = 15;  // more rows than the list offers now
    goToScreen(14, false);
    goToScreen(1, false);
    EXPECT_EQ(getListSelection(), 10);
}

TEST_F(ContentTest, SettingACommandListSelectionRepaintsAndAModelSelectionDoesNot) {
    install();
    hooks.listCounts[24] = 4;
    goToScreen(LOCATION_SELECTION_SCREEN, false);
    mainStatics().repaintPending = 0;
    EXPECT_EQ(setListSelection(3), 3);
    EXPECT_EQ(flowState().locationListSelection, 3);
    EXPECT_EQ(mainStatics().repaintPending, 0);

    goToScreen(14, false);
    mainStatics().repaintPending = 0;
    setListSelection(1);
    EXPECT_EQ((*mainStatics().listSelectionPerScreen)[14], 1);
    EXPECT_EQ(getListSelection(), 1);
    EXPECT_EQ(mainStatics().repaintPending, 1);
}

TEST_F(ContentTest, ASelectionChangeRefillsTheCommandsOnlyWhenTheirConditionsChanged) {
    tables.commandSlots[37] = 0;
    tables.bind(14, 37, 30, 0, 0);  // offered while condition 30 holds
    install();
    goToScreen(14, false);
    EXPECT_EQ(slot(0), EMPTY_COMMAND_SLOT);
    hooks.trueConditions.insert(30);  // as if it followed the selected row
    const int changesBefore = hooks.stateChanges;
    mainStatics().fullRepaintPending = 0;
    setListSelection(1);
    EXPECT_EQ(slot(0), 37);
    EXPECT_EQ(hooks.stateChanges, changesBefore + 1);
    EXPECT_EQ(mainStatics().fullRepaintPending, 1);
    hooks.trueConditions.clear();
    setListSelection(1);  // the same row: the commands stay as they are
    EXPECT_EQ(slot(0), 37);
    setListSelection(2);
    EXPECT_EQ(slot(0), EMPTY_COMMAND_SLOT);
}

TEST_F(ContentTest, TheModelListCursorFollowsTheHeldKeysAndTheKeyIsStillLookedUp) {
    tables.bind(HELP_MENU_SCREEN, ANY_KEY, 0, 7, TARGET_STAY);
    install();
    hooks.listCounts[88] = 3;
    goToScreen(HELP_MENU_SCREEN, false);
    EXPECT_EQ(flowState().listCursor, 0);
    takeLog();
    holdKey(1);  // up from the first row wraps to the last
    mainStatics().repaintPending = 0;
    EXPECT_EQ(handleScreenKey(ANY_KEY), 1);
    EXPECT_EQ(flowState().listCursor, 2);
    EXPECT_EQ(flowState().helpListSelection, 2);
    EXPECT_EQ(mainStatics().repaintPending, 1);
    EXPECT_EQ(takeLog(), (Log{"action 7"}));
    EXPECT_TRUE(getListItemText(0)->equalsString(makeRef<String>(u"first")));
    // A screen that lists commands is not moved here (its menu cursor moves elsewhere).
    goToScreen(1, false);
    holdKey(6);
    handleScreenKey(ANY_KEY);
    EXPECT_EQ(getListSelection(), 0);
}

class NamedTexts : public DynamicTextProvider {
public:
    StringRef tutorialMessageText() override { return text(u"tutorial"); }
    StringRef levelGoalText() override { return text(u"goal"); }
    StringRef helpViewText() override { return text(u"help"); }
    StringRef aboutViewText() override { return text(u"about"); }
    StringRef browserMessageText() override { return text(u"browser"); }

private:
    static StringRef text(const char16_t* value) { return makeRef<String>(value); }
};

TEST_F(ContentTest, VariableTextsAreRoutedByScreen) {
    NamedTexts provider;
    struct Case {
        int32_t screen;
        const char16_t* expected;
    };
    const Case cases[] = {{18, u"tutorial"}, {47, u"goal"}, {90, u"help"}, {97, u"about"},
                          {93, u"browser"},  {48, nullptr}, {1, nullptr},  {0, nullptr}};
    for (const Case& c : cases) {
        StringRef text = dynamicTextOf(c.screen, provider);
        if (c.expected == nullptr) {
            EXPECT_FALSE(text) << "screen " << c.screen;
        } else {
            ASSERT_TRUE(text) << "screen " << c.screen;
            EXPECT_TRUE(text->equalsString(makeRef<String>(c.expected))) << "screen " << c.screen;
        }
    }
}

}  // namespace
