// Test and benchmark helper: the content pack that the build compiles, read as the game's start-up
// reads it: the database, the sprites and every image, the fonts and the English texts. The
// readers' statics are made first and released by releasePack.
#pragma once

#include <string>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameData.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/ResourceGroups.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SharedByteBuffer.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FontTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/GraphicsHelpers.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/Languages.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/LocalizedWords.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/PackedImages.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/SharedResourceStream.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/SineTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/SpriteTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextBuffer.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextLayout.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextTable.h"
#include "runtime/io/InstallDirectory.h"

namespace play_test {

inline constexpr int32_t kTextCount = 244;

// Reads the pack of the install folder into readers that exist already: the database, the sprites
// with the images of the resource group, the fonts and the English texts. Answers what failed, or
// an empty text.
inline std::string loadPackAssets(int32_t imageGroup) {
    if (const GameData::Status read = GameData::loadDefinitions(); read != GameData::Status::Loaded)
        return std::string("the database definitions: ") + GameData::describe(read);
    if (!loadOutfits()) return "the sprites";
    if (markNeededImages(ResourceGroups::maskOf(imageGroup)) <= 0) return "the image list";
    for (int32_t step = 0; step < 10000 && loadNextImage(nullptr) == 0; ++step) {
    }
    if (!loadFonts()) return "the fonts";
    // Group 24 holds every text.
    if (buildTextIndex() != kTextCount) return "the text index";
    ByteArrayRef mask = ResourceGroups::maskOf(24);
    dropUnneededTexts(mask);
    bool done = false;
    for (int32_t frame = 0; frame < 1000 && !done; ++frame) {
        openTextPack(0, mask);
        done = loadNextTexts(mask, nullptr);
    }
    return done ? "" : "the texts";
}

// English, the first of the five languages, as the current language.
inline void chooseEnglish() {
    Languages::statics().languageCount = 5;
    Languages::statics().languageChoice = 0;
    Languages::statics().currentLanguageCode = String::fromUtf16(u"en");
}

// Loads the pack in the folder with the start-up images; answers what failed, or an empty text.
inline std::string loadPack(const char* folder) {
    setInstallDirectory(String::fromUtf8(folder));
    SharedByteBuffer::initStatics();
    GameData::initStatics();
    SharedResourceStream::initStatics();
    LocalizedWords::initStatics();
    Languages::initStatics();
    chooseEnglish();
    TextTable::initStatics();
    TextBuffer::initStatics();
    SpriteTable::initStatics();
    FontTable::initStatics();
    ClipStack::initStatics();
    GraphicsHelpers::initStatics();
    SineTable::initStatics();
    TextLayout::initStatics();
    return loadPackAssets(ResourceGroups::STARTUP_GROUP);
}

inline void releasePack() {
    TextLayout::releaseStatics();
    SineTable::releaseStatics();
    GraphicsHelpers::releaseStatics();
    ClipStack::releaseStatics();
    FontTable::releaseStatics();
    SpriteTable::releaseStatics();
    TextBuffer::releaseStatics();
    TextTable::releaseStatics();
    Languages::releaseStatics();
    LocalizedWords::releaseStatics();
    SharedResourceStream::releaseStatics();
    GameData::releaseStatics();
    SharedByteBuffer::releaseStatics();
    releaseInstallDirectory();
}

}  // namespace play_test
