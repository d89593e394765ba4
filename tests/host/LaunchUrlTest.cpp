// launchUrl hands a web address to the shell and releases the reference it was given.
#include "host/LaunchUrl.h"
#include "platform/Shell.h"
#include "tests/host/HostFixture.h"

using host_test::HostTest;

namespace {

class LaunchUrlTest : public HostTest {};

TEST_F(LaunchUrlTest, OpensTheAddressAndReleasesItsReference) {
    platform::clearRecordedUrls();
    StringRef url = makeRef<String>(u"https://example.org/more-games");
    String* address = url.get();
    launchUrl(url);
    EXPECT_EQ(address->referenceCount(), 1);  // only the test's own reference is left
    EXPECT_EQ(platform::recordedUrls(), (std::vector<std::string>{"https://example.org/more-games"}));
}

TEST_F(LaunchUrlTest, WhatTheShellRefusesIsNotOpenedAndNullIsHarmless) {
    platform::clearRecordedUrls();
    launchUrl(makeRef<String>(u"javascript:alert(1)"));
    launchUrl(nullptr);
    EXPECT_TRUE(platform::recordedUrls().empty());
}

}  // namespace
