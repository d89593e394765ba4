/*
 * Paints a closing screen in layers: frame, picture, heading, story and soft keys. Each of the
 * three middle parts pushes its own clip box, draws centred in it and pops it again, so the parts
 * do not depend on each other. A part whose picture, text or box is not available is left out
 * while the others are still painted.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/OutroScreen.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/PackedBoxes.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenBackgrounds.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenKinds.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenTemplates.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/SplashScreens.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/TemplateSoftKeys.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FontTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextLayout.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextTable.h"
#include "host/graphics/Anchor.h"

using namespace OutroScreen;

namespace {

constexpr int32_t kCentred = Anchor::HCENTER | Anchor::VCENTER;

// A layout box whose x may lie left of the screen on narrow screens (the packed x read signed).
bool pushLayoutBox(const LayoutBox& box) {
    // The cast to 16 bits brings the sign back: a high half of 0xFFF6 reads as -10, where an
    // unsigned reading would give 65526.
    const int32_t x = static_cast<int16_t>(static_cast<uint32_t>(box.position) >> 16);
    return pushScreenBox(x, boxY(box), boxWidth(box), boxHeight(box));
}

}  // namespace

namespace ScreenTemplates {

void paintOutro(int32_t, StringRef title, StringRef) {
    if (!repaintTest()) return;
    paintScreenFrame(ScreenKind::WHITE_OUTRO, std::move(title));
    if (mainStatics().exitingFlag == 0) {
        paintOutroImage();
        paintOutroHeading();
        paintOutroText();
    }
    paintTemplateSoftKeys(ScreenKind::WHITE_OUTRO);
}

void paintOutroImage() {
    // The splash stages let go of their pictures; only a picture still held is drawn.
    const Ref<Image> image = SplashScreens::splashImage();
    const Ref<Graphics> g = frameGraphics();
    // The push stands last in the test, so nothing has been pushed when the picture or the
    // graphics is missing and the early return needs no pop.
    if (!image || !g || !pushLayoutBox(layoutMetrics.outroImageBox)) return;
    const ClipStack::Statics& clip = ClipStack::statics();
    // Half the current clip size is the middle of the box just pushed, and the anchor puts the
    // picture's own centre there.
    g->drawImage(image, clip.currentWidth / 2, clip.currentHeight / 2, kCentred);
    popClip();
}

void paintOutroHeading() {
    const LayoutBox& box = layoutMetrics.outroHeadingBox;
    if (!pushClipPacked(box.size, box.position)) return;
    drawAnchoredText(HEADING_FONT, getText(HEADING_TEXT), kCentred);
    popClip();
}

void paintOutroText() {
    const LayoutMetrics& m = layoutMetrics;
    const StringRef story = getText(STORY_TEXT);
    if (!story) return;
    // The story is measured with the same two fonts that draw it below; with other fonts the
    // height would not match the drawn text.
    const int32_t height =
        breakLines(m.outroTextWidth, m.outroTextHeight, story, STORY_HEADING_FONT, STORY_BODY_FONT);
    LayoutBox outer = m.outroTextOuterBox;
    LayoutBox inner = m.outroTextInnerBox;
    if (height > m.outroTextHeight) {
        // The inner box is made exactly as tall as the story. The outer one keeps its margin
        // around it: with a text height of 100 and a tall outer height of 120, a story of 150 gets
        // an outer box of 170.
        inner = packBox(m.outroTallInnerX, m.outroTallInnerY, m.outroTextWidth, height);
        outer = packBox(m.outroTallOuterX, m.outroTallOuterY, m.outroTallOuterWidth,
                        height + m.outroTallOuterHeight - m.outroTextHeight);
    }
    if (!pushClipPacked(outer.size, outer.position)) return;
    // The inner pop belongs inside this test and the outer pop after it, so the clip stack stays
    // balanced even when the inner box is refused.
    if (pushClipPacked(inner.size, inner.position)) {
        const ClipStack::Statics& clip = ClipStack::statics();
        drawTextBox(frameGraphics(), 0, 0, clip.currentWidth, clip.currentHeight, story, STORY_HEADING_FONT,
                    STORY_BODY_FONT, kCentred, true);
        popClip();
    }
    popClip();
}

}  // namespace ScreenTemplates
