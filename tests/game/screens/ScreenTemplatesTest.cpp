// The templates: when each draws, which background, scene and body it draws, that it lets go of
// its title and text, the busy grid, the paged view's header and page steps, the Outro's picture,
// and the experiences menu's list following its selection.
#include <string>
#include <vector>

#include "GameNames.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/BackgroundCache.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/BusyScreen.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/FlowCodes.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ListScreen.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/OutroScreen.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/PackedBoxes.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/PagedView.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenBackgrounds.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenCatalogue.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenKinds.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenTemplates.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScrollArrows.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/Experiences.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScreenHookState.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextScreen.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextTable.h"
#include "tests/game/screens/ScreenFixture.h"

namespace {

using screen_test::ScreenTest;
using Scenes = std::vector<std::string>;

class ScreenTemplatesTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        createTextScreens();
        recording = std::make_unique<play_test::RecordingScreen>(480, 800);
    }
    // Paints a catalogued screen into the recording surface; answers the drawing calls it made.
    int32_t paintScreenCounted(int32_t screen, bool full) {
        s().currentScreen = screen;
        recording->recorder().calls.clear();
        scenes.clear();
        PointerInput::stepPointerState();
        s().fullRepaintThisPaint = full ? 1 : 0;
        beginFrame(recording->graphics());
        EXPECT_TRUE(ScreenCatalogue::paintScreen(screen)) << screen;
        endFrame();
        s().fullRepaintThisPaint = 0;
        return static_cast<int32_t>(recording->recorder().calls.size());
    }
    std::unique_ptr<play_test::RecordingScreen> recording;
};

// Screens that draw on every paint: the play and result screens, the high scores after a game, the
// key gem scene (drawn by its module) and the busy screens' progress bar.
bool drawsOnEveryPaint(int32_t screen) {
    const ScreenCatalogue::TemplatePainter paint = ScreenCatalogue::entryOf(screen).paint;
    return paint == ScreenTemplates::paintGameScreen || paint == ScreenTemplates::paintLevelResult ||
           paint == ScreenTemplates::paintHighScoresAfterGame || paint == ScreenTemplates::paintBusyScreen;
}

// A static screen costs no drawing in a paint that is neither a full repaint nor a new selection.
TEST_F(ScreenTemplatesTest, StaticScreensDrawNothingWithoutAFullRepaint) {
    for (int32_t screen = 1; screen < FlowCodes::SCREEN_LIMIT; ++screen) {
        if (!ScreenCatalogue::isCatalogued(screen) || drawsOnEveryPaint(screen)) continue;
        SCOPED_TRACE("screen " + std::to_string(screen));
        s().currentScreen = screen;
        rememberListSelection();
        EXPECT_EQ(paintScreenCounted(screen, false), 0);
        EXPECT_GT(paintScreenCounted(screen, true) + static_cast<int32_t>(scenes.size()),
                  screen == ScreenId::VolumeChange ? -1 : 0);
    }
}

TEST_F(ScreenTemplatesTest, WhilePausedEveryTemplateDrawsInFull) {
    s().GameState = GameStates::PAUSED;
    s().currentScreen = ScreenId::HelpView;
    EXPECT_GT(paintScreenCounted(ScreenId::HelpView, false), 0);
    EXPECT_GT(paintScreenCounted(ScreenId::VolumeChange, false), 0);
    s().GameState = GameStates::RUNNING;
    EXPECT_EQ(paintScreenCounted(ScreenId::VolumeChange, true), 0);  // the last frame stays
}

// A template owns its title and text and lets go of them whether it draws or not; only a text
// screen that takes the text keeps it.
TEST_F(ScreenTemplatesTest, EveryTemplateGivesItsTitleAndTextBack) {
    for (int32_t screen = 1; screen < FlowCodes::SCREEN_LIMIT; ++screen) {
        const ScreenCatalogue::Entry& entry = ScreenCatalogue::entryOf(screen);
        if (entry.paint == nullptr) continue;
        for (bool full : {false, true}) {
            SCOPED_TRACE("screen " + std::to_string(screen) + (full ? " full" : ""));
            s().currentScreen = screen;
            forgetListSelection();
            StringRef title = String::fromUtf16(u"Title");
            StringRef text = String::fromUtf16(u"Text");
            beginPaint(full);
            entry.paint(ScreenCatalogue::kindOf(screen), title, text);
            endPaint();
            EXPECT_EQ(title->referenceCount(), 1);
            const bool keptByTextScreen = TextScreen::statics().screenText.get() == text.get();
            EXPECT_EQ(text->referenceCount(), keptByTextScreen ? 2 : 1);
            TextScreen::statics().screenText = nullptr;
        }
    }
}

TEST_F(ScreenTemplatesTest, EachTemplateDrawsTheBackgroundAndScenesOfItsKind) {
    struct Case {
        int32_t screen;
        Scenes scenes;
    };
    const Case cases[] = {
        {ScreenId::Game, {"play decorations", "play live"}},
        {ScreenId::LevelResult, {"play decorations", "play live", "tally"}},
        {ScreenId::HighScoreViewAfterGame, {"play decorations", "play live"}},
        {ScreenId::HighScoreViewAfterAdventureResult, {"result scene"}},
        {ScreenId::AdventureRoom, {"room background", "room actors"}},
        {ScreenId::KeyGemView, {"room background", "room actors", "key gems"}},
        {ScreenId::TreasureChamber, {"treasure shower"}},
        {ScreenId::AdventureResult, {"result scene"}},
        {ScreenId::LocationSelection, {"room background", "room actors"}},
        {ScreenId::HelpMenu, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("screen " + std::to_string(c.screen));
        BackgroundCache::reset();
        paintScreenCounted(c.screen, true);
        EXPECT_EQ(scenes, c.scenes);
    }
    // Without a full repaint the key gem scene still draws itself.
    paintScreenCounted(ScreenId::KeyGemScoring, false);
    EXPECT_EQ(scenes, (Scenes{"key gems"}));
    paintScreenCounted(ScreenId::AdventureRoom, false);
    EXPECT_EQ(scenes, Scenes{});
}

// Kinds without a background, and numbers that are no kind, draw none; a text view whose screen
// has no text screen draws its frame and no text.
TEST_F(ScreenTemplatesTest, KindsWithoutABackgroundAndViewsWithoutATextDrawOnlyWhatTheyHave) {
    for (int32_t kind :
         {ScreenKind::BARE, ScreenKind::FRAMED_SOFT_KEYS, ScreenKind::BARE_ALSO, 13, -1, 1000}) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        recording->recorder().calls.clear();
        scenes.clear();
        beginFrame(recording->graphics());
        paintScreenBackground(kind);
        endFrame();
        EXPECT_TRUE(recording->recorder().calls.empty());
        EXPECT_TRUE(scenes.empty());
    }
    ASSERT_FALSE(currentTextScreen());
    EXPECT_GT(paintScreenCounted(ScreenId::HelpView, true), 0);
    EXPECT_TRUE(screen_test::textsOf(*recording).empty());
}

// The result tally paints while the level result counts as the play screen being active.
TEST_F(ScreenTemplatesTest, TheLevelResultCountsAsPlayWhileItPaints) {
    static int32_t kindDuringTally = -1;
    screenPaintHooks().paintTally = [] { kindDuringTally = menuScreenKind(); };
    EXPECT_EQ(menuScreenKind(), ScreenKind::MENU);
    paintScreenCounted(ScreenId::LevelCompleted, false);
    EXPECT_EQ(kindDuringTally, ScreenKind::PUZZLE);
    EXPECT_FALSE(isTallyPaintActive());
    EXPECT_EQ(menuScreenKind(), ScreenKind::MENU);
}

// The busy backdrop's grid: columns every 288 pixels from 48, rows every 288 from 96, none that
// would not fit.
TEST_F(ScreenTemplatesTest, TheBusyGridHasOnlyTheLinesThatFit) {
    struct Case {
        int32_t w, h;
        std::vector<int32_t> bounds;
    };
    const Case cases[] = {
        {48, 96, {0, 0, 0, 0}},
        {49, 96, {48, 0, 1, 96}},
        {48, 97, {0, 96, 48, 1}},
        {340, 400, {0, 0, 340, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        resize(c.w, c.h);
        beginPaint();
        ScreenTemplates::paintBusyBackdrop(nullptr);
        endPaint();
        EXPECT_EQ(surface->boundsOf(BusyScreen::GRID_COLOUR), c.bounds);
    }
    EXPECT_EQ(surface->at(336, 10), static_cast<uint32_t>(BusyScreen::GRID_COLOUR));
    EXPECT_EQ(surface->at(10, 384), static_cast<uint32_t>(BusyScreen::GRID_COLOUR));
}

// A busy screen first painted before its notice's text was loaded (the first menu load reloads
// the texts) draws the backdrop again with the notice once the text is there, and then only its
// progress bar again.
TEST_F(ScreenTemplatesTest, ABusyScreenDrawsItsNoticeWhenItsTextArrives) {
    const StringRef notice = String::fromUtf16(u"Loading");
    auto paintBusy = [this](bool full, const StringRef& text) {
        recording->recorder().calls.clear();
        s().fullRepaintThisPaint = full ? 1 : 0;
        beginFrame(recording->graphics());
        ScreenTemplates::paintBusyScreen(ScreenKind::WHITE, nullptr, text);
        endFrame();
        s().fullRepaintThisPaint = 0;
        std::vector<std::string> texts;
        for (const play_test::DrawCall& call : recording->recorder().callsOf("text"))
            texts.push_back(call.text);
        return std::make_pair(recording->recorder().calls.size(), texts);
    };
    const auto first = paintBusy(true, nullptr);
    const auto barOnly = paintBusy(false, nullptr);
    EXPECT_GT(first.first, barOnly.first);
    const auto arrived = paintBusy(false, notice);
    EXPECT_EQ(arrived.second, std::vector<std::string>{"Loading"});
    EXPECT_GT(arrived.first, barOnly.first + 1);
    const auto after = paintBusy(false, notice);
    EXPECT_EQ(after.first, barOnly.first);
    EXPECT_TRUE(after.second.empty());
    // The next busy screen starts over with its full repaint.
    EXPECT_EQ(paintBusy(true, notice).second, std::vector<std::string>{"Loading"});
    EXPECT_EQ(paintBusy(false, notice).first, barOnly.first);
}

// The page arrows stand inside the text panel, clear of its border band (10 px at most, the ornate
// frame's), and the page name's box, which reaches 2.5 times the gap between the previous arrow and
// the name's left edge further out on both sides, lies between them.
TEST_F(ScreenTemplatesTest, ThePageArrowsStandInsideThePanelAndTheNameBetweenThem) {
    EXPECT_EQ(PagedView::pageNameBox(), packBox(77, 164, 326, 76));
    resize(800, 480);
    EXPECT_EQ(PagedView::pageNameBox(), packBox(100, 134, 600, 84));
    constexpr int32_t kBorderBand = 10;
    for (const auto& [width, height] : {std::pair{480, 800}, std::pair{800, 480}}) {
        resize(width, height);
        const LayoutMetrics& m = layoutMetrics;
        const LayoutBox& panel = m.textViewPanelBox;
        const LayoutBox& previous = m.previousPageArrowBox;
        const LayoutBox& next = m.nextPageArrowBox;
        EXPECT_GE(boxX(previous), boxX(panel) + kBorderBand) << width;
        EXPECT_LE(boxX(next) + boxWidth(next), boxX(panel) + boxWidth(panel) - kBorderBand) << width;
        const LayoutBox name = PagedView::pageNameBox();
        EXPECT_GE(boxX(name), boxX(previous) + boxWidth(previous)) << width;
        EXPECT_LE(boxX(name) + boxWidth(name), boxX(next)) << width;
    }
}

TEST_F(ScreenTemplatesTest, PageArrowsShowOnlyTowardsPagesThatExist) {
    recordSprites();
    auto arrows = [this](int32_t page, int32_t count) {
        sprites->calls.clear();
        beginPaint();
        ScreenTemplates::paintPageHeader(String::fromUtf16(u"Name"), page, count);
        endPaint();
        std::vector<int32_t> frames;
        for (const std::string& call : spriteCalls()) {
            const std::string prefix = "sprite " + std::to_string(SET_SCROLL_ARROW_SPRITE) + " ";
            if (call.rfind(prefix, 0) == 0) frames.push_back(std::stoi(call.substr(call.rfind(' ') + 1)));
        }
        return frames;
    };
    constexpr int32_t kLeftFrame = 3, kRightFrame = 1;
    EXPECT_EQ(arrows(0, 12), (std::vector<int32_t>{kRightFrame}));
    EXPECT_EQ(arrows(5, 12), (std::vector<int32_t>{kLeftFrame, kRightFrame}));
    EXPECT_EQ(arrows(11, 12), (std::vector<int32_t>{kLeftFrame}));
    EXPECT_EQ(arrows(0, 1), (std::vector<int32_t>{}));
}

// The About page wraps within its page count (it never names a page that does not exist) and
// announces the change; the experiences view wraps within its twelve pages.
TEST_F(ScreenTemplatesTest, PageStepsWrapWithinThePages) {
    int32_t& aboutPage = screenHookState().aboutPage;
    s().currentScreen = ScreenId::AboutView;
    struct Case {
        int32_t pages, from, step, to;
    };
    const Case cases[] = {{2, 0, 1, 1}, {2, 1, 1, 0}, {2, 0, -1, 1}, {3, 2, 1, 0}, {0, 0, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pages) + " pages, from " + std::to_string(c.from));
        models.aboutPages = c.pages;
        aboutPage = c.from;
        s().postedCommand = -1;
        stepPagedView(c.step);
        EXPECT_EQ(aboutPage, c.to);
        EXPECT_EQ(s().postedCommand, FlowCodes::PAGE_CHANGED_KEY);
    }
    s().currentScreen = ScreenId::ExperiencesView;
    Experiences::statics().selectedExperience = 11;
    rememberListSelection();
    stepPagedView(1);
    EXPECT_EQ(Experiences::statics().selectedExperience, 0);
    EXPECT_EQ(rememberedListSelection(), -1);  // the page's text is made again at the next paint
    stepPagedView(-1);
    EXPECT_EQ(Experiences::statics().selectedExperience, 11);
}

TEST_F(ScreenTemplatesTest, TheExperiencesViewShowsALockedExperienceInTheLockedFont) {
    models.rows[ScreenId::ExperiencesMenu] = {u"First steps", u"Deep diver"};
    Experiences::unlockExperience(0);  // experience 1 stays locked
    for (int32_t shown : {0, 1}) {
        Experiences::statics().selectedExperience = shown;
        paintScreenCounted(ScreenId::ExperiencesView, true);
        bool found = false;
        for (const play_test::DrawCall& t : recording->recorder().callsOf("text")) {
            if (t.text != (shown == 0 ? "First steps" : "Deep diver")) continue;
            found = true;
            EXPECT_EQ(
                static_cast<uint32_t>(t.colour),
                screen_test::fontColour(shown == 0 ? PagedView::NAME_FONT : PagedView::LOCKED_NAME_FONT));
        }
        EXPECT_TRUE(found);
    }
    EXPECT_FALSE(PagedView::experiencePageFlag());
}

// The Outro shows the picture the unload loaded, and nothing in its place when none is held (the
// splash stages have let theirs go).
TEST_F(ScreenTemplatesTest, TheOutroDrawsOnlyAPictureItHolds) {
    (*TextTable::statics().texts)[OutroScreen::HEADING_TEXT] = String::fromUtf16(u"The end");
    (*TextTable::statics().texts)[OutroScreen::STORY_TEXT] = String::fromUtf16(u"The riddles are solved.");
    s().splashImage = nullptr;
    paintScreenCounted(ScreenId::Outro, true);
    const LayoutBox box = layoutMetrics.outroImageBox;
    const int32_t cx = boxX(box) + boxWidth(box) / 2, cy = boxY(box) + boxHeight(box) / 2;
    EXPECT_EQ(screen_test::pixelOf(*recording, cx, cy), 0xFFFFFFu);
    EXPECT_EQ(screen_test::textsOf(*recording),
              (std::vector<std::string>{"The end", "The riddles are solved."}));

    Ref<Image> picture = Image::createMutableImage(40, 20);
    Ref<Graphics> pictureGraphics = picture->getGraphics();
    pictureGraphics->setColor(0x3A1404);
    pictureGraphics->fillRect(0, 0, 40, 20);
    s().splashImage = ObjectRef(picture.get());
    paintScreenCounted(ScreenId::Outro, true);
    EXPECT_EQ(screen_test::pixelOf(*recording, cx, cy), 0x3A1404u);
    EXPECT_EQ(screen_test::pixelOf(*recording, cx - 21, cy), 0xFFFFFFu);

    s().exitingFlag = 1;  // leaving: only the frame and the soft keys
    paintScreenCounted(ScreenId::Outro, true);
    EXPECT_TRUE(screen_test::textsOf(*recording).empty());
}

// The experiences menu remembers its selection before its list paints; the list still keeps the
// selected row in view after a page step with the arrows.
TEST_F(ScreenTemplatesTest, TheExperiencesListFollowsItsSelection) {
    std::vector<std::u16string> names;
    for (int32_t i = 0; i < 12; ++i)
        names.push_back(u"Experience " + std::u16string(1, static_cast<char16_t>(u'A' + i)));
    models.rows[ScreenId::ExperiencesMenu] = names;
    s().currentScreen = ScreenId::ExperiencesMenu;
    Experiences::statics().selectedExperience = 0;
    paintScreenCounted(ScreenId::ExperiencesMenu, true);
    ListScreen::window().followSelection = false;  // as after a page step with the arrows
    const int32_t firstShown = ListScreen::window().firstVisible;
    const int32_t last = firstShown + ListScreen::window().shown - 1;
    ASSERT_LT(last, 11);
    Experiences::statics().selectedExperience = last + 1;  // the down key
    paintScreenCounted(ScreenId::ExperiencesMenu, false);
    const ListScreen::Window& window = ListScreen::window();
    EXPECT_LE(window.firstVisible, last + 1);
    EXPECT_GT(window.firstVisible + window.shown, last + 1);
}

}  // namespace
