// Drawing of the composite (shadowed) game fonts, which the font table hands to the application.
#pragma once

#include <cstdint>

#include "host/graphics/Graphics.h"
#include "runtime/lang/String.h"

class TextDrawHooks {
public:
    static constexpr TypeId TYPE_ID = 0x70000003;

    // Fonts 4 and 11 go to their drawing operations; any other font draws nothing and answers 0.
    virtual int32_t drawCompositeText(int32_t font, Ref<Graphics> graphics, StringRef text, int32_t start,
                                      int32_t count, int32_t x, int32_t y, int32_t anchor) = 0;
    virtual int32_t charWidth(int32_t /*font*/, char16_t /*character*/) { return 0; }
    virtual int32_t substringWidth(int32_t /*font*/, StringRef /*text*/, int32_t /*start*/,
                                   int32_t /*count*/) {
        return 0;
    }
    virtual int32_t drawFont4(Ref<Graphics> graphics, StringRef text, int32_t start, int32_t count, int32_t x,
                              int32_t y, int32_t anchor) = 0;
    virtual int32_t drawFont11(Ref<Graphics> graphics, StringRef text, int32_t start, int32_t count,
                               int32_t x, int32_t y, int32_t anchor) = 0;

protected:
    ~TextDrawHooks() = default;
};
