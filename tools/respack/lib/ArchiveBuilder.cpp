#include "tools/respack/lib/ArchiveBuilder.h"

#include <fstream>

namespace archive {

std::vector<uint8_t> encodeUtf(std::u16string_view text) {
    std::vector<uint8_t> bytes;
    for (char16_t unit : text) {
        if (unit <= 0x7F) {
            bytes.push_back(static_cast<uint8_t>(unit));
        } else if (unit <= 0x7FF) {
            bytes.push_back(static_cast<uint8_t>(0xC0 | (unit >> 6)));
            bytes.push_back(static_cast<uint8_t>(0x80 | (unit & 0x3F)));
        } else {
            bytes.push_back(static_cast<uint8_t>(0xE0 | (unit >> 12)));
            bytes.push_back(static_cast<uint8_t>(0x80 | ((unit >> 6) & 0x3F)));
            bytes.push_back(static_cast<uint8_t>(0x80 | (unit & 0x3F)));
        }
    }
    return bytes;
}

ArchiveBuilder::ArchiveBuilder(std::array<uint8_t, 5> header) : bytes_(header.begin(), header.end()) {}

void ArchiveBuilder::appendName(std::u16string_view name) {
    std::vector<uint8_t> encoded = encodeUtf(name);
    bytes_.push_back(static_cast<uint8_t>(encoded.size() >> 8));
    bytes_.push_back(static_cast<uint8_t>(encoded.size()));
    bytes_.insert(bytes_.end(), encoded.begin(), encoded.end());
}

void ArchiveBuilder::appendInt(int32_t value) {
    uint32_t bits = static_cast<uint32_t>(value);
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes_.push_back(static_cast<uint8_t>(bits >> shift));
}

bool ArchiveBuilder::addEntry(std::u16string_view name, const Bytes& data) {
    if (encodeUtf(name).size() > 0xFFFF || data.size() > 0x7FFFFFFF) return false;
    addRawEntry(name, static_cast<int32_t>(data.size()), data);
    return true;
}

bool ArchiveBuilder::addEntry(std::string_view asciiName, std::string_view text) {
    std::u16string name(asciiName.begin(), asciiName.end());
    return addEntry(name, Bytes(text.begin(), text.end()));
}

void ArchiveBuilder::addRawEntry(std::u16string_view name, int32_t declaredSize, const Bytes& data) {
    appendName(name);
    appendInt(declaredSize);
    appendRaw(data);
}

void ArchiveBuilder::appendRaw(const Bytes& bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

bool ArchiveBuilder::writeTo(const std::filesystem::path& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes_.data()), static_cast<std::streamsize>(bytes_.size()));
    out.close();
    return out.good();
}

}  // namespace archive
