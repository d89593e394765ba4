/*
 * Checks which addresses the shell accepts as web addresses, what ShellExecuteEx answers and
 * records for them, and how an address reaches the program that opens it. The fixture clears the
 * recorded URLs and installs an opener that stores its argument in the shared handedOver, so a
 * test can tell an address that was only recorded from one that was passed on. The last test calls
 * the xdg-open route itself and lets a script on PATH report what it received.
 */
#include "platform/Shell.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// What the test opener was handed.
std::vector<std::string> handedOver;

bool keepingOpener(const char* url) {
    handedOver.emplace_back(url);
    return true;
}

bool failingOpener(const char*) {
    return false;
}

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::clearRecordedUrls();
        handedOver.clear();
        platform::setUrlOpener(keepingOpener);
    }
    void TearDown() override { platform::setUrlOpener(nullptr); }

    // Keeps the caller's pointer in lpFile without copying, so the address must outlive the
    // request. The verb stays null from the zero initialisation.
    static SHELLEXECUTEINFO requestFor(const char16_t* address) {
        SHELLEXECUTEINFO info{};
        info.cbSize = 60;  // the handset's own size of the description
        info.lpFile = address;
        info.nShow = SW_SHOW;
        return info;
    }
};

TEST_F(ShellTest, OnlyWebAddressesAreAccepted) {
    struct Case {
        const char16_t* address;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {u"http://example.com/", true},
        {u"https://norvik.example/games?lang=de&x=1", true},
        {u"HTTPS://EXAMPLE.COM", true},
        {u"http://example.com/;rm-rf", true},  // harmless: it stays one argument
        {u"https://b\u00fccher.example/\u00e4", true},
        {u"http://", false},
        {u"http:///etc/passwd", false},
        {u"https:/example.com", false},
        {u"ftp://example.com", false},
        {u"file:///etc/passwd", false},
        {u"javascript:alert(1)", false},
        {u"; rm -rf ~", false},
        {u"http://example.com/ ; rm -rf ~", false},
        {u"http://example.com/\nsecond", false},
        {u"-http://example.com", false},
        {u" http://example.com", false},
        {u"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::isOpenableWebAddress(c.address), c.accepted) << std::u16string(c.address).size();
        SHELLEXECUTEINFO info = requestFor(c.address);
        EXPECT_EQ(ShellExecuteEx(&info), c.accepted ? TRUE : FALSE);
        // By the Windows convention, an hInstApp value above 32 means success.
        EXPECT_EQ(reinterpret_cast<LONG_PTR>(info.hInstApp) > 32, c.accepted);
    }
    // A high surrogate with no low one after it cannot be written as an escape in a literal, hence
    // the array with its own terminator.
    const char16_t loneSurrogate[] = {u'h', u't', u't', u'p', u':', u'/', u'/', u'a', 0xD800, 0};
    EXPECT_FALSE(platform::isOpenableWebAddress(loneSurrogate));
    // The prefix has 20 characters, so 8020 pass and 9020 are refused; the length limit lies
    // between.
    EXPECT_TRUE(platform::isOpenableWebAddress(u"https://example.com/" + std::u16string(8000, u'a')));
    EXPECT_FALSE(platform::isOpenableWebAddress(u"https://example.com/" + std::u16string(9000, u'a')));
    // Only the five accepted cases went through ShellExecuteEx successfully; asking
    // isOpenableWebAddress records nothing.
    EXPECT_EQ(platform::recordedUrls().size(), 5u);
}

TEST_F(ShellTest, WithoutAWindowedBackendAddressesAreOnlyRecorded) {
    SHELLEXECUTEINFO info = requestFor(u"https://example.com/more-games?l=fr");
    ASSERT_TRUE(ShellExecuteEx(&info));
    EXPECT_EQ(platform::recordedUrls(), std::vector<std::string>{"https://example.com/more-games?l=fr"});
    EXPECT_TRUE(handedOver.empty()) << "no browser is started in tests or headless runs";
    EXPECT_EQ(info.hProcess, nullptr);
    SHELLEXECUTEINFO refused = requestFor(u"file:///tmp/x");
    EXPECT_FALSE(ShellExecuteEx(&refused));
    EXPECT_EQ(platform::recordedUrls().size(), 1u);
    SHELLEXECUTEINFO otherVerb = requestFor(u"https://example.com");
    otherVerb.lpVerb = u"print";
    EXPECT_FALSE(ShellExecuteEx(&otherVerb));
    EXPECT_FALSE(ShellExecuteEx(nullptr));
    SHELLEXECUTEINFO noFile = requestFor(nullptr);
    EXPECT_FALSE(ShellExecuteEx(&noFile));
}

TEST_F(ShellTest, TheOpenerGetsTheAddressWhole) {
    const std::string address = "https://example.com/a b?q=\"x\"&y=$(id);`id`|cat";
    EXPECT_TRUE(platform::handOverWebAddress(address));
    EXPECT_EQ(handedOver, std::vector<std::string>{address});
    platform::setUrlOpener(failingOpener);
    EXPECT_FALSE(platform::handOverWebAddress(address));
    EXPECT_EQ(platform::urlOpenCommand(address), (std::vector<std::string>{"xdg-open", address}));
}

// The default opener runs "xdg-open" from PATH; a stand-in script there writes down its arguments.
TEST_F(ShellTest, DefaultOpenerRunsXdgOpenWithOneArgument) {
    char pattern[] = "/tmp/vesk-shell-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    const std::string log = folder + "/arguments";
    {
        // The inner scope closes the script before it is run; Linux refuses to execute a file
        // still open for writing.
        std::ofstream script(folder + "/xdg-open");
        // The script writes the argument count, then the first argument. It renames the finished
        // file into place, so the polling below cannot read half of it.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << log << ".tmp'\nmv '" << log << ".tmp' '"
               << log << "'\n";
    }
    ASSERT_EQ(::chmod((folder + "/xdg-open").c_str(), 0755), 0);
    const char* oldPath = std::getenv("PATH");
    // Copied because the setenv call below may invalidate the pointer from getenv.
    const std::string savedPath = oldPath != nullptr ? oldPath : "";
    ::setenv("PATH", (folder + ":" + savedPath).c_str(), 1);

    const std::string address = "https://example.com/?q=1;touch%20x&r=$(id)";
    EXPECT_TRUE(platform::openUrlWithXdgOpen(address.c_str()));
    ::setenv("PATH", savedPath.c_str(), 1);

    std::string contents;
    // The script may still be running when the opener returns, so this waits up to 200 x 10 ms,
    // about two seconds. A log that does not exist yet leaves contents empty and the loop goes on.
    for (int attempt = 0; attempt < 200 && contents.empty(); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(log);
        std::stringstream read;
        read << in.rdbuf();
        contents = read.str();
    }
    EXPECT_EQ(contents, "1\n" + address + "\n");
    std::system(("rm -rf '" + folder + "'").c_str());
}

}  // namespace
