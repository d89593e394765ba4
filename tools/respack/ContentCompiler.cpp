/*
 * Runs the compilers over the content folder and gathers their output. The descriptor is compiled
 * on its own, while the other steps receive one shared pack that becomes the archive at the end.
 * Nothing here catches a ContentError, so a failing step leaves the caller without a result.
 */
#include "ContentCompiler.h"

#include "ArtCompiler.h"
#include "ConfigCompiler.h"
#include "ContentPack.h"
#include "DatabaseCompiler.h"
#include "DescriptorCompiler.h"
#include "FontCompiler.h"
#include "LevelDefinitionCompiler.h"
#include "SoundCompiler.h"
#include "TextFitList.h"
#include "TextPackCompiler.h"
#include "ValueTypes.h"

namespace ContentCompiler {
namespace {

constexpr int64_t kLastScreen = 98;
constexpr int64_t kLastAction = 109;
constexpr int64_t kLastCondition = 54;
constexpr int64_t kLastGroup = 127;
constexpr int64_t kLastText = 243;

// Screens, actions and conditions are loaded with 1 as the first bound, groups and texts with 0.
Symbols loadSymbols(const std::filesystem::path& contentDir) {
    std::filesystem::path names = contentDir / "database" / "names";
    Symbols symbols;
    symbols.screens = SymbolCatalogue::load(names / "screens.txt", 1, kLastScreen);
    symbols.actions = SymbolCatalogue::load(names / "actions.txt", 1, kLastAction);
    symbols.conditions = SymbolCatalogue::load(names / "conditions.txt", 1, kLastCondition);
    symbols.groups = SymbolCatalogue::load(contentDir / "database" / "groups.txt", 0, kLastGroup);
    symbols.texts = SymbolCatalogue::load(contentDir / "text" / "catalogue.txt", 0, kLastText);
    return symbols;
}

}  // namespace

CompiledContent compile(const std::filesystem::path& contentDir) {
    CompiledContent compiled;
    compiled.descriptor = DescriptorCompiler::compile(contentDir / "descriptor.txt");
    // The symbols must be loaded before the steps below, as several of them take the tables.
    Symbols symbols = loadSymbols(contentDir);
    ContentPack pack;
    DatabaseCompiler::compile(contentDir / "database", symbols, pack);
    TextPackCompiler::compile(contentDir / "text", symbols.texts, pack);
    TextFitList::compile(contentDir, symbols, pack);
    ConfigCompiler::compile(contentDir / "config", pack);
    SoundCompiler::compile(contentDir, symbols, pack);
    FontCompiler::compile(contentDir, pack);
    ArtCompiler::compile(contentDir, pack);
    LevelDefinitionCompiler::compile(contentDir, symbols, pack);
    // This has to follow the last compiler: a resource added to the pack later would not be in
    // these bytes.
    compiled.archive = pack.archiveBytes();
    return compiled;
}

}  // namespace ContentCompiler
