#include "ContentCompiler.h"

#include "ContentPack.h"
#include "DescriptorCompiler.h"

namespace ContentCompiler {

CompiledContent compile(const std::filesystem::path& contentDir) {
    CompiledContent compiled;
    compiled.descriptor = DescriptorCompiler::compile(contentDir / "descriptor.txt");
    ContentPack pack;
    compiled.archive = pack.archiveBytes();
    return compiled;
}

}  // namespace ContentCompiler
