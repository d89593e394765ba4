// The main menu at 480 x 800 with the content pack that the build compiles: a full repaint with the
// background cache warm (the backdrop copied as one image) against one that renders the backdrop
// (tiles, picture and border) first; the warm paint should cost at most a quarter of the cold one.
// A frame of the unchanged menu paints nothing at all: its drawing calls are counted.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "GameNames.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/BackgroundCache.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/FlowHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenCatalogue.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenCommands.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenFlow.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"
#include "tests/game/content/LoadedPack.h"
#include "tests/game/play/RecordingGraphics.h"

namespace {

constexpr int32_t kWidth = 480;
constexpr int32_t kHeight = 800;

// The screen flow's hooks with every condition holding, so that the main menu offers all its rows.
class MenuHooks final : public FlowHooks {
public:
    void paintScreen(int32_t, Ref<Graphics>) override {}
    int32_t runAction(int32_t) override { return 0; }
    bool testCondition(int32_t) override { return true; }
    void startWorker(int32_t) override {}
    void onStateChange() override {}
    StringRef dynamicScreenText() override { return nullptr; }
    ListModelProvider* listModels() override { return nullptr; }
    int32_t requestGroups(ByteArrayRef) override { return 0; }
    void quitApplication() override {}
};

// The pack loaded once, with the main menu entered.
struct MainMenu {
    MainMenu() {
        const std::string failure = loaded_pack::load(VESK_BINARY_DIR, kWidth, kHeight);
        if (!failure.empty()) std::fprintf(stderr, "could not load %s\n", failure.c_str());
        setFlowHooks(&hooks);
        ScreenFlow::clearCommands();
        ScreenFlow::buildCommandMasks();
        ScreenFlow::goToScreen(ScreenId::MainMenu, false);
    }
    MenuHooks hooks;
};

MainMenu& mainMenu() {
    static MainMenu menu;
    return menu;
}

// One full repaint of the main menu, as the screen flow paints it after a change.
void paintFull(play_test::RecordingScreen& screen) {
    mainStatics().fullRepaintThisPaint = 1;
    beginFrame(screen.graphics());
    ScreenCatalogue::paintScreen(ScreenId::MainMenu);
    endFrame();
    mainStatics().fullRepaintThisPaint = 0;
}

void BM_MainMenuWarmCache(benchmark::State& state) {
    mainMenu();
    play_test::RecordingScreen screen(kWidth, kHeight);
    paintFull(screen);  // renders the backdrop into the cache once
    for (auto _ : state) {
        paintFull(screen);
        screen.recorder().calls.clear();
    }
}

void BM_MainMenuRenderingTheBackdrop(benchmark::State& state) {
    mainMenu();
    play_test::RecordingScreen screen(kWidth, kHeight);
    for (auto _ : state) {
        invalidateBackground(BackgroundCache::RENDER_BIT);
        paintFull(screen);
        screen.recorder().calls.clear();
    }
}

// The frames between changes: the engine paints the unchanged, not animated menu not at all.
void BM_UnchangedMainMenuFrame(benchmark::State& state) {
    mainMenu();
    play_test::RecordingScreen screen(kWidth, kHeight);
    paintFull(screen);
    screen.recorder().calls.clear();
    mainStatics().repaintPending = 0;
    mainStatics().fullRepaintPending = 0;
    for (auto _ : state)
        ScreenFlow::paintCurrentScreen(screen.graphics());
    state.counters["drawCalls"] = static_cast<double>(screen.recorder().calls.size());
}

BENCHMARK(BM_MainMenuWarmCache)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MainMenuRenderingTheBackdrop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UnchangedMainMenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
