#include "ProbeIo.h"

#include <cstring>

namespace ProbeIo {

namespace {
std::optional<std::vector<uint8_t>> readAll(std::FILE* file) {
    std::vector<uint8_t> bytes;
    uint8_t block[65536];
    size_t got;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0)
        bytes.insert(bytes.end(), block, block + got);
    if (std::ferror(file)) return std::nullopt;
    return bytes;
}
}  // namespace

std::optional<std::vector<uint8_t>> readStandardInput() {
    return readAll(stdin);
}

std::optional<std::vector<uint8_t>> readFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return std::nullopt;
    auto bytes = readAll(file);
    std::fclose(file);
    return bytes;
}

CountedRef<ByteArray> toByteArray(const std::vector<uint8_t>& bytes) {
    auto array = makeRef<ByteArray>(static_cast<int32_t>(bytes.size()));
    if (!bytes.empty()) std::memcpy(array->data(), bytes.data(), bytes.size());
    return array;
}

bool writeStandardOutput(const CountedRef<ByteArray>& bytes, int32_t count) {
    if (count <= 0) return true;
    return std::fwrite(bytes->data(), 1, static_cast<size_t>(count), stdout) == static_cast<size_t>(count);
}

}  // namespace ProbeIo
