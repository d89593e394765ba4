// Fuzz target of the text-pack reader: the input is the pack of the current language. Its index is
// built, then every indexed text is loaded the way the staged loader does it, one call per frame.
// Whatever the bytes, the loading must end within one call per text id, and every indexed text
// must then be loaded.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameData.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/ResourceGroups.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SharedByteBuffer.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/Languages.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/LocalizedWords.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/SharedResourceStream.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextTable.h"
#include "tests/game/core/GameDatabaseFixture.h"

namespace {

// The standard test database, with every text in resource group 1.
DatabaseSpec allTextsInGroupOne() {
    DatabaseSpec db = standardDatabase();
    TableSpec& groups = db.tables[TextTable::TEXT_GROUP_TABLE];
    groups.widths = {1};
    groups.rows.assign(TextTable::TEXT_COUNT, std::vector<int64_t>{1});
    return db;
}

MemoryResources& resources() {
    static MemoryResources served;
    return served;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        SharedByteBuffer::initStatics();
        GameData::initStatics();
        putDatabase(resources(), allTextsInGroupOne());
        if (GameData::loadDefinitions() != GameData::Status::Loaded) __builtin_trap();
        LocalizedWords::initStatics();
        Languages::initStatics();
        TextTable::initStatics();
        SharedResourceStream::initStatics();
        Languages::statics().currentLanguageCode = String::fromUtf16(u"en");
        return true;
    }();
    (void)ready;

    resources().put("/vesken", Bytes(data, data + size));
    const ByteArrayRef mask = ResourceGroups::maskOf(1);
    buildTextIndex();
    const int32_t missing = dropUnneededTexts(mask);
    Ref<IntArray> progress = makeRef<IntArray>(2);
    bool done = false;
    for (int32_t call = 0; call <= TextTable::TEXT_COUNT && !done; ++call) {
        openTextPack(0, mask);
        done = loadNextTexts(mask, progress);
    }
    if (!done || SharedResourceStream::isOpen()) __builtin_trap();
    if ((*progress)[1] != missing || dropUnneededTexts(mask) != 0) __builtin_trap();
    for (int32_t id = -1; id <= TextTable::TEXT_COUNT; ++id) {
        StringRef text = getText(id);
        if (text && (id < 0 || id >= TextTable::TEXT_COUNT)) __builtin_trap();
    }
    TextTable::releaseAllTexts();
    return 0;
}
