// The screen painters over the content pack that the build compiles: the shadowed heading and digit
// fonts drawn through the application object with the pack's fonts, and every text screen that a
// screen of the pack shows lying inside the panel its template frames it with, at both screen sizes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameNames.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/FlowCodes.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/PackedBoxes.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/PagedView.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenCatalogue.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenFlow.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenTemplates.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextScreen.h"
#include "host/graphics/Anchor.h"
#include "tests/game/content/LoadedPack.h"
#include "tests/game/text/DrawingSurface.h"

namespace {

class ScreenPackTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string failure = loaded_pack::load(VESK_BINARY_DIR, 480, 800);
        ASSERT_EQ(failure, "") << "could not load " << failure;
        application = makeRef<MainApplication>();
        FontTable::setDrawHooks(application.get());
    }
    void TearDown() override {
        FontTable::setDrawHooks(nullptr);
        application.clear();
        loaded_pack::release();
    }
    VirtualRef<MainApplication> application;
};

// A shadowed font draws its shadow font moved left and down, then its own font in place, and
// advances as its own font does: the same pixels as the two drawn one after the other.
TEST_F(ScreenPackTest, TheShadowedFontsDrawTheirShadowAndTheirText) {
    struct Case {
        int32_t font, shadowFont, textFont, dx, dy;
    };
    const Case cases[] = {{4, 5, 3, -2, 2}, {11, 12, 10, -2, 4}};
    const StringRef text = String::fromUtf16(u"Level 12: 3400");
    for (const Case& c : cases) {
        SCOPED_TRACE("font " + std::to_string(c.font));
        DrawingSurface shadowed(240, 60), layered(240, 60);
        const int32_t advance =
            drawStringOn(c.font, shadowed.graphics(), text, 20, 20, Anchor::TOP | Anchor::LEFT);
        drawStringOn(c.shadowFont, layered.graphics(), text, 20 + c.dx, 20 + c.dy,
                     Anchor::TOP | Anchor::LEFT);
        const int32_t textAdvance =
            drawStringOn(c.textFont, layered.graphics(), text, 20, 20, Anchor::TOP | Anchor::LEFT);
        EXPECT_GT(advance, 0);
        EXPECT_EQ(advance, textAdvance);
        EXPECT_EQ(shadowed.maskOf(DrawingSurface::kBackground), layered.maskOf(DrawingSurface::kBackground));
        int32_t differing = 0;
        for (int32_t y = 0; y < 60; ++y)
            for (int32_t x = 0; x < 240; ++x)
                differing += shadowed.at(x, y) != layered.at(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0);
        EXPECT_GT(240 * 60 - shadowed.countOf(DrawingSurface::kBackground), 100);  // something was drawn
    }
}

// The panel a template frames a text screen with; an empty box for templates that show none.
LayoutBox panelOf(int32_t screen) {
    const ScreenCatalogue::TemplatePainter paint = ScreenCatalogue::entryOf(screen).paint;
    const LayoutMetrics& m = layoutMetrics;
    if (paint == ScreenTemplates::paintMessage) return m.messagePanelBox;
    if (paint == ScreenTemplates::paintTextView || screen == ScreenId::ExperiencesView ||
        screen == ScreenId::AboutView)
        return m.textViewPanelBox;
    return {};
}

void expectInside(const TextScreenRef& textScreen, const LayoutBox& panel, const std::string& what) {
    ASSERT_TRUE(textScreen) << what;
    const LayoutBox box{textScreen->boxSize, textScreen->boxPosition};
    EXPECT_GE(boxX(box), boxX(panel)) << what;
    EXPECT_GE(boxY(box), boxY(panel)) << what;
    EXPECT_LE(boxX(box) + boxWidth(box), boxX(panel) + boxWidth(panel)) << what;
    EXPECT_LE(boxY(box) + boxHeight(box), boxY(panel) + boxHeight(panel)) << what;
}

TEST_F(ScreenPackTest, EveryTextScreenLiesInsideItsTemplatesPanel) {
    for (const auto& [width, height] : {std::pair{480, 800}, std::pair{800, 480}}) {
        const std::string size = std::to_string(width) + " x " + std::to_string(height);
        computeLayout(width, height);
        createTextScreens();
        // The text screens that templates name themselves: the more-games dialog's message and the
        // experiences summary.
        expectInside(textScreenAt(4), layoutMetrics.messagePanelBox, size + ", the more-games message");
        expectInside(textScreenAt(2), layoutMetrics.experiencesPanelBox, size + ", the experiences summary");
        // The text screens that the screens of the pack choose in their rows of the screen table.
        for (int32_t screen = 1; screen < FlowCodes::SCREEN_LIMIT; ++screen) {
            const int32_t content = ScreenFlow::screenCell(screen, 2);
            if ((content & 0xFF) != FlowCodes::CONTENT_TEXT) continue;
            const LayoutBox panel = panelOf(screen);
            if (panel.size == 0) continue;
            const TextScreenRef shown = textScreenAt((content >> 8) & 0xFF);
            expectInside(shown, panel, size + ", screen " + std::to_string(screen));
            // A paged view's text stands below its page header.
            if (shown && (screen == ScreenId::ExperiencesView || screen == ScreenId::AboutView)) {
                const LayoutBox header = PagedView::pageNameBox();
                EXPECT_GE(boxY(LayoutBox{shown->boxSize, shown->boxPosition}),
                          boxY(header) + boxHeight(header))
                    << size << ", screen " << screen;
            }
        }
    }
}

}  // namespace
