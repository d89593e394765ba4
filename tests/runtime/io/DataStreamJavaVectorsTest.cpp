// Compares the data streams with the bytes that Java's java.io.DataOutputStream writes for the
// same values (tests/fixtures/java/datastream: the program and how to regenerate its vectors).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "StreamTestSupport.h"
#include "runtime/io/ByteArrayInputStream.h"
#include "runtime/io/DataInputStream.h"
#include "runtime/io/DataOutputStream.h"
#include "runtime/lang/String.h"

using namespace streamtest;

namespace {

struct Vector {
    std::string kind;
    std::string value;
    Bytes bytes;
};

// A line is used only if it has all three fields, kind, value and hex bytes, so blank lines drop
// out. A file that cannot be opened gives an empty list, which the test has to catch.
std::vector<Vector> loadVectors() {
    std::ifstream file(std::string(VESK_SOURCE_DIR) + "/tests/fixtures/java/datastream/vectors.txt");
    std::vector<Vector> vectors;
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        Vector vector;
        std::string hex;
        if (fields >> vector.kind >> vector.value >> hex) {
            vector.bytes = fromHex(hex);
            vectors.push_back(vector);
        }
    }
    return vectors;
}

// Texts are listed as hexadecimal code units joined by dots: "41.20ac" gives 0x41 and 0x20AC. This
// form can also state zero and single surrogates. An empty text would leave its field missing, so
// "-" stands for it.
std::u16string unitsOf(const std::string& joined) {
    std::u16string units;
    if (joined == "-") return units;
    std::istringstream parts(joined);
    std::string part;
    while (std::getline(parts, part, '.'))
        units.push_back(static_cast<char16_t>(std::stoul(part, nullptr, 16)));
    return units;
}

// The length is passed along, so a zero unit inside the text does not end it.
StringRef textOf(const std::u16string& units) {
    return makeRef<String>(units.data(), static_cast<int32_t>(units.size()));
}

// Writes the vector's value with our stream and reads the Java bytes back with our stream.
void check(const Vector& vector) {
    // The two directions are kept apart: the writer fills the sink, while the reader gets the
    // expected bytes and never the writer's. A mistake made the same way in both therefore cannot
    // cancel out.
    auto sink = makeRef<RecordingOutputStream>();
    auto out = makeRef<DataOutputStream>(sink);
    auto in = makeRef<DataInputStream>(makeRef<ByteArrayInputStream>(byteArrayOf(vector.bytes)));
    const std::string& kind = vector.kind;
    if (kind == "boolean") {
        out->writeBoolean(vector.value == "1");
        EXPECT_EQ(in->readBoolean(), vector.value == "1");
    } else if (kind == "byte") {
        out->writeByte(std::stoi(vector.value));
        EXPECT_EQ(in->readByte(), std::stoi(vector.value));
    } else if (kind == "short") {
        out->writeShort(std::stoi(vector.value));
        EXPECT_EQ(in->readShort(), std::stoi(vector.value));
    } else if (kind == "char") {
        out->writeChar(std::stoi(vector.value));
        EXPECT_EQ(in->readChar(), static_cast<char16_t>(std::stoi(vector.value)));
    } else if (kind == "int") {
        // long has 64 bits on some platforms, so the parsed value is narrowed to the 32 bits that
        // writeInt takes.
        out->writeInt(static_cast<int32_t>(std::stol(vector.value)));
        EXPECT_EQ(in->readInt(), static_cast<int32_t>(std::stol(vector.value)));
    } else if (kind == "long") {
        out->writeLong(std::stoll(vector.value));
        EXPECT_EQ(in->readLong(), std::stoll(vector.value));
    } else if (kind == "utf") {
        EXPECT_TRUE(out->writeUTF(textOf(unitsOf(vector.value))));
        EXPECT_EQ(std::u16string(in->readUTF()->view()), unitsOf(vector.value));
    } else if (kind == "chars") {
        // writeChars puts no count before its units, so there is no matching read here and just
        // the written bytes are compared. That is also why the check for unread bytes leaves this
        // kind out.
        out->writeChars(textOf(unitsOf(vector.value)));
    } else {
        ADD_FAILURE() << "unknown vector kind " << kind;
    }
    EXPECT_EQ(sink->bytes, vector.bytes);
    if (kind != "chars") {
        EXPECT_EQ(in->available(), 0) << "reader left bytes unread";
    }
}

}  // namespace

TEST(DataStreamJavaVectors, OurStreamsMatchJavaByteForByte) {
    std::vector<Vector> vectors = loadVectors();
    // Without this check an empty list would run no comparison and the test would pass.
    ASSERT_GT(vectors.size(), 100u) << "vectors.txt missing or cut short";
    int utfTexts = 0;
    for (const Vector& vector : vectors) {
        SCOPED_TRACE(vector.kind + " " + vector.value.substr(0, 60));
        check(vector);
        // The comparison counts as 0 or 1, which adds up the texts. The minimum below makes sure
        // that the list still covers them.
        utfTexts += vector.kind == "utf";
    }
    EXPECT_GE(utfTexts, 20);
}

// Java writes U+0000 as C0 80; our form is the single byte 0, which both readers accept.
TEST(DataStreamJavaVectors, ZeroCodeUnitIsOneByteAndJavasFormStillReads) {
    auto sink = makeRef<RecordingOutputStream>();
    auto out = makeRef<DataOutputStream>(sink);
    // The literal holds a zero, so its length of 3 is given; otherwise the text would end after
    // "a".
    out->writeUTF(textOf(std::u16string(u"a\0b", 3)));
    EXPECT_EQ(sink->bytes, (Bytes{0x00, 0x03, 0x61, 0x00, 0x62}));

    // The count states bytes, not units: the same three units take 4 bytes here, because C0 80 is
    // a two-byte group. Its payload bits are all 0, so it decodes to U+0000.
    const Bytes javaForm{0x00, 0x04, 0x61, 0xC0, 0x80, 0x62};
    auto in = makeRef<DataInputStream>(makeRef<ByteArrayInputStream>(byteArrayOf(javaForm)));
    EXPECT_EQ(std::u16string(in->readUTF()->view()), std::u16string(u"a\0b", 3));
}
