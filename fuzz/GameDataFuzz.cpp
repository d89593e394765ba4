// Fuzz target of the game database reader. The input holds the three resources: a 16-bit
// big-endian length and the bytes of "/dbmeta", a 16-bit length and the bytes of "/db", and the
// rest as "/dbgame". Every loader and every cell and mask read must stay inside its data.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameData.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/ResourceGroups.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/ResourceStreams.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SharedByteBuffer.h"
#include "runtime/io/ByteArrayInputStream.h"

namespace {

using Bytes = std::vector<uint8_t>;

std::map<std::string, Bytes>& resources() {
    static std::map<std::string, Bytes> served;
    return served;
}

InputStreamRef serve(StringRef path) {
    auto found = resources().find(toUtf8(path));
    if (found == resources().end()) return nullptr;
    ByteArrayRef bytes = makeRef<ByteArray>(static_cast<int32_t>(found->second.size()));
    if (!found->second.empty()) std::memcpy(bytes->data(), found->second.data(), found->second.size());
    return makeRef<ByteArrayInputStream>(bytes);
}

// Takes a 16-bit length and that many bytes (fewer when the input ends).
Bytes takePart(const uint8_t*& data, size_t& size) {
    if (size < 2) {
        size = 0;
        return {};
    }
    size_t length = static_cast<size_t>(data[0]) << 8 | data[1];
    data += 2;
    size -= 2;
    if (length > size) length = size;
    Bytes part(data, data + length);
    data += length;
    size -= length;
    return part;
}

void readEverything() {
    int32_t tables = GameData::tableCount();
    for (int32_t t = -1; t <= tables; ++t) {
        int32_t rows = GameData::rowCount(t);
        int32_t rowLimit = rows < 64 ? rows : 64;
        for (int32_t r = -1; r <= rowLimit; ++r) {
            for (int32_t c = -1; c < 6; ++c)
                gameDataCell(t, r, c);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        SharedByteBuffer::initStatics();
        setResourceStreamSource(serve);
        return true;
    }();
    (void)ready;

    resources().clear();
    resources()["/dbmeta"] = takePart(data, size);
    resources()["/db"] = takePart(data, size);
    resources()["/dbgame"] = Bytes(data, data + size);

    GameData::initStatics();
    if (GameData::loadDefinitions()) {
        readEverything();
        int32_t groups = GameData::rowCount(GameData::GROUP_MASK_TABLE);
        for (int32_t group = -1; group <= groups && group < 40; ++group) {
            ByteArrayRef mask = ResourceGroups::withGroup8(ResourceGroups::maskOf(group));
            if (GameData::loadGroupTables(mask)) readEverything();
            ResourceGroups::isGroupNeeded(group, mask);
        }
        GameData::loadStartupTables();
        readEverything();
    }
    GameData::releaseStatics();
    return 0;
}
