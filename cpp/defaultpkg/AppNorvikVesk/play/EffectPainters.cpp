/*
 * Turns a position and a time, stage or progress into animated decorations without keeping any
 * objects between frames. Each painter first overwrites the shared hash state with its own seed,
 * then draws its numbers by stepping that state in a fixed order, and adds the time on top. An
 * extra or missing step therefore changes every element after it. The state left at the end stays
 * visible to whatever draws from it next.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/EffectPainters.h"

#include "cpp/defaultpkg/AppNorvikVesk/play/EffectHash.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlaySprites.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/GraphicsHelpers.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/SineTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/SpriteTable.h"

using namespace EffectHash;

namespace {

constexpr int32_t SPARKLE_SPRITE = 41;
constexpr int32_t SPARKLE_OFF_TARGET_SPRITE = 42;
constexpr int32_t KEY_GEM_SPRITE = 48;
constexpr int32_t FALLING_SPRITE = 81;
constexpr int32_t RAY_SPARK_SPRITE = 83;

constexpr int32_t GLOW_COLOURS[4] = {0xA2B0BB, 0x7E8A7B, 0x6A7767, 0x536050};
constexpr int32_t RAY_COLOUR = 0xFFFCB3;

// Wrapping 32-bit products and sums of signed values.
constexpr int32_t wrapMul(int32_t a, int32_t b) {
    // The detour through unsigned gives defined wrapping, where an overflowing signed product
    // would be undefined behaviour.
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
constexpr int32_t wrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
constexpr int32_t asSigned(uint32_t value) {
    return static_cast<int32_t>(value);
}

// A filled disc of the diameter centred at (cx, cy).
void fillDisc(const Ref<Graphics>& g, int32_t cx, int32_t cy, int32_t diameter) {
    fillEllipse(g, cx - diameter / 2, cy - diameter / 2, diameter, diameter);
}

// A coordinate anywhere across a side of `extent` pixels: one more step of the shared state.
int32_t randomAcross(int32_t extent) {
    // v3 is never negative, so the result lies in 0..extent - 1. An empty extent avoids the
    // division by zero and takes no step.
    return extent > 0 ? v3(advance()) % extent : 0;
}

// The colour of a burst column from its hash value o: red and blue from one product, green apart.
int32_t burstColour(uint32_t o) {
    // c is 0..255 and fades between two colours: c = 0 gives 0xEEE79F, c = 255 gives 0xC0995B. The
    // masks keep borrows of one channel out of its neighbours.
    const int32_t c = (asSigned(11u - 309u * o) >> 3) & 0xFF;
    const int32_t redBlue = ((wrapMul(c, -3014724) >> 8) + 0xEE009F) & 0xFF00FF;
    const int32_t green = (0xE700 - 78 * c) & 0xFF00;
    return redBlue | green;
}

// The next value of the counter that spaces the sparks and rays of the glow.
int32_t nextGlowCounter(int32_t f) {
    // The result stays in 0..65535. For example 570 + 7733 = 8303 (0x206F), XOR 0x8AE2 gives
    // 0xAA8D = 43661, and adding 11 gives 43672.
    return (((f + 7733) ^ 0x8AE2) + 11) % 65536;
}

}  // namespace

void paintRisingSparkles(const Ref<Graphics>& g, int32_t x, int32_t y, int32_t time, bool alternate) {
    const int32_t sprite = alternate ? SPARKLE_OFF_TARGET_SPRITE : SPARKLE_SPRITE;
    uint32_t& state = EffectHash::state();
    state = seedAt(x, y);
    for (int32_t i = 0; i < 10; ++i) {
        const uint32_t s1 = step(state);
        const uint32_t s2 = step(s1);
        const uint32_t s3 = step(s2);
        state = s3;
        // The hash offsets each sparkle within a common cycle: a grows by 1 every 2 ms, so its low
        // 9 bits repeat every 1024 ms.
        const int32_t a = wrapAdd(v3(s1), time / 2);
        const int32_t b = (asSigned(11u - s3 * 309u) >> 3) & 0x7F;
        // The column depends on a >> 8 and so is picked anew every 256 units of a, not in every
        // frame. With a time that is not negative neither sum wraps, and c % 48 - 24 stays in
        // -24..23.
        const int32_t c = wrapAdd(wrapMul(b, a >> 8), w(s2));
        const int32_t phase = a & 511;
        // At phase 256 the sparkle is 48 px up and shows frame 2; over the whole phase the frame
        // runs 0..4.
        drawPlaySprite(g, sprite, x + c % 48 - 24, y - (phase * 96 >> 9), (phase * 5) >> 9);
    }
}

void paintSparklesAround(const Ref<Graphics>& g, int32_t x, int32_t y, int32_t time, int32_t side) {
    // The key gem's cell size; the sparkles keep to 7/8 of it, centred.
    const int32_t w = spriteCellWidth(KEY_GEM_SPRITE);
    const int32_t h = spriteCellHeight(KEY_GEM_SPRITE);
    const int32_t boxW = w * 7 / 8, boxH = h * 7 / 8;
    const int32_t boxX = x + boxW * 3 / 32, boxY = y + boxH * 3 / 32;
    uint32_t& state = EffectHash::state();
    state = seedAt(x, y);
    for (int32_t i = 0; i < 10; ++i) {
        state = step(state);
        const int32_t a = wrapAdd(v3(state), time / 2);
        // The distance from the edge grows from 0 to just under a quarter of the cell width, then
        // starts again.
        const int32_t lift = w * (a & 511) >> 11;
        int32_t dx = 0, dy = 0;
        // The time moves a sparkle along the outward axis only; the other axis is a hash draw.
        // randomAcross steps the same shared state as this loop, so a sparkle costs two steps on a
        // real side and three in the default case.
        switch (side) {
            case 1:
                dx = randomAcross(boxW);
                dy = -lift;
                break;
            case 2:
                dx = boxW + lift;
                dy = randomAcross(boxH);
                break;
            case 4:
                dx = randomAcross(boxW);
                dy = boxH + lift;
                break;
            case 8:
                dx = -lift;
                dy = randomAcross(boxH);
                break;
            default:
                dx = randomAcross(boxW);
                dy = randomAcross(boxH);
                break;
        }
        drawPlaySprite(g, SPARKLE_SPRITE, boxX + dx, boxY + dy, wrapMul(a, 5) >> 9);
    }
}

void paintColourBurst(const Ref<Graphics>& g, int32_t x, int32_t y, int32_t seed, int32_t progress) {
    // Size runs from 12 to 59 px. The piece count is 1 below progress 384, 2 from there, and 6
    // from 896 on, when a piece at full progress is 59 / 6 = 9 px.
    const int32_t size = progress * 48 / 1024 + 12;
    const int32_t pieces = progress < 256 ? 1 : (progress - 256) / 128 + 1;
    const int32_t piece = size / pieces;
    // Progress 512 is a quarter turn, the top of the sine, so the columns rise smoothly to 24 px
    // and then stay there.
    const int32_t lift = progress >= 512 ? 24 : mulSin(progress / 4, 24);
    uint32_t& state = EffectHash::state();
    state = static_cast<uint32_t>(seed) + 3405u;
    for (int32_t k = 0; k <= 10; ++k) {
        const uint32_t o = step(state);
        const uint32_t t = step(o);
        state = t;
        const int32_t columnX = x - 36 + (72 * k) / 11 - size / 2;
        const int32_t columnY = y - 12 + w(t) % 24 - lift;
        setDrawColor(g, burstColour(o));
        if (pieces == 1) {
            fillEllipse(g, columnX, columnY - size / 2, size, size);
            continue;
        }
        // The pieces step a copy of the column's state. A growing piece count therefore leaves the
        // colours and places of the later columns unchanged.
        const uint32_t kept = state;
        uint32_t s = kept;
        for (int32_t i = 0; i < pieces; ++i) {
            const uint32_t a = step(s);
            s = step(a);
            // A 10-bit fraction scaled by size - piece keeps each square inside the column's box:
            // with size 59 and piece 9 the offset is 0..49.
            const int32_t dx = (((asSigned(a * 1739u + 11u) >> 3) & 0x3FF) * (size - piece)) >> 10;
            const int32_t dy = (((asSigned(s * 1739u + 11u) >> 3) & 0x3FF) * (size - piece)) >> 10;
            fillRectChecked(g, columnX + dx, columnY - size / 2 + dy, piece, piece);
        }
        state = kept;
    }
}

void paintFallingSprites(const Ref<Graphics>& g, int32_t x, int32_t y, int32_t stage) {
    uint32_t& state = EffectHash::state();
    state = 61247162u;
    for (int32_t i = 0; i < 10; ++i) {
        const uint32_t d1 = step(state);
        // Each sprite is released a few frames after the one before it.
        stage -= (asSigned((d1 + 1u) * 11u) >> 4) & 3;
        // The stage never rises again within the loop, so once one sprite is unreleased all later
        // ones are too. That is why taking fewer steps here cannot shift a visible sprite.
        if (stage <= 0) {
            state = step(d1);
            continue;
        }
        const uint32_t d2 = step(d1);
        int32_t offsetX = v4(d2) % 176 - 88;
        int32_t spriteY = y;
        // The hop lasts six frames while the sideways offset widens to its full value. At stage 3
        // the sprite is at the top of the arc with 9/12 of its offset; from stage 6 it stays on
        // the line y.
        if (stage < 6) {
            offsetX = offsetX * (stage + 6) / 12;
            spriteY -= mulSin(stage * 256 / 6, 88);
        }
        const uint32_t d3 = step(d2);
        state = d3;
        drawPlaySprite(g, FALLING_SPRITE, x + offsetX, spriteY, mixedPositive(d3) >> 4);
    }
}

void paintGlowRays(const Ref<Graphics>& g, int32_t x, int32_t y, int32_t step, bool mirrored) {
    uint32_t& state = EffectHash::state();
    state = 979913514u;
    // 512 units make a full turn, so the discs circle once in 16 steps, the other way round when
    // mirrored.
    const int32_t turn = wrapMul(32, mirrored ? -step : step);
    for (int32_t i = 0; i < 8; ++i) {
        // The parameter named step hides the hash function here, hence the qualified calls.
        const uint32_t d1 = EffectHash::step(state);
        const uint32_t d2 = EffectHash::step(d1);
        const uint32_t d3 = EffectHash::step(d2);
        const uint32_t d4 = EffectHash::step(d3);
        state = d4;
        const int32_t size = v4(d1) % 11 + 11;
        // The mask brings a negative sum into 0..511 as well, so turning backwards needs no
        // special case.
        const int32_t angle = wrapAdd(turn, mixedPositive(d2) >> 4) & 511;
        const int32_t r = v4(d3) % 40 + 20;
        setDrawColor(g, GLOW_COLOURS[(asSigned(d4 * 11u + 11u) >> 3) & 3]);
        fillDisc(g, x - mulSin(angle + 128, r), y - 80 + mulSin(angle, r), size);
    }
    if (step <= 0) return;

    const int32_t e = mirrored ? -1 : 1;
    int32_t f = 570;
    for (int32_t off = 0; off <= 66; off += 11) {
        // d % 11 is the age of a spark within its flight and d / 11 numbers the flight, which
        // seeds its spread. With step 1 and f 570, d = 571 is age 10 of flight 51, 159 px out and
        // 79 up before the spread; at step 2 flight 52 begins at age 0 with a new spread.
        const int32_t d = wrapAdd(step, off / 7 + f);
        const int32_t g1024 = d % 11 * 1024 / 11;
        const int32_t h = g1024 * 88;
        const uint32_t l = EffectHash::step(static_cast<uint32_t>(d / 11) * 5881479u);
        state = EffectHash::step(l);
        const int32_t spread = v4(l) % 88 - 44;
        drawPlaySprite(g, RAY_SPARK_SPRITE, x + e * (h >> 9) + e * spread, y - (h >> 10),
                       (mixedPositive(state) >> 5) % 8);
        f = nextGlowCounter(f);
    }

    setDrawColor(g, RAY_COLOUR);
    for (int32_t off = 0; off <= 66; off += 22) {
        const int32_t d = wrapAdd(off + f, step);
        const int32_t len0 = (d % 6 * 1024 / 6) * 88 >> 10;
        // Age 0 of the six-step cycle gives length 0; skipping it also protects the divisions by
        // len0 below.
        if (len0 > 0) {
            const uint32_t l0 = EffectHash::step(static_cast<uint32_t>(d / 6) * 5881479u);
            state = EffectHash::step(l0);
            const int32_t angle = -((asSigned(11u - l0 * 53u) >> 3) & 31);
            const int32_t length = v3(state) % 22 + 22;
            const int32_t c = mulSin(angle + 128, len0);
            const int32_t s = mulSin(angle, len0);
            // The ray starts len0 away from (x, y) and runs on in the same direction for 22 to 43
            // px, by scaling c and s with length / len0.
            drawLineSegment(g, x - e * c, y + s, x - e * (c + c * length / len0), y + s + s * length / len0);
        }
        // The counter moves on even for a skipped ray, so the remaining rays keep their own
        // cycles.
        f = nextGlowCounter(f);
    }
}
