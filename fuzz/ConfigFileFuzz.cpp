// Fuzz target of the configuration text reader: the input is a configuration file. It is read
// through the resource path (stream into the shared buffer) and parsed; a text that is there is
// always read (lines it cannot use are skipped), so the answer must be Read. The pairs are then
// looked up and the table is dropped.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/core/ConfigFile.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/ConfigTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/ResourceStreams.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SharedByteBuffer.h"
#include "runtime/io/ByteArrayInputStream.h"

namespace {

std::vector<uint8_t>& currentFile() {
    static std::vector<uint8_t> file;
    return file;
}

InputStreamRef serve(StringRef) {
    ByteArrayRef bytes = makeRef<ByteArray>(static_cast<int32_t>(currentFile().size()));
    if (!currentFile().empty()) std::memcpy(bytes->data(), currentFile().data(), currentFile().size());
    return makeRef<ByteArrayInputStream>(bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        SharedByteBuffer::initStatics();
        ConfigTable::initStatics();
        setResourceStreamSource(serve);
        return true;
    }();
    (void)ready;

    currentFile().assign(data, data + size);
    if (loadConfigFile(String::fromUtf16(u"/get-more-games-simple.txt")) != ConfigStatus::Read)
        __builtin_trap();
    // Every stored key must find a value, the first pair of that key.
    const ConfigTable::Statics& table = ConfigTable::statics();
    for (int32_t i = 0; i < table.configPairCount; ++i) {
        StringRef key = (*(*table.configTable)[i])[0];
        if (!getConfigValue(key)) __builtin_trap();
    }
    getConfigValue(String::fromUtf16(u"GetMoreGamesSimpleEnabled"));
    clearConfigTable();
    return 0;
}
