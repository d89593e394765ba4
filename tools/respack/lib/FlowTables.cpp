/*
 * Turns a resource archive into flow tables in three steps: it finds the three database entries by
 * name, decodes them into sixteen tables of sign-extended cells, then unpacks the bit fields of
 * the tables the flow needs. One bounds-tracking reader serves both the archive and the database
 * formats, and its callers must check the remaining length before they read. Structural errors
 * stop the decoding with an empty result and a reason in the caller's string. The unpacking step
 * cannot fail, because a missing cell counts as zero.
 */
#include "FlowTables.h"

#include <fstream>
#include <iterator>

namespace flowtables {
namespace {

constexpr size_t kArchiveHeaderSize = 5;

// Takes a field out of a cell without its sign: for cell 0x04030201, low 8 and count 8 give 0x02.
// A count of 32 is handled apart because shifting a 32-bit value by 32 is undefined; there 0 - 1
// wraps to a mask of all ones.
uint32_t unsignedBits(int32_t cell, int low, int count) {
    return (static_cast<uint32_t>(cell) >> low) & ((count >= 32 ? 0 : (uint32_t{1} << count)) - 1);
}

int32_t column(const TableCells& table, size_t row, size_t col) {
    return row < table.size() && col < table[row].size() ? table[row][col] : 0;
}

// Reads big-endian fields from a byte vector, refusing to read past its end.
class ByteReader {
public:
    // Only a reference is kept, so the vector must outlive the reader.
    explicit ByteReader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
    // Subtracting from the size, rather than adding count to the position, cannot overflow for a
    // huge count. It relies on the position never passing the end.
    bool has(size_t count) const { return bytes_.size() - position_ >= count; }
    bool atEnd() const { return position_ == bytes_.size(); }
    // Does no bounds check of its own, so has() must have covered the bytes first. A count above 4
    // would push the leading bytes out of the result.
    uint32_t read(int count) {
        uint32_t value = 0;
        for (int i = 0; i < count; ++i)
            value = value << 8 | bytes_[position_++];
        return value;
    }
    int32_t readSigned(int count) {
        const uint32_t raw = read(count);
        const int bits = 8 * count;
        if (bits == 32) return static_cast<int32_t>(raw);
        const uint32_t sign = uint32_t{1} << (bits - 1);
        // Flipping the sign bit and subtracting it extends the sign. For one byte 0xFE: 0xFE ^
        // 0x80 is 0x7E, and 0x7E - 0x80 wraps to 0xFFFFFFFE, which is -2. Byte 0x05 becomes 0x85
        // and then 5 again.
        return static_cast<int32_t>((raw ^ sign) - sign);
    }
    void skip(size_t count) { position_ += count; }

private:
    const std::vector<uint8_t>& bytes_;
    size_t position_ = 0;
};

// The layout /dbmeta gives for one table: the bytes each column takes per row, and the number of
// rows. The row blocks carry only a total size, so they cannot be decoded without it.
struct TableShape {
    std::vector<int> widths;
    size_t rows = 0;
};

// One row block ("VDB", first table, then per table a 16-bit size and its cells column by column).
bool decodeBlock(const std::vector<uint8_t>& bytes, const char* name, int expectedFirst, int end,
                 const std::vector<TableShape>& shapes, std::array<TableCells, kTableCount>& tables,
                 std::string& error) {
    ByteReader in(bytes);
    // The checks run left to right and stop at the first failure, so each read takes the next
    // byte. The 4 also covers the first-table number read below.
    if (!in.has(4) || in.read(1) != 'V' || in.read(1) != 'D' || in.read(1) != 'B') {
        error = std::string(name) + " does not start with VDB";
        return false;
    }
    if (static_cast<int>(in.read(1)) != expectedFirst) {
        error = std::string(name) + " starts at the wrong table";
        return false;
    }
    for (int t = expectedFirst; t < end; ++t) {
        const TableShape& shape = shapes[static_cast<size_t>(t)];
        if (!in.has(2)) {
            error = std::string(name) + " ends before table " + std::to_string(t);
            return false;
        }
        const size_t size = in.read(2);
        size_t rowBytes = 0;
        for (int width : shape.widths)
            rowBytes += static_cast<size_t>(width);
        // The stored size must agree exactly with the shape: widths 4 and 2 with 3 rows need 18
        // bytes. After this check the cell reads below need no bounds checks.
        if (size != rowBytes * shape.rows || !in.has(size)) {
            error = "table " + std::to_string(t) + " in " + name + " does not hold its rows";
            return false;
        }
        TableCells& cells = tables[static_cast<size_t>(t)];
        // All rows are created up front because the cells arrive column by column, so every row is
        // filled a little at a time.
        cells.assign(shape.rows, std::vector<int32_t>(shape.widths.size(), 0));
        for (size_t c = 0; c < shape.widths.size(); ++c) {
            for (size_t r = 0; r < shape.rows; ++r)
                cells[r][c] = in.readSigned(shape.widths[c]);
        }
    }
    if (!in.atEnd()) {
        error = std::string(name) + " has bytes after its last table";
        return false;
    }
    return true;
}

}  // namespace

// Fields are taken unsigned, so a worker byte of 0xFF stays 255, the default in ScreenRow, and
// does not become -1. Timing 0x07D0FF01 gives animated 1, worker 255 and timeout 2000. The top
// byte of the content cell is ignored.
ScreenRow ScreenRow::fromCells(int32_t actions, int32_t timing, int32_t content) {
    ScreenRow row;
    row.frameAction = static_cast<int32_t>(unsignedBits(actions, 0, 8));
    row.leaveAction = static_cast<int32_t>(unsignedBits(actions, 8, 8));
    row.enterAction = static_cast<int32_t>(unsignedBits(actions, 16, 8));
    row.firstPaintAction = static_cast<int32_t>(unsignedBits(actions, 24, 8));
    row.animated = static_cast<int32_t>(unsignedBits(timing, 0, 8));
    row.worker = static_cast<int32_t>(unsignedBits(timing, 8, 8));
    row.timeoutMs = static_cast<int32_t>(unsignedBits(timing, 16, 16));
    row.content = static_cast<int32_t>(unsignedBits(content, 0, 8));
    row.index = static_cast<int32_t>(unsignedBits(content, 8, 8));
    row.staticText = static_cast<int32_t>(unsignedBits(content, 16, 8));
    return row;
}

// Each source row yields one entry even when it is empty, so positions in the results still match
// the row numbers of the tables.
FlowTables fromTables(const std::array<TableCells, kTableCount>& tables) {
    FlowTables flow;
    const TableCells& screens = tables[kScreenTable];
    for (size_t r = 0; r < screens.size(); ++r)
        flow.screens.push_back(
            ScreenRow::fromCells(column(screens, r, 0), column(screens, r, 1), column(screens, r, 2)));
    for (const std::vector<int32_t>& row : tables[kCommandTable])
        flow.commandSlots.push_back(row.empty() ? 0 : row[0]);
    for (const std::vector<int32_t>& row : tables[kMacroIndexTable])
        flow.macroFirstRows.push_back(row.empty() ? 0 : row[0]);
    for (const std::vector<int32_t>& row : tables[kMacroRuleTable])
        flow.macroRules.push_back(row.empty() ? 0 : static_cast<uint32_t>(row[0]));
    for (const std::vector<int32_t>& row : tables[kKeyBindingTable]) {
        const int32_t key = row.empty() ? 0 : row[0];
        KeyBinding binding;
        binding.screen = static_cast<int32_t>(unsignedBits(key, 0, 16));
        // The code is signed while the screen is not: key 0xFFFB0007 means screen 7 and code -5.
        binding.code = static_cast<int16_t>(unsignedBits(key, 16, 16));
        binding.rule = row.size() > 1 ? static_cast<uint32_t>(row[1]) : 0;
        flow.bindings.push_back(binding);
    }
    for (const std::vector<int32_t>& row : tables[kGroupMaskTable])
        flow.groupMasks.push_back(row.empty() ? 0 : unsignedBits(row[0], 0, 24));
    for (const std::vector<int32_t>& row : tables[kLoadJobTable])
        flow.jobGroups.push_back(row.empty() ? 0 : static_cast<int32_t>(unsignedBits(row[0], 0, 8)));
    return flow;
}

// The first startupCount tables come from db and the rest from dbgame, with shapes for both taken
// from meta.
std::optional<std::array<TableCells, kTableCount>> decodeDatabase(const std::vector<uint8_t>& meta,
                                                                  const std::vector<uint8_t>& db,
                                                                  const std::vector<uint8_t>& dbgame,
                                                                  std::string& error) {
    ByteReader in(meta);
    if (!in.has(5) || in.read(1) != 'V' || in.read(1) != 'D' || in.read(1) != 'M') {
        error = "/dbmeta does not start with VDM";
        return std::nullopt;
    }
    const int startupCount = static_cast<int>(in.read(1));
    const int groupCount = static_cast<int>(in.read(1));
    if (startupCount + groupCount != kTableCount) {
        error = "/dbmeta does not describe sixteen tables";
        return std::nullopt;
    }
    std::vector<TableShape> shapes(kTableCount);
    for (TableShape& shape : shapes) {
        const size_t columns = in.has(1) ? in.read(1) : 0;
        // The extra 2 is the row count that follows the widths.
        if (columns == 0 || !in.has(columns + 2)) {
            error = "/dbmeta ends inside its table definitions";
            return std::nullopt;
        }
        for (size_t c = 0; c < columns; ++c)
            shape.widths.push_back(static_cast<int>(in.read(1)));
        shape.rows = in.read(2);
        for (int width : shape.widths) {
            // Cells are held in 32 bits, so four bytes is the limit, and a width of 0 would make
            // readSigned shift by a negative amount.
            if (width < 1 || width > 4) {
                error = "/dbmeta names a column width outside 1 to 4";
                return std::nullopt;
            }
        }
    }
    // Only the presence of the group bytes is checked; their values are not used here.
    if (!in.has(kTableCount)) {
        error = "/dbmeta ends before its table groups";
        return std::nullopt;
    }
    std::array<TableCells, kTableCount> tables;
    if (!decodeBlock(db, "/db", 0, startupCount, shapes, tables, error) ||
        !decodeBlock(dbgame, "/dbgame", startupCount, kTableCount, shapes, tables, error))
        return std::nullopt;
    return tables;
}

std::optional<std::vector<uint8_t>> readArchiveEntry(const std::filesystem::path& archive,
                                                     const std::string& name, std::string& error) {
    std::ifstream file(archive, std::ios::binary);
    if (!file) {
        error = "cannot read " + archive.string();
        return std::nullopt;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    ByteReader in(bytes);
    if (!in.has(kArchiveHeaderSize)) {
        error = archive.string() + " is shorter than its header";
        return std::nullopt;
    }
    in.skip(kArchiveHeaderSize);
    // Each entry is a 16-bit name length, the name, a 32-bit size and the data. Entries have no
    // index, so they are walked in order and the first match wins.
    while (!in.atEnd()) {
        if (!in.has(2)) break;
        const size_t nameLength = in.read(2);
        if (!in.has(nameLength)) break;
        std::string entryName;
        for (size_t i = 0; i < nameLength; ++i)
            entryName.push_back(static_cast<char>(in.read(1)));
        if (!in.has(4)) break;
        const int32_t size = static_cast<int32_t>(in.read(4));
        if (size < 0 || !in.has(static_cast<size_t>(size))) break;
        // Names match with or without the leading slash, so a stored "dbmeta" answers to
        // "/dbmeta".
        if ("/" + entryName == name || entryName == name) {
            std::vector<uint8_t> data;
            for (int32_t i = 0; i < size; ++i)
                data.push_back(static_cast<uint8_t>(in.read(1)));
            return data;
        }
        in.skip(static_cast<size_t>(size));
    }
    error = in.atEnd() ? archive.string() + " has no entry " + name : archive.string() + " is damaged";
    return std::nullopt;
}

// Each lookup runs only if the one before succeeded, so the error keeps the reason of the first
// failure. The archive is read again for each entry.
std::optional<FlowTables> readArchive(const std::filesystem::path& archive, std::string& error) {
    auto meta = readArchiveEntry(archive, "/dbmeta", error);
    auto db = meta ? readArchiveEntry(archive, "/db", error) : std::nullopt;
    auto dbgame = db ? readArchiveEntry(archive, "/dbgame", error) : std::nullopt;
    if (!dbgame) return std::nullopt;
    auto tables = decodeDatabase(*meta, *db, *dbgame, error);
    if (!tables) return std::nullopt;
    return fromTables(*tables);
}

}  // namespace flowtables
