// One whole frame of the busiest play screen at 480 x 800 in the game's 16-bit frame buffer, as
// the screen's template paints it: the cached background blitted, then the live play screen on
// top. The busiest screen: a 6 x 6 board with an 8-piece chain popping back in and 12 cracking
// highlighted cells with sparkles, gates turning, two wandering treasures on their way, under 2 s
// left (20 sparks, every piece shivering), 32 flashes, the message bar sliding, the popups (five,
// the queue's whole room: four scores and a label) and the goal panel of the one-colour goal.
// It is timed beside a plain copy of the same frame buffer (bench/BesideACopy.h): the frame should
// cost at most 25 such copies ("copies").
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/BesideACopy.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/PuzzleRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardLayout.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardSubStates.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BonusItems.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/CellCodes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/EffectPool.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/GatesAndStones.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/HudLayout.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/HudValues.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelGoals.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/MessageQueue.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayScreenHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayScreenView.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleBoard.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleRuleState.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleState.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScorePopups.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/Treasures.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FixedMath.h"
#include "host/graphics/Graphics.h"
#include "host/graphics/Image.h"
#include "host/graphics/ScreenPresenter.h"
#include "tests/game/play/PackLoading.h"
#include "tests/game/play/ShadowedFontHooks.h"

namespace {

constexpr int32_t kWidth = 480;
constexpr int32_t kHeight = 800;
constexpr int32_t kDepth = 16;
constexpr int64_t kFrameBytes = int64_t{kWidth} * kHeight * 2;
constexpr int32_t kNow = 50000;

void setUpGameState() {
    MainStatics& s = mainStatics();
    s.playClock = makeRef<GameClock>(GameClockRef());
    s.flowClock = makeRef<GameClock>(GameClockRef());
    s.playClock->time = kNow;
    s.GameMode = GameModes::CLASSIC;
    s.currentScreen = 7;
    s.frameCounter = 1000;
    puzzleRecord() = PuzzleRecord{};
    resetPuzzleRuleState();
    HudValues::initStatics();
    initHudLayout();
    installPlayScreenHooks();
    unblockHudLayout();
    initEffectPool();
    computeLayout(kWidth, kHeight);

    BoardBlock& b = board();
    b.width = 6;
    b.rows = 6;
    for (int32_t cell = 0; cell < 36; ++cell)
        setCellCode(cell, CellCode::FIRST_COLOUR + cell * 5 % 4);
    setCellCode(3, CellCode::OPEN_GATE);
    setCellCode(8, CellCode::CLOSED_GATE);
    setCellCode(15, CellCode::FIRST_RELIC + 2);
    setCellCode(20, CellCode::CRACKED_STONE);
    layoutPlayScreen();

    PlayTimingBlock& timing = playTiming();
    timing.playPhase = PlayPhase::PLAY;
    timing.playFrame = 800;
    timing.timeLeft = 1500;
    GoalBlock& goal = goals();
    goal.goalType = GoalType::ONLY_COLOUR;
    goal.colourCount = 4;
    goal.targetColour = 3;
    goal.goalTarget = 40;
    goal.scenerySet = 1;
    goal.sceneryFrame = 3;

    // The removal: 8 chain cells popping back in, 12 more cracking under the highlight.
    BoardStateBlock& st = boardState();
    st.boardSubState = BoardSubState::REMOVAL;
    st.subStateFrame = 795;
    st.cursorX = 0;
    st.cursorY = 5;
    st.cursorCell = cellAt(0, 5);
    st.figureFacing = MoveDirection::UP;
    st.chainLength = 20;
    st.chainColour = 1;
    st.removingLength = 8;
    RemovalState& removal = removalState();
    removal.removalPhase = 1;
    removal.scorePopupShown = true;
    removal.scorePopupTime = 350;
    removal.cellFlash.fill(RemovalState::NO_FLASH);
    for (int32_t i = 0; i < 20; ++i) {
        const int32_t cell = 6 + i;
        st.chainMask |= CellBitSet{1} << cell;
        st.chainIndexOfCell[static_cast<size_t>(cell)] = static_cast<int8_t>(i);
        st.chainCodes[static_cast<size_t>(i)] = 1;
        if (i < 8) {
            st.poppedMask |= CellBitSet{1} << cell;
            removal.cellFlash[static_cast<size_t>(cell)] = 120;
        } else {
            removal.cellFlash[static_cast<size_t>(cell)] = 60;
        }
    }
    gateState().gateToggleTime = kNow - 100;

    // Two treasures, five frames into their step.
    setBonusItem(BonusItemKind::TREASURE, 27, true);
    setBonusItem(BonusItemKind::TREASURE, 32, true);
    TreasureState& treasures = treasureState();
    treasures.records[0] = {27, static_cast<int8_t>(MoveDirection::RIGHT)};
    treasures.records[1] = {32, static_cast<int8_t>(MoveDirection::DOWN)};
    treasures.treasureMoveFrame = 795;

    for (int32_t i = 0; i < 4; ++i)
        addPopup(PopupKind::POINTS, 250 * (i + 1), 6 + i);
    addPopup(PopupKind::LABEL, 155, 12);
    for (int32_t i = 0; i < 5; ++i)
        scorePopups().popupStart[static_cast<size_t>(i)] = 795;
    queueMessage(String::fromUtf8("Collect the yellow stones before the time runs out!"));
    messageQueue().messageStart = kNow - 150;
    for (int32_t i = 0; i < 32; ++i)
        spawnEffect(0, 15 * i, 20 * i, 0);
}

// The handset's 16-bit screen: images are decoded to its depth, as the game's are.
class SixteenBitScreen : public ScreenPresenter {
public:
    int32_t bitCount() override { return kDepth; }
    void present(int32_t, int32_t, const void*) override {}
};

struct PlayScreenFrame {
    PlayScreenFrame()
        : presenterInstalled((setScreenPresenter(makeRef<SixteenBitScreen>()), true)),
          pixels(static_cast<size_t>(kWidth) * kHeight),
          graphics(makeRef<Graphics>(pixels.data(), kWidth, kHeight, kDepth, true)),
          background(makeRef<Image>(kWidth, kHeight, kDepth, true, true, 0u)) {
        const std::string failed = play_test::loadPack(VESK_BINARY_DIR);
        if (!failed.empty()) {
            std::fprintf(stderr, "could not load %s from %s\n", failed.c_str(), VESK_BINARY_DIR);
            std::exit(1);
        }
        setUpGameState();
        FontTable::setDrawHooks(&fonts);
        // The background cache: the static decorations, rendered once.
        beginFrame(background->getGraphics());
        paintPlayScreen(true, false);
        endFrame();
    }

    void paint() {
        beginFrame(graphics);
        graphics->drawImage(background, 0, 0, 0);
        paintPlayScreen(false, true);
        endFrame();
    }

    bool presenterInstalled;
    play_test::ShadowedFontHooks fonts;
    std::vector<uint16_t> pixels;
    Ref<Graphics> graphics;
    Ref<Image> background;
};

// The frame timed beside a copy of its frame buffer (768 000 bytes).
void BM_PlayScreenFrame(benchmark::State& state) {
    static PlayScreenFrame frame;
    bench::BesideACopy beside(frame.pixels.data(), kFrameBytes);
    beside.run(state, int64_t{kWidth} * kHeight, [] { frame.paint(); });
}

}  // namespace

BENCHMARK(BM_PlayScreenFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);
