// Test helper: writes text packs. A pack is 3 header bytes, a 16-bit entry count and the entries,
// each a 16-bit id, a 16-bit length n and n bytes holding the text in the data-stream UTF form
// (16-bit byte count, then the bytes). Raw entries make damaged packs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/ArchiveBuilder.h"

class TextPackWriter {
public:
    using Bytes = std::vector<uint8_t>;

    // A well-formed entry.
    TextPackWriter& text(int id, std::u16string_view text) {
        Bytes utf = archive::encodeUtf(text);
        Bytes body;
        appendShort(body, static_cast<int>(utf.size()));
        body.insert(body.end(), utf.begin(), utf.end());
        return raw(id, static_cast<int>(body.size()), body);
    }
    // An entry whose length field and body are given as they are.
    TextPackWriter& raw(int id, int length, const Bytes& body) {
        appendShort(entries_, id);
        appendShort(entries_, length);
        entries_.insert(entries_.end(), body.begin(), body.end());
        ++count_;
        return *this;
    }
    // The count written into the pack (default: the entries added).
    TextPackWriter& declaredCount(int count) {
        declaredCount_ = count;
        return *this;
    }

    Bytes bytes() const {
        Bytes out = {'T', 'X', 'T'};
        appendShort(out, declaredCount_ >= 0 ? declaredCount_ : count_);
        out.insert(out.end(), entries_.begin(), entries_.end());
        return out;
    }

    static void appendShort(Bytes& out, int value) {
        out.push_back(static_cast<uint8_t>(value >> 8));
        out.push_back(static_cast<uint8_t>(value));
    }

private:
    Bytes entries_;
    int count_ = 0;
    int declaredCount_ = -1;
};
