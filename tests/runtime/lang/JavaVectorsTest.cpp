// Compares strings, string buffers and number text with vectors computed by Java 17's standard
// library (tests/fixtures/java/strings; the generator and how to rerun it are kept beside them).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/lang/Integer.h"
#include "runtime/lang/String.h"
#include "runtime/lang/StringBuffer.h"

namespace {

using Fields = std::vector<std::string>;

// Keeps empty fields, which the vectors use for empty texts. getline reports no empty part after a
// final separator, so that one is added by hand: "a::" split at ':' gives "a", "" and "". An empty
// line gives one empty part, so the result always has a first element.
std::vector<std::string> split(const std::string& line, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream stream(line);
    while (std::getline(stream, part, separator))
        parts.push_back(part);
    if (!line.empty() && line.back() == separator) parts.emplace_back();
    if (line.empty()) parts.emplace_back();
    return parts;
}

// A text written as hex code units joined by ':'; the empty field is the empty text.
std::u16string decodeUnits(const std::string& field) {
    // "48:69" becomes "Hi". The length comes from the number of units, so a zero unit is kept like
    // any other.
    std::u16string units;
    if (field.empty()) return units;
    for (const std::string& unit : split(field, ':'))
        units += static_cast<char16_t>(std::stoul(unit, nullptr, 16));
    return units;
}

StringRef decodeText(const std::string& field) {
    return String::fromUtf16(decodeUnits(field));
}

// Reads decimal text with an optional sign; text without digits makes stol throw, which fails the
// running test.
int32_t number(const std::string& field) {
    return static_cast<int32_t>(std::stol(field));
}

// All vector lines, grouped by their first field.
const std::map<std::string, std::vector<Fields>>& vectors() {
    // Filled on the first call and then shared by the tests, so the file is read once per process.
    static const std::map<std::string, std::vector<Fields>> byKind = [] {
        std::map<std::string, std::vector<Fields>> grouped;
        // If the file can't be opened the loop body never runs and the map stays empty; cases()
        // then reports the missing kind.
        std::ifstream file(VESK_SOURCE_DIR "/tests/fixtures/java/strings/string_vectors.txt");
        std::string line;
        while (std::getline(file, line)) {
            Fields fields = split(line, '\t');
            // The kind stays in the line as field 0, so a test finds its first argument in c[1].
            grouped[fields[0]].push_back(fields);
        }
        return grouped;
    }();
    return byKind;
}

// A missing kind fails the test here, since a loop over no cases would otherwise pass unnoticed.
// The empty list is static because the function returns a reference.
const std::vector<Fields>& cases(const std::string& kind) {
    static const std::vector<Fields> none;
    auto found = vectors().find(kind);
    EXPECT_TRUE(found != vectors().end()) << "no vectors of kind " << kind;
    return found == vectors().end() ? none : found->second;
}

std::string describe(const Fields& fields) {
    std::string text;
    for (const std::string& field : fields)
        text += field + " | ";
    return text;
}

TEST(JavaVectorsTest, HashCode) {
    for (const Fields& c : cases("hash")) {
        auto text = decodeText(c[1]);
        EXPECT_EQ(text->hashCode(), number(c[2])) << describe(c);
        // Asks the same object again, so a value kept from the first call must match as well.
        EXPECT_EQ(text->hashCode(), number(c[2])) << "cached: " << describe(c);
    }
}

TEST(JavaVectorsTest, IntegerToString) {
    for (const Fields& c : cases("toString")) {
        EXPECT_EQ(Integer::toString(number(c[1]))->toU16String(), decodeUnits(c[2])) << describe(c);
    }
}

TEST(JavaVectorsTest, ParseIntOfWellFormedText) {
    size_t count = 0;
    for (const Fields& c : cases("parseInt")) {
        EXPECT_EQ(Integer::parseInt(decodeText(c[1]), number(c[2])), number(c[3])) << describe(c);
        ++count;
    }
    // Guards against a vector file that has lost most of its lines, with which the loop would
    // still pass.
    EXPECT_GT(count, 1000u);
}

TEST(JavaVectorsTest, Trim) {
    for (const Fields& c : cases("trim")) {
        EXPECT_EQ(decodeText(c[1])->trim()->toU16String(), decodeUnits(c[2])) << describe(c);
    }
}

TEST(JavaVectorsTest, Substring) {
    for (const Fields& c : cases("substring")) {
        auto text = decodeText(c[1]);
        EXPECT_EQ(text->substringRange(number(c[2]), number(c[3]))->toU16String(), decodeUnits(c[4]))
            << describe(c);
        // When the end is the text's length, the one-argument form must agree: "hello" from 2 to 5
        // and "hello" from 2 are both "llo".
        if (number(c[3]) == text->length()) {
            EXPECT_EQ(text->substring(number(c[2]))->toU16String(), decodeUnits(c[4])) << describe(c);
        }
    }
}

TEST(JavaVectorsTest, IndexOf) {
    for (const Fields& c : cases("indexOf")) {
        auto text = decodeText(c[1]);
        int32_t from = number(c[3]);
        EXPECT_EQ(text->indexOfFrom(decodeText(c[2]), from), number(c[4])) << describe(c);
        // Searching from 0 is the same as the search without a start, so these cases check both
        // methods.
        if (from == 0) {
            EXPECT_EQ(text->indexOf(decodeText(c[2])), number(c[4])) << describe(c);
        }
    }
    for (const Fields& c : cases("indexOfChar")) {
        // The unit is a hex field, unlike the decimal positions beside it.
        auto unit = static_cast<char16_t>(std::stoul(c[2], nullptr, 16));
        EXPECT_EQ(decodeText(c[1])->indexOfChar(unit), number(c[3])) << describe(c);
    }
}

TEST(JavaVectorsTest, StartsWith) {
    for (const Fields& c : cases("startsWith")) {
        EXPECT_EQ(decodeText(c[1])->startsWith(decodeText(c[2])), c[3] == "1") << describe(c);
    }
}

// Applies one operation written by the generator ("s:text", "c:unit", "n:int", "b:0|1",
// "i:index:text", "ic:index:unit", "l:length", "sb:text").
void applyBufferOperation(const Ref<StringBuffer>& buffer, const std::string& operation) {
    std::vector<std::string> parts;
    // Only the first colon separates the name, because the text after it has colons between its
    // units: "s:48:69" is operation "s" with "48:69", the text "Hi".
    size_t colon = operation.find(':');
    std::string name = operation.substr(0, colon);
    std::string rest = operation.substr(colon + 1);
    auto unit = [](const std::string& hex) { return static_cast<char16_t>(std::stoul(hex, nullptr, 16)); };
    if (name == "s") {
        buffer->appendString(decodeText(rest));
    } else if (name == "c") {
        buffer->appendChar(unit(rest));
    } else if (name == "n") {
        buffer->appendInt(number(rest));
    } else if (name == "b") {
        buffer->appendBoolean(rest == "1");
    } else if (name == "l") {
        buffer->setLength(number(rest));
    } else if (name == "sb") {
        auto other = makeRef<StringBuffer>(0);
        other->appendString(decodeText(rest));
        buffer->appendStringBuffer(other);
    } else {
        // Insertions carry an index before their argument, so the rest is cut once more at its
        // first colon: "i:2:48:69" inserts "Hi" at index 2.
        size_t second = rest.find(':');
        int32_t index = number(rest.substr(0, second));
        std::string argument = rest.substr(second + 1);
        if (name == "i") {
            buffer->insertString(index, decodeText(argument));
        } else if (name == "ic") {
            buffer->insertChar(index, unit(argument));
        } else {
            ADD_FAILURE() << "unknown buffer operation " << operation;
        }
    }
}

TEST(JavaVectorsTest, StringBufferContents) {
    for (const Fields& c : cases("buffer")) {
        auto buffer = makeRef<StringBuffer>(number(c[1]));
        // The operations run in order on one buffer, and only the final contents are compared.
        // They are separated by ';' since ':' is already used inside them.
        for (const std::string& operation : split(c[2], ';'))
            applyBufferOperation(buffer, operation);
        EXPECT_EQ(buffer->toString()->toU16String(), decodeUnits(c[3])) << describe(c);
        // Holds whatever the starting size in c[1] was, so growth has to keep up with the appended
        // text.
        EXPECT_GE(buffer->capacity(), buffer->length());
    }
}

}  // namespace
