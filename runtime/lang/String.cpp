/*
 * Builds, compares, searches and cuts UTF-16 text held in a zero-terminated heap block that each
 * String owns alone. The factories and the cutting methods end in the constructor that copies a
 * given number of units, so a result never shares a block with its source. Equality and prefix
 * tests go by the stored length, while searches read up to the first 0 unit, so text behind an
 * embedded 0 counts only for the former. Text changes in place only through withRoom and rewrite,
 * which work on a block larger than the text.
 */
#include "runtime/lang/String.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "runtime/lang/Utf8.h"

namespace {

int32_t terminatedLength(const char16_t* text) {
    if (text == nullptr) return 0;
    int32_t length = 0;
    while (text[length] != 0)
        ++length;
    return length;
}

// The extra unit is the terminator, already 0 from calloc, so callers copy only the text.
char16_t* newCharBlock(int32_t length) {
    void* block = std::calloc(static_cast<size_t>(length) + 1, sizeof(char16_t));
    if (block == nullptr) throw std::bad_alloc();
    return static_cast<char16_t*>(block);
}

bool isAboveSpace(char16_t unit) {
    return unit > u' ';
}

}  // namespace

String::String(const char16_t* text) : String(text, terminatedLength(text)) {}

String::String(const char16_t* units, int32_t length) {
    // The copy is guarded by the same local test that sets the length, so that an optimiser that
    // inlines a call with no units sees no copy from a null block left behind.
    const bool hasUnits = units != nullptr && length > 0;
    length_ = hasUnits ? length : 0;
    chars_ = newCharBlock(length_);
    if (hasUnits) std::memcpy(chars_, units, static_cast<size_t>(length) * sizeof(char16_t));
}

String::~String() {
    std::free(chars_);
}

StringRef String::fromCharArray(CharArrayRef chars) {
    if (!chars) return makeRef<String>(u"");
    return makeRef<String>(chars->data(), chars->elementCount());
}

StringRef String::fromByteArray(ArrayRef bytes, int32_t count) {
    const auto* array = dynamic_cast<const ByteArray*>(bytes.get());
    // Null or an array of another class yields no bytes; for 4 bytes a count of 10 becomes 4 and a
    // negative one 0.
    int32_t usable = array == nullptr ? 0 : std::clamp(count, 0, array->elementCount());
    std::u16string units(static_cast<size_t>(usable), u'\0');
    for (int32_t i = 0; i < usable; ++i) {
        // Sign extension: 0x80-0xFF become 0xFF80-0xFFFF.
        units[static_cast<size_t>(i)] = static_cast<char16_t>(static_cast<int16_t>((*array)[i]));
    }
    return fromUtf16(units);
}

StringRef String::valueOfChar(char16_t unit) {
    return makeRef<String>(&unit, 1);
}

StringRef String::withRoom(int32_t capacity) {
    StringRef text = makeRef<String>(nullptr, 0);
    const int32_t room = std::max(capacity, 0);
    // The constructor's block holds just the terminator, so it is exchanged for one with the full
    // room.
    std::free(text->chars_);
    text->chars_ = newCharBlock(room);
    text->room_ = room;
    return text;
}

bool String::rewrite(std::u16string_view text) {
    // Ordinary Strings keep room_ at -1 and are refused here. The block has room_ + 1 units, so a
    // text of exactly room_ units still leaves a place for the 0.
    if (room_ < 0 || text.size() > static_cast<size_t>(room_)) return false;
    length_ = static_cast<int32_t>(text.size());
    if (length_ > 0) std::memcpy(chars_, text.data(), text.size() * sizeof(char16_t));
    chars_[length_] = 0;
    // The cached hash belonged to the old text; 0 makes hashCode work it out again.
    hash_ = 0;
    return true;
}

StringRef String::fromUtf8(std::string_view text) {
    return fromUtf16(utf8ToUtf16(text));
}

StringRef String::fromUtf16(std::u16string_view text) {
    return makeRef<String>(text.data(), static_cast<int32_t>(text.size()));
}

std::u16string String::toU16String() const {
    return std::u16string(view());
}

std::string String::toUtf8() const {
    return utf16ToUtf8(view());
}

bool String::equals(ObjectRef other) {
    if (!other || !other->instanceOf(TypeIds::String)) return false;
    auto* text = static_cast<String*>(other->castTo(TypeIds::String));
    return text != nullptr && view() == text->view();
}

bool String::instanceOf(TypeId id) {
    return id == TypeIds::Object || id == TypeIds::String;
}

int32_t String::hashCode() {
    // 0 means not yet computed, so a text that hashes to 0, such as the empty one, is worked out
    // at every call. For "ab" the loop gives 31 * 97 + 98 = 3105.
    if (hash_ != 0) return hash_;
    uint32_t hash = 0;
    for (int32_t i = 0; i < length_; ++i)
        hash = 31u * hash + chars_[i];
    hash_ = static_cast<int32_t>(hash);
    return hash_;
}

void* String::castTo(TypeId id) {
    return instanceOf(id) ? this : nullptr;
}

bool String::equalsLiteral(const char16_t* text) {
    if (text == nullptr) return false;
    return view() == std::u16string_view(text, static_cast<size_t>(terminatedLength(text)));
}

bool String::equalsString(StringRef other) {
    return equals(ObjectRef(std::move(other)));
}

int32_t String::indexOfChar(char16_t unit) {
    // Looking for the unit 0 gives -1, since the walk ends before comparing it.
    for (int32_t i = 0; chars_[i] != 0; ++i) {
        if (chars_[i] == unit) return i;
    }
    return -1;
}

int32_t String::indexOf(StringRef needle) {
    return indexOfFrom(std::move(needle), 0);
}

int32_t String::indexOfFrom(StringRef needle, int32_t start) {
    if (!needle) return -1;
    if (start < 0) start = 0;
    if (start > length_) return -1;
    const char16_t* wanted = needle->chars();
    if (wanted[0] == 0) return -1;  // an empty needle is never found
    // Both texts end in a 0, so the inner comparison stops at the end of either.
    for (int32_t position = start; chars_[position] != 0; ++position) {
        int32_t k = 0;
        // With "aab" in "aaab", position 0 fails at k = 2 and position 1 matches all three units,
        // so 1 is returned.
        while (wanted[k] != 0 && chars_[position + k] == wanted[k])
            ++k;
        if (wanted[k] == 0) return position;
    }
    return -1;
}

int32_t String::indexOfHMarkup() {
    return indexOf(makeRef<String>(u"{h}"));
}

// An empty prefix gives true, unlike an empty needle in indexOf.
bool String::startsWith(StringRef prefix) {
    if (!prefix) return false;
    return view().starts_with(prefix->view());
}

StringRef String::substring(int32_t begin) {
    return substringRange(begin, length_);
}

StringRef String::substringRange(int32_t begin, int32_t end) {
    // Callers keep 0 <= begin <= end <= length; the range is kept inside the text all the same.
    begin = std::clamp(begin, 0, length_);
    // begin is settled first because it is the lower limit here: in a text of 5, the range 3 to 1
    // becomes 3 to 3, an empty String.
    end = std::clamp(end, begin, length_);
    return makeRef<String>(chars_ + begin, end - begin);
}

StringRef String::trim() {
    int32_t first = 0;
    while (first < length_ && !isAboveSpace(chars_[first]))
        ++first;
    int32_t last = length_;
    // Control characters go as well as spaces. Stopping at first keeps the range from turning
    // negative: for three spaces both ends meet at 3.
    while (last > first && !isAboveSpace(chars_[last - 1]))
        --last;
    return makeRef<String>(chars_ + first, last - first);
}

std::string toUtf8(const StringRef& text) {
    return text ? text->toUtf8() : std::string();
}
