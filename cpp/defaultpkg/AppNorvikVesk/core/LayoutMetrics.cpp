/*
 * Works out the pixel positions and sizes of the screen elements from the screen's width and
 * height and keeps them in one global, layoutMetrics. computeLayout stores the size, decides
 * between landscape and portrait, and runs one helper per group of elements; packedLayoutBox then
 * hands out single boxes by number. The helpers overwrite fields in place and do not start from a
 * cleared state, so a value that one orientation leaves unwritten survives from the previous call.
 * Several groups repeat the same formula for parts that must line up, and those have to be changed
 * together.
 */
#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"

LayoutMetrics layoutMetrics;

namespace {

// How far the adventure room's scene runs on below the bottom of a landscape screen.
constexpr int32_t kRoomBelowLandscapeScreen = 80;

// a * b / d with the product in 64 bits; the division rounds toward zero, as the formulas expect
// for negative numerators.
int32_t scaled(int32_t a, int32_t b, int32_t d) {
    // The factors are ratios to a base size: scaled(130, H - 226, 254) is exactly 130 at H = 480,
    // and 191 at H = 600 (48620 / 254, cut off).
    return static_cast<int32_t>(int64_t{a} * b / d);
}

void computeSharedValues(LayoutMetrics& m, int32_t W, int32_t H, bool landscape) {
    m.contentWidth = W;
    m.contentHeight = H;
    m.screenBox = makeLayoutBox(W, H, 0, 0);
    // The ground line lies on the top edge of the 52 px soft-key band, the same height as
    // softKeyTop.
    m.groundLineY = H - 52;
    m.messageWidthBase = landscape ? W - 180 : W - 144;
    m.softKeyBandHeight = 52;
    m.listRowStep = 50;
    m.roomSceneBox = makeLayoutBox(W, landscape ? H + kRoomBelowLandscapeScreen : H, 0, 0);
}

// The arguments of makeLayoutBox are width, height, x, y. A width of W - 2m at x = m centres a
// box, as with W - 180 at 90, so a changed margin has to be changed in both places.
void computeBoxTable(LayoutMetrics& m, int32_t W, int32_t H, bool landscape) {
    bool L = landscape;
    // Leaves 240 px free on the left and 8 px on the right: 240 + (W - 248) = W - 8.
    m.softKeyGapBox = makeLayoutBox(W - 248, 46, 240, H - 52);
    m.contentBox = makeLayoutBox(W, H, 0, 0);
    m.titleBandBox = makeLayoutBox(W, L ? 56 : 106, 0, 0);
    m.titleBox = makeLayoutBox(W - 8, L ? 52 : 104, 4, 2);
    m.experiencesTextBox = L ? makeLayoutBox(W - 140, 84, 70, 254) : makeLayoutBox(W - 100, 84, 50, 310);
    m.experiencesPanelBox = L ? makeLayoutBox(W - 128, 104, 64, 80) : makeLayoutBox(W - 88, 104, 44, 132);
    m.shortTextScreenBox = L ? makeLayoutBox(W - 180, 84, 90, 90) : makeLayoutBox(W - 144, 84, 72, 142);
    // This box and lowerTextScreenBox share a bottom edge, H - 116 in landscape (124 + H - 240 and
    // 248 + H - 364) and H - 114 in portrait. Moving a top means taking the same amount off the
    // height.
    m.highScoreListBox =
        L ? makeLayoutBox(W - 180, H - 240, 90, 124) : makeLayoutBox(W - 144, H - 278, 72, 164);
    m.lowerTextScreenBox =
        L ? makeLayoutBox(W - 180, H - 364, 90, 248) : makeLayoutBox(W - 144, H - 388, 72, 274);
    m.pageNumberBox = L ? makeLayoutBox(W - 180, 42, 90, 90) : makeLayoutBox(W - 144, 32, 72, 130);
    m.pagedTextBox = L ? makeLayoutBox(W - 180, 84, 90, 134) : makeLayoutBox(W - 144, 76, 72, 164);
    // The message panel's text keeps clear of the panel's inner ornament on both sides.
    m.messageTextBox = L ? makeLayoutBox(W - 168, 156, 84, scaled(130, H - 226, 254) + 36)
                         : makeLayoutBox(W - 143, 154, 71, scaled(144, H - 226, 286) + 36);
    m.panelHeadingBox = L ? makeLayoutBox(W - 128, 44, 64, scaled(43, H - 24, 76) - 56)
                          : makeLayoutBox(W - 88, 44, 44, scaled(143, H - 24, 244) - 56);
    m.tallPanelBox = makeLayoutBox(W - 88, H - 306, 44, 154);
    // Lies 10 px inside outroTextOuterBox on all four sides; the scaled term is the textY of
    // computeOutro and must match it.
    m.outroTextInnerBox = makeLayoutBox(W - 108, 60, 54, scaled(179, H - 80, 216) + 10);
    m.outroHeadingBox = makeLayoutBox(W - 98, 42, 50, scaled(26, H - 42, 47));
}

// Styles 0 and 1: rows 308 wide, centred on the screen.
void computeMainMenuStyles(LayoutMetrics& m, int32_t W, int32_t H, bool L) {
    // At W = 640 this is 166, leaving 166 px on each side.
    int32_t x = (W - 308) / 2;
    int32_t downArrowX = L ? x + 126 : x + 130;
    // Puts the 46 px arrow flush with the bottom of the list box: in landscape H - 106 + 46 = H -
    // 60, and 60 + (H - 120) is the same. Style 1 starts lower but ends at that line too, so both
    // styles share the arrow.
    int32_t downArrowY = L ? H - 106 : H - 104;

    LayoutBox* s0 = m.listStyles[0].pairs;
    int32_t top0 = L ? 60 : 56;  // list box top; the rows start 48 below it
    int32_t rows0 = top0 + 48;
    s0[0] = makeLayoutBox(308, L ? H - 120 : H - 114, x, top0);
    // The rows stop at H - 112 in landscape and H - 110 in portrait, 6 px above the down arrow.
    s0[2] = makeLayoutBox(308, L ? H - 220 : H - 214, x, rows0);
    s0[3] = makeLayoutBox(308, 60, x, rows0);
    // Pairs 4, 6 and 14 are pairs 3, 5 and 13 made 38 px taller at the same position.
    s0[4] = makeLayoutBox(308, 98, x, rows0);
    s0[5] = makeLayoutBox(308, 38, x, rows0 + 12);
    s0[6] = makeLayoutBox(308, 76, x, rows0 + 12);
    s0[7] = makeLayoutBox(50, 46, x + 130, top0);
    s0[9] = makeLayoutBox(50, 46, downArrowX, downArrowY);
    s0[13] = makeLayoutBox(308, 54, x, rows0 + 4);
    s0[14] = makeLayoutBox(308, 92, x, rows0 + 4);

    LayoutBox* s1 = m.listStyles[1].pairs;
    int32_t top1 = L ? 64 : 112;
    int32_t rows1 = top1 + 48;
    s1[0] = makeLayoutBox(308, L ? H - 124 : H - 170, x, top1);
    s1[2] = makeLayoutBox(308, L ? H - 224 : H - 270, x, rows1);
    s1[3] = makeLayoutBox(308, 60, x, rows1);
    s1[4] = makeLayoutBox(308, 98, x, rows1);
    s1[5] = makeLayoutBox(308, 38, x, rows1 + 12);
    s1[6] = makeLayoutBox(308, 76, x, rows1 + 12);
    s1[7] = makeLayoutBox(50, 46, x + 130, top1);
    s1[9] = makeLayoutBox(50, 46, downArrowX, downArrowY);
    s1[11] = makeLayoutBox(54, 54, x, rows1 + 4);
    // Starting 22 px down centres this box in the 98 px height of pair 4: 22 + 54 + 22.
    s1[12] = makeLayoutBox(54, 54, x, rows1 + 22);
    s1[13] = makeLayoutBox(308, 54, x, rows1 + 4);
    s1[14] = makeLayoutBox(308, 92, x, rows1 + 4);
}

// Styles 2 and 3: framed lists as wide as the screen allows; style 3 sits lower, below the
// experiences panel.
void computeFramedStyle(LayoutMetrics& m, int32_t style, int32_t W, int32_t H, bool L) {
    LayoutBox* s = m.listStyles[style].pairs;
    bool experiences = style == 3;
    // Keeps the 50 px arrow near the middle at other widths: in landscape W = 640 gives 232 + 64 =
    // 296, and W = 800 gives 312 + 64 = 376.
    int32_t arrowX = L ? scaled(232, W - 178, 462) + 64 : scaled(172, W - 138, 342) + 44;
    if (L) {
        int32_t top = experiences ? 194 : 64;
        int32_t rows = experiences ? 250 : 122;
        s[0] = makeLayoutBox(W - 76, experiences ? H - 256 : H - 120, 38, top);
        // The inner box lies 26 px inside pair 0 on all four sides; in portrait it is 26 px at the
        // sides and 20 px above and below.
        s[1] = makeLayoutBox(W - 128, experiences ? H - 308 : H - 172, 64, experiences ? 220 : 90);
        s[2] = makeLayoutBox(W - 128, experiences ? H - 370 : H - 236, 64, rows);
        s[3] = makeLayoutBox(W - 128, 50, 64, rows);
        s[4] = makeLayoutBox(W - 128, 92, 64, rows);
        s[5] = makeLayoutBox(W - 140, 42, 70, rows + 4);
        s[6] = makeLayoutBox(W - 140, 84, 70, rows + 4);
        s[7] = makeLayoutBox(50, 46, arrowX, top);
        // Pairs 8 and 10 fill the 26 px strips between the outer and inner box, right and left.
        // Their y depends on the orientation but not on the style.
        s[8] = makeLayoutBox(26, 50, W - 64, 122);
        // The arrow ends on the bottom edge of pair 0: H - 62 for style 3 and H - 56 for style 2.
        s[9] = makeLayoutBox(50, 46, arrowX, experiences ? H - 108 : H - 102);
        s[10] = makeLayoutBox(26, 50, 38, 122);
        s[11] = makeLayoutBox(50, 50, 64, rows);
        s[12] = makeLayoutBox(50, 50, 64, rows + 22);
    } else {
        int32_t top = experiences ? 250 : 108;
        int32_t rows = experiences ? 306 : 166;
        s[0] = makeLayoutBox(W - 36, experiences ? H - 308 : H - 166, 18, top);
        s[1] = makeLayoutBox(W - 88, experiences ? H - 348 : H - 206, 44, experiences ? 270 : 128);
        s[2] = makeLayoutBox(W - 88, experiences ? H - 420 : H - 282, 44, rows);
        s[3] = makeLayoutBox(W - 88, 50, 44, rows);
        s[4] = makeLayoutBox(W - 88, 92, 44, rows);
        s[5] = makeLayoutBox(W - 100, 42, 50, rows + 4);
        s[6] = makeLayoutBox(W - 100, 84, 50, rows + 4);
        // Style 2's up arrow keeps its last landscape value in portrait.
        if (experiences) s[7] = makeLayoutBox(50, 46, arrowX, top);
        s[8] = makeLayoutBox(26, 50, W - 44, 166);
        s[9] = makeLayoutBox(50, 46, arrowX, H - 104);
        s[10] = makeLayoutBox(26, 50, 18, 166);
        s[11] = makeLayoutBox(50, 50, 44, rows);
        s[12] = makeLayoutBox(50, 50, 44, rows + 22);
    }
}

void computeSoftKeys(LayoutMetrics& m, int32_t W, int32_t H) {
    m.softKeyTop = H - 52;
    m.templateSoftKeyTop = H - 52;
    m.softKeyMinHeight = 46;
    m.softKeyLeftX = 8;
    m.softKeyRightLimit = W - 16;
    // The base widths here follow softKeyGapBox, which also uses W - 248 and the top H - 52.
    m.softKeyButtonWidthBase = W - 248;
    m.softKeyLabelWidthBase = W - 282;
}

void computeProgressBar(LayoutMetrics& m, int32_t W, int32_t H) {
    // The fractions centre the bar: 7/80 on each side plus 33/40 makes the whole width. At W = 640
    // the bar is 528 wide and starts at 56.
    m.progressBarWidth = scaled(33, W, 40);
    m.progressBarHeight = 26;
    m.progressBarX = scaled(7, W, 80);
    m.progressBarY = scaled(110, H - 26, 243);
    m.progressBarBox = makeLayoutBox(m.progressBarWidth, 26, m.progressBarX, m.progressBarY);
    // The text is 44 px high and starts 56 px above the bar, which leaves a gap of 12 px.
    m.busyTextBox = makeLayoutBox(m.progressBarWidth, 44, m.progressBarX, m.progressBarY - 56);
}

void computeSimpleList(LayoutMetrics& m, int32_t W, int32_t H) {
    m.simpleListHeight = scaled(37, H, 64);
    m.simpleListTop = scaled(27, H, 128);
    m.simpleListBox = makeLayoutBox(W - 84, m.simpleListHeight, 42, m.simpleListTop);
    m.simpleListRowHeight = 46;
    m.simpleListRowGap = 4;
    m.simpleListRowX = 42;
    m.simpleListRowWidth = W - 84;
    int32_t arrowOffset = scaled(180, W - 122, 358);
    // Equals simpleListTop + simpleListHeight, since 108/512 is 27/128 and 296/512 is 37/64. At H
    // = 480 that is 101 + 277 = 378.
    int32_t listBottom = scaled(108, H, 512) + scaled(296, H, 512);
    // The 26 px button ends 4 px above the list, mirroring the down button, which starts 4 px
    // below it.
    m.simpleListUpButtonY = m.simpleListTop - 30;
    m.simpleListDownButtonY = listBottom + 4;
    m.simpleListUpButtonBox = makeLayoutBox(38, 26, arrowOffset + 42, m.simpleListUpButtonY);
    m.simpleListUpIconBox = makeLayoutBox(14, 8, arrowOffset + 54, m.simpleListTop - 24);
    m.simpleListDownButtonBox = makeLayoutBox(38, 26, arrowOffset + 42, m.simpleListDownButtonY);
    m.simpleListDownIconBox = makeLayoutBox(14, 8, arrowOffset + 54, listBottom + 12);
    m.simpleListTitleGap = 26;
    m.simpleListTitleBand = 52;
}

void computeMessagePanels(LayoutMetrics& m, int32_t W, int32_t H, bool L) {
    // Only the space left beside the 226 px panel is scaled, so the panel keeps its height and
    // moves. messageTextBox repeats this formula.
    int32_t panelY = L ? scaled(130, H - 226, 254) : scaled(144, H - 226, 286);
    int32_t arrowX = L ? scaled(244, W - 154, 486) + 64 : scaled(184, W - 114, 366) + 44;
    m.messagePanelBox = makeLayoutBox(L ? W - 116 : W - 76, 226, L ? 58 : 38, panelY);
    // The arrow is 16 px high in landscape and 18 px in portrait, but ends 216 px below the panel
    // top either way, 10 px from the bottom, just as the up arrow starts 10 px from the top.
    m.messageDownArrowBox = makeLayoutBox(26, L ? 16 : 18, arrowX, panelY + (L ? 200 : 198));
    m.messageUpArrowBox = makeLayoutBox(26, 18, arrowX, panelY + 10);
    m.messageBoxWidth = L ? W - 128 : W - 88;
}

void computeTextViews(LayoutMetrics& m, int32_t W, int32_t H, bool L) {
    int32_t arrowX = L ? scaled(244, W - 154, 486) + 64 : scaled(184, W - 114, 366) + 44;
    // The same rectangle as the outer box of list style 2 in both orientations, so text views and
    // framed lists share one outline.
    m.textViewPanelBox = L ? makeLayoutBox(W - 76, H - 120, 38, 64) : makeLayoutBox(W - 36, H - 166, 18, 108);
    m.textViewDownArrowBox = makeLayoutBox(26, L ? 16 : 18, arrowX, L ? H - 110 : H - 108);
    m.textViewUpArrowBox = makeLayoutBox(26, 18, arrowX, L ? 100 : 140);
    m.pagedViewUpArrowBox = makeLayoutBox(26, 18, arrowX, L ? 224 : 250);
    // Copies the panel computed above, so it has to come after that assignment.
    m.highScoreFrameBox = m.textViewPanelBox;
    m.tallyAreaHeight = L ? H - 172 : H - 206;
    m.tallyOriginY = L ? 56 : 106;
    m.tallyOriginX = 0;
    m.gameOverBandTop = L ? H - 144 : H - 284;
    m.gameOverBandHeight = L ? 52 : 80;
    // Repeats the height of highScoreListBox; the two must stay equal for the table to fit its
    // box.
    m.highScoreTableHeight = L ? H - 240 : H - 278;
}

// The page arrows stand inside the text panel, clear of its border (the panel's band ends 24 px in
// from the screen's sides in portrait, 44 px in landscape); the page name keeps clear of them.
void computePagedView(LayoutMetrics& m, int32_t W, bool L) {
    m.previousPageArrowBox = L ? makeLayoutBox(44, 46, 50, 152) : makeLayoutBox(44, 46, 30, 178);
    // Mirrors the previous-page arrow: its right edge is W - 50 in landscape and W - 30 in
    // portrait, matching the left margins 50 and 30.
    m.nextPageArrowBox = L ? makeLayoutBox(44, 46, W - 94, 152) : makeLayoutBox(44, 46, W - 74, 178);
    // Top, left, width and height of the page name are those of pagedTextBox, and pageArrowLeft
    // and pageArrowWidth repeat previousPageArrowBox, so a change to either box is needed here as
    // well.
    m.pageNameTop = L ? 134 : 164;
    m.pageNameLeft = L ? 90 : 72;
    m.pageNameWidth = L ? W - 180 : W - 144;
    m.pageArrowWidth = 44;
    m.pageArrowLeft = L ? 50 : 30;
    m.pageNameHeight = L ? 84 : 76;
}

void computeOutro(LayoutMetrics& m, int32_t W, int32_t H, bool L) {
    int32_t textY = scaled(179, H - 80, 216);
    m.outroTextOuterBox = makeLayoutBox(W - 88, 80, 44, textY);
    m.outroImageBox = L ? makeLayoutBox(320, 98, scaled(41, W - 320, 80), scaled(74, H - 98, 207))
                        : makeLayoutBox(320, 100, scaled(41, W - 320, 80), scaled(146, H - 100, 412));
    m.outroTextHeight = 60;
    // The tall values restate the outer and inner text boxes as single numbers: 10 px in from the
    // outer edge, and 80 - 2 * 10 = 60 px of text height.
    m.outroTallInnerY = textY + 10;
    m.outroTallInnerX = 54;
    m.outroTallOuterHeight = 80;
    m.outroTallOuterY = textY;
    m.outroTallOuterX = 44;
    m.outroTextWidth = W - 108;
    m.outroTallOuterWidth = W - 88;
}

void computeSoundQuestion(LayoutMetrics& m, int32_t W, int32_t H) {
    int32_t x = (W - 396) / 2;
    int32_t y = scaled(59, H, 128);
    m.soundQuestionBox = makeLayoutBox(396, scaled(73, H, 256), x, y);
    // The icon ends 24 px above the question box (76 - 52), and 172 brings it to within a pixel of
    // the middle of the 396 px width.
    m.soundQuestionIconBox = makeLayoutBox(54, 52, x + 172, y - 76);
}

void computeExperiencesArrows(LayoutMetrics& m, int32_t W, bool L) {
    // The arrows stand beside experiencesPanelBox, up on the left and down on the right, touching
    // its edges: 38 + 26 = 64 is the panel's left side in landscape, 18 + 26 = 44 in portrait.
    m.experiencesUpArrowBox = L ? makeLayoutBox(26, 50, 38, 106) : makeLayoutBox(26, 50, 18, 158);
    m.experiencesDownArrowBox = L ? makeLayoutBox(26, 50, W - 64, 106) : makeLayoutBox(26, 50, W - 44, 158);
}

}  // namespace

// Also drops values that computeLayout would carry over, such as style 2's up arrow in portrait.
void initLayoutMetrics() {
    layoutMetrics = LayoutMetrics{};
}

void computeLayout(int32_t width, int32_t height) {
    LayoutMetrics& m = layoutMetrics;
    m.screenWidth = width;
    m.screenHeight = height;
    bool landscape = height < width;  // a square screen is portrait
    m.isLandscape = landscape ? 1 : 0;
    computeSharedValues(m, width, height, landscape);
    computeBoxTable(m, width, height, landscape);
    computeMainMenuStyles(m, width, height, landscape);
    computeFramedStyle(m, 2, width, height, landscape);
    computeFramedStyle(m, 3, width, height, landscape);
    computeSoftKeys(m, width, height);
    computeProgressBar(m, width, height);
    computeSimpleList(m, width, height);
    computeMessagePanels(m, width, height, landscape);
    computeTextViews(m, width, height, landscape);
    computePagedView(m, width, landscape);
    computeOutro(m, width, height, landscape);
    computeSoundQuestion(m, width, height);
    computeExperiencesArrows(m, width, landscape);
}

int64_t packedLayoutBox(int32_t boxId) {
    const LayoutMetrics& m = layoutMetrics;
    const LayoutBox* box = nullptr;
    switch (boxId) {
        case 5:
            box = &m.softKeyGapBox;
            break;
        case 22:
            box = &m.contentBox;
            break;
        case 23:
            box = &m.titleBandBox;
            break;
        case 24:
            box = &m.titleBox;
            break;
        case 79:
            box = &m.experiencesTextBox;
            break;
        case 81:
            box = &m.experiencesPanelBox;
            break;
        case 84:
            box = &m.shortTextScreenBox;
            break;
        case 89:
            box = &m.highScoreListBox;
            break;
        case 91:
            box = &m.lowerTextScreenBox;
            break;
        case 92:
            box = &m.pageNumberBox;
            break;
        case 93:
            box = &m.pagedTextBox;
            break;
        case 100:
            box = &m.messageTextBox;
            break;
        case 102:
            box = &m.panelHeadingBox;
            break;
        case 105:
            box = &m.tallPanelBox;
            break;
        case 122:
            box = &m.outroTextInnerBox;
            break;
        case 123:
            box = &m.outroHeadingBox;
            break;
        default:
            // Numbers without a box give -1, so callers must test for it before taking the halves
            // apart.
            return -1;
    }
    // The position fills the upper 32 bits and the size the lower 32. Going through uint32_t keeps
    // a negative half from spreading its sign bits into the other one, and the shift is done
    // unsigned.
    return static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(box->position)) << 32 |
                                static_cast<uint32_t>(box->size));
}
