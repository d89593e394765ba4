// Test helper: records the sprites the widgets draw, in screen coordinates, with the clip each
// was drawn in, in place of the sprite table.
#pragma once

#include <string>
#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/flow/WidgetPainters.h"
#include "host/graphics/Graphics.h"

namespace widget_test {

inline std::string spriteCall(int32_t sprite, int32_t x, int32_t y, int32_t time) {
    return "sprite " + std::to_string(sprite) + " at " + std::to_string(x) + "," + std::to_string(y) +
           " time " + std::to_string(time);
}

class SpriteRecorder {
public:
    SpriteRecorder() {
        current() = this;
        widgetPainters().drawSprite = &record;
    }
    ~SpriteRecorder() {
        resetWidgetPainters();
        current() = nullptr;
    }

    std::vector<std::string> calls;
    std::vector<std::vector<int32_t>> clips;  // screen x, y, width, height of the clip

private:
    static SpriteRecorder*& current() {
        static SpriteRecorder* recorder = nullptr;
        return recorder;
    }
    static void record(const Ref<Graphics>& g, int32_t sprite, int32_t x, int32_t y, int32_t time) {
        SpriteRecorder* self = current();
        const int32_t tx = g->getTranslateX(), ty = g->getTranslateY();
        self->calls.push_back(spriteCall(sprite, x + tx, y + ty, time));
        self->clips.push_back(
            {g->getClipX() + tx, g->getClipY() + ty, g->getClipWidth(), g->getClipHeight()});
    }
};

}  // namespace widget_test
