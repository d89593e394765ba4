#include "cpp/defaultpkg/AppNorvikVesk/core/ConfigFile.h"

#include <utility>

#include "cpp/defaultpkg/AppNorvikVesk/core/ConfigTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/ResourceStreams.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SharedByteBuffer.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/TextEscapes.h"

namespace {

constexpr char16_t LINE_FEED = u'\n';
constexpr char16_t COMMENT_MARK = u'!';
constexpr char16_t SEPARATOR = u'=';

// Position of the first unit at or after start, or end when there is none.
int32_t findUnit(const String& text, char16_t unit, int32_t start, int32_t end) {
    for (int32_t i = start; i < end; ++i) {
        if (text.charAt(i) == unit) return i;
    }
    return end;
}

// Stores the pair of one line, unless the line is empty, a comment or has no separator.
void storeLine(String& text, int32_t start, int32_t end) {
    if (start >= end || text.charAt(start) == COMMENT_MARK) return;
    int32_t separator = findUnit(text, SEPARATOR, start, end);
    if (separator == end) return;
    StringRef key = text.substringRange(start, separator)->trim();
    StringRef value = text.substringRange(separator + 1, end)->trim();
    ConfigTable::appendPair(std::move(key), std::move(value));
}

}  // namespace

int32_t parseConfigText(const CountedRef<ByteArray>& bytes, int32_t count) {
    createConfigTable();
    StringRef text = String::fromByteArray(bytes, count);
    // Escapes first: one that decodes to LF or '=' splits its line like the real character.
    text = TextEscapes::decodeBackslashEscapes(text);
    text = TextEscapes::decodeBraceEscapes(text);
    text = TextEscapes::markSoftHyphens(text);
    int32_t length = text->length();
    for (int32_t start = 0;
         start < length && ConfigTable::statics().configPairCount < ConfigTable::CAPACITY;) {
        int32_t end = findUnit(*text, LINE_FEED, start, length);
        storeLine(*text, start, end);
        start = end + 1;
    }
    return ConfigTable::statics().configPairCount;
}

const char* describe(ConfigStatus status) {
    switch (status) {
        case ConfigStatus::Read:
            return "the configuration text was read";
        case ConfigStatus::Missing:
            return "the configuration text is missing";
    }
    return "unknown";
}

ConfigStatus loadConfigFile(StringRef name) {
    createConfigTable();
    InputStreamRef stream = openGameResource(std::move(name));
    if (!stream) return ConfigStatus::Missing;
    // A longer file is cut at the buffer's end; its lines after the cut are not seen.
    int32_t count = SharedByteBuffer::fillFromStream(stream);
    stream->close();
    parseConfigText(SharedByteBuffer::get(), count);
    return ConfigStatus::Read;
}
