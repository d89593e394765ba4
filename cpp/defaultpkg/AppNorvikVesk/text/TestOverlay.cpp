/*
 * Keeps a switch whose state is whether a buffer exists, and paints a timed notice after each
 * flip. Toggling stamps the current time and requests a repaint; drawing then requests another on
 * each call until the notice has expired and the stamp is cleared. Time and repaints come through
 * replaceable hooks.
 */
#include "cpp/defaultpkg/AppNorvikVesk/text/TestOverlay.h"

#include <utility>

#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "host/graphics/Anchor.h"
#include "runtime/lang/Concat.h"

namespace TestOverlay {
namespace {

Hooks& hooks() {
    static Hooks installed;
    return installed;
}

}  // namespace

Statics& statics() {
    static Statics state;
    return state;
}

Hooks setHooks(Hooks replacement) {
    // Answers the previous hooks, so a caller can put them back later. Both are replaced together.
    return std::exchange(hooks(), replacement);
}

void initStatics() {
    statics().testBuffer = nullptr;
    statics().noticeStamp = 0;
}

void releaseStatics() {
    statics().testBuffer = nullptr;
    statics().noticeStamp = 0;
}

bool isOn() {
    return static_cast<bool>(statics().testBuffer);
}

int32_t flowTime() {
    return hooks().flowTime ? hooks().flowTime() : 0;
}

void requestFullRepaint() {
    if (hooks().requestFullRepaint) hooks().requestFullRepaint();
}

}  // namespace TestOverlay

void toggleTestOverlay() {
    TestOverlay::Statics& s = TestOverlay::statics();
    if (s.testBuffer) {
        s.testBuffer = nullptr;
    } else {
        s.testBuffer = makeRef<ByteArray>(TestOverlay::BUFFER_BYTES);
    }
    s.noticeStamp = TestOverlay::flowTime();
    TestOverlay::requestFullRepaint();
}

void drawTestNoticeIfDue(const Ref<Graphics>& graphics) {
    TestOverlay::Statics& s = TestOverlay::statics();
    // A stamp of 0 means that nothing is due.
    if (s.noticeStamp <= 0 || !graphics) return;
    const int64_t expiry = static_cast<int64_t>(TestOverlay::flowTime()) - TestOverlay::NOTICE_MS;
    // A stamp of 1000 is still drawn at time 3500 and expires at 3501. The subtraction is done in
    // 64 bits so that it cannot overflow.
    if (s.noticeStamp < expiry) {
        s.noticeStamp = 0;
        return;
    }
    const int32_t width = layoutMetrics.screenWidth;
    const int32_t height = layoutMetrics.screenHeight;
    graphics->setColor(0xFFFFFF);
    graphics->fillRect(0, 0, width, height);
    graphics->setColor(0);
    StringRef notice = concatStringBoolean(String::fromUtf16(u"TST "), TestOverlay::isOn());
    graphics->drawString(notice, width / 2, height / 2, Anchor::HCENTER | Anchor::TOP);
    // Asked again each frame so that the notice stays up until it expires.
    TestOverlay::requestFullRepaint();
}
