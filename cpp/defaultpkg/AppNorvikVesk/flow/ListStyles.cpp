/*
 * Copies the boxes of each list style from layoutMetrics into one shared table, where painters
 * read them by field name. The copies do not follow later layout changes, so build must run again
 * after one. style neither builds nor checks its index.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/ListStyles.h"

namespace ListStyles {

Statics& statics() {
    static Statics s;
    return s;
}

// Clears built too, so code that tests the flag builds again before reading.
void resetStatics() {
    statics() = Statics{};
}

void build() {
    Statics& s = statics();
    for (int32_t index = 0; index < COUNT; ++index) {
        const LayoutBox* pairs = layoutMetrics.listStyles[index].pairs;
        Style& target = s.styles[index];
        target.listBox = pairs[ListStyleLayout::LIST_BOX];
        target.frameBox = pairs[ListStyleLayout::FRAME_BOX];
        target.rowArea = pairs[ListStyleLayout::ROW_AREA];
        target.oneLineRow = pairs[ListStyleLayout::ONE_LINE_ROW];
        target.twoLineRow = pairs[ListStyleLayout::TWO_LINE_ROW];
        target.oneLineText = pairs[ListStyleLayout::ONE_LINE_TEXT];
        target.twoLineText = pairs[ListStyleLayout::TWO_LINE_TEXT];
        target.upArrow = pairs[ListStyleLayout::UP_ARROW];
        target.downArrow = pairs[ListStyleLayout::DOWN_ARROW];
    }
    s.built = true;
}

bool isStyle(int32_t index) {
    return index >= 0 && index < COUNT;
}

const Style& style(int32_t index) {
    return statics().styles[index];
}

}  // namespace ListStyles
