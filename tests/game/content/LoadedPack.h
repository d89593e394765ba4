// Test and benchmark helper: the game's whole statics over the content pack that the build
// compiles, with every image loaded (the group the text-fit check loads), on a 32-bit display so
// that images keep their colours exactly.
#pragma once

#include <string>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/MainCanvas.h"
#include "cpp/defaultpkg/MIDletEnvironment.h"
#include "cpp/defaultpkg/MainApplication.h"
#include "host/graphics/Display.h"
#include "host/graphics/ScreenPresenter.h"
#include "tests/game/play/PackLoading.h"

namespace loaded_pack {

// The resource group whose mask needs every asset of the pack.
inline constexpr int32_t EVERYTHING_GROUP = 24;

class TrueColourDisplay : public ScreenPresenter {
public:
    int32_t bitCount() override { return 32; }
    void present(int32_t, int32_t, const void*) override {}
};

// Loads the pack in the folder into fresh game statics laid out for the screen size; answers what
// failed, or an empty text.
inline std::string load(const std::string& installDir, int32_t width, int32_t height) {
    setScreenPresenter(makeRef<TrueColourDisplay>());
    setInstallDirectory(String::fromUtf8(installDir.c_str()));
    mainStatics() = MainStatics{};
    initAllStatics();
    computeLayout(width, height);
    play_test::chooseEnglish();
    return play_test::loadPackAssets(EVERYTHING_GROUP);
}

inline void release() {
    releaseAllStatics();
    releaseInstallDirectory();
    setScreenPresenter(nullptr);
}

}  // namespace loaded_pack
