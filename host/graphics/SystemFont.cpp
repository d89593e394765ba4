#include "host/graphics/SystemFont.h"

#include "platform/Gdi.h"

HFONT sharedSystemFont() {
    // Created once from an all-zero LOGFONTW and never deleted: every Font shares it.
    static HFONT font = [] {
        LOGFONTW logFont{};
        return CreateFontIndirectW(&logFont);
    }();
    return font;
}

namespace {

// The screen's device context with the shared font selected for as long as it lives.
class ScreenTextContext {
public:
    ScreenTextContext() : dc_(GetDC(nullptr)) {
        if (dc_ != nullptr && sharedSystemFont() != nullptr)
            previous_ = SelectObject(dc_, sharedSystemFont());
    }
    ~ScreenTextContext() {
        if (dc_ == nullptr) return;
        if (previous_ != nullptr) SelectObject(dc_, previous_);
        ReleaseDC(nullptr, dc_);
    }
    ScreenTextContext(const ScreenTextContext&) = delete;
    ScreenTextContext& operator=(const ScreenTextContext&) = delete;

    HDC dc() const { return dc_; }

private:
    HDC dc_;
    HGDIOBJ previous_ = nullptr;
};

}  // namespace

int32_t measureSystemText(const char16_t* characters, int32_t length) {
    if (characters == nullptr || length <= 0) return 0;
    ScreenTextContext context;
    if (context.dc() == nullptr) return 0;
    SIZE size{};
    if (!GetTextExtentExPointW(context.dc(), characters, length, 0, nullptr, nullptr, &size)) return 0;
    return size.cx;
}

int32_t systemTextHeight() {
    ScreenTextContext context;
    if (context.dc() == nullptr) return 0;
    TEXTMETRICW metrics{};
    if (!GetTextMetricsW(context.dc(), &metrics)) return 0;
    return metrics.tmHeight;
}
