/*
 * Keeps the eased counter numbers and the reusable display texts in one shared static. A counter
 * takes one step per easeHudValue call and requests a repaint with it, so the next frame takes the
 * next step. Texts are composed in a fixed place per use, where the next composition replaces the
 * last.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/HudValues.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelTimer.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextTable.h"

namespace HudValues {

Statics& statics() {
    static Statics instance;
    return instance;
}

void initStatics() {
    Statics& s = statics();
    for (std::optional<ComposedText>& text : s.texts) {
        if (!text) text.emplace();
    }
    s.values.fill(0);
}

void releaseStatics() {
    Statics& s = statics();
    for (std::optional<ComposedText>& text : s.texts)
        text.reset();
    s.values.fill(0);
}

ComposedText& shownText(ShownText which) {
    std::optional<ComposedText>& text = statics().texts[static_cast<size_t>(which)];
    if (!text) text.emplace();
    return *text;
}

namespace {

bool validSlot(int32_t slot) {
    return slot >= 0 && slot < SLOT_COUNT;
}

void appendTwoDigits(ComposedText& into, int32_t value) {
    // At most one zero is added: 7 gives "07", 59 stays as it is, and 100 minutes show three
    // digits.
    if (value < 10) into.appendChar(u'0');
    into.appendNumber(value);
}

}  // namespace

}  // namespace HudValues

using namespace HudValues;

void resetHudValues() {
    statics().values.fill(0);
    levelTimer().shownTime = 0;
}

int32_t hudValue(int32_t slot) {
    return validSlot(slot) ? statics().values[static_cast<size_t>(slot)] : 0;
}

int32_t easeHudValue(int32_t slot, int32_t remaining) {
    if (!validSlot(slot)) return 0;
    int32_t& shown = statics().values[static_cast<size_t>(slot)];
    const int32_t d = remaining - shown;
    if (d != 0) {
        // The shift rounds down, so falling starts faster than rising: from 0 to 10 the steps show
        // 2, 4, 5, 6, 7, 8, 9, 10, from 10 to 0 they show 7, 5, 3, 2, 1, 0.
        int32_t step = d >> 2;
        if (d > 0 && step < 1) step = 1;
        if (d < 0 && step > -1) step = -1;
        shown += step;
        MainStatics& m = mainStatics();
        m.repaintPending = 1;
        m.fullRepaintPending = 1;
    }
    return shown;
}

const StringRef& formatMinutesSeconds(int32_t ms, ComposedText& into) {
    // The added half second turns the cutting divisions into rounding: 59500 becomes 60000, so 1
    // minute and 0 seconds.
    const int32_t rounded = ms + 500;
    into.clear();
    appendTwoDigits(into, rounded / 60000);
    into.append(getText(SEPARATOR_TEXT));
    appendTwoDigits(into, rounded % 60000 / 1000);
    return into.publish();
}

void updateTimerText(int32_t shownMs) {
    formatMinutesSeconds(shownMs, shownText(ShownText::TIMER));
}

const StringRef& timerText() {
    return shownText(ShownText::TIMER).text();
}

const StringRef& counterNumberText(int32_t value) {
    return shownText(ShownText::COUNTER).clear().appendNumber(value).publish();
}
