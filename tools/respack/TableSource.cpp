/*
 * Parses a table source line by line, checks it against the layout it declares and packs its rows
 * into column cells that can be written out as bytes. The parser collects the layout and the row
 * values separately; finish() fills in defaults and packs the bits after the last line, when it is
 * known which rows and fields were left out. Order matters: the table line comes first, rows and
 * columns are declared before the first row, and that row freezes the layout. A broken rule throws
 * a ContentError with its location, so no half-read table is returned.
 */
#include "TableSource.h"

#include <map>
#include <optional>

#include "SourceText.h"

namespace {

constexpr int kMaxTableRows = 0xFFFF;
// Target values from this number up name macros; value() subtracts it to get the macro's index, so
// 101 is macro 2.
constexpr int kFirstMacroTarget = 99;
constexpr int kScreenTable = 0;
constexpr int kMacroRuleTable = 3;

// Takes the low bytes of the value, highest first: 258 in width 2 gives 1, 2. The shift works on
// the unsigned bit pattern, so -2 in width 2 gives 0xFF, 0xFE.
std::vector<uint8_t> bigEndian(int64_t value, int width) {
    std::vector<uint8_t> bytes;
    for (int i = width - 1; i >= 0; --i)
        bytes.push_back(static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i)));
    return bytes;
}

bool fitsSigned(int64_t value, int bits) {
    return value >= -(int64_t{1} << (bits - 1)) && value < (int64_t{1} << (bits - 1));
}

// Accepts what fits either as signed or as unsigned: for 8 bits, -128 to 255. So -1 and 255 both
// pass, and finish() masks them to the same bits.
bool fitsBits(int64_t value, int bits) {
    int64_t lowest = -(int64_t{1} << (bits - 1));
    int64_t highest = (int64_t{1} << bits) - 1;
    return value >= lowest && value <= highest;
}

// Serves one file and is used once, as parse() moves the result out. The line handlers share the
// members at the end of the class, where a row stays a set of values by field name until finish()
// packs it.
class TableParser {
public:
    TableParser(const std::filesystem::path& path, const Symbols& symbols) : symbols_(symbols) {
        table_.where = {path, 0};
    }

    TableSource parse() {
        for (const SourceLine& line : SourceText::readLines(table_.where.file)) {
            std::vector<std::string> words = SourceText::words(line.text);
            if (!words.empty()) parseLine(words, line.where);
        }
        finish();
        return std::move(table_);
    }

private:
    void parseLine(const std::vector<std::string>& words, const SourceLocation& where) {
        const std::string& keyword = words[0];
        if (keyword == "table") return parseTable(words, where);
        // The number stays -1 until the table line is read, so it also tells whether there was
        // one.
        if (table_.number < 0) throw ContentError(where, "a table source starts with 'table NUMBER NAME'");
        if (keyword == "storage") return parseStorage(words, where);
        if (keyword == "group") return parseGroup(words, where);
        if (keyword == "rows") return parseRows(words, where);
        if (keyword == "column") return parseColumn(words, where);
        if (keyword == "field") return parseField(words, where);
        if (keyword == "row") return parseRow(words, where);
        if (keyword == "macro") return parseMacro(words, where);
        if (keyword == "unused") return parseUnused(words, where);
        throw ContentError(where, "unknown keyword '" + keyword + "'");
    }

    void parseTable(const std::vector<std::string>& words, const SourceLocation& where) {
        if (table_.number >= 0) throw ContentError(where, "one table per file");
        std::optional<int64_t> number = words.size() == 3 ? SourceText::parseNumber(words[1]) : std::nullopt;
        if (!number || *number < 0 || *number > 15)
            throw ContentError(where, "expected 'table NUMBER NAME', NUMBER 0 to 15");
        table_.number = static_cast<int>(*number);
        table_.name = words[2];
        table_.where = where;
    }

    // Optional: without this line the table keeps the "db" default, and a later storage line
    // replaces an earlier one.
    void parseStorage(const std::vector<std::string>& words, const SourceLocation& where) {
        if (words.size() != 2 || (words[1] != "db" && words[1] != "dbgame"))
            throw ContentError(where, "expected 'storage db' or 'storage dbgame'");
        table_.inStartupRows = words[1] == "db";
    }

    void parseGroup(const std::vector<std::string>& words, const SourceLocation& where) {
        if (words.size() != 2) throw ContentError(where, "expected 'group NAME'");
        // "always" is tested before the lookup, so it means 0 whatever names the symbols hold.
        table_.group =
            words[1] == "always" ? 0 : ValueTypes::resolve(ValueType::Group, words[1], symbols_, where);
    }

    void parseRows(const std::vector<std::string>& words, const SourceLocation& where) {
        if (rowsDeclared_) throw ContentError(where, "rows are declared twice");
        rowsDeclared_ = true;
        // fixedRowCount_ stays empty here, which is how the other methods tell "rows auto" from a
        // fixed count.
        if (words.size() == 2 && words[1] == "auto") return;
        std::optional<int64_t> count = words.size() >= 2 ? SourceText::parseNumber(words[1]) : std::nullopt;
        if (!count || *count < 0 || *count > kMaxTableRows)
            throw ContentError(where,
                               "expected 'rows auto' or 'rows COUNT [key TYPE]' with COUNT 0 to 65535");
        fixedRowCount_ = *count;
        keyType_ = ValueType::Number;
        if (words.size() == 4 && words[2] == "key") {
            keyType_ = ValueTypes::parse(words[3]);
            if (!keyType_) throw ContentError(where, "'" + words[3] + "' is not a value type");
        } else if (words.size() != 2) {
            throw ContentError(where, "expected 'rows COUNT [key TYPE]'");
        }
    }

    // column NAME width W TYPE [default V]  or  column width W (fields follow)
    void parseColumn(const std::vector<std::string>& words, const SourceLocation& where) {
        // The first row freezes the layout, because its values were matched to fields and checked
        // against their widths.
        if (!rowValues_.empty()) throw ContentError(where, "columns come before the rows");
        bool packed = words.size() == 3 && words[1] == "width";
        bool single = (words.size() == 5 || words.size() == 7) && words[2] == "width";
        if (!packed && !single)
            throw ContentError(where, "expected 'column width W' or 'column NAME width W TYPE [default V]'");
        std::optional<int64_t> width = SourceText::parseNumber(words[packed ? 2 : 3]);
        if (!width || *width < 1 || *width > 4) throw ContentError(where, "a column is 1 to 4 bytes wide");
        table_.columns.push_back({static_cast<int>(*width), {}});
        if (single) {
            // The one-field form is rewritten as a field line to share its checks: "column frame
            // width 4 action" becomes "field frame bits 0-31 action". A "default V" at the end is
            // carried over and checked there.
            std::vector<std::string> field = {"field", words[1], "bits",
                                              "0-" + std::to_string(*width * 8 - 1), words[4]};
            field.insert(field.end(), words.begin() + 5, words.end());
            parseField(field, where);
            // Makes parseField() refuse more fields for this column. The flag counts only once the
            // column has a field, so the value left by the column before does not disturb the call
            // above.
            singleFieldColumn_ = true;
        } else {
            singleFieldColumn_ = false;
        }
    }

    // field NAME bits LOW-HIGH TYPE [default V]
    void parseField(const std::vector<std::string>& words, const SourceLocation& where) {
        if (!rowValues_.empty()) throw ContentError(where, "fields come before the rows");
        if (table_.columns.empty() || (singleFieldColumn_ && !table_.columns.back().fields.empty()))
            throw ContentError(where, "a field belongs to a 'column width W' line above it");
        if ((words.size() != 5 && words.size() != 7) || words[2] != "bits" ||
            (words.size() == 7 && words[5] != "default"))
            throw ContentError(where, "expected 'field NAME bits LOW-HIGH TYPE [default VALUE]'");
        TableField field;
        field.name = words[1];
        field.where = where;
        size_t dash = words[3].find('-');
        // Without a dash, substr takes the whole word and high becomes low, so "bits 5" is a field
        // of one bit.
        std::optional<int64_t> low = SourceText::parseNumber(words[3].substr(0, dash));
        std::optional<int64_t> high =
            dash == std::string::npos ? low : SourceText::parseNumber(words[3].substr(dash + 1));
        const TableColumn& column = table_.columns.back();
        // Both ends are inclusive and bit 0 is the lowest, so a column of 2 bytes takes bits 0 to
        // 15.
        if (!low || !high || *low < 0 || *high < *low || *high >= column.width * 8)
            throw ContentError(where, "bits " + words[3] + " do not lie inside a column of " +
                                          std::to_string(column.width) + " bytes");
        for (const TableField& other : column.fields) {
            // Ranges overlap when each starts no later than the other ends: 4-7 and 0-4 share bit
            // 4, 4-7 and 0-3 share none. finish() ORs the fields together, so shared bits would
            // mix their values.
            if (*low <= other.highBit && other.lowBit <= *high)
                throw ContentError(where, "field overlaps '" + other.name + "'");
        }
        // Names are unique across the whole table, not just the column, because rows look fields
        // up by name alone.
        if (fieldIndex_.count(field.name))
            throw ContentError(where, "field '" + field.name + "' is declared twice");
        field.lowBit = static_cast<int>(*low);
        field.highBit = static_cast<int>(*high);
        std::optional<ValueType> type = ValueTypes::parse(words[4]);
        if (!type) throw ContentError(where, "'" + words[4] + "' is not a value type");
        field.type = *type;
        // Taken before the field is added, so the current size is its index. Indices stay valid
        // when the vectors grow and move their elements; pointers would not.
        fieldIndex_[field.name] = {table_.columns.size() - 1, table_.columns.back().fields.size()};
        fieldOrder_.push_back(field.name);
        TableField& added = table_.columns.back().fields.emplace_back(std::move(field));
        // The default is resolved after the field is stored, since isWholeColumn() looks for the
        // field by its address in the column.
        if (words.size() == 7) added.defaultValue = value(added, words[6], where);
    }

    // Resolves a word and checks its range, for defaults and row values alike. A Number that fills
    // its column must fit as signed, because the cell is read back sign-extended: in one byte 200
    // is refused, as it would come back as -56. Other types and packed fields get the wider range
    // of fitsBits().
    int64_t value(const TableField& field, const std::string& word, const SourceLocation& where) {
        int64_t number = ValueTypes::resolve(field.type, word, symbols_, where);
        int bits = field.highBit - field.lowBit + 1;
        if (field.type == ValueType::Number && isWholeColumn(field) && !fitsSigned(number, bits)) {
            throw ContentError(where, "'" + word + "' does not fit field '" + field.name + "' (" +
                                          std::to_string(bits) + " bits, read signed)");
        }
        if (!fitsBits(number, bits))
            throw ContentError(where, "'" + word + "' does not fit field '" + field.name + "' (" +
                                          std::to_string(bits) + " bits)");
        // A default that names a macro is noted too, at its field's line, even if no row ends up
        // using it.
        if (field.type == ValueType::Target && number >= kFirstMacroTarget)
            table_.macroReferences.push_back({number - kFirstMacroTarget, where});
        return number;
    }

    // A field that is its column's only one: the game reads it as the whole, sign-extended cell.
    bool isWholeColumn(const TableField& field) const {
        // Compares addresses, so the argument must be the element stored in table_.columns; for a
        // copy the answer would be false.
        for (const TableColumn& column : table_.columns) {
            for (const TableField& candidate : column.fields) {
                if (&candidate == &field)
                    return column.fields.size() == 1 && field.lowBit == 0 &&
                           field.highBit == column.width * 8 - 1;
            }
        }
        return false;
    }

    void parseMacro(const std::vector<std::string>& words, const SourceLocation& where) {
        if (table_.number != kMacroRuleTable || fixedRowCount_)
            throw ContentError(where, "macros are named in the macro rule table (table 3, 'rows auto')");
        if (words.size() != 2) throw ContentError(where, "expected 'macro NAME'");
        // The number of rows so far is the index of the next one: after two rows, a macro starts
        // at row 2. This relies on "rows auto" numbering rows without gaps.
        table_.macroStarts.push_back({words[1], static_cast<int64_t>(rowValues_.size()), where});
    }

    // unused SCREEN REASON...: the reason is the rest of the line.
    void parseUnused(const std::vector<std::string>& words, const SourceLocation& where) {
        if (table_.number != kScreenTable)
            throw ContentError(where, "unused screens are named in the screen table (table 0)");
        if (words.size() < 3) throw ContentError(where, "expected 'unused SCREEN REASON'");
        UnusedScreen unused{ValueTypes::resolve(ValueType::Screen, words[1], symbols_, where), {}, where};
        for (size_t i = 2; i < words.size(); ++i)
            unused.reason += (i > 2 ? " " : "") + words[i];
        // Compares the resolved numbers, so two words that resolve to one screen count as the
        // same.
        for (const UnusedScreen& other : table_.unusedScreens) {
            if (other.screen == unused.screen) throw ContentError(where, "the screen is named unused twice");
        }
        table_.unusedScreens.push_back(std::move(unused));
    }

    void parseRow(const std::vector<std::string>& words, const SourceLocation& where) {
        if (!rowsDeclared_) throw ContentError(where, "declare 'rows' before the first row");
        if (table_.columns.empty()) throw ContentError(where, "declare the columns before the first row");
        size_t next = 1;
        // For "rows auto" this is the next free index. With a fixed count the key replaces it, so
        // rows may come in any order and leave gaps.
        int64_t index = static_cast<int64_t>(rowValues_.size());
        if (fixedRowCount_) {
            if (words.size() < 2) throw ContentError(where, "a row of this table starts with its key");
            index = ValueTypes::resolve(*keyType_, words[1], symbols_, where);
            if (index < 0 || index >= *fixedRowCount_)
                throw ContentError(where, "row " + words[1] + " is outside the table's " +
                                              std::to_string(*fixedRowCount_) + " rows");
            next = 2;
        } else if (index >= kMaxTableRows) {
            throw ContentError(where, "more than 65535 rows");
        }
        if (rowValues_.count(index))
            throw ContentError(where, "row " + std::to_string(index) + " is written twice");
        // The entry is made even when no values follow, so such a row still counts and gets the
        // defaults.
        std::map<std::string, int64_t>& values = rowValues_[index];
        rowWhere_[index] = where;
        size_t positional = 0;
        for (; next < words.size(); ++next) {
            const std::string& word = words[next];
            // The first "=" splits name from value. A value that itself contains "=" must
            // therefore be written with its field's name.
            size_t equals = word.find('=');
            std::string name;
            std::string text;
            if (equals == std::string::npos) {
                if (positional >= fieldOrder_.size()) throw ContentError(where, "more values than fields");
                name = fieldOrder_[positional++];
                text = word;
            } else {
                name = word.substr(0, equals);
                text = word.substr(equals + 1);
                auto found = fieldIndex_.find(name);
                if (found == fieldIndex_.end()) throw ContentError(where, "no field '" + name + "'");
                // Unnamed values go on after the field just named: with fields a, b, c, "b=1 2"
                // sets b to 1 and c to 2. Naming an earlier field moves the position back, and
                // reaching a field that already has a value is an error.
                positional = fieldPosition(name) + 1;
            }
            if (values.count(name)) throw ContentError(where, "field '" + name + "' is given twice");
            const auto [column, field] = fieldIndex_.at(name);
            values[name] = value(table_.columns[column].fields[field], text, where);
        }
    }

    // The caller has already found the name in fieldIndex_, which parseField() fills together with
    // fieldOrder_, so the loop finds it.
    size_t fieldPosition(const std::string& name) const {
        for (size_t i = 0; i < fieldOrder_.size(); ++i) {
            if (fieldOrder_[i] == name) return i;
        }
        return 0;
    }

    void finish() {
        if (table_.number < 0) throw ContentError(table_.where, "the file defines no table");
        if (!rowsDeclared_) throw ContentError(table_.where, "the table declares no rows");
        if (table_.columns.empty()) throw ContentError(table_.where, "the table has no columns");
        for (const TableColumn& column : table_.columns) {
            // parseColumn() cannot check this, as the fields of a packed column follow on later
            // lines.
            if (column.fields.empty()) throw ContentError(table_.where, "a packed column has no fields");
        }
        int64_t count = fixedRowCount_ ? *fixedRowCount_ : static_cast<int64_t>(rowValues_.size());
        for (int64_t r = 0; r < count; ++r) {
            // For a row that was not written, operator[] adds an empty entry, so its fields take
            // their defaults. The row count was taken above, before these entries appear.
            const std::map<std::string, int64_t>& given = rowValues_[r];
            std::vector<int64_t> row;
            for (const TableColumn& column : table_.columns) {
                uint64_t packed = 0;
                for (const TableField& field : column.fields) {
                    auto found = given.find(field.name);
                    int64_t value = found == given.end() ? field.defaultValue : found->second;
                    int bits = field.highBit - field.lowBit + 1;
                    uint64_t mask = bits >= 64 ? ~uint64_t{0} : (uint64_t{1} << bits) - 1;
                    // The mask cuts off the sign bits of a negative value, which would otherwise
                    // spill into the fields above. In bits 16-23, -1 becomes 0xFF and lands as
                    // 0xFF0000.
                    packed |= (static_cast<uint64_t>(value) & mask) << field.lowBit;
                }
                // Cells are kept as unsigned bit patterns of at most 32 bits: -1 in a one-byte
                // column is stored as 255.
                row.push_back(static_cast<int64_t>(packed));
            }
            table_.rows.push_back(std::move(row));
            auto written = rowWhere_.find(r);
            table_.rowSources.push_back(written == rowWhere_.end() ? table_.where : written->second);
        }
    }

    // Held by reference, so the symbols must outlive the parser.
    const Symbols& symbols_;
    TableSource table_;
    bool rowsDeclared_ = false;
    bool singleFieldColumn_ = false;
    std::optional<int64_t> fixedRowCount_;
    std::optional<ValueType> keyType_;
    std::map<std::string, std::pair<size_t, size_t>> fieldIndex_;  // column, field
    // Declaration order across the columns, which unnamed row values follow.
    std::vector<std::string> fieldOrder_;
    std::map<int64_t, std::map<std::string, int64_t>> rowValues_;
    std::map<int64_t, SourceLocation> rowWhere_;
};

}  // namespace

// Writes column by column: two rows with columns of 1 and 2 bytes give 6 bytes, the first two from
// column 0 and the other four from column 1.
std::vector<uint8_t> TableSource::blob() const {
    std::vector<uint8_t> bytes;
    for (size_t c = 0; c < columns.size(); ++c) {
        for (const std::vector<int64_t>& row : rows) {
            std::vector<uint8_t> cell = bigEndian(row[c], columns[c].width);
            bytes.insert(bytes.end(), cell.begin(), cell.end());
        }
    }
    return bytes;
}

// Turns the stored bit pattern back into a signed number: when the top bit is set, 2^bits is
// subtracted. In a one-byte column 200 gives 200 - 256 = -56, while 127 stays 127.
int64_t TableSource::cellValue(size_t row, size_t column) const {
    if (row >= rows.size() || column >= columns.size()) return 0;
    const int bits = 8 * columns[column].width;
    const int64_t value = rows[row][column] & ((int64_t{1} << bits) - 1);
    return value >= int64_t{1} << (bits - 1) ? value - (int64_t{1} << bits) : value;
}

SourceLocation TableSource::rowLocation(size_t row) const {
    return row < rowSources.size() ? rowSources[row] : where;
}

int TableSource::widthSum() const {
    int sum = 0;
    for (const TableColumn& column : columns)
        sum += column.width;
    return sum;
}

namespace TableSourceReader {

TableSource read(const std::filesystem::path& path, const Symbols& symbols) {
    return TableParser(path, symbols).parse();
}

// Needs no symbols, as it looks just at two-word macro lines and passes over the rest. A macro
// line of another shape is reported by parseMacro() when the table is read in full.
std::vector<std::pair<std::string, SourceLocation>> macroNames(const std::filesystem::path& path) {
    std::vector<std::pair<std::string, SourceLocation>> names;
    for (const SourceLine& line : SourceText::readLines(path)) {
        std::vector<std::string> words = SourceText::words(line.text);
        if (words.size() == 2 && words[0] == "macro") names.emplace_back(words[1], line.where);
    }
    return names;
}

}  // namespace TableSourceReader
