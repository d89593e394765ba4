// Text drawing hooks that draw nothing: derived fonts are drawn by the application's hooks, and
// the content tests only measure them.
#pragma once

#include "cpp/defaultpkg/interfaces/TextDrawHooks.h"

struct NoDrawHooks : TextDrawHooks {
    int32_t drawCompositeText(int32_t, Ref<Graphics>, StringRef, int32_t, int32_t, int32_t, int32_t,
                              int32_t) override {
        return 0;
    }
    int32_t drawFont4(Ref<Graphics>, StringRef, int32_t, int32_t, int32_t, int32_t, int32_t) override {
        return 0;
    }
    int32_t drawFont11(Ref<Graphics>, StringRef, int32_t, int32_t, int32_t, int32_t, int32_t) override {
        return 0;
    }
};
