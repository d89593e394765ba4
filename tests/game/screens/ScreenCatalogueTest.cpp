// The screen catalogue: which numbers are templated screens, the kinds worked out from the state of
// play at paint time, and the titles and texts taken from the list models and the screen hooks.
#include <algorithm>
#include <string>
#include <vector>

#include "GameNames.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/FlowCodes.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenCatalogue.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenKinds.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/UrlDialog.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ExperienceTexts.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/Experiences.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleState.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScreenHookState.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextTable.h"
#include "tests/game/screens/ScreenFixture.h"

namespace {

using namespace ScreenCatalogue;
using screen_test::ScreenTest;

// The state of the screen hooks that the kind rules read, set by each case.
struct HookState {
    // The defaults describe no room view and dialog kind 0, so a case written with {} changes
    // neither.
    bool roomView = false;
    int32_t dialogKind = 0;
};

class ScreenCatalogueTest : public ScreenTest {
protected:
    // Turns a null string into visible text, so that a failed comparison prints it and a missing
    // title cannot pass for an empty one.
    static std::u16string textOfString(const StringRef& s) {
        return s ? std::u16string(s->view()) : u"(null)";
    }
};

TEST_F(ScreenCatalogueTest, EveryScreenNumberHasAPainterOrIsNoScreen) {
    // Numbers below the limit that have no screen at all. A number that gains a catalogued screen
    // has to leave this list, and the total further down changes with it.
    const std::vector<int32_t> noScreens = {2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13};
    for (int32_t screen : noScreens)
        EXPECT_FALSE(isCatalogued(screen)) << screen;
    int32_t catalogued = 0;
    for (int32_t screen = 1; screen < FlowCodes::SCREEN_LIMIT; ++screen) {
        // The start-up screens have painters of their own.
        const bool own =
            screen == ScreenId::LanguageChoice || screen == ScreenId::StartupProgress ||
            (screen >= ScreenId::WhiteScreenBeforeSplash && screen <= ScreenId::SplashBackground) ||
            screen == ScreenId::SoundQuestion || screen == ScreenId::Startup;
        const bool none = std::find(noScreens.begin(), noScreens.end(), screen) != noScreens.end();
        // Checks both directions: a screen with neither exemption must be catalogued, and an
        // exempt one must not be.
        EXPECT_EQ(isCatalogued(screen), !own && !none) << screen;
        catalogued += isCatalogued(screen) ? 1 : 0;
    }
    // Of the numbers 1 to 98, 11 have no screen and 8 are start-up screens with their own
    // painters, which leaves 79. The loop alone would not notice a moved SCREEN_LIMIT; this total
    // does.
    EXPECT_EQ(catalogued, 98 - 11 - 8);
    // 0 and 99 lie just outside the two ends of the range. No frame has been opened here, so
    // paintScreen has to turn these numbers down by returning false.
    for (int32_t outside : {-1, 0, 99, 1000}) {
        EXPECT_FALSE(isCatalogued(outside));
        EXPECT_FALSE(ScreenCatalogue::paintScreen(outside));
    }
}

// The menu kind, the room-view rule and the dialog kind follow the state of play from one paint to
// the next.
TEST_F(ScreenCatalogueTest, KindsFollowTheStateOfPlay) {
    // One state of play and the kinds expected from it. The menu kind depends on the phase and the
    // room view, the pause menu's kind on the room view alone, and the dialog kind is the stored
    // number itself.
    struct Case {
        const char* state;
        int32_t playPhase;
        HookState hooks;
        int32_t menuKind;  // OptionsMenu
        int32_t roomView;  // PauseMenu
        int32_t dialog;    // OpenBrowserConfirm
    };
    // The two SUSPENDED rows differ only in the room view, which turns both kinds from PUZZLE to
    // ROOM. In the IDLE rows the options menu is MENU while the pause menu stays PUZZLE.
    const Case cases[] = {
        {"menus", PlayPhase::IDLE, {}, ScreenKind::MENU, ScreenKind::PUZZLE, 0},
        {"level played", PlayPhase::PLAY, {}, ScreenKind::PUZZLE, ScreenKind::PUZZLE, 0},
        {"level intro", PlayPhase::INTRO, {}, ScreenKind::PUZZLE, ScreenKind::PUZZLE, 0},
        {"puzzle paused", PlayPhase::SUSPENDED, {}, ScreenKind::PUZZLE, ScreenKind::PUZZLE, 0},
        {"room over the puzzle", PlayPhase::SUSPENDED, {true, 0}, ScreenKind::ROOM, ScreenKind::ROOM, 0},
        {"after the more-games dialog", PlayPhase::IDLE, {false, 7}, ScreenKind::MENU, ScreenKind::PUZZLE, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // All three inputs are set for every case, so nothing carries over from the row before.
        // The kinds are then asked for again without any rebuilding step, which shows that they
        // are worked out on each call.
        playTiming().playPhase = c.playPhase;
        screenHookState().roomViewShown = c.hooks.roomView;
        UrlDialog::statics().kind = c.hooks.dialogKind;
        EXPECT_EQ(kindOf(ScreenId::OptionsMenu), c.menuKind);
        EXPECT_EQ(kindOf(ScreenId::VolumeChange), c.menuKind);
        EXPECT_EQ(kindOf(ScreenId::PauseMenu), c.roomView);
        EXPECT_EQ(kindOf(ScreenId::ResumeGame), c.roomView);
        for (int32_t screen :
             {ScreenId::OpenBrowserConfirm, ScreenId::BrowserMessage, ScreenId::ExitToOpenBrowserConfirm})
            EXPECT_EQ(kindOf(screen), c.dialog);
        EXPECT_EQ(kindOf(ScreenId::MainMenu), ScreenKind::MENU);  // constant kinds stay
        EXPECT_EQ(kindOf(ScreenId::TreasureChamber), ScreenKind::TREASURE_CHAMBER);
    }
}

// Each source is filled with its own words, so a title taken from the wrong place shows at once.
// The steps share one fixture, and the hooks are removed last because the earlier steps need the
// list models.
TEST_F(ScreenCatalogueTest, TitlesAndTextsComeFromTheirSources) {
    TextTable::Statics& texts = TextTable::statics();
    (*texts.texts)[43] = String::fromUtf16(u"Options");
    (*texts.texts)[124] = String::fromUtf16(u"Loading");
    // The two menus are opposites: the options menu has a title and no text, the load menu a text
    // and no title. The absent one comes back as null.
    EXPECT_EQ(textOfString(titleOf(ScreenId::OptionsMenu)), u"Options");
    EXPECT_EQ(textOfString(textOf(ScreenId::OptionsMenu)), u"(null)");
    EXPECT_EQ(textOfString(textOf(ScreenId::LoadMenu)), u"Loading");
    EXPECT_EQ(textOfString(titleOf(ScreenId::LoadMenu)), u"(null)");

    // ModelHooks serves the high score tables from the rows stored under 80, so this entry is
    // found only while HighScoreMenu has that number. Selection 1 picks the second row, as rows
    // count from 0.
    models.rows[ScreenId::HighScoreMenu] = {u"Classic", u"Timed"};
    flowState().highScoreListSelection = 1;
    EXPECT_EQ(textOfString(titleOf(ScreenId::HighScoreView)), u"Timed");

    // The same arrangement as above, with the experience names read from the rows under 84.
    models.rows[ScreenId::ExperiencesMenu] = {u"First steps", u"Deep diver"};
    Experiences::statics().selectedExperience = 1;
    EXPECT_EQ(textOfString(textOf(ScreenId::ExperiencesView)), u"Deep diver");

    (*TextTable::statics().texts)[ExperienceTexts::TITLE_TEXT] = String::fromUtf16(u"{0} of {1} unlocked");
    // Three different experiences are unlocked, so {0} becomes 3. The 12 put in for {1} is not the
    // length of the model list, which holds two rows here.
    for (int32_t n : {2, 5, 9})
        Experiences::unlockExperience(n);
    EXPECT_EQ(textOfString(textOf(ScreenId::ExperiencesMenu)), u"3 of 12 unlocked");

    // Page 1 is chosen because ModelHooks answers "Story" for page 0; a page number that was
    // ignored would show.
    screenHookState().aboutPage = 1;
    EXPECT_EQ(textOfString(textOf(ScreenId::AboutView)), u"Makers");

    // Without a list model nothing is asked.
    setFlowHooks(nullptr);
    // The selection and the rows are still in place from the steps above, so the null title comes
    // from the missing hooks alone.
    EXPECT_EQ(textOfString(titleOf(ScreenId::HighScoreView)), u"(null)");
}

}  // namespace
