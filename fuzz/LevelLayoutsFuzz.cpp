// Fuzz target of the board layouts "/leveldefinitions": the input is the resource. It is loaded as
// the load job loads it; a refused resource must leave no layouts, and an accepted one at most 32.
// Then boards of every size are filled from the layouts in a scored game and in the tutorial:
// every cell must hold a valid cell code and nothing past the board may be touched.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/LevelDefinitions.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/ResourceStreams.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SharedByteBuffer.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/CellCodes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelLayouts.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleBoard.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleState.h"
#include "runtime/io/ByteArrayInputStream.h"

namespace {

std::vector<uint8_t>& served() {
    static std::vector<uint8_t> bytes;
    return bytes;
}

InputStreamRef serve(StringRef path) {
    if (!path || !path->equalsLiteral(u"/leveldefinitions")) return nullptr;
    ByteArrayRef bytes = makeRef<ByteArray>(static_cast<int32_t>(served().size()));
    if (!served().empty()) std::memcpy(bytes->data(), served().data(), served().size());
    return makeRef<ByteArrayInputStream>(bytes);
}

void check(bool condition) {
    if (!condition) std::abort();
}

void fillEverySize() {
    for (int32_t width = 4; width <= 6; ++width) {
        for (int32_t rows = 1; rows <= 6; ++rows) {
            LevelLayouts::chooseLayout(9, width, rows);
            check(board().width == width && board().rows == rows);
            for (int32_t cell = 0; cell < BOARD_CELL_LIMIT; ++cell) {
                const int32_t code = cellCode(cell);
                check(code >= CellCode::NONE && code <= CellCode::LAST_CODE);
                check(cell < boardCellCount() || code == CellCode::NONE);
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        SharedByteBuffer::initStatics();
        LevelDefinitions::initStatics();
        setResourceStreamSource(serve);
        return true;
    }();
    (void)ready;

    served().assign(data, data + size);
    const bool loaded = LevelLayouts::loadLayouts();
    const int32_t count = LevelLayouts::layoutCount();
    check(loaded ? count <= LevelLayouts::MAX_LAYOUTS : count == 0);
    check(loaded == (LevelLayouts::statics().status == LevelLayouts::Status::Loaded));

    goals().colourCount = 4;
    mainStatics().GameMode = GameModes::CLASSIC;
    fillEverySize();
    mainStatics().GameMode = GameModes::TUTORIAL;
    fillEverySize();
    return 0;
}
