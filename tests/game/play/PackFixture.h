// Test helper: the content pack that the build compiles, loaded as the game's start-up does it (the
// database, sprites and their images, fonts, and the English texts), so that the play-screen
// painters draw with the real art.
#pragma once

#include <gtest/gtest.h>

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

class PackFixture : public ::testing::Test {
protected:
    static constexpr int32_t kTextCount = 244;

    void SetUp() override {
        setInstallDirectory(String::fromUtf8(VESK_BINARY_DIR));
        SharedByteBuffer::initStatics();
        GameData::initStatics();
        SharedResourceStream::initStatics();
        LocalizedWords::initStatics();
        Languages::initStatics();
        Languages::statics().languageCount = 5;
        Languages::statics().languageChoice = 0;
        Languages::statics().currentLanguageCode = String::fromUtf16(u"en");
        TextTable::initStatics();
        TextBuffer::initStatics();
        SpriteTable::initStatics();
        FontTable::initStatics();
        ClipStack::initStatics();
        GraphicsHelpers::initStatics();
        SineTable::initStatics();
        TextLayout::initStatics();
        ASSERT_TRUE(GameData::loadDefinitions());
        ASSERT_TRUE(loadOutfits());
        ASSERT_GT(markNeededImages(ResourceGroups::maskOf(ResourceGroups::STARTUP_GROUP)), 0);
        for (int32_t step = 0; step < 1000 && loadNextImage(nullptr) == 0; ++step) {
        }
        ASSERT_TRUE(loadFonts());
        loadEnglishTexts();
    }

    // Every text of the English pack (group 24 holds them all).
    static void loadEnglishTexts() {
        ASSERT_EQ(buildTextIndex(), kTextCount);
        ByteArrayRef mask = ResourceGroups::maskOf(24);
        dropUnneededTexts(mask);
        bool done = false;
        for (int32_t frame = 0; frame < 1000 && !done; ++frame) {
            openTextPack(0, mask);
            done = loadNextTexts(mask, nullptr);
        }
        ASSERT_TRUE(done);
    }

    void TearDown() override {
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
};

}  // namespace play_test
