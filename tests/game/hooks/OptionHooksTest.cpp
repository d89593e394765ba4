// The sound and language options: the rows of a sound menu switched by the list cursor, the
// unsaved-settings mark, the full repaint the list templates need, the on/off item states, and the
// language list's selection.
#include "GameNames.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/KeyState.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ListModels.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenContent.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/Languages.h"
#include "tests/game/hooks/HookFixture.h"

namespace {

constexpr int32_t kMusic = SoundManager::MUSIC_CHANNEL;
constexpr int32_t kEffects = SoundManager::EFFECTS_CHANNEL;
constexpr int32_t kOptionsScreen = ScreenId::OptionsMenu;

class GameLists : public GameListModels {};

class OptionHooksTest : public hook_test::HookTest {
protected:
    // The options menu lists these commands, the cursor on `row`.
    static void showCommands(std::initializer_list<int32_t> commands, int32_t row) {
        MainStatics& s = mainStatics();
        s.currentScreen = kOptionsScreen;
        // Counting from 0 replaces the list of an earlier call. The row is stored unchecked, which
        // lets a test put the cursor past the list.
        s.commandListCount = 0;
        for (int32_t command : commands)
            (*s.commandList)[s.commandListCount++] = command;
        (*s.listSelectionPerScreen)[kOptionsScreen] = row;
    }
    // Sets both channels to the given states instead of toggling them, so a case does not depend
    // on the one before.
    static void setChannels(bool music, bool effects) {
        SoundManager::switchChannel(music, kMusic);
        SoundManager::switchChannel(effects, kEffects);
    }
    // Music comes first and effects second, the same order as in the before and after pairs of the
    // cases.
    static std::pair<bool, bool> channels() {
        return {SoundManager::isChannelEnabled(kMusic), SoundManager::isChannelEnabled(kEffects)};
    }

    GameLists lists;
};

TEST_F(OptionHooksTest, TheSelectedSoundOptionSwitchesItsChannelsMarksTheSettingsAndRepaintsInFull) {
    struct Case {
        const char* name;
        int32_t row;
        std::pair<bool, bool> before;
        std::pair<bool, bool> after;
        bool changes;
    };
    // The rows hold commands 23 for all sound, 24 for music, 25 for effects and 26, which is no
    // sound option. All sound switches both channels off if either is on, and both on if neither
    // is: music on with effects off becomes all off. Row 4 is past the four commands and changes
    // nothing.
    const std::vector<Case> cases = {
        {"music row", 1, {true, true}, {false, true}, true},
        {"effects row", 2, {true, true}, {true, false}, true},
        {"all sound with music on and effects off", 0, {true, false}, {false, false}, true},
        {"all sound with everything off", 0, {false, false}, {true, true}, true},
        {"another command", 3, {true, false}, {true, false}, false},
        {"a row past the list", 4, {true, false}, {true, false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        showCommands({23, 24, 25, 26}, c.row);
        setChannels(c.before.first, c.before.second);
        // The mark and the repaint flags are cleared after the channels are set, so that what is
        // checked below comes from the action alone.
        GameStores::statics().soundSettingsChanged = false;
        clearRepaintFlags();
        // Rows 0 to 2 are the sound options. Row 3 holds another command and row 4 none.
        EXPECT_EQ(test(ConditionId::isSoundOptionSelected), c.row <= 2);
        run(ActionId::toggleSelectedSoundOption);
        EXPECT_EQ(channels(), c.after);
        EXPECT_EQ(test(ConditionId::settingsChanged), c.changes);
        EXPECT_EQ(mainStatics().fullRepaintPending, c.changes ? 1 : 0);
    }
}

TEST_F(OptionHooksTest, AllSoundPressedTwiceFromMusicOnlyEndsWithEverythingOn) {
    showCommands({23}, 0);
    setChannels(true, false);
    run(ActionId::toggleSelectedSoundOption);
    EXPECT_EQ(channels(), std::make_pair(false, false));
    // The mix from before the first press is not remembered: with both channels off, the second
    // press turns on the effects too, which were off at the start.
    run(ActionId::toggleSelectedSoundOption);
    EXPECT_EQ(channels(), std::make_pair(true, true));
}

TEST_F(OptionHooksTest, TheMusicAndEffectsRowsReadOnOrOffAsTheirChannels) {
    // The order differs from the menu above: music is in row 0 here and in row 1 there. A row's
    // state must follow its command, not its position.
    showCommands({24, 25, 23}, 0);
    setChannels(true, true);
    // ON_OFF_ROW itself stands for off and the value one higher for on. Each toggle below changes
    // its own row and leaves the other as it was.
    EXPECT_EQ(lists.optionItemState(0), ListModels::ON_OFF_ROW + 1);
    EXPECT_EQ(lists.optionItemState(1), ListModels::ON_OFF_ROW + 1);
    run(ActionId::toggleMusic);
    EXPECT_EQ(lists.optionItemState(0), ListModels::ON_OFF_ROW);
    EXPECT_EQ(lists.optionItemState(1), ListModels::ON_OFF_ROW + 1);
    run(ActionId::toggleEffects);
    EXPECT_EQ(lists.optionItemState(1), ListModels::ON_OFF_ROW);
    // All sound, the rows past the list and negative rows are plain rows.
    for (int32_t row : {2, 3, -1})
        EXPECT_EQ(lists.optionItemState(row), ListModels::PLAIN_ROW) << row;
}

TEST_F(OptionHooksTest, TheLanguageListStartsOnTheLanguageInUseUntilThePlayerMovesIt) {
    Languages::statics().languageCount = 3;
    Languages::statics().languageChoice = 2;
    mainStatics().currentScreen = ScreenId::LanguageMenu;
    // The cursor is on row 0 while language 2 is in use, so the selection counts as changed before
    // the player has done anything. Selecting the current language moves the cursor to 2 and ends
    // that.
    mainStatics().languageListSelection = 0;
    EXPECT_TRUE(test(ConditionId::hasLanguageChoice));
    EXPECT_TRUE(test(ConditionId::languageSelectionChanged));
    run(ActionId::selectCurrentLanguage);
    EXPECT_EQ(mainStatics().languageListSelection, 2);
    EXPECT_FALSE(test(ConditionId::languageSelectionChanged));
    // With the language menu as current screen this writes languageListSelection, and 1 differs
    // from the 2 in use.
    ScreenFlow::setListSelection(1);
    EXPECT_TRUE(test(ConditionId::languageSelectionChanged));

    // A single language leaves nothing to choose.
    Languages::statics().languageCount = 1;
    EXPECT_FALSE(test(ConditionId::hasLanguageChoice));
}

TEST_F(OptionHooksTest, TheSelectionRefreshSpendsHeldDirectionsEvenWithoutAChange) {
    showCommands({24, 25}, 0);
    // Holds DOWN by setting its bit in the mask. The refresh must clear the direction although it
    // asks for no full repaint, so both results are checked.
    mainStatics().actionDownMask = 1 << KeyState::ACTION_DOWN;
    run(ActionId::refreshOnSelectionChange);
    EXPECT_EQ(KeyState::directionBits(0), 0);
    EXPECT_EQ(mainStatics().fullRepaintPending, 0);
}

}  // namespace
