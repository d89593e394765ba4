// Test helper: records the sprites that the play-screen painters draw (id, screen position and
// frame) in place of the sprite table, while it lives.
#pragma once

#include <ostream>
#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/play/PlaySprites.h"

namespace play_test {

struct SpriteCall {
    int32_t sprite, x, y, frame;

    friend bool operator==(const SpriteCall&, const SpriteCall&) = default;
    friend void PrintTo(const SpriteCall& c, std::ostream* out) {
        *out << "sprite " << c.sprite << " at " << c.x << "," << c.y << " frame " << c.frame;
    }
};

class PlaySpriteRecorder {
public:
    PlaySpriteRecorder() : previous_(playSpriteDrawer()) {
        current() = this;
        playSpriteDrawer() = &record;
    }
    ~PlaySpriteRecorder() {
        playSpriteDrawer() = previous_;
        current() = nullptr;
    }

    std::vector<SpriteCall> calls;

    // The calls of one sprite id.
    std::vector<SpriteCall> of(int32_t sprite) const {
        std::vector<SpriteCall> found;
        for (const SpriteCall& call : calls)
            if (call.sprite == sprite) found.push_back(call);
        return found;
    }
    // The calls of sprites first..last.
    std::vector<SpriteCall> between(int32_t first, int32_t last) const {
        std::vector<SpriteCall> found;
        for (const SpriteCall& call : calls)
            if (call.sprite >= first && call.sprite <= last) found.push_back(call);
        return found;
    }

private:
    PlaySpriteDrawer previous_;
    static PlaySpriteRecorder*& current() {
        static PlaySpriteRecorder* recorder = nullptr;
        return recorder;
    }
    static void record(const Ref<Graphics>& g, int32_t sprite, int32_t x, int32_t y, int32_t frame) {
        current()->calls.push_back({sprite, x + g->getTranslateX(), y + g->getTranslateY(), frame});
    }
};

}  // namespace play_test
