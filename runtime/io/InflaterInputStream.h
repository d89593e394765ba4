// An input stream that decodes deflate data (zlib-wrapped or raw) from a source stream.
//
// The window is circular and is at once the history that matches copy from and the buffer of
// decoded bytes waiting to be read. Decoding runs only when a reader wants more than is decoded,
// and never further than the unread bytes fill the window. The zlib trailer (Adler-32) is not
// read: the stream ends with its final block.
//
// Data that ends early or does not follow the format ends the stream: bytes decoded up to that
// point are delivered, nothing after it, and status() tells why the stream ended.
#pragma once

#include <cstdint>

#include "runtime/io/DeflateBitReader.h"
#include "runtime/io/HuffmanTable.h"
#include "runtime/io/InflateStatus.h"
#include "runtime/io/InputStream.h"

class InflaterInputStream : public InputStream, private DeflateBitReader<InflaterInputStream> {
public:
    using Status = InflateStatus;

    // Takes over the source. A raw stream has no zlib header and a 32 KiB window; otherwise the
    // two header bytes are read at once and give the window size.
    InflaterInputStream(InputStreamRef source, bool raw);
    ~InflaterInputStream() override;

    using InputStream::read;
    // Decoded bytes waiting to be read, or -1 once the stream has ended and all were read.
    int32_t available() override;
    void close() override;
    // The next decoded byte (0 to 255), or -1 at the end.
    int32_t read() override;
    // Copies up to len decoded bytes; fewer at the end of the stream, 0 when nothing was left.
    int32_t read(ByteArrayRef b, int32_t off, int32_t len) override;
    int64_t skip(int64_t n) override;

    int32_t windowSize() const { return windowSize_; }
    Status status() const { return status_; }
    // True when the stream ended before its final block was complete.
    bool endedEarly() const { return status_ == Status::Truncated || status_ == Status::Invalid; }

private:
    friend class DeflateBitReader<InflaterInputStream>;
    template <typename BitReader>
    friend bool readDynamicHuffmanCodes(BitReader& reader, HuffmanTable& literalLength,
                                        HuffmanTable& distance);

    enum class BlockState { Header, StoredStart, Stored, Symbols, Match, BlockEnd, Ended };

    int32_t fill(int32_t wish);
    int32_t decode(int32_t wish);
    void decodeFast(int32_t& produced, int32_t wish);
    bool decodeSymbol(int32_t& produced, int32_t wish);
    bool readBlockHeader();
    bool startStoredBlock();
    int32_t copyStored(int32_t count);
    bool readDynamicTables();
    void copyMatchPiece(int32_t& produced, int32_t wish);
    void advanceReadPosition(int32_t count);
    void end(Status status);

    // Source bytes, fetched in blocks; the bits are read through DeflateBitReader.
    int nextSourceByte();
    void refillInput();

    InputStreamRef source_;
    int32_t windowSize_ = 0;
    ByteArrayRef window_;
    uint8_t* windowBytes_ = nullptr;
    int32_t readPosition_ = 0;
    int32_t writePosition_ = 0;
    int32_t available_ = 0;
    bool ended_ = false;
    Status status_ = Status::Decoding;

    ByteArrayRef input_;
    int32_t inputPosition_ = 0;
    int32_t inputEnd_ = 0;
    bool sourceDrained_ = false;

    BlockState state_ = BlockState::Header;
    bool finalBlock_ = false;
    int32_t remaining_ = -1;
    int32_t distance_ = 0;
    const HuffmanTable* literalLengthTable_ = nullptr;
    const HuffmanTable* distanceTable_ = nullptr;
    HuffmanTable dynamicLiteralLength_;
    HuffmanTable dynamicDistance_;
};
