// A print stream: a data output stream over a byte sink, kept for the console streams. It has
// no printing operations of its own; destroying it flushes and closes what it writes through.
#pragma once

#include "runtime/io/DataOutputStream.h"

class PrintStream : public Object {
public:
    // Wraps the given stream in a new data output stream.
    explicit PrintStream(OutputStreamRef out);
    ~PrintStream() override;

    const Ref<DataOutputStream>& out() const { return out_; }

private:
    Ref<DataOutputStream> out_;
};
