/*
 * Wraps each console target in a print stream of its own and keeps the two in globals, initialised
 * in the order written here.
 */
#include "runtime/io/StandardStreams.h"

#include "runtime/io/ConsoleOutputStream.h"

namespace {
Ref<PrintStream> makeConsoleStream(ConsoleOutputStream::Target target) {
    return makeRef<PrintStream>(makeRef<ConsoleOutputStream>(target));
}
}  // namespace

namespace System {
Ref<PrintStream> standardOutput = makeConsoleStream(ConsoleOutputStream::Target::StandardOutput);
Ref<PrintStream> standardError = makeConsoleStream(ConsoleOutputStream::Target::StandardError);
}  // namespace System
