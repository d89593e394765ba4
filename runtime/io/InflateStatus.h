// How a deflate decoding ended, the same for the streaming and the whole-buffer decoder.
#pragma once

enum class InflateStatus {
    Decoding,   // not at the end yet
    Finished,   // the final block was decoded completely
    Truncated,  // the source ended before the final block did
    Invalid,    // the data broke the format (or asked for a window over 32 KiB)
};
