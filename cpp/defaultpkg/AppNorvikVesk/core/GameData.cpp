/*
 * Loads the game database's tables and answers single cells from them. Each load reads a whole
 * resource into the shared byte buffer, validates it there and copies out what is kept, so the
 * buffer is free for the next read. Definitions come first, because the size of every row block is
 * checked against them; the start-up tables follow, and the group tables come and go with a mask.
 * All of this works on the one Statics instance, whose resource names initStatics has to set
 * before any load.
 */
#include "cpp/defaultpkg/AppNorvikVesk/core/GameData.h"

#include <cstring>
#include <utility>

#include "cpp/defaultpkg/AppNorvikVesk/core/ResourceGroups.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SharedByteBuffer.h"

namespace GameData {
namespace {

// "/dbmeta": 3 bytes not read, then the two table counts, the definitions and the group bytes.
constexpr int32_t TABLE_COUNTS_OFFSET = 3;
// "/db" and "/dbgame": 4 bytes not read, then one block per table.
constexpr int32_t ROW_BLOCKS_START = 4;
// At least one byte gives gameDataCell a first byte to take the sign from, and at most four fit
// its 32-bit result.
constexpr int32_t MIN_COLUMN_WIDTH = 1;
constexpr int32_t MAX_COLUMN_WIDTH = 4;

// Reads big-endian numbers from a byte range and remembers whether a read ran past its end.
class ByteCursor {
public:
    ByteCursor(const int8_t* bytes, int32_t count, int32_t position)
        : bytes_(bytes), count_(count), position_(position) {}

    int32_t unsignedByte() {
        if (!has(1)) return 0;
        return static_cast<uint8_t>(bytes_[position_++]);
    }
    int32_t signedByte() {
        if (!has(1)) return 0;
        return bytes_[position_++];
    }
    int32_t unsignedShort() {
        // The high byte is read in a statement of its own, since the operands of | have no fixed
        // order of evaluation. The bytes 0x01 0x2C give 300.
        int32_t high = unsignedByte();
        return high << 8 | unsignedByte();
    }
    bool has(int32_t n) {
        // An overrun sticks: from then on every read answers 0 and the position stays, so a caller
        // can make several reads and check once. Subtracting n from the count avoids an overflow
        // of position plus n.
        if (n < 0 || position_ > count_ - n) overrun_ = true;
        return !overrun_;
    }
    void skip(int32_t n) {
        if (has(n)) position_ += n;
    }
    int32_t position() const { return position_; }
    bool overrun() const { return overrun_; }

private:
    const int8_t* bytes_;
    int32_t count_;
    int32_t position_;
    bool overrun_ = false;
};

// Table definitions as read from "/dbmeta", before they are installed.
struct Definitions {
    int32_t dbTableCount = 0;
    int32_t dbgameTableCount = 0;
    Ref<ByteArrayArray> columnWidths;
    Ref<CharArray> rowCounts;
    Ref<ByteArray> tableGroups;
};

int32_t widthSum(const ByteArray& widths) {
    int32_t sum = 0;
    for (int32_t c = 0; c < widths.elementCount(); ++c)
        sum += widths[c];
    return sum;
}

// The group byte of every table must be 0 (always needed) or a row of the mask table, and the mask
// table must be a start-up table that is always needed, with one column of 3 bytes per group.
Status checkGroups(const Definitions& d) {
    // parseDefinitions has already refused fewer than TABLE_COUNT tables, so the mask table's
    // index exists here.
    const ByteArray& maskWidths = *(*d.columnWidths)[GROUP_MASK_TABLE];
    if (GROUP_MASK_TABLE >= d.dbTableCount || (*d.tableGroups)[GROUP_MASK_TABLE] != 0)
        return Status::MaskTableNotAtStartup;
    if (maskWidths.elementCount() != 1 || maskWidths[0] != ResourceGroups::MASK_BYTES)
        return Status::MaskTableMisshaped;
    int32_t groupCount = (*d.rowCounts)[GROUP_MASK_TABLE];
    for (int32_t t = 0; t < d.tableGroups->elementCount(); ++t) {
        // The group byte is signed, so values from 0x80 up turn negative and are refused. With 5
        // mask rows, groups 1 to 4 pass and 5 does not.
        int32_t group = (*d.tableGroups)[t];
        if (group != 0 && (group < 0 || group >= groupCount)) return Status::UnknownGroup;
    }
    return Status::Loaded;
}

// After the two counts, each table gives its column count, one width byte per column and a
// two-byte row count; the group bytes of all tables follow together at the end. The results go
// into d alone, so a refusal leaves the installed definitions untouched.
Status parseDefinitions(const int8_t* bytes, int32_t count, Definitions& d) {
    ByteCursor cursor(bytes, count, TABLE_COUNTS_OFFSET);
    d.dbTableCount = cursor.unsignedByte();
    d.dbgameTableCount = cursor.unsignedByte();
    int32_t tables = d.dbTableCount + d.dbgameTableCount;
    if (cursor.overrun()) return Status::CountsPastEnd;
    // More tables than TABLE_COUNT are accepted; only fewer are refused.
    if (tables < TABLE_COUNT) return Status::TooFewTables;
    d.columnWidths = makeRef<ByteArrayArray>(tables);
    d.rowCounts = makeRef<CharArray>(tables);
    d.tableGroups = makeRef<ByteArray>(tables);
    for (int32_t t = 0; t < tables; ++t) {
        int32_t columns = cursor.unsignedByte();
        Ref<ByteArray> widths = makeRef<ByteArray>(columns);
        for (int32_t c = 0; c < columns; ++c) {
            int32_t width = cursor.unsignedByte();
            // Checked before the width, because a read past the end answers 0 and would otherwise
            // be reported as a bad column width.
            if (cursor.overrun()) return Status::DefinitionPastEnd;
            if (width < MIN_COLUMN_WIDTH || width > MAX_COLUMN_WIDTH) return Status::BadColumnWidth;
            (*widths)[c] = static_cast<int8_t>(width);
        }
        (*d.rowCounts)[t] = static_cast<char16_t>(cursor.unsignedShort());
        if (cursor.overrun()) return Status::DefinitionPastEnd;
        (*d.columnWidths)[t] = std::move(widths);
    }
    for (int32_t t = 0; t < tables; ++t)
        (*d.tableGroups)[t] = static_cast<int8_t>(cursor.signedByte());
    // One check after the loop is enough, since the cursor remembers an overrun.
    if (cursor.overrun()) return Status::GroupsPastEnd;
    return checkGroups(d);
}

// A table of 10 rows with widths 1, 2 and 4 takes 10 x 7 = 70 bytes. The largest case, 65535 rows
// of 255 columns of 4 bytes, still fits in 32 bits.
int32_t expectedBlockSize(int32_t table) {
    const Statics& s = statics();
    return (*s.rowCounts)[table] * widthSum(*(*s.columnWidths)[table]);
}

// Every block of tables first .. end - 1 lies inside the resource and is as long as the table's
// definition says.
Status checkRowBlocks(const int8_t* bytes, int32_t count, int32_t first, int32_t end) {
    ByteCursor cursor(bytes, count, ROW_BLOCKS_START);
    for (int32_t t = first; t < end; ++t) {
        // The size field has two bytes, so a table whose definition needs more than 65535 bytes
        // can never match and is refused.
        int32_t size = cursor.unsignedShort();
        if (cursor.overrun()) return Status::BlockPastEnd;
        if (size != expectedBlockSize(t)) return Status::BlockSizeMismatch;
        cursor.skip(size);
        if (cursor.overrun()) return Status::BlockPastEnd;
    }
    return Status::Loaded;
}

// Does no range check of its own: the position must be the start of a block that checkRowBlocks
// has passed.
int32_t blockSizeAt(const int8_t* bytes, int32_t position) {
    return static_cast<uint8_t>(bytes[position]) << 8 | static_cast<uint8_t>(bytes[position + 1]);
}

// The rows resource of a range of tables, read and validated once per loader call, with the
// position of the block of the table the loader stands at.
class RowsResource {
public:
    RowsResource(StringRef name, int32_t first, int32_t end)
        : name_(std::move(name)), first_(first), end_(end) {}

    // Reads and validates the resource and moves to the block of the given table.
    Status open(int32_t table) {
        int32_t count = readWholeResource(name_);
        ByteArrayRef bytes = SharedByteBuffer::get();
        if (count < 0) return Status::RowsMissing;
        // bytes_ is set only after this check, so isOpen also means that the blocks were validated
        // and blob and next may read them unchecked.
        if (Status blocks = checkRowBlocks(bytes->data(), count, first_, end_); blocks != Status::Loaded)
            return blocks;
        bytes_ = std::move(bytes);
        position_ = ROW_BLOCKS_START;
        // The loader may have passed several tables before the first one that needs rows, and
        // their blocks have to be skipped.
        for (int32_t t = first_; t < table; ++t)
            next();
        return Status::Loaded;
    }
    bool isOpen() const { return bytes_ != nullptr; }
    // A copy of the blob of the block at the position.
    Ref<ByteArray> blob() const {
        // A table without rows gets an empty array rather than null, so it still counts as loaded.
        int32_t size = blockSizeAt(bytes_->data(), position_);
        Ref<ByteArray> blob = makeRef<ByteArray>(size);
        if (size > 0) std::memcpy(blob->data(), bytes_->data() + position_ + 2, static_cast<size_t>(size));
        return blob;
    }
    // The 2 is the size field in front of the cells: a block of 70 bytes at position 4 puts the
    // next one at 76.
    void next() { position_ += 2 + blockSizeAt(bytes_->data(), position_); }

private:
    StringRef name_;
    int32_t first_;
    int32_t end_;
    ByteArrayRef bytes_;
    int32_t position_ = 0;
};

// Walks the tables once, dropping, loading or keeping each. The resource is opened at the first
// table that has to be loaded, so a pass that only drops or keeps reads nothing. When opening
// fails, tables dropped earlier in the pass stay dropped.
Status loadTableRange(StringRef resourceName, int32_t first, int32_t end, const ByteArrayRef& mask) {
    Statics& s = statics();
    RowsResource rows(std::move(resourceName), first, end);
    for (int32_t t = first; t < end; ++t) {
        int32_t group = (*s.tableGroups)[t];
        // Without a mask only the tables of group 0 are needed.
        bool needed = group == 0 || (mask && ResourceGroups::isGroupNeeded(group, mask));
        // A reference into the table array, so clearing or assigning it changes the installed
        // table itself.
        Ref<ByteArray>& blob = (*s.tableBlobs)[t];
        if (blob && !needed) {
            blob.clear();
        } else if (needed && !blob) {
            if (!rows.isOpen()) {
                if (Status opened = rows.open(t); opened != Status::Loaded) return opened;
            }
            blob = rows.blob();
        }
        // Once open, the position has to move past every table, including those kept or dropped;
        // otherwise the next load would copy another table's rows.
        if (rows.isOpen()) rows.next();
    }
    return Status::Loaded;
}

// Also guards the two table counts, which initStatics and releaseStatics leave as they are: they
// are not used until new definitions are installed.
bool hasDefinitions() {
    const Statics& s = statics();
    return s.tableBlobs && s.columnWidths && s.rowCounts && s.tableGroups;
}

}  // namespace

Statics& statics() {
    static Statics instance;
    return instance;
}

void initStatics() {
    Statics& s = statics();
    s.dbResourceName = String::fromUtf16(u"/db");
    s.dbgameResourceName = String::fromUtf16(u"/dbgame");
    s.dbmetaResourceName = String::fromUtf16(u"/dbmeta");
    s.tableBlobs.clear();
    s.columnWidths.clear();
    s.rowCounts.clear();
    s.tableGroups.clear();
}

void releaseStatics() {
    Statics& s = statics();
    s.dbResourceName.clear();
    s.dbgameResourceName.clear();
    s.dbmetaResourceName.clear();
    s.tableBlobs.clear();
    s.columnWidths.clear();
    s.rowCounts.clear();
    s.tableGroups.clear();
}

const char* describe(Status status) {
    switch (status) {
        case Status::Loaded:
            return "the game database was read";
        case Status::NoDefinitions:
            return "the game database's tables were asked for before their definitions were read";
        case Status::DefinitionsMissing:
            return "the table definitions are missing or longer than the read buffer";
        case Status::CountsPastEnd:
            return "the table definitions end before the table counts";
        case Status::TooFewTables:
            // The number is written out and has to follow TABLE_COUNT.
            return "fewer than 16 tables are defined";
        case Status::DefinitionPastEnd:
            return "a table's definition runs past the end of the data";
        case Status::BadColumnWidth:
            return "a table column is not 1 to 4 bytes wide";
        case Status::GroupsPastEnd:
            return "the table definitions end before every table's group";
        case Status::MaskTableNotAtStartup:
            return "the group mask table is not a start-up table that is always needed";
        case Status::MaskTableMisshaped:
            return "the group mask table is not one column of 3 bytes";
        case Status::UnknownGroup:
            return "a table names a group that the group mask table does not hold";
        case Status::RowsMissing:
            return "the table rows are missing or longer than the read buffer";
        case Status::BlockPastEnd:
            return "a table's rows run past the end of the data";
        case Status::BlockSizeMismatch:
            return "a table's rows are not as long as its definition says";
    }
    // Reached only by a value outside the enumeration.
    return "unknown";
}

Status installDefinitions(const ByteArrayRef& bytes, int32_t count) {
    if (!bytes || count < 0 || count > bytes->elementCount()) return Status::DefinitionsMissing;
    // Parsing into a local first is what keeps the old definitions whole when the new ones are
    // refused.
    Definitions parsed;
    if (Status read = parseDefinitions(bytes->data(), count, parsed); read != Status::Loaded) return read;
    Statics& s = statics();
    s.dbTableCount = parsed.dbTableCount;
    s.dbgameTableCount = parsed.dbgameTableCount;
    s.columnWidths = std::move(parsed.columnWidths);
    s.rowCounts = std::move(parsed.rowCounts);
    s.tableGroups = std::move(parsed.tableGroups);
    // Rows loaded under the old definitions must not be read with the new widths and counts, so
    // every table starts unloaded.
    s.tableBlobs = makeRef<ByteArrayArray>(s.dbTableCount + s.dbgameTableCount);
    return Status::Loaded;
}

Status loadDefinitions() {
    int32_t count = readWholeResource(statics().dbmetaResourceName);
    if (count < 0) return Status::DefinitionsMissing;
    // The definitions have to be parsed out of the shared buffer before loadStartupTables reads
    // another resource into it.
    if (Status installed = installDefinitions(SharedByteBuffer::get(), count); installed != Status::Loaded)
        return installed;
    // A failure here leaves the new definitions installed, with the start-up tables not loaded.
    return loadStartupTables();
}

Status loadStartupTables() {
    return loadGroupTables(nullptr);
}

Status loadGroupTables(const ByteArrayRef& mask) {
    if (!hasDefinitions()) return Status::NoDefinitions;
    Statics& s = statics();
    if (!mask) return loadTableRange(s.dbResourceName, 0, s.dbTableCount, nullptr);
    // The tables of "/dbgame" are numbered on from those of "/db": with 10 and 6 tables, this
    // range is 10 to 15.
    return loadTableRange(s.dbgameResourceName, s.dbTableCount, s.dbTableCount + s.dbgameTableCount, mask);
}

int32_t tableCount() {
    return hasDefinitions() ? statics().tableBlobs->elementCount() : 0;
}

int32_t rowCount(int32_t table) {
    // tableCount is 0 without definitions, so this range check also keeps the references below
    // from being followed while they are null.
    if (table < 0 || table >= tableCount()) return 0;
    return (*statics().rowCounts)[table];
}

bool isLoaded(int32_t table) {
    if (table < 0 || table >= tableCount()) return false;
    return (*statics().tableBlobs)[table] != nullptr;
}

}  // namespace GameData

// Every index is checked before the blob is touched, and a refused one reads 0, the same as a cell
// that holds 0; isLoaded and rowCount tell the two apart.
int32_t gameDataCell(int32_t table, int32_t row, int32_t column) {
    if (table < 0 || table >= GameData::tableCount()) return 0;
    const GameData::Statics& s = GameData::statics();
    const ByteArray* blob = (*s.tableBlobs)[table].get();
    const ByteArray& widths = *(*s.columnWidths)[table];
    int32_t rows = (*s.rowCounts)[table];
    if (blob == nullptr || row < 0 || row >= rows || column < 0 || column >= widths.elementCount()) return 0;
    // Column-major: all cells of the earlier columns come first.
    int32_t offset = 0;
    // With 10 rows and widths 1, 2 and 4, column 2 starts at 10 + 20 = 30; row 3 adds 3 x 4, so
    // the cell is bytes 42 to 45.
    for (int32_t k = 0; k < column; ++k)
        offset += rows * widths[k];
    int32_t width = widths[column];
    offset += row * width;
    // The first byte carries the sign; the others are taken unsigned.
    uint32_t value = static_cast<uint32_t>(static_cast<int32_t>((*blob)[offset]));
    // The shifts work on an unsigned value, so a negative first byte keeps its sign without
    // shifting a negative number. The bytes 0xFF 0x38 give -200.
    for (int32_t i = 1; i < width; ++i)
        value = value << 8 | static_cast<uint8_t>((*blob)[offset + i]);
    return static_cast<int32_t>(value);
}
