// The pictures of the start-up, as the real program paints them headless: the white screen, the
// start-up progress bar filling, the language choice, the sound question, the splash images and
// the pause panel are compared with checked-in hashes of their decoded pixels; touches and keys on
// the language choice and the pause/resume round trip are checked through the frames and the
// screen trace. Virtual time and a fixed script make every frame compared here fully determined.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/FrameReference.h"
#include "tests/e2e/HeadlessGameRun.h"
#include "tests/e2e/LabelContrast.h"

namespace {

namespace fs = std::filesystem;
using e2e::DecodedFrame;

constexpr int kStartup = 83;
constexpr int kStartupProgress = 51;
constexpr int kLanguageChoice = 44;
constexpr int kSoundQuestion = 82;
constexpr int kWhiteBeforeSplash = 59;
constexpr int kSplash = 61;
constexpr int kSplashBackground = 62;
constexpr int kWhiteAfterSplash = 60;
constexpr int kLoadMenu = 64;
constexpr int kMainMenu = 1;

// The first frames of a run, written by number: the white screen and the progress bar.
constexpr int kEarlyFrames = 80;

// The start-up progress bar of a 480 x 800 screen and the row through the middle of its body.
constexpr uint32_t kBarX = 42;
constexpr uint32_t kBarWidth = 396;
constexpr uint32_t kBarMiddleY = 350 + 13;
constexpr int kLastStep = 7;

// Touch targets on the 480 x 800 screen: the left soft key, and the second row ("Deutsch") of the
// language list (five rows of 46 with a gap of 4, centred vertically).
const std::string kTapLeftSoftKey = "tap 55 770";
const std::string kTapGermanRow = "tap 240 350";

// Body pixels clear of the labels: the language rows (five rows of 46 with a gap of 4 from y = 277)
// and the framed soft keys (top at y = 748; the left one from x = 8, the right one up to x = 472).
constexpr int kLanguageRows = 5;
constexpr uint32_t kRowBodyX = 60;
constexpr uint32_t kSoftKeyBodyY = 768;
constexpr uint32_t kLeftSoftKeyBodyX = 14;
constexpr uint32_t kRightSoftKeyBodyX = 464;

uint32_t languageRowBodyY(int row) {
    return 277 + 50 * row + 23;
}

std::string at(int ms, const std::string& event) {
    return std::to_string(ms) + " " + event;
}

std::string earlyFrameList() {
    std::string list = "--frame-list 0";
    for (int frame = 1; frame < kEarlyFrames; ++frame)
        list.append(",").append(std::to_string(frame));
    return list;
}

// The pressed (dark blue) body of a button; in RGB565 frames the colour 0x0071B2 comes back only
// approximately, so the class of colour is tested, not the value.
bool isPressedBody(uint32_t rgb) {
    const uint32_t red = rgb >> 16, green = (rgb >> 8) & 0xFF, blue = rgb & 0xFF;
    return red < 0x30 && green >= 0x50 && green < 0x90 && blue > 0x98;
}

// How far the pressed part of the start-up progress bar reaches: the x just past its last pressed
// body pixel on the middle row, relative to the bar; 0 when no part is pressed.
uint32_t progressFillEnd(const DecodedFrame& frame) {
    uint32_t end = 0;
    for (uint32_t x = 0; x < kBarWidth; ++x)
        if (isPressedBody(frame.rgbAt(kBarX + x, kBarMiddleY))) end = x + 1;
    return end;
}

// The step 0..7 whose fill ends where this frame's does, or -1. Step k clips the pressed look to
// (k + 1) eighths of the bar; the full bar ends two pixels early, where the button's shade begins.
int progressStepOf(uint32_t fillEnd) {
    for (int step = 0; step <= kLastStep; ++step)
        if (fillEnd == std::min<uint32_t>(kBarWidth * (step + 1) / 8, kBarWidth - 2)) return step;
    return -1;
}

// Every present marks the top-left pixel (black in RGB565), so that pixel is left out.
bool isAllWhite(const DecodedFrame& frame) {
    for (size_t i = 4; i < frame.rgba.size(); i += 4)
        if (frame.rgba[i] != 0xFF || frame.rgba[i + 1] != 0xFF || frame.rgba[i + 2] != 0xFF) return false;
    return true;
}

class StartupFramesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path built(VESK_BINARY_DIR);
        ASSERT_TRUE(fs::exists(built / "vesk")) << "the program is not built";
        ASSERT_TRUE(fs::exists(built / "vesk.res")) << "the content pack is not built";
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info->name();
        std::replace(name.begin(), name.end(), '/', '-');
        workDir = built / "e2e-frames" / name;
        game.emplace(workDir);
    }

    void TearDown() override {
        if (e2e::updatingFrameReferences()) references.save();
    }

    e2e::GameRunResult run(const std::string& name, const std::vector<std::string>& script,
                           const std::string& extraOptions = "") {
        e2e::GameRunResult result = game->run(name, script, extraOptions);
        // A sanitizer build reports a fault of the program on its output.
        EXPECT_EQ(result.output.find("runtime error"), std::string::npos) << result.output;
        EXPECT_EQ(result.output.find("Sanitizer"), std::string::npos) << result.output;
        return result;
    }

    DecodedFrame frameOf(const std::string& run, const std::string& file) const {
        return e2e::readFramePng(game->framesDir(run) / (file + ".png"));
    }

    // Compares a written frame with its reference (or records it when the references are updated).
    void expectFrameMatches(const std::string& run, const std::string& file, const std::string& reference,
                            uint32_t width = 480, uint32_t height = 800) {
        SCOPED_TRACE("frame " + file + " of run " + run + ", reference " + reference);
        EXPECT_EQ(e2e::checkFrame(references, game->framesDir(run) / (file + ".png"), reference, workDir,
                                  width, height),
                  "");
    }

    // A first start by touch: the German row is tapped once (selects) and again (confirms), Yes
    // switches the sound on, and Start is tapped once the splash offers it.
    e2e::GameRunResult touchFirstStart(const std::string& extraOptions = "") {
        return run("touch",
                   {
                       at(5000, "shot language-english"),
                       at(6000, kTapGermanRow),
                       at(7000, "shot language-german"),
                       at(8000, kTapGermanRow),
                       at(9000, "shot sound-german"),
                       at(10000, kTapLeftSoftKey),  // Yes
                       at(11000, "shot splash-0"),
                       at(13000, "shot splash-1"),
                       at(15000, "shot splash-2"),
                       at(20000, "shot splash-start"),
                       at(21000, kTapLeftSoftKey),  // Start
                       at(21300, "shot menu-loading"),
                       at(25000, "end"),
                   },
                   extraOptions);
    }

    fs::path workDir;
    std::optional<e2e::HeadlessGame> game;
    e2e::FrameReferences references{fs::path(VESK_SOURCE_DIR) / "tests/fixtures/e2e/startup-frames.txt"};
};

TEST_F(StartupFramesTest, AFirstStartByTouchShowsEachStartupScreenInTurn) {
    const e2e::GameRunResult result = touchFirstStart(earlyFrameList());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(
        result.screenOrder(),
        (std::vector<int>{kStartup, kStartupProgress, kLanguageChoice, kSoundQuestion, kWhiteBeforeSplash,
                          kSplash, kSplashBackground, kWhiteAfterSplash, kLoadMenu, kMainMenu}));

    // The run opens on the white screen, then the progress bar fills eighth by eighth up to the
    // full bar, never going back, before anything else is shown.
    const DecodedFrame first = frameOf("touch", "frame-000000");
    ASSERT_TRUE(first.ok);
    EXPECT_TRUE(isAllWhite(first));
    expectFrameMatches("touch", "frame-000000", "white");
    std::vector<int> stepsSeen;
    int lastStep = -1;
    for (int number = 1; number < kEarlyFrames; ++number) {
        char file[32];
        std::snprintf(file, sizeof file, "frame-%06d", number);
        const DecodedFrame frame = frameOf("touch", file);
        ASSERT_TRUE(frame.ok) << file;
        const uint32_t fillEnd = progressFillEnd(frame);
        if (fillEnd == 0) {
            if (isAllWhite(frame)) {
                EXPECT_EQ(lastStep, -1) << file << ": a white frame after the progress bar";
                continue;
            }
            break;  // the progress screen has been left
        }
        const int step = progressStepOf(fillEnd);
        ASSERT_NE(step, -1) << file << ": the bar's fill ends at " << fillEnd
                            << ", which is no whole number of eighths";
        EXPECT_GE(step, lastStep) << file << ": the bar went back";
        if (step != lastStep) {
            stepsSeen.push_back(step);
            expectFrameMatches("touch", file, "progress-step" + std::to_string(step));
        }
        lastStep = step;
    }
    EXPECT_GE(stepsSeen.size(), 2u) << "the bar was not seen filling";
    EXPECT_EQ(lastStep, kLastStep) << "the bar did not fill up before the next screen";

    expectFrameMatches("touch", "language-english", "language-english");
    expectFrameMatches("touch", "splash-0", "splash-0");
    expectFrameMatches("touch", "splash-1", "splash-1");
    expectFrameMatches("touch", "splash-2", "splash-2");
    expectFrameMatches("touch", "splash-start", "splash-start");
}

TEST_F(StartupFramesTest, TappingALanguageRowSelectsItAndTappingItAgainChoosesIt) {
    const e2e::GameRunResult result = touchFirstStart();
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.languageOn(kLanguageChoice), "en");
    // The first tap only selected the row: the list is still shown, with German highlighted and
    // the screen already in German.
    expectFrameMatches("touch", "language-german", "language-german");
    // The second tap chose it: the sound question is asked in German.
    EXPECT_EQ(result.languageOn(kSoundQuestion), "de");
    expectFrameMatches("touch", "sound-german", "sound-german");
    EXPECT_EQ(result.languageOn(kMainMenu), "de");
}

// Drags and a held stylus on the start-up questions: a drag across the language rows selects each
// row it passes and chooses none; a drag from one soft key onto the other clicks neither; a soft
// key held down is drawn pressed and acts when the stylus comes up on it.
TEST_F(StartupFramesTest, TheStylusSelectsByDraggingAndSoftKeysActOnlyWhenReleasedOnThemselves) {
    const e2e::GameRunResult result = run("stylus", {
                                                        at(5000, "stylus down 240 300"),  // English
                                                        at(5200, "stylus move 240 350"),  // Deutsch
                                                        at(5400, "stylus move 240 400"),  // Español
                                                        at(5800, "stylus up 240 400"),
                                                        at(6000, "shot dragged"),
                                                        at(7000, "key press fire"),
                                                        at(8000, "shot question"),
                                                        at(9000, "drag 30 770 450 770 300"),  // Yes onto No
                                                        at(10000, "shot afterDrag"),
                                                        at(11000, "stylus down 440 770"),  // No
                                                        at(11500, "shot held"),
                                                        at(12000, "stylus up 440 770"),
                                                        at(12500, "end"),
                                                    });
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.screenOrder(), (std::vector<int>{kStartup, kStartupProgress, kLanguageChoice,
                                                      kSoundQuestion, kWhiteBeforeSplash, kSplash}));

    // The drag left the row it rested on selected, and chose nothing: fire chose Spanish afterwards.
    const DecodedFrame dragged = frameOf("stylus", "dragged");
    ASSERT_TRUE(dragged.ok);
    for (int row = 0; row < kLanguageRows; ++row)
        EXPECT_EQ(isPressedBody(dragged.rgbAt(kRowBodyX, languageRowBodyY(row))), row == 2) << "row " << row;
    EXPECT_EQ(result.languageOn(kSoundQuestion), "es");

    // The drag between the soft keys changed nothing on the question.
    const DecodedFrame question = frameOf("stylus", "question");
    const DecodedFrame afterDrag = frameOf("stylus", "afterDrag");
    ASSERT_TRUE(question.ok && afterDrag.ok);
    EXPECT_EQ(e2e::pixelHash(afterDrag), e2e::pixelHash(question));

    // Held down, No is drawn pressed and Yes is not; the release on it switched the sound off.
    const DecodedFrame held = frameOf("stylus", "held");
    ASSERT_TRUE(held.ok);
    EXPECT_FALSE(isPressedBody(question.rgbAt(kRightSoftKeyBodyX, kSoftKeyBodyY)));
    EXPECT_TRUE(isPressedBody(held.rgbAt(kRightSoftKeyBodyX, kSoftKeyBodyY)));
    EXPECT_FALSE(isPressedBody(held.rgbAt(kLeftSoftKeyBodyX, kSoftKeyBodyY)));
    for (const e2e::TracedScreen& entry : result.screens)
        if (entry.screen() == kSplash) {
            EXPECT_EQ(entry.text("music"), "0");
            EXPECT_EQ(entry.text("effects"), "0");
        }
}

// The key event that confirms the language choice: fire pressed and released, or the left soft key
// going down (its release is left out: see the disabled test below).
class LanguageKeysTest : public StartupFramesTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(LanguageKeysTest, DirectionKeysMoveTheSelectionAndTheKeyConfirmsIt) {
    const e2e::GameRunResult result = run("keys", {
                                                      at(5000, "key press down"),
                                                      at(6000, "shot down"),
                                                      at(7000, "key press down"),
                                                      at(8000, "key press up"),
                                                      at(9000, "shot down-down-up"),
                                                      at(10000, GetParam()),
                                                      at(11000, "shot confirmed"),
                                                      at(11100, "end"),
                                                  });
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.screenOrder(),
              (std::vector<int>{kStartup, kStartupProgress, kLanguageChoice, kSoundQuestion}));
    // Down moved the selection to German just as a tap on its row does; down and up came back.
    expectFrameMatches("keys", "down", "language-german");
    expectFrameMatches("keys", "down-down-up", "language-german");
    EXPECT_EQ(result.languageOn(kSoundQuestion), "de");
    expectFrameMatches("keys", "confirmed", "sound-german");
}

INSTANTIATE_TEST_SUITE_P(StartupFramesConfirmKeys, LanguageKeysTest,
                         ::testing::Values("key press fire", "key press soft1"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param == "key press fire" ? std::string("Fire")
                                                                   : std::string("LeftSoftKey");
                         });

// One full press of the left soft key on the language choice chooses the language and no more: it
// must not act again as the left soft key of the next screen and answer the sound question too.
TEST_F(StartupFramesTest, OnePressOfTheLeftSoftKeyAnswersOnlyTheLanguageChoice) {
    const e2e::GameRunResult result = run("softkey", {
                                                         at(5000, "key press soft1"),
                                                         at(6000, "end"),
                                                     });
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.screenOrder(),
              (std::vector<int>{kStartup, kStartupProgress, kLanguageChoice, kSoundQuestion}));
}

// How the pause panel is left: a tap on its resume button, or a press of the left soft key.
struct ResumeWay {
    const char* name;
    std::vector<std::string> events;
};

class PauseRoundTripTest : public StartupFramesTest, public ::testing::WithParamInterface<ResumeWay> {};

TEST_P(PauseRoundTripTest, LosingTheFocusShowsThePausePanelAtOnceAndResumingShowsTheScreenAgain) {
    std::vector<std::string> script = {
        at(5000, kTapGermanRow), at(6000, kTapGermanRow),   at(8000, "shot before"),  at(9000, "focus lost"),
        at(9500, "shot away"),   at(10000, "focus gained"), at(11000, "shot paused"),
    };
    for (const std::string& event : GetParam().events)
        script.push_back(event);
    script.push_back(at(13000, "shot resumed"));
    script.push_back(at(15000, kTapLeftSoftKey));  // Yes
    script.push_back(at(15500, "shot splash"));
    script.push_back(at(15600, "end"));
    const e2e::GameRunResult result = run("pause", script);
    ASSERT_EQ(result.exitCode, 0) << result.output;

    expectFrameMatches("pause", "before", "sound-german");
    // The panel covers the screen: "Game suspended" and the resume button, in German; it is there
    // as soon as the focus is lost, while the window stays in sight, not only once it is back.
    expectFrameMatches("pause", "away", "pause-german");
    expectFrameMatches("pause", "paused", "pause-german");
    // Resumed, the sound question is painted again, and the flow goes on to the splash.
    expectFrameMatches("pause", "resumed", "sound-german");
    EXPECT_EQ(result.screenOrder(), (std::vector<int>{kStartup, kStartupProgress, kLanguageChoice,
                                                      kSoundQuestion, kWhiteBeforeSplash, kSplash}));
    expectFrameMatches("pause", "splash", "splash-0");
}

INSTANTIATE_TEST_SUITE_P(StartupFramesResumeWays, PauseRoundTripTest,
                         ::testing::Values(ResumeWay{"TapOnContinue", {at(12000, kTapLeftSoftKey)}},
                                           ResumeWay{"LeftSoftKey", {at(12000, "key press soft1")}}),
                         [](const ::testing::TestParamInfo<ResumeWay>& info) {
                             return std::string(info.param.name);
                         });

// On its side (800 x 480) the screen shows the splash logos whole and centred, and the title art
// whole with its "Start" on pale stone: the pictures are laid out for both screens.
TEST_F(StartupFramesTest, OnItsSideTheSplashPicturesAndTheTitleAreShownWhole) {
    const e2e::GameRunResult result = run("landscape",
                                          {
                                              at(5000, "key press fire"),   // English
                                              at(6000, "key press soft1"),  // Yes
                                              at(7000, "shot splash-0"),
                                              at(9000, "shot splash-1"),
                                              at(11000, "shot splash-2"),
                                              at(16000, "shot splash-start"),
                                              at(16100, "end"),
                                          },
                                          "--landscape");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    for (const char* picture : {"splash-0", "splash-1", "splash-2", "splash-start"})
        expectFrameMatches("landscape", picture, std::string("landscape-") + picture, 800, 480);
}

// The fonts of the soft-key labels as the content pack colours them.
constexpr uint32_t kBodyInk = 0x24323F;        // font 0: template soft keys
constexpr uint32_t kButtonInk = 0x1B2838;      // font 6: framed buttons
constexpr uint32_t kBoldButtonInk = 0x005E94;  // font 8: the pause panel's button

// Every soft-key label stands out from what is behind it at 4.5:1 or more, on the screens of the
// start-up (the framed buttons of the questions and the pause panel, the bare label on the title
// art) at both screen sizes. The labels sit in the bottom 52 rows, the left one in the left half.
class SoftKeyContrastTest : public StartupFramesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SoftKeyContrastTest, EverySoftKeyLabelStandsOutFromWhatIsBehindIt) {
    const bool landscape = GetParam();
    const uint32_t width = landscape ? 800 : 480, height = landscape ? 480 : 800;
    const e2e::GameRunResult result = run("labels",
                                          {
                                              at(5000, "shot language"),
                                              at(5500, "key press fire"),  // English
                                              at(6500, "shot sound"),
                                              at(7000, "focus lost"),
                                              at(7500, "focus gained"),
                                              at(8000, "shot paused"),
                                              at(8500, "key press soft1"),  // resume
                                              at(9000, "key press soft1"),  // Yes
                                              at(19000, "shot title"),
                                              at(19100, "end"),
                                          },
                                          landscape ? "--landscape" : "");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    struct Label {
        const char* frame;
        bool right;
        uint32_t ink;
    };
    for (const Label& label : {Label{"language", false, kButtonInk}, Label{"language", true, kButtonInk},
                               Label{"sound", false, kButtonInk}, Label{"sound", true, kButtonInk},
                               Label{"paused", false, kBoldButtonInk}, Label{"title", false, kBodyInk}}) {
        SCOPED_TRACE(std::string(label.frame) + (label.right ? ", right label" : ", left label"));
        const DecodedFrame frame = frameOf("labels", label.frame);
        ASSERT_TRUE(frame.ok);
        ASSERT_EQ(frame.width, width);
        const e2e::LabelContrast contrast =
            e2e::labelContrast(frame, label.right ? width / 2 : 0, height - 52, width / 2, 52, label.ink);
        EXPECT_GT(contrast.inkPixels, 20) << "the label is not there";
        EXPECT_GE(contrast.lowest, 4.5) << "against 0x" << std::hex << contrast.worstBackground;
    }
}

INSTANTIATE_TEST_SUITE_P(BothSizes, SoftKeyContrastTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Landscape" : "Portrait");
                         });

// The menu loading screen paints its busy backdrop and loading bar over the splash picture.
TEST_F(StartupFramesTest, TheMenuLoadingScreenReplacesTheSplashPicture) {
    const e2e::GameRunResult result = touchFirstStart();
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const DecodedFrame loading = frameOf("touch", "menu-loading");
    const DecodedFrame splash = frameOf("touch", "splash-start");
    ASSERT_TRUE(loading.ok && splash.ok);
    EXPECT_NE(e2e::pixelHash(loading), e2e::pixelHash(splash));
}

}  // namespace
