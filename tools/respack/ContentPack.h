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

    // Whole: the game reads the resource whole into its shared buffer, so the buffer's size limits
    // it. Streamed: the game reads it piece by piece (the sound bank), so no such limit applies.
    enum class ReadMode { Whole, Streamed };

    void add(std::string name, std::vector<uint8_t> bytes, const SourceLocation& source,
             ReadMode mode = ReadMode::Whole);
    const std::vector<Resource>& resources() const { return resources_; }
    // The archive file's bytes.
    std::vector<uint8_t> archiveBytes() const;

private:
    std::vector<Resource> resources_;
};
