/*
 * Wraps the sink in a data stream that destruction flushes before closing.
 */
#include "runtime/io/PrintStream.h"

#include <utility>

PrintStream::PrintStream(OutputStreamRef out) : out_(makeRef<DataOutputStream>(std::move(out))) {}

PrintStream::~PrintStream() {
    if (!out_) return;
    out_->flush();
    out_->close();
    out_.clear();
}
