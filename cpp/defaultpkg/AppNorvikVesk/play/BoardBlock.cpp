/*
 * Stores the board in a game record as 36 cell bytes, then width and rows, 36 + 4 + 4 = 44 bytes;
 * write and read must keep this same order, and each returns the offset just past the block.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardBlock.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/RecordCursor.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/CellCodes.h"

int32_t BoardBlock::write(ByteArray& buffer, int32_t offset) const {
    RecordWriter out(buffer, offset);
    for (int8_t cell : cells)
        out.putByte(cell);
    out.putInt(width);
    out.putInt(rows);
    return out.offset();
}

int32_t BoardBlock::read(const ByteArray& buffer, int32_t offset) {
    RecordReader in(buffer, offset);
    for (int8_t& cell : cells)
        cell = static_cast<int8_t>(in.getByteIndex(CellCode::NONE, CellCode::LAST_CODE, CellCode::NONE));
    width = in.getInt(MIN_WIDTH, MAX_WIDTH);
    rows = in.getInt(0, MAX_ROWS);
    return in.offset();
}
