/*
 * Draws one picture of the running event scene from state that the code here only reads: the
 * effect pool's arrays give positions and flags, the scene state gives the kind, and the play
 * frame picks the animation frames. paintEventObjects draws the event's text first, so the objects
 * lie over it, then wraps the room's centre and the ground line in an Objects value for the
 * painter of that kind. A slot's meaning depends on the scene: slot 1 is the strike point for the
 * boulder but the falling block for the struck figure.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/EventObjectsPainter.h"

#include <algorithm>
#include <array>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/PuzzleRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SaveRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/AdventureRoomScene.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/EffectPainters.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/EffectPool.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/EventScene.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayScreenView.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlaySprites.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/GraphicsHelpers.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextLayout.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextTable.h"
#include "host/graphics/Anchor.h"

using namespace EventObjectsPainter;
using EventScene::UNIT;

namespace {

// Offsets added to a step of 0 to 7, so facing right uses frames 8 to 15 and facing left 24 to 31.
constexpr int32_t kFacingRight = 8;  // first frame of the figure's facings
constexpr int32_t kFacingLeft = 24;
constexpr int32_t kFigureSteps = 8;
// The boulder stands on its lowest point; its shadow grows darker (frames 0..3) as it comes down
// from 222 px above the ground.
constexpr int32_t kBoulderDrop = 26;
constexpr int32_t kShadowRise = 54;
constexpr int32_t kShadowHeight = 222;
// The red marks of the impact: the corners of three 37 x 18 ellipses from the chest's position.
constexpr std::array<std::array<int32_t, 2>, 3> kImpactMarks = {{{-46, -22}, {-28, -18}, {-19, -9}}};
constexpr int32_t kMarkWidth = 37;
constexpr int32_t kMarkHeight = 18;
constexpr int32_t kBlockOffsetX = 44;
constexpr int32_t kBlockOffsetY = 26;
constexpr int32_t kBurstOffsetY = 32;

// Turns fixed-point pool positions into screen pixels. The accessors dereference the pool's arrays
// without a test, so they may run only after paintEventObjects has found all three present.
// Division by UNIT drops the fraction towards zero, on either side of the centre.
struct Objects {
    int32_t centre;
    int32_t ground;
    int32_t x(int32_t i) const { return centre + (*EffectPool::statics().effectX)[i] / UNIT; }
    int32_t y(int32_t i) const { return ground + (*EffectPool::statics().effectY)[i] / UNIT; }
    static int32_t rawX(int32_t i) { return (*EffectPool::statics().effectX)[i]; }
    static int32_t rawY(int32_t i) { return (*EffectPool::statics().effectY)[i]; }
    static int32_t p(int32_t i) { return (*EffectPool::statics().particleData)[i]; }
};

int32_t playFrame() {
    return puzzleRecord().timing.playFrame;
}

void paintBoulder(const Ref<Graphics>& g, const Objects& o) {
    const int32_t x = o.x(0);
    const int32_t height = o.rawY(0) / UNIT;
    // The height is 0 on the ground and negative above it: -222 gives frame 0, -111 gives 2, and 0
    // gives 4, which the clamp brings back to the last frame, 3. The shadow follows the boulder
    // sideways but stays at a fixed row.
    drawPlaySprite(g, SHADOW_SPRITE, x, o.ground - kShadowRise,
                   std::clamp((height + kShadowHeight) * 4 / kShadowHeight, 0, 3));
    drawPlaySprite(g, BOULDER_SPRITE, x, o.ground + kBoulderDrop + height, playFrame() / 2);
    // Slot 2 holds the play frame of the landing, and a value of 0 or less means that there is
    // none to show. Subtracting it from the present frame gives the coins' age. The coins take
    // their x from slot 1 while the rays follow the boulder's own slot 0, so the two can drift
    // apart.
    const int32_t landedAt = Objects::p(2);
    if (landedAt > 0) {
        paintGlowRays(g, x, o.y(0), mainStatics().frameCounter, Objects::p(1) > 0);
        paintFallingSprites(g, o.centre + Objects::rawX(1) / UNIT, o.y(0), playFrame() - landedAt);
    }
}

void paintStruckFigure(const Ref<Graphics>& g, const Objects& o) {
    // Slot 1 is the block, and its y is negative while it is above the ground. Until it arrives
    // the figure keeps stepping; from then on it holds frame 0, drawn after the marks so that it
    // covers them.
    const bool falling = Objects::rawY(1) < 0;
    if (falling) {
        drawPlaySprite(g, FIGURE_SPRITE, o.x(0), o.y(0), playFrame() % kFigureSteps);
    } else {
        setDrawColor(g, IMPACT_COLOUR);
        for (const auto& mark : kImpactMarks)
            fillEllipse(g, o.x(0) + mark[0], o.y(0) + mark[1], kMarkWidth, kMarkHeight);
        drawPlaySprite(g, FIGURE_SPRITE, o.x(0), o.y(0), 0);
    }
    const int32_t blockX = o.centre + Objects::rawX(1) / UNIT;
    const int32_t blockY = o.y(1);
    // The clamp keeps the sprite number within the three block sprites, 24 to 26.
    const int32_t location = std::clamp(saveRecord().progress.currentLocation, 0, 2);
    drawPlaySprite(g, BLOCK_SPRITE + location, blockX - kBlockOffsetX, blockY - kBlockOffsetY, 0);
    // The y of slot 2 is a count of frames here, not a position. The range test lets 0 to 5
    // through, which scale to a progress below 1024: 3 gives 512 and 5 gives 853.
    const int32_t sinceImpact = Objects::rawY(2);
    if (sinceImpact >= 0 && sinceImpact < BURST_FRAMES)
        paintColourBurst(g, blockX, blockY + kBurstOffsetY, BURST_SEED, sinceImpact * 1024 / BURST_FRAMES);
}

void paintFlyingFigures(const Ref<Graphics>& g, const Objects& o) {
    for (int32_t i = 0; i < EventScene::FLYING_FIGURE_COUNT; ++i) {
        const int32_t facing = Objects::p(i) >= 0 ? kFacingRight : kFacingLeft;
        // The factor 11 shifts each figure by three steps against the one before it (11 % 8 = 3),
        // so at play frame 0 the first four show steps 0, 3, 6 and 1 instead of moving in unison.
        drawPlaySprite(g, FIGURE_SPRITE, o.x(i), o.y(i), (11 * i + playFrame()) % kFigureSteps + facing);
    }
}

}  // namespace

void paintEventObjects(int32_t ground, int32_t textTop) {
    const Ref<Graphics> g = frameGraphics();
    const EffectPool::Statics& pool = EffectPool::statics();
    if (!g || !pool.effectX || !pool.effectY || !pool.particleData) return;
    const EventScene::State& scene = EventScene::state();
    const ClipStack::Statics& clip = ClipStack::statics();
    if (scene.eventTextShown) {
        const StringRef text = getText(saveRecord().progress.pendingEventKind + TEXT_BASE);
        drawTextBox(g, 0, textTop + TEXT_GAP, clip.currentWidth, clip.currentHeight, text, TEXT_FONT,
                    TEXT_FONT, Anchor::HCENTER | Anchor::TOP, false);
    }
    const Objects objects{AdventureRoomScene::roomCentreX(), ground};
    switch (scene.eventSceneKind) {
        case EventScene::BOULDER:
            paintBoulder(g, objects);
            break;
        case EventScene::TREASURE_DROP:
            drawPlaySprite(g, TREASURE_SPRITE, objects.x(0), ground + kBoulderDrop + Objects::rawY(0) / UNIT,
                           saveRecord().progress.currentLocation);
            break;
        case EventScene::FIGURE_RISING:
            drawPlaySprite(g, FIGURE_SPRITE, objects.x(0), objects.y(0), playFrame() % kFigureSteps);
            break;
        case EventScene::BLOCK_FALLING:
            paintStruckFigure(g, objects);
            break;
        case EventScene::FLYING_FIGURES:
            paintFlyingFigures(g, objects);
            break;
        case EventScene::FLOOR_COLLAPSE:
            // Passes the time left, which shrinks by one frame period per play frame since the
            // scene began. If the period were 50 ms, 20 frames would leave 5000 - 1000 = 4000 ms.
            paintTimeSparks(
                g, SPARKS_TIME_MS - (playFrame() - scene.eventSceneStart) * mainStatics().FRAME_PERIOD_MS);
            break;
        default:
            break;
    }
}
