// The resources compiled so far, in archive order, with the source each came from. Adding checks
// the rules every resource must keep: a unique name and a size that fits the game's read buffer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "ContentError.h"

class ContentPack {
public:
    struct Resource {
        std::string name;  // without the leading "/"
        std::vector<uint8_t> bytes;
        SourceLocation source;
    };

    void add(std::string name, std::vector<uint8_t> bytes, const SourceLocation& source);
    const std::vector<Resource>& resources() const { return resources_; }
    // The archive file's bytes.
    std::vector<uint8_t> archiveBytes() const;

private:
    std::vector<Resource> resources_;
};
