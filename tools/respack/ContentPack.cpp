/*
 * Collects named resources in memory and writes them to an archive in the order they were added.
 * Names and sizes are checked on adding, so a mistake is reported against the source that caused
 * it.
 */
#include "ContentPack.h"

#include <algorithm>

#include "PackLimits.h"
#include "tools/respack/lib/ArchiveBuilder.h"

void ContentPack::add(std::string name, std::vector<uint8_t> bytes, const SourceLocation& source,
                      ReadMode mode) {
    // The lower bound shuts out the space as well as control characters.
    bool printableAscii = std::all_of(name.begin(), name.end(), [](char c) { return c > 0x20 && c < 0x7F; });
    if (name.empty() || name.front() == '/' || !printableAscii)
        throw ContentError(source,
                           "resource names are printable ASCII without a leading '/': '" + name + "'");
    for (const Resource& resource : resources_) {
        if (resource.name == name)
            throw ContentError(source,
                               "resource '/" + name + "' is also made from " + resource.source.file.string());
    }
    // Only resources in Whole mode have this limit.
    if (mode == ReadMode::Whole && static_cast<int64_t>(bytes.size()) > PackLimits::kMaxResourceBytes) {
        throw ContentError(source, "resource '/" + name + "' has " + std::to_string(bytes.size()) +
                                       " bytes; the game reads at most " +
                                       std::to_string(PackLimits::kMaxResourceBytes));
    }
    // The moves come last because the checks and messages above still need the name and bytes.
    resources_.push_back({std::move(name), std::move(bytes), source});
}

std::vector<uint8_t> ContentPack::archiveBytes() const {
    archive::ArchiveBuilder builder;
    for (const Resource& resource : resources_) {
        // Widening each char by itself is correct only because add admits nothing but ASCII names.
        std::u16string name(resource.name.begin(), resource.name.end());
        if (!builder.addEntry(name, resource.bytes))
            throw ContentError(resource.source, "resource '/" + resource.name + "' does not fit the archive");
    }
    // Last, after every resource: the start-up compares the pack with it.
    builder.addDigest();
    return builder.bytes();
}
