// Events, threads, waits and message queues.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>

#include "platform/LastError.h"
#include "platform/PlatformInternals.h"
#include "platform/Power.h"
#include "platform/Threads.h"

namespace {

TEST(ThreadsTest, AutoResetEventReleasesOneWaitThenResets) {
    // The second argument selects auto reset and the third the starting state: this event begins
    // signalled.
    HANDLE event = CreateEventW(nullptr, FALSE, TRUE, nullptr);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    // The wait before consumed the signal. A timeout of 0 only polls, so the answer comes at once.
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
    EXPECT_TRUE(EventModify(event, EVENT_SET));
    EXPECT_EQ(WaitForSingleObject(event, 10), WAIT_OBJECT_0);
    EXPECT_TRUE(CloseHandle(event));
    // A closed handle makes the wait fail, which is a different answer from the timeout of an
    // unsignalled event.
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_FAILED);
    EXPECT_FALSE(EventModify(event, EVENT_SET));
}

TEST(ThreadsTest, ManualResetEventStaysSignalledUntilReset) {
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
    SetEvent(event);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    // A wait leaves a manual-reset event signalled, so a second one succeeds too; only ResetEvent
    // ends that.
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    ResetEvent(event);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
    CloseHandle(event);
}

TEST(ThreadsTest, WaitForAnyAnswersTheFirstSignalledHandle) {
    HANDLE first = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    HANDLE second = CreateEventW(nullptr, FALSE, TRUE, nullptr);
    HANDLE both[2] = {first, second};
    // The answer is WAIT_OBJECT_0 plus the index of the signalled handle, here 1. That wait also
    // resets the event, so the same call then times out.
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), WAIT_OBJECT_0 + 1);
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), WAIT_TIMEOUT);
    SetEvent(first);
    SetEvent(second);
    // With TRUE the wait needs both events at once, and it resets both when it succeeds.
    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), WAIT_TIMEOUT);  // both consumed
    EXPECT_EQ(WaitForMultipleObjects(0, both, FALSE, 0), WAIT_FAILED);
    CloseHandle(first);
    CloseHandle(second);
}

// Atomic because the worker thread raises it while the test thread reads it.
std::atomic<int> workerRuns{0};

// The thread parameter is the stop event itself. The return value becomes the exit code that
// GetExitCodeThread reports after the thread has ended.
DWORD WINAPI waitForStop(LPVOID parameter) {
    ++workerRuns;
    WaitForSingleObject(static_cast<HANDLE>(parameter), INFINITE);
    return 42;
}

TEST(ThreadsTest, ThreadRunsUntilStoppedAndItsHandleJoinsIt) {
    HANDLE stop = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    HANDLE thread = CreateThread(nullptr, 0, waitForStop, stop, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    // A thread handle becomes signalled when the thread ends, so this wait has to time out while
    // the worker is held by the unset event.
    EXPECT_EQ(WaitForSingleObject(thread, 20), WAIT_TIMEOUT);
    DWORD exitCode = 0;
    EXPECT_TRUE(GetExitCodeThread(thread, &exitCode));
    EXPECT_EQ(exitCode, 0x103u);  // still running
    auto started = std::chrono::steady_clock::now();
    EventModify(stop, EVENT_SET);
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    // The wait has no timeout of its own, so the elapsed time shows that setting the event woke
    // the worker promptly.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    EXPECT_TRUE(GetExitCodeThread(thread, &exitCode));
    EXPECT_EQ(exitCode, 42u);
    EXPECT_EQ(workerRuns.load(), 1);
    CloseHandle(thread);
    CloseHandle(stop);
}

TEST(ThreadsTest, MessageQueueKeepsMessagesInOrderWithinItsLimits) {
    // The queue holds at most 2 messages of at most 8 bytes each. The limits tested below follow
    // from these two numbers.
    MSGQUEUEOPTIONS options{sizeof(MSGQUEUEOPTIONS), MSGQUEUE_NOPRECOMMIT, 2, 8, TRUE};
    HANDLE queue = CreateMsgQueue(nullptr, &options);
    ASSERT_NE(queue, nullptr);
    EXPECT_EQ(WaitForSingleObject(queue, 0), WAIT_TIMEOUT);
    DWORD one = 1, two = 2, three = 3;
    uint64_t tooLong = 0;
    EXPECT_FALSE(WriteMsgQueue(queue, &tooLong, 9, 0, 0));  // longer than a message may be
    EXPECT_TRUE(WriteMsgQueue(queue, &one, 4, 0, 0));
    EXPECT_TRUE(WriteMsgQueue(queue, &two, 4, 0, 0));
    EXPECT_FALSE(WriteMsgQueue(queue, &three, 4, 0, 0));  // full
    // A queue handle is signalled while a message waits in it; the same wait timed out when the
    // queue was empty.
    EXPECT_EQ(WaitForSingleObject(queue, 0), WAIT_OBJECT_0);
    BYTE small[2];
    DWORD read = 0, flags = 0, value = 0;
    // A 4-byte message does not fit in 2 bytes. The failed read must leave it queued, because the
    // next read still gets the value 1.
    EXPECT_FALSE(ReadMsgQueue(queue, small, sizeof small, &read, 0, &flags));
    EXPECT_TRUE(ReadMsgQueue(queue, &value, sizeof value, &read, 0, &flags));
    EXPECT_EQ(read, 4u);
    EXPECT_EQ(value, 1u);
    EXPECT_TRUE(ReadMsgQueue(queue, &value, sizeof value, &read, 0, &flags));
    EXPECT_EQ(value, 2u);
    EXPECT_FALSE(ReadMsgQueue(queue, &value, sizeof value, &read, 0, &flags));
    EXPECT_EQ(GetLastError(), ERROR_TIMEOUT);
    EXPECT_TRUE(CloseMsgQueue(queue));
    EXPECT_FALSE(CloseMsgQueue(queue));
}

TEST(ThreadsTest, PowerNotificationsReachOnlyTheKindsAskedFor) {
    MSGQUEUEOPTIONS options{sizeof(MSGQUEUEOPTIONS), MSGQUEUE_NOPRECOMMIT, 4, 536, TRUE};
    HANDLE transitions = CreateMsgQueue(nullptr, &options);
    HANDLE statusOnly = CreateMsgQueue(nullptr, &options);
    HANDLE first = RequestPowerNotifications(transitions, PBT_TRANSITION | PBT_RESUME);
    HANDLE second = RequestPowerNotifications(statusOnly, PBT_POWERSTATUSCHANGE);
    ASSERT_NE(first, nullptr);
    // The notification goes to requests whose mask contains its kind, so only the first queue
    // receives it and the second one stays empty.
    platform::deliverPowerNotification(PBT_TRANSITION, 0x200000);
    BYTE buffer[536];
    DWORD read = 0, flags = 0;
    ASSERT_TRUE(ReadMsgQueue(transitions, buffer, sizeof buffer, &read, 0, &flags));
    const auto* broadcast = reinterpret_cast<const POWER_BROADCAST*>(buffer);
    EXPECT_EQ(broadcast->Message, PBT_TRANSITION);
    EXPECT_EQ(broadcast->Flags, 0x200000u);
    EXPECT_FALSE(ReadMsgQueue(statusOnly, buffer, sizeof buffer, &read, 0, &flags));
    EXPECT_TRUE(StopPowerNotifications(first));
    // The queue is still open here, so finding it empty shows that the request has ended and not
    // that the queue has gone.
    platform::deliverPowerNotification(PBT_TRANSITION, 0x200000);
    EXPECT_FALSE(ReadMsgQueue(transitions, buffer, sizeof buffer, &read, 0, &flags));
    StopPowerNotifications(second);
    CloseMsgQueue(transitions);
    CloseMsgQueue(statusOnly);
}

// The caller passes an event that nobody sets, so this thread is still blocked when the process
// ends.
DWORD WINAPI waitForever(LPVOID parameter) {
    WaitForSingleObject(static_cast<HANDLE>(parameter), INFINITE);
    return 0;
}

// Runs `body` in a child process and answers its exit status, or -1 when it did not end in time.
int statusOfChild(void (*body)()) {
    pid_t child = fork();
    if (child == 0) {
        // The child has to exit here and not return, or it would go on running the remaining tests
        // as a second copy of the test program.
        body();
        std::exit(0);  // static destruction runs, as at a normal end of the program
    }
    // 500 tries with 10 ms between them give the child about 5 seconds. WNOHANG keeps a hanging
    // child from blocking the test program as well.
    for (int tries = 0; tries < 500; ++tries) {
        int status = 0;
        // A child ended by a signal has no exit status and answers 128, which matches neither a
        // normal end (0) nor a hang (-1).
        if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        usleep(10000);
    }
    kill(child, SIGKILL);
    // The killed child is still collected, so that it does not remain as a zombie process.
    waitpid(child, nullptr, 0);
    return -1;
}

TEST(ThreadsTest, TheProcessEndsWhileAThreadStillWaits) {
    // The power watch may still wait on its event when the program ends (for instance when the
    // display connection breaks and the toolkit ends the process).
    EXPECT_EQ(statusOfChild([] {
                  HANDLE never = CreateEventW(nullptr, FALSE, FALSE, nullptr);
                  CreateThread(nullptr, 0, waitForever, never, 0, nullptr);
                  // Gives the new thread time to enter its wait before the child exits.
                  usleep(20000);
              }),
              0);
    // The same with the single-instance listener running.
    EXPECT_EQ(statusOfChild([] {
                  std::string folder = "/tmp/vesk-exit-test-" + std::to_string(getpid());
                  mkdir(folder.c_str(), 0700);
                  // Set before the lock is taken, so that the call already finds this folder. The
                  // same folder also serves as the save folder here.
                  setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
                  platform::lockSaveFolder(folder, true);
              }),
              0);
}

}  // namespace
