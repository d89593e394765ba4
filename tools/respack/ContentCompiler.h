// The whole content tree compiled: the archive's bytes and the descriptor's bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

struct CompiledContent {
    std::vector<uint8_t> archive;
    std::vector<uint8_t> descriptor;
};

namespace ContentCompiler {

// Compiles every source below the content folder; throws ContentError at the first broken rule.
CompiledContent compile(const std::filesystem::path& contentDir);

}  // namespace ContentCompiler
