// Test helper: serves resources from memory through the game's resource source and counts how
// often each one is opened. The previous source is put back when the helper goes.
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/core/ResourceStreams.h"
#include "runtime/io/ByteArrayInputStream.h"

using Bytes = std::vector<uint8_t>;

inline ByteArrayRef toByteArray(const Bytes& bytes) {
    ByteArrayRef array = makeRef<ByteArray>(static_cast<int32_t>(bytes.size()));
    // An empty vector may give a null data pointer, which memcpy must not be handed even for zero
    // bytes.
    if (!bytes.empty()) std::memcpy(array->data(), bytes.data(), bytes.size());
    return array;
}

class MemoryResources {
public:
    MemoryResources() {
        // The lambda keeps this object's address, so the helper must stay where it is while its
        // source is installed; that is why copying is deleted below. The call answers the source
        // it replaces, which the destructor hands back.
        previous_ = setResourceStreamSource([this](StringRef path) { return open(toUtf8(path)); });
    }
    ~MemoryResources() { setResourceStreamSource(std::move(previous_)); }
    MemoryResources(const MemoryResources&) = delete;
    MemoryResources& operator=(const MemoryResources&) = delete;

    void put(const std::string& path, Bytes bytes) { resources_[path] = std::move(bytes); }
    void remove(const std::string& path) { resources_.erase(path); }
    // Uses find, so asking about a path that was never opened gives 0 and adds no entry.
    int opens(const std::string& path) const {
        auto found = opens_.find(path);
        return found == opens_.end() ? 0 : found->second;
    }
    void resetCounts() { opens_.clear(); }

private:
    InputStreamRef open(const std::string& path) {
        // Counted before the lookup, so a request for a missing path counts as well.
        ++opens_[path];
        auto found = resources_.find(path);
        if (found == resources_.end()) return nullptr;
        // The stream gets a fresh copy of the bytes, so a later put or remove does not disturb a
        // stream already handed out.
        return makeRef<ByteArrayInputStream>(toByteArray(found->second));
    }

    std::map<std::string, Bytes> resources_;
    std::map<std::string, int> opens_;
    ResourceStreamSource previous_;
};
