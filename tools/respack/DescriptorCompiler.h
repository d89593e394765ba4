// The application descriptor "vesk.cfg": written from content/descriptor.txt, one "Key: Value"
// line per property ('#' lines are notes for the reader of the source and are left out).
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace DescriptorCompiler {

// The descriptor's bytes. Checks that the text is printable ASCII, every line a key, a colon and
// a value, no key twice, at most 100 properties, the properties the game asks for present and
// "Multi-Language-Options" a list of the game's language codes.
std::vector<uint8_t> compile(const std::filesystem::path& source);

}  // namespace DescriptorCompiler
