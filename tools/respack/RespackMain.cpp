// respack CONTENT_DIR OUTPUT_DIR [--preview FOLDER]: compiles the content sources into
// OUTPUT_DIR/vesk.res (the resource archive) and OUTPUT_DIR/vesk.cfg (the application descriptor),
// and draws the desktop's icon of the game, OUTPUT_DIR/vesk.png (256 x 256).
// With --preview every drawn picture, sprite sheet and font sheet is also written to FOLDER as a PNG
// file (see ArtPreview.h). A broken rule stops it with "file:line: error: ..." and exit code 1,
// leaving earlier outputs untouched.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ArtPainters.h"
#include "ArtPreview.h"
#include "ContentCompiler.h"
#include "PngWrite.h"

namespace {

// The icon's size: the largest of the sizes desktops commonly ask of a program's icon.
constexpr int kIconSize = 256;

// Writes beside the target and renames, so a reader never sees half a file.
void writeFileAtomically(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) throw std::runtime_error("cannot write " + temporary.string());
    }
    std::filesystem::rename(temporary, path);
}

}  // namespace

int main(int argc, char** argv) {
    const bool withPreview = argc == 5 && std::string(argv[3]) == "--preview";
    if (argc != 3 && !withPreview) {
        std::fprintf(stderr, "usage: respack CONTENT_DIR OUTPUT_DIR [--preview FOLDER]\n");
        return 2;
    }
    try {
        if (withPreview) ArtPreview::useFolder(argv[4]);
        CompiledContent content = ContentCompiler::compile(argv[1]);
        std::filesystem::path output = argv[2];
        writeFileAtomically(output / "vesk.res", content.archive);
        writeFileAtomically(output / "vesk.cfg", content.descriptor);
        writeFileAtomically(output / "vesk.png", PngWrite::encode(ArtPainters::paintGameIcon(kIconSize)));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
