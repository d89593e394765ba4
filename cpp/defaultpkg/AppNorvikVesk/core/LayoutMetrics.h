// The screen geometry of the game: positions, sizes and boxes of every panel, list, button, text
// box and bar that the painters draw, all derived from the screen size by computeLayout. Painters
// only read these values.
//
// A box is a PackedSize (width << 16 | height) and a PackedPoint (x << 16 | y) of its top-left
// corner, in screen coordinates. On a screen too small for a box its width or height comes out
// negative, and its position is then -1.
#pragma once

#include <cstdint>

// x << 16 | y (or width << 16 | height) in a 32-bit two's-complement int: a negative y fills the
// upper half with ones.
constexpr int32_t packPair(int32_t x, int32_t y) {
    return static_cast<int32_t>(static_cast<uint32_t>(x) << 16 | static_cast<uint32_t>(y));
}

struct LayoutBox {
    int32_t size = 0;      // PackedSize
    int32_t position = 0;  // PackedPoint; -1 when the size is negative

    friend bool operator==(const LayoutBox&, const LayoutBox&) = default;
};

// The parts of a box, read the way the clip stack reads them.
inline int32_t boxX(const LayoutBox& box) {
    return static_cast<int32_t>(static_cast<uint32_t>(box.position) >> 16);
}
inline int32_t boxY(const LayoutBox& box) {
    return box.position & 0xFFFF;
}
inline int32_t boxWidth(const LayoutBox& box) {
    return box.size >> 16;
}
inline int32_t boxHeight(const LayoutBox& box) {
    return box.size & 0xFFFF;
}

// A box of the given size at the given point; its position is -1 when a side is negative.
constexpr LayoutBox makeLayoutBox(int32_t width, int32_t height, int32_t x, int32_t y) {
    return {packPair(width, height), width < 0 || height < 0 ? -1 : packPair(x, y)};
}

// The boxes of one list style, by pair number (ListStyles copies them). Pairs a style does not use
// stay empty.
struct ListStyleLayout {
    static constexpr int32_t LIST_BOX = 0;
    static constexpr int32_t FRAME_BOX = 1;
    static constexpr int32_t ROW_AREA = 2;
    static constexpr int32_t ONE_LINE_ROW = 3;
    static constexpr int32_t TWO_LINE_ROW = 4;
    static constexpr int32_t ONE_LINE_TEXT = 5;
    static constexpr int32_t TWO_LINE_TEXT = 6;
    static constexpr int32_t UP_ARROW = 7;
    static constexpr int32_t DOWN_ARROW = 9;
    static constexpr int32_t PAIR_COUNT = 15;

    LayoutBox pairs[PAIR_COUNT];
};

struct LayoutMetrics {
    static constexpr int32_t INITIAL_SCREEN_WIDTH = 480;
    static constexpr int32_t INITIAL_SCREEN_HEIGHT = 800;
    static constexpr int32_t LIST_STYLE_COUNT = 4;

    // Screen size, and the branch of the formulas: landscape when the height is below the width.
    int32_t screenWidth = INITIAL_SCREEN_WIDTH;
    int32_t screenHeight = INITIAL_SCREEN_HEIGHT;
    int8_t isLandscape = 0;

    // Shared values.
    int32_t contentWidth = 0;
    int32_t contentHeight = 0;
    LayoutBox screenBox;
    int32_t groundLineY = 0;        // hero walk
    int32_t messageWidthBase = 0;   // HUD layout: width base of the message box
    int32_t softKeyBandHeight = 0;  // height kept free below the HUD
    int32_t listRowStep = 0;        // list screens: row pitch of the menu styles
    // The box the adventure room's scene is painted in: the whole screen in portrait; in landscape
    // taller than the screen, its floor running on below the screen's bottom edge, so that the hero
    // stands low enough for the key gem board, drawn over the screen's middle, to leave him in view.
    LayoutBox roomSceneBox;

    // Boxes that boxSize hands out by id (see packedLayoutBox).
    LayoutBox softKeyGapBox;        // 5: between the two soft keys
    LayoutBox contentBox;           // 22: scene background, the whole screen
    LayoutBox titleBandBox;         // 23: the band of the screen title
    LayoutBox titleBox;             // 24: screen frame title bar
    LayoutBox experiencesTextBox;   // 79: text of a two-line row of the experiences menu
    LayoutBox experiencesPanelBox;  // 81: text panel of the experiences menu
    LayoutBox shortTextScreenBox;   // 84: text screen of one short text
    LayoutBox highScoreListBox;     // 89: high-score table and the long text screens
    // The panel the high-score list is drawn on after a game: the text views' panel, so that the
    // list covers the tally or scene its screen's background leaves in that place.
    LayoutBox highScoreFrameBox;
    LayoutBox lowerTextScreenBox;  // 91: text screen below a picture
    LayoutBox pageNumberBox;       // 92: page number of the paged views
    LayoutBox pagedTextBox;        // 93: text of the paged views
    LayoutBox messageTextBox;      // 100: text of the message panels
    LayoutBox panelHeadingBox;     // 102
    LayoutBox tallPanelBox;        // 105
    LayoutBox outroTextInnerBox;   // 122: first text of the outro
    LayoutBox outroHeadingBox;     // 123: heading of the outro

    // List styles: 0 main menu without title, 1 with title, 2 menus, 3 experiences menu. Style 2's
    // up arrow is set only in landscape; in portrait it keeps the last landscape value.
    ListStyleLayout listStyles[LIST_STYLE_COUNT];

    // Soft keys. A button is (label width + button width base - label width base) wide.
    int32_t softKeyTop = 0;
    int32_t templateSoftKeyTop = 0;
    int32_t softKeyMinHeight = 0;
    int32_t softKeyLeftX = 0;
    int32_t softKeyRightLimit = 0;  // the right button's x is this + 8 - its width
    int32_t softKeyButtonWidthBase = 0;
    int32_t softKeyLabelWidthBase = 0;

    // Progress bar and the text box above it (also the busy screens' text).
    LayoutBox progressBarBox;
    int32_t progressBarWidth = 0;
    int32_t progressBarHeight = 0;
    int32_t progressBarX = 0;
    int32_t progressBarY = 0;
    LayoutBox busyTextBox;

    // Simple list (language choice and similar lists).
    LayoutBox simpleListBox;
    int32_t simpleListHeight = 0;
    int32_t simpleListTop = 0;
    int32_t simpleListRowHeight = 0;
    int32_t simpleListRowGap = 0;
    int32_t simpleListRowX = 0;
    int32_t simpleListRowWidth = 0;
    LayoutBox simpleListUpButtonBox;
    LayoutBox simpleListUpIconBox;
    LayoutBox simpleListDownButtonBox;
    LayoutBox simpleListDownIconBox;
    int32_t simpleListUpButtonY = 0;
    int32_t simpleListDownButtonY = 0;
    int32_t simpleListTitleGap = 0;   // spacing of the titled variant (26)
    int32_t simpleListTitleBand = 0;  // spacing of the titled variant (52)

    // Message panels.
    LayoutBox messagePanelBox;
    LayoutBox messageDownArrowBox;
    LayoutBox messageUpArrowBox;
    int32_t messageBoxWidth = 0;

    // Text views, tally and high scores.
    LayoutBox textViewPanelBox;
    LayoutBox textViewDownArrowBox;
    LayoutBox textViewUpArrowBox;
    LayoutBox pagedViewUpArrowBox;
    int32_t tallyAreaHeight = 0;
    int32_t tallyOriginY = 0;  // the title bar height
    int32_t tallyOriginX = 0;
    // The band below the tally's rows (and its high-score line) in which a failed game's "Game
    // over" line hangs from the band's middle; the failed level's reason stands at the panel's top.
    int32_t gameOverBandTop = 0;
    int32_t gameOverBandHeight = 0;
    int32_t highScoreTableHeight = 0;

    // Paged view page buttons and text.
    LayoutBox previousPageArrowBox;
    LayoutBox nextPageArrowBox;
    int32_t pageNameTop = 0;
    int32_t pageNameLeft = 0;
    int32_t pageNameWidth = 0;
    int32_t pageArrowWidth = 0;
    int32_t pageArrowLeft = 0;
    int32_t pageNameHeight = 0;

    // Outro.
    LayoutBox outroTextOuterBox;
    LayoutBox outroImageBox;
    int32_t outroTextHeight = 0;  // first text
    int32_t outroTallInnerY = 0;
    int32_t outroTallInnerX = 0;
    int32_t outroTallOuterHeight = 0;  // second text
    int32_t outroTallOuterY = 0;
    int32_t outroTallOuterX = 0;
    int32_t outroTextWidth = 0;  // wrap width of the first text
    int32_t outroTallOuterWidth = 0;

    // Screen 82: the sound question panel and its button.
    LayoutBox soundQuestionBox;
    LayoutBox soundQuestionIconBox;

    // Experiences menu page arrows.
    LayoutBox experiencesUpArrowBox;
    LayoutBox experiencesDownArrowBox;
};

// The one instance, read by the painters.
extern LayoutMetrics layoutMetrics;

// Start state: a 480 x 800 screen, every other value 0 until the first computeLayout.
void initLayoutMetrics();

// Computes every value for a screen of the given size.
void computeLayout(int32_t width, int32_t height);

// The box of a boxSize id as one 64-bit value: the PackedSize in the low 32 bits, the
// PackedPoint in the high 32 bits; -1 for an id without a box.
int64_t packedLayoutBox(int32_t boxId);
