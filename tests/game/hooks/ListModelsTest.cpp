// The six model lists: their counts and row texts from a stand-in pack, the location rows drawn as
// locked until their location opens, the high-score tables of closed locations masked, the game
// mode list whose selection is the game mode itself, and rows outside a list.
#include "GameNames.h"

#include "cpp/defaultpkg/AppNorvikVesk/flow/ListModels.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenContent.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/Languages.h"
#include "tests/game/hooks/HookFixture.h"

namespace {

using hook_test::numberedText;
using hook_test::textOf;

// Adds nothing of its own, so each call in these tests is answered by GameListModels itself.
class Lists : public GameListModels {};

class ListModelsTest : public hook_test::HookTest {
protected:
    // The numbered texts are loaded after the base set-up, because that starts the statics afresh
    // and the text table belongs to them.
    void SetUp() override {
        HookTest::SetUp();
        loadNumberedTexts();
    }
    Lists lists;
};

TEST_F(ListModelsTest, CountsAndRowTexts) {
    EXPECT_EQ(lists.locationCount(), 3);
    EXPECT_EQ(lists.gameModeCount(), 4);
    EXPECT_EQ(lists.highScoreTableCount(), 5);
    EXPECT_EQ(lists.helpTopicCount(), 5);
    struct Case {
        const char* list;
        // A pointer to the row text method lets one loop ask three lists the same questions.
        StringRef (GameListModels::*text)(int32_t);
        std::vector<std::u16string> rows;  // rows -1 and count are asked too, and have none
    };
    // Since a text reads as "t" and its id, the rows show which ids a list uses. The game modes
    // are not consecutive: row 3 must read id 133, while 106, the number after 105, is the first
    // location.
    const Case cases[] = {
        {"locations", &GameListModels::locationText, {u"t106", u"t107", u"t108"}},
        {"game modes", &GameListModels::gameModeText, {u"t103", u"t104", u"t105", u"t133"}},
        {"help topics", &GameListModels::helpTopicText, {u"t113", u"t114", u"t115", u"t116", u"t117"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        for (size_t row = 0; row < c.rows.size(); ++row)
            EXPECT_EQ(textOf((lists.*c.text)(static_cast<int32_t>(row))), c.rows[row]) << row;
        // Both ends are asked. For the three locations these are rows -1 and 3, and each must give
        // null instead of a neighbouring list's text.
        EXPECT_EQ((lists.*c.text)(-1), nullptr);
        EXPECT_EQ((lists.*c.text)(static_cast<int32_t>(c.rows.size())), nullptr);
    }
}

TEST_F(ListModelsTest, LocationRowsAreLockedUntilTheirLocationOpens) {
    // Bit n of the mask opens location n: 0b001 opens location 0 alone, and 0b101 opens locations
    // 0 and 2.
    saveRecord().locationUnlocks.mask = 0b001;
    EXPECT_EQ(lists.locationState(0), ListModels::UNLOCKED_ROW);
    EXPECT_EQ(lists.locationState(1), ListModels::LOCKED_ROW);
    EXPECT_EQ(lists.locationState(2), ListModels::LOCKED_ROW);
    saveRecord().locationUnlocks.mask = 0b101;
    EXPECT_EQ(lists.locationState(2), ListModels::UNLOCKED_ROW);
    // There are three locations, so row 3 is past the list and reads as plain, not as locked.
    EXPECT_EQ(lists.locationState(3), ListModels::PLAIN_ROW);
}

TEST_F(ListModelsTest, HighScoreTablesOfClosedLocationsReadAsQuestionMarksWithTheirSpacesKept) {
    setText(106, u"Drowned Gate");
    setText(107, u"Salt Vaults");
    setText(108, u"The Deep Hall");
    saveRecord().locationUnlocks.mask = 0b001;
    // Rows 0 and 1 are game modes and rows 2 to 4 are locations 0 to 2, so row 3 depends on bit 1.
    // "Salt Vaults" becomes four marks, a space and six marks.
    const std::vector<std::u16string> rows = {u"t103", u"t104", u"Drowned Gate", u"???? ??????",
                                              u"??? ???? ????"};
    for (int32_t row = 0; row < 5; ++row)
        EXPECT_EQ(textOf(lists.highScoreTableText(row)), rows[static_cast<size_t>(row)]) << row;
    EXPECT_EQ(lists.highScoreTableText(5), nullptr);
    saveRecord().locationUnlocks.mask = 0b111;
    EXPECT_EQ(textOf(lists.highScoreTableText(4)), u"The Deep Hall");
}

TEST_F(ListModelsTest, MovingTheGameModeCursorChoosesTheGameModeAndTheSelectionsStay) {
    MainStatics& s = mainStatics();
    s.currentScreen = ScreenId::GameModeMenu;
    // The selection goes to the list of the current screen, so currentScreen has to be set before
    // each call.
    ScreenFlow::setListSelection(3);
    EXPECT_EQ(s.GameMode, 3);
    EXPECT_EQ(ScreenFlow::getListSelection(), 3);
    // Each model list keeps its own selection while the others' screens are shown.
    s.currentScreen = ScreenId::HelpMenu;
    ScreenFlow::setListSelection(2);
    s.currentScreen = ScreenId::HighScoreMenu;
    ScreenFlow::setListSelection(4);
    s.currentScreen = ScreenId::HelpMenu;
    EXPECT_EQ(ScreenFlow::getListSelection(), 2);
    s.currentScreen = ScreenId::GameModeMenu;
    EXPECT_EQ(ScreenFlow::getListSelection(), 3);
    EXPECT_EQ(flowState().highScoreListSelection, 4);
}

TEST_F(ListModelsTest, LanguageRowsAreTheNativeNamesOfTheOfferedLanguages) {
    buildWordArray();
    buildOfferedLanguages(String::fromUtf16(u"de,fr"));
    Languages::statics().languageCount = 2;  // as the start-up language stage counts them
    EXPECT_EQ(lists.languageCount(), 2);
    EXPECT_EQ(textOf(lists.languageText(0)), textOf(languageNameAt(0)));
    EXPECT_EQ(textOf(lists.languageText(1)), textOf(languageNameAt(1)));
    // textOf turns null into "(null)", so the two comparisons above would also hold if both sides
    // were null. Two different names rule that out.
    EXPECT_NE(textOf(lists.languageText(0)), textOf(lists.languageText(1)));
    EXPECT_EQ(lists.languageText(2), nullptr);
    EXPECT_EQ(lists.languageText(-1), nullptr);
}

}  // namespace
