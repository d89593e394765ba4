/*
 * Checks that bytes written through a PrintStream reach the stream beneath it, and that the two
 * console streams reach stdout and stderr. The first test reads a recording sink's byte list and
 * counters. The console tests use gtest's capture, which has to start before the write it is meant
 * to see.
 */
#include "runtime/io/PrintStream.h"

#include <gtest/gtest.h>

#include "StreamTestSupport.h"
#include "runtime/io/ConsoleOutputStream.h"
#include "runtime/io/StandardStreams.h"

using namespace streamtest;

TEST(PrintStream, WritesThroughADataStreamAndClosesItWhenDestroyed) {
    // Held outside the inner block so that its counters can still be read once the PrintStream is
    // gone.
    auto sink = makeRef<RecordingOutputStream>();
    {
        auto print = makeRef<PrintStream>(sink);
        // The high byte goes first: 0x4142 arrives as 0x41, then 0x42.
        print->out()->writeShort(0x4142);
        EXPECT_EQ(sink->bytes, (Bytes{0x41, 0x42}));
        EXPECT_EQ(sink->closes, 0);
    }
    EXPECT_GE(sink->flushes, 1);
    EXPECT_EQ(sink->closes, 1);
}

TEST(ConsoleStreams, ExistFromStartUpAndPrintToTheirTargets) {
    ASSERT_TRUE(System::standardOutput);
    ASSERT_TRUE(System::standardError);
    ASSERT_NE(System::standardOutput, System::standardError);

    testing::internal::CaptureStdout();
    System::standardOutput->out()->write(0x148);  // the low 8 bits: 'H'
    // A count of 2 leaves the newline out, hence "Hi!" below.
    System::standardOutput->out()->write(byteArrayOf({'i', '!', '\n'}), 0, 2);
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Hi!");

    testing::internal::CaptureStderr();
    System::standardError->out()->writeBoolean(true);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string(1, '\x01'));
}

TEST(ConsoleStreams, CloseOnlyFlushes) {
    auto console = makeRef<ConsoleOutputStream>(ConsoleOutputStream::Target::StandardOutput);
    // Closed before the write, so the 'x' shows that a closed console stream still prints.
    console->close();
    testing::internal::CaptureStdout();
    console->write('x');
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "x");
}
