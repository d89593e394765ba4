// Fuzz target of the game database reader. The input holds the three resources: a 16-bit
// big-endian length and the bytes of "/dbmeta", a 16-bit length and the bytes of "/db", and the
// rest as "/dbgame". Every loader and every cell and mask read must stay inside its data, and every
// answer must match what was read: Loaded exactly when every table asked for is there, a refused
// definition leaves no tables, a refused rows resource leaves a table asked for unloaded.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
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

void check(bool condition) {
    if (!condition) std::abort();
}

bool isRowsFault(GameData::Status status) {
    using GameData::Status;
    return status == Status::RowsMissing || status == Status::BlockPastEnd ||
           status == Status::BlockSizeMismatch;
}

// Whether every table of the range that the mask needs (group 0 always; a null mask: only group 0)
// is loaded.
bool neededTablesLoaded(int32_t first, int32_t end, const ByteArrayRef& mask) {
    const GameData::Statics& s = GameData::statics();
    for (int32_t t = first; t < end; ++t) {
        const int32_t group = (*s.tableGroups)[t];
        const bool needed = group == 0 || (mask && ResourceGroups::isGroupNeeded(group, mask));
        if (needed && !GameData::isLoaded(t)) return false;
    }
    return true;
}

// A load's answer against the tables it left: Loaded when all it was asked for is there, a rows
// fault when something asked for is missing. Every answer has its own line.
void checkRowsAnswer(GameData::Status status, int32_t first, int32_t end, const ByteArrayRef& mask) {
    check(GameData::describe(status) != std::string("unknown"));
    const bool complete = neededTablesLoaded(first, end, mask);
    check(status == GameData::Status::Loaded ? complete : isRowsFault(status) && !complete);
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
    const GameData::Status definitions = GameData::loadDefinitions();
    if (GameData::tableCount() == 0) {
        // Refused before anything was installed: the answer is a definitions fault.
        check(definitions != GameData::Status::Loaded && !isRowsFault(definitions));
        check(definitions != GameData::Status::NoDefinitions);
        check(GameData::describe(definitions) != std::string("unknown"));
    } else {
        const GameData::Statics& s = GameData::statics();
        checkRowsAnswer(definitions, 0, s.dbTableCount, nullptr);
    }
    if (definitions == GameData::Status::Loaded) {
        const GameData::Statics& s = GameData::statics();
        const int32_t tables = s.dbTableCount + s.dbgameTableCount;
        readEverything();
        int32_t groups = GameData::rowCount(GameData::GROUP_MASK_TABLE);
        for (int32_t group = -1; group <= groups && group < 40; ++group) {
            ByteArrayRef mask = ResourceGroups::withGroup8(ResourceGroups::maskOf(group));
            const GameData::Status loaded = GameData::loadGroupTables(mask);
            checkRowsAnswer(loaded, s.dbTableCount, tables, mask);
            if (loaded == GameData::Status::Loaded) readEverything();
            ResourceGroups::isGroupNeeded(group, mask);
        }
        checkRowsAnswer(GameData::loadStartupTables(), 0, s.dbTableCount, nullptr);
        readEverything();
    }
    GameData::releaseStatics();
    return 0;
}
