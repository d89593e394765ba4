// Test helper: the statics of the text table, the languages and the game database that the text
// loading reads, with resources served from memory. Text id t belongs to resource group 1, 2 or 9
// by t mod 3 (0, 1, 2); group 1's mask shares no bit with the others.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "TextPackWriter.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameData.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/ResourceGroups.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SharedByteBuffer.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/Languages.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/LocalizedWords.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/SharedResourceStream.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextBuffer.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextTable.h"
#include "tests/game/core/GameDatabaseFixture.h"

inline int groupOfText(int id) {
    const int groups[] = {1, 2, 9};
    return groups[id % 3];
}

// The standard database with table 5 holding the group of each of the 244 texts.
inline DatabaseSpec textDatabase() {
    DatabaseSpec db = standardDatabase();
    TableSpec& groups = db.tables[TextTable::TEXT_GROUP_TABLE];
    groups.widths = {1};
    groups.rows.clear();
    for (int id = 0; id < TextTable::TEXT_COUNT; ++id)
        groups.rows.push_back({groupOfText(id)});
    return db;
}

inline std::u16string textOf(const std::u16string& language, int id) {
    std::u16string text = language + u" ";
    for (char c : std::to_string(id))
        text += static_cast<char16_t>(c);
    return text;
}

class TextFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SharedByteBuffer::initStatics();
        GameData::initStatics();
        putDatabase(resources, textDatabase());
        ASSERT_EQ(GameData::loadDefinitions(), GameData::Status::Loaded);
        LocalizedWords::initStatics();
        TextTable::initStatics();
        SharedResourceStream::initStatics();
        TextBuffer::initStatics();
        Languages::initStatics();
    }
    void TearDown() override {
        Languages::releaseStatics();
        TextBuffer::releaseStatics();
        SharedResourceStream::releaseStatics();
        TextTable::releaseStatics();
        LocalizedWords::releaseStatics();
        GameData::releaseStatics();
        SharedByteBuffer::releaseStatics();
    }

    static void selectCode(const char16_t* code) {
        Languages::statics().currentLanguageCode = String::fromUtf16(code);
    }

    // Loads every text the mask needs, one call per frame as the loader does; answers the calls.
    static int loadAll(const ByteArrayRef& mask, const Ref<IntArray>& progress = nullptr) {
        int calls = 0;
        bool done = false;
        while (!done && calls < 1000) {
            openTextPack(0, mask);
            done = loadNextTexts(mask, progress);
            ++calls;
        }
        return calls;
    }

    MemoryResources resources;
};
