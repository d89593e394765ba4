// Test and benchmark helper: the game's statics over the content pack that the build compiles, with
// everything loaded as the text-fit check loads it (the database, every sprite image, the fonts and
// the English texts), on a 32-bit display so that images keep their colours exactly.
#pragma once

#include <string>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameData.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/MainCanvas.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/ResourceGroups.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FontTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/Languages.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/PackedImages.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/SpriteTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextTable.h"
#include "cpp/defaultpkg/MIDletEnvironment.h"
#include "cpp/defaultpkg/MainApplication.h"
#include "host/graphics/Display.h"
#include "host/graphics/ScreenPresenter.h"
#include "runtime/io/InstallDirectory.h"

namespace loaded_pack {

// The resource group whose mask needs every asset of the pack.
inline constexpr int32_t EVERYTHING_GROUP = 24;

class TrueColourDisplay : public ScreenPresenter {
public:
    int32_t bitCount() override { return 32; }
    void present(int32_t, int32_t, const void*) override {}
};

// Loads the pack in the folder into fresh game statics; the empty string when all went well, else
// what failed. The application object draws the shadowed fonts.
inline std::string load(const std::string& installDir, int32_t width, int32_t height) {
    setScreenPresenter(makeRef<TrueColourDisplay>());
    setInstallDirectory(String::fromUtf8(installDir.c_str()));
    mainStatics() = MainStatics{};
    initAllStatics();
    computeLayout(width, height);
    if (!GameData::loadDefinitions()) return "the game database";
    if (!loadOutfits()) return "the sprites";
    const ByteArrayRef everything = ResourceGroups::maskOf(EVERYTHING_GROUP);
    markNeededImages(everything);
    for (int step = 0; step < 10000 && loadNextImage(nullptr) == 0; ++step) {
    }
    Languages::statics().languageCount = 5;
    Languages::statics().languageChoice = 0;
    Languages::statics().currentLanguageCode = String::fromUtf16(u"en");
    if (!loadFonts()) return "the fonts";
    if (buildTextIndex() <= 0) return "the text index";
    dropUnneededTexts(everything);
    bool done = false;
    for (int step = 0; step < 10000 && !done; ++step) {
        openTextPack(0, everything);
        done = loadNextTexts(everything, nullptr);
    }
    return done ? "" : "the texts";
}

inline void release() {
    releaseAllStatics();
    releaseInstallDirectory();
    setScreenPresenter(nullptr);
}

}  // namespace loaded_pack
