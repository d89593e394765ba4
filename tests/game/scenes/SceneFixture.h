// Test helper for the adventure's scene painters: the play screen's fixture (the built pack on a
// recording screen, the clocks at 0, shadowed texts recorded) with the adventure's state cleared,
// the key gem sizes and the effect pool ready, a seeded game generator, and a frame box open on the
// recording screen. The screen's size is chosen by the test (480 x 800 unless it says otherwise).
#pragma once

#include <png.h>

#include <string>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameClock.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/KeyGemSizes.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SaveRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/AdventureRoomScene.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardLayout.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/EffectPool.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/EventScene.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/FigureMoves.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/GemRegions.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/HeroWalk.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/KeyGemBoard.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ResultStage.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScreenHookState.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FixedMath.h"
#include "tests/game/play/PlayScreenFixture.h"
#include "tests/game/play/PlaySpriteRecorder.h"

namespace scene_test {

using play_test::DrawCall;
using play_test::DrawnText;
using play_test::SpriteCall;

// The recording Graphics that also records the translucent blocks the painters blend ("rgb": x, y,
// width, height, and the block's colour 0xAARRGGBB), in translated coordinates.
class SceneGraphics : public play_test::RecordingGraphics {
public:
    using RecordingGraphics::RecordingGraphics;
    void drawRGB(Ref<IntArray> data, int32_t offset, int32_t scanLength, int32_t x, int32_t y, int32_t w,
                 int32_t h, bool alpha) override {
        blends.push_back(
            {"rgb", 0, {x + getTranslateX(), y + getTranslateY(), w, h, data ? (*data)[offset] : 0}});
        RecordingGraphics::drawRGB(data, offset, scanLength, x, y, w, h, alpha);
    }
    std::vector<DrawCall> blends;
};

// A screen-sized recording surface that the layout sees as the screen.
class SceneScreen {
public:
    SceneScreen(int32_t width, int32_t height) : pixels_(static_cast<size_t>(width) * height, 0) {
        graphics_ = makeRef<SceneGraphics>(pixels_, width, height);
        layoutMetrics.screenWidth = width;
        layoutMetrics.screenHeight = height;
    }
    Ref<Graphics> graphics() const { return graphics_; }
    SceneGraphics& recorder() { return *graphics_; }
    const std::vector<uint32_t>& pixels() const { return pixels_; }

private:
    std::vector<uint32_t> pixels_;
    Ref<SceneGraphics> graphics_;
};

class SceneFixture : public play_test::PlayScreenFixture {
protected:
    void SetUp() override {
        PlayScreenFixture::SetUp();
        KeyGemSizes::initStatics();
        initEffectPool();
        previousSource_ = setGameRandomSource([] { return GameClock::gameRandom(); });
        seedRandom(1);
        saveRecord() = SaveRecord{};
        KeyGemBoard::resetState();
        GemRegions::resetState();
        HeroWalk::resetState();
        EventScene::resetState();
        AdventureRoomScene::resetState();
        resetScreenHookState();
        resultStage() = ResultStage{};
        figureState() = FigureState{};
        mainStatics().GameMode = 2;
        mainStatics().FRAME_PERIOD_MS = 60;
        useScreen(480, 800);
    }

    void TearDown() override {
        setGameRandomSource(previousSource_);
        EffectPool::resetStatics();
        KeyGemSizes::releaseStatics();
        saveRecord() = SaveRecord{};
        mainStatics().FRAME_PERIOD_MS = 0;
        PlayScreenFixture::TearDown();
    }

    static void seedRandom(int64_t seed) { GameClock::gameRandom() = makeRef<Random>(seed); }

    // A recording screen of the size, laid out as the game does it, with a frame open on it.
    void useScreen(int32_t width, int32_t height) {
        endFrame();
        own_ = std::make_unique<SceneScreen>(width, height);
        computeLayout(width, height);
        layoutPlayScreen();
        beginFrame(own_->graphics());
    }
    SceneGraphics& drawn() { return own_->recorder(); }
    // The colour 0xRRGGBB at (x, y) of the recording screen.
    uint32_t pixel(int32_t x, int32_t y) const {
        return own_->pixels()[static_cast<size_t>(y) * layoutMetrics.screenWidth + x] & 0xFFFFFF;
    }
    // Forgets what was drawn so far (shapes and texts).
    void forgetDrawn() {
        textRecorder.texts.clear();
        own_->recorder().calls.clear();
        own_->recorder().blends.clear();
    }

    static ProgressBlock& progress() { return saveRecord().progress; }
    static int32_t& objectX(int32_t i) { return (*EffectPool::statics().effectX)[i]; }
    static int32_t& objectY(int32_t i) { return (*EffectPool::statics().effectY)[i]; }
    static int32_t& objectP(int32_t i) { return (*EffectPool::statics().particleData)[i]; }

    // Writes the recording screen as a PNG (for looking at a painter's picture while writing it).
    void writePng(const std::string& path) const {
        const std::vector<uint32_t>& pixels = own_->pixels();
        std::vector<uint8_t> rgb;
        rgb.reserve(pixels.size() * 3);
        for (uint32_t p : pixels) {
            rgb.push_back(static_cast<uint8_t>(p >> 16));
            rgb.push_back(static_cast<uint8_t>(p >> 8));
            rgb.push_back(static_cast<uint8_t>(p));
        }
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = static_cast<png_uint_32>(layoutMetrics.screenWidth);
        image.height = static_cast<png_uint_32>(layoutMetrics.screenHeight);
        image.format = PNG_FORMAT_RGB;
        png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr);
    }

private:
    std::unique_ptr<SceneScreen> own_;
    GameRandomSource previousSource_ = nullptr;
};

}  // namespace scene_test
