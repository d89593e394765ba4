// Test and benchmark helper: text-draw hooks that draw the shadowed fonts 4 and 11 as the
// application object does, for painters run without the application.
#pragma once

#include "cpp/defaultpkg/AppNorvikVesk/flow/ShadowedText.h"
#include "cpp/defaultpkg/interfaces/TextDrawHooks.h"

namespace play_test {

struct ShadowedFontHooks : TextDrawHooks {
    int32_t drawCompositeText(int32_t font, Ref<Graphics> g, StringRef text, int32_t start, int32_t count,
                              int32_t x, int32_t y, int32_t anchor) override {
        if (font == 4) return drawFont4(std::move(g), std::move(text), start, count, x, y, anchor);
        if (font == 11) return drawFont11(std::move(g), std::move(text), start, count, x, y, anchor);
        return 0;
    }
    int32_t drawFont4(Ref<Graphics> g, StringRef text, int32_t start, int32_t count, int32_t x, int32_t y,
                      int32_t anchor) override {
        return drawShadowedFont4(g, std::move(text), start, count, x, y, anchor);
    }
    int32_t drawFont11(Ref<Graphics> g, StringRef text, int32_t start, int32_t count, int32_t x, int32_t y,
                       int32_t anchor) override {
        return drawShadowedFont11(g, std::move(text), start, count, x, y, anchor);
    }
};

}  // namespace play_test
