#include "runtime/io/InflaterInputStream.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "runtime/io/DeflateAlphabet.h"
#include "runtime/io/DynamicHuffmanCodes.h"
#include "runtime/io/InflateFastLoop.h"
#include "runtime/io/MatchCopy.h"

using namespace DeflateAlphabet;
using namespace DeflateWords;
using namespace MatchCopy;

namespace {

// Source bytes are fetched in blocks of this size.
constexpr int32_t kInputBlockSize = 16384;

// Copies a match of length bytes that starts distance bytes back, to window[position]. The caller
// keeps position + length inside the window; the source may start in the older bytes at the
// window's end and continue at its start. An overlapping copy repeats the bytes just written.
void copyMatch(uint8_t* window, int32_t windowSize, int32_t position, int32_t distance, int32_t length) {
    uint8_t* out = window + position;
    int32_t from = position - distance;
    if (from < 0) {
        // The source lies ahead of the output in the circular window, so it is not yet
        // overwritten: a plain move copies it.
        from += windowSize;
        int32_t piece = std::min(length, windowSize - from);
        std::memmove(out, window + from, static_cast<size_t>(piece));
        out += piece;
        length -= piece;
    }
    const uint8_t* in = out - distance;
    if (length <= 0) return;
    if (distance >= length) {
        std::memcpy(out, in, static_cast<size_t>(length));
    } else if (distance == 1) {
        std::memset(out, *in, static_cast<size_t>(length));
    } else {
        if (distance >= 8) {
            for (; length >= 8; length -= 8, in += 8, out += 8)
                std::memcpy(out, in, 8);
        }
        while (length-- > 0)
            *out++ = *in++;
    }
}

// A fixed-size copy that compiles to one load and one store.
inline void copy4(uint8_t* out, const uint8_t* in) {
    uint32_t chunk;
    std::memcpy(&chunk, in, 4);
    std::memcpy(out, &chunk, 4);
}

// A match of copyShortMatch at a distance under 8 or of a length under 4: a run of one byte is a
// fill; other repeated bytes go out a word at a time from a register while a whole word fits,
// the last few one by one.
void copyShortOverlappingMatch(uint8_t* out, int32_t distance, int32_t length) {
    uint8_t* const end = out + length;
    if (distance == 1) {
        std::memset(out, out[-1], static_cast<size_t>(length));
        return;
    }
    if (distance < 8) {
        const uint64_t pattern = repeatedBytes(out - distance, static_cast<uint32_t>(distance));
        const int32_t step = kPatternStep[distance];
        for (; end - out >= 8; out += step)
            store8(out, pattern);
    }
    for (; out < end; ++out)
        *out = out[-distance];
}

// The common case of copyMatch, with the source behind the output in one piece, for the fast
// loop, which keeps room in the window after the match. Never writes past out + length: the
// bytes beyond are history that later matches may still reach.
[[gnu::always_inline]] inline void copyShortMatch(uint8_t* out, int32_t distance, int32_t length) {
    const uint8_t* in = out - distance;
    if (distance >= 8 && length >= 8) {
        copyWordsExactly(out, in, static_cast<uint32_t>(length));
    } else if (distance >= 4 && length >= 4 && length < 8) {
        copy4(out, in);
        copy4(out + length - 4, in + length - 4);
    } else {
        copyShortOverlappingMatch(out, distance, length);
    }
}

// The fast loop's match whose source starts in the older bytes at the window's end. When the
// source lies there whole and at least 8 bytes ahead of the output, words copy it front to back;
// otherwise copyMatch moves it piece by piece.
inline void copyWrappedMatch(uint8_t* window, int32_t windowSize, int32_t position, int32_t distance,
                             int32_t length) {
    const int32_t from = position - distance + windowSize;
    if (length >= 8 && from + length <= windowSize && windowSize - distance >= 8) {
        copyWordsExactly(window + position, window + from, static_cast<uint32_t>(length));
    } else {
        copyMatch(window, windowSize, position, distance, length);
    }
}

}  // namespace

InflaterInputStream::InflaterInputStream(InputStreamRef source, bool raw) : source_(std::move(source)) {
    if (raw) {
        windowSize_ = kMaxWindowSize;
    } else {
        // Only the window size of the zlib header is used; method, check bits and the
        // dictionary flag are not examined.
        uint32_t header = 0;
        if (!takeBits(16, header)) return;
        int windowInfo = static_cast<int>((header & 0xFF) >> 4);
        if (windowInfo > 7) {
            end(Status::Invalid);
            return;
        }
        windowSize_ = 1 << (windowInfo + 8);
    }
    window_ = makeRef<ByteArray>(windowSize_);
    windowBytes_ = reinterpret_cast<uint8_t*>(window_->data());
}

InflaterInputStream::~InflaterInputStream() {
    if (source_ || window_) close();
}

int32_t InflaterInputStream::available() {
    return ended_ && available_ <= 0 ? -1 : available_;
}

void InflaterInputStream::close() {
    window_.clear();
    windowBytes_ = nullptr;
    input_.clear();
    inputPosition_ = inputEnd_ = 0;
    if (source_) {
        source_->close();
        source_.clear();
    }
    dynamicLiteralLength_ = HuffmanTable();
    dynamicDistance_ = HuffmanTable();
    literalLengthTable_ = distanceTable_ = nullptr;
    available_ = 0;
    ended_ = true;
    state_ = BlockState::Ended;
}

int32_t InflaterInputStream::read() {
    if (available() == -1 || fill(1) <= 0) return -1;
    int32_t value = windowBytes_[readPosition_];
    advanceReadPosition(1);
    return value;
}

int32_t InflaterInputStream::read(ByteArrayRef b, int32_t off, int32_t len) {
    // The range is kept inside b, so that a wrong range from a caller cannot write past it.
    if (!b || off < 0 || off > b->elementCount()) return 0;
    len = std::min(len, b->elementCount() - off);
    uint8_t* out = reinterpret_cast<uint8_t*>(b->data());
    int32_t total = 0;
    while (len > 0 && available() != -1) {
        fill(len);
        int32_t count = std::min(available_, len);
        if (count <= 0) break;
        int32_t firstPiece = std::min(count, windowSize_ - readPosition_);
        std::memcpy(out + off, windowBytes_ + readPosition_, static_cast<size_t>(firstPiece));
        std::memcpy(out + off + firstPiece, windowBytes_, static_cast<size_t>(count - firstPiece));
        advanceReadPosition(count);
        off += count;
        len -= count;
        total += count;
    }
    return total;
}

int64_t InflaterInputStream::skip(int64_t n) {
    int32_t wanted = static_cast<int32_t>(static_cast<uint32_t>(n));
    int32_t total = 0;
    while (wanted > 0 && available() != -1) {
        int32_t count = std::min(fill(wanted), wanted);
        if (count <= 0) break;
        advanceReadPosition(count);
        wanted -= count;
        total += count;
    }
    return total;
}

void InflaterInputStream::advanceReadPosition(int32_t count) {
    readPosition_ += count;
    if (readPosition_ >= windowSize_) readPosition_ -= windowSize_;
    available_ -= count;
}

// Decodes until at least wish bytes wait in the window, or the window is full of unread bytes,
// or the stream has ended. Returns how many of the wish can be read now.
int32_t InflaterInputStream::fill(int32_t wish) {
    if (available_ < wish && !ended_) available_ += decode(windowSize_ - available_);
    return std::min(wish, available_);
}

void InflaterInputStream::end(Status status) {
    ended_ = true;
    status_ = status;
    state_ = BlockState::Ended;
}

// Produces up to wish bytes at the write position and returns how many it produced. The wish
// never exceeds the free room, so no unread byte is overwritten.
int32_t InflaterInputStream::decode(int32_t wish) {
    int32_t produced = 0;
    while (produced < wish) {
        switch (state_) {
            case BlockState::Header:
                if (!readBlockHeader()) return produced;
                break;
            case BlockState::StoredStart:
                if (!startStoredBlock()) return produced;
                break;
            case BlockState::Stored: {
                if (remaining_ == 0) {
                    state_ = BlockState::BlockEnd;
                    break;
                }
                int32_t wanted = std::min({remaining_, wish - produced, windowSize_ - writePosition_});
                int32_t copied = copyStored(wanted);
                produced += copied;
                remaining_ -= copied;
                writePosition_ += copied;
                if (writePosition_ == windowSize_) writePosition_ = 0;
                if (copied < wanted) end(Status::Truncated);
                break;
            }
            case BlockState::Symbols:
                decodeFast(produced, wish);
                if (state_ == BlockState::Symbols && produced < wish) decodeSymbol(produced, wish);
                break;
            case BlockState::Match:
                copyMatchPiece(produced, wish);
                break;
            case BlockState::BlockEnd:
                literalLengthTable_ = distanceTable_ = nullptr;
                if (finalBlock_) {
                    end(Status::Finished);
                } else {
                    state_ = BlockState::Header;
                }
                break;
            case BlockState::Ended:
                return produced;
        }
    }
    return produced;
}

namespace {

// How the fast loop writes into the circular window: never past the end of a match or literal,
// since the bytes there are the oldest history that later matches may still reach.
struct WindowOutput {
    uint8_t* window;
    int32_t windowSize;

    [[gnu::always_inline]] uint8_t* putLiterals(uint8_t* out, uint32_t entry) const {
        // The entry's second byte repeats its first when it holds one literal.
        const uint32_t count = HuffmanEntry::literalCount(entry);
        const uint16_t bytes = HuffmanEntry::literalBytes(entry);
        out[0] = static_cast<uint8_t>(bytes);
        out[count - 1] = static_cast<uint8_t>(bytes >> 8);
        return out + count;
    }
    [[gnu::always_inline]] uint8_t* copyMatch(uint8_t* out, uint32_t distance, uint32_t length) const {
        const int32_t position = static_cast<int32_t>(out - window);
        if (static_cast<int32_t>(distance) <= position) {
            copyShortMatch(out, static_cast<int32_t>(distance), static_cast<int32_t>(length));
        } else {
            copyWrappedMatch(window, windowSize, position, static_cast<int32_t>(distance),
                             static_cast<int32_t>(length));
        }
        return out + length;
    }
};

}  // namespace

// The bulk of the work: literal/length and distance codes while the input holds enough bytes
// for a refill and the wish and window have room for the longest step, so that no step needs
// a bounds test. Leaves the rest to decodeSymbol.
void InflaterInputStream::decodeFast(int32_t& produced, int32_t wish) {
    if (inputEnd_ - inputPosition_ < InflateFastLoop::kInputMargin) refillInput();
    if (inputEnd_ - inputPosition_ < InflateFastLoop::kInputMargin) return;

    const uint8_t* inputStart = reinterpret_cast<const uint8_t*>(input_->data());
    uint8_t* const start = windowBytes_ + writePosition_;
    const int32_t room = std::min(windowSize_ - writePosition_, wish - produced);
    if (room < InflateFastLoop::kMaxStepOutput) return;
    InflateFastLoop::State state{inputStart + inputPosition_,
                                 inputStart + inputEnd_ - InflateFastLoop::kInputMargin,
                                 bitBuffer_,
                                 static_cast<uint32_t>(bitCount_),
                                 start,
                                 start + room - InflateFastLoop::kMaxStepOutput};
    const InflateFastLoop::End end =
        InflateFastLoop::runChosen(state, WindowOutput{windowBytes_, windowSize_}, *literalLengthTable_,
                                   *distanceTable_, static_cast<uint32_t>(windowSize_));

    const int32_t count = static_cast<int32_t>(state.out - start);
    writePosition_ += count;
    if (writePosition_ == windowSize_) writePosition_ = 0;
    produced += count;
    bitBuffer_ = state.bits;
    bitCount_ = static_cast<int>(state.bitCount);
    inputPosition_ = static_cast<int32_t>(state.in - inputStart);
    if (end == InflateFastLoop::End::BlockEnd) state_ = BlockState::BlockEnd;
    if (end == InflateFastLoop::End::Invalid) this->end(Status::Invalid);
}

// One literal/length symbol with every bound tested; a length starts a match.
bool InflaterInputStream::decodeSymbol(int32_t& produced, int32_t wish) {
    uint32_t entry;
    if (!decodeWith(*literalLengthTable_, entry)) return false;
    if (HuffmanEntry::isLiteral(entry)) {
        windowBytes_[writePosition_] = HuffmanEntry::literal(entry);
        if (++writePosition_ == windowSize_) writePosition_ = 0;
        ++produced;
        return true;
    }
    if (HuffmanEntry::isEndOfBlock(entry)) {
        state_ = BlockState::BlockEnd;
        return true;
    }
    uint32_t extraValue;
    if (!takeBits(static_cast<int>(HuffmanEntry::extraBits(entry)), extraValue)) return false;
    int32_t length = static_cast<int32_t>(HuffmanEntry::value(entry) + extraValue);

    if (!decodeWith(*distanceTable_, entry)) return false;
    if (!takeBits(static_cast<int>(HuffmanEntry::extraBits(entry)), extraValue)) return false;
    int32_t matchDistance = static_cast<int32_t>(HuffmanEntry::value(entry) + extraValue);
    if (matchDistance > windowSize_) {
        end(Status::Invalid);
        return false;
    }
    remaining_ = length;
    distance_ = matchDistance;
    state_ = BlockState::Match;
    copyMatchPiece(produced, wish);
    return true;
}

// Copies as much of the current match as the wish and the window's end allow.
void InflaterInputStream::copyMatchPiece(int32_t& produced, int32_t wish) {
    int32_t count = std::min({remaining_, wish - produced, windowSize_ - writePosition_});
    copyMatch(windowBytes_, windowSize_, writePosition_, distance_, count);
    writePosition_ += count;
    if (writePosition_ == windowSize_) writePosition_ = 0;
    produced += count;
    remaining_ -= count;
    if (remaining_ == 0) state_ = BlockState::Symbols;
}

bool InflaterInputStream::readBlockHeader() {
    uint32_t header;
    if (!takeBits(3, header)) return false;
    finalBlock_ = (header & 1) != 0;
    switch (header >> 1) {
        case 0:
            state_ = BlockState::StoredStart;
            return true;
        case 1:
            literalLengthTable_ = &HuffmanTable::fixedLiteralLength();
            distanceTable_ = &HuffmanTable::fixedDistance();
            state_ = BlockState::Symbols;
            return true;
        case 2:
            if (!readDynamicTables()) return false;
            literalLengthTable_ = &dynamicLiteralLength_;
            distanceTable_ = &dynamicDistance_;
            state_ = BlockState::Symbols;
            return true;
        default:
            end(Status::Invalid);
            return false;
    }
}

bool InflaterInputStream::startStoredBlock() {
    uint32_t length, complement;
    if (!dropBits(bitCount_ & 7) || !takeBits(16, length) || !takeBits(16, complement)) return false;
    // The length's complement is not checked: data is trusted to be well formed.
    remaining_ = static_cast<int32_t>(length);
    state_ = BlockState::Stored;
    return true;
}

// Copies count stored bytes to the write position: first whole bytes left in the bit buffer,
// then buffered input, then straight from the source. Returns the count actually delivered.
int32_t InflaterInputStream::copyStored(int32_t count) {
    uint8_t* out = windowBytes_ + writePosition_;
    int32_t copied = 0;
    while (copied < count && realBitCount() >= 8) {
        out[copied++] = static_cast<uint8_t>(bitBuffer_);
        bitBuffer_ >>= 8;
        bitCount_ -= 8;
    }
    if (copied < count && realBitCount() <= 0) {
        int32_t buffered = std::min(count - copied, inputEnd_ - inputPosition_);
        if (buffered > 0) {
            std::memcpy(out + copied, input_->data() + inputPosition_, static_cast<size_t>(buffered));
            inputPosition_ += buffered;
            copied += buffered;
        }
        while (copied < count && !sourceDrained_ && source_) {
            int32_t wanted = count - copied;
            int32_t got = source_->read(window_, writePosition_ + copied, wanted);
            if (got <= 0) {
                sourceDrained_ = true;
                break;
            }
            copied += std::min(got, wanted);
        }
    }
    return copied;
}

bool InflaterInputStream::readDynamicTables() {
    return readDynamicHuffmanCodes(*this, dynamicLiteralLength_, dynamicDistance_);
}

int InflaterInputStream::nextSourceByte() {
    if (inputPosition_ >= inputEnd_) refillInput();
    if (inputPosition_ >= inputEnd_) return -1;
    return static_cast<uint8_t>(input_->data()[inputPosition_++]);
}

// Keeps the unread input and appends what the source delivers; a source that delivers nothing
// has ended.
void InflaterInputStream::refillInput() {
    if (sourceDrained_ || !source_) {
        sourceDrained_ = true;
        return;
    }
    if (!input_) input_ = makeRef<ByteArray>(kInputBlockSize);
    int8_t* bytes = input_->data();
    int32_t left = inputEnd_ - inputPosition_;
    std::memmove(bytes, bytes + inputPosition_, static_cast<size_t>(left));
    inputPosition_ = 0;
    inputEnd_ = left;
    int32_t wanted = kInputBlockSize - left;
    int32_t got = source_->read(input_, left, wanted);
    if (got <= 0) {
        sourceDrained_ = true;
        return;
    }
    inputEnd_ += std::min(got, wanted);
}
