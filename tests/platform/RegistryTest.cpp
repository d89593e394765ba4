// The registry values the host reads and the phone-status notification.
#include <cstdlib>
#include <filesystem>

#include "platform/Registry.h"
#include "platform/Utf8Codec.h"
#include "tests/platform/HeadlessFixture.h"

namespace {

// Checks, through the Windows registry calls, where the install folder comes from and how changes
// of the phone status reach a window. The folder is taken from the stored options, then the
// environment, then the executable's place, and the tests change those sources before
// resetRegistry and read the value after it. Both settings belong to the whole process, so the
// fixture clears them around each test. Status changes arrive as posted messages, so they are
// looked at only after drainMessages.
const char16_t kInstallKey[] = u"Software\\Apps\\Norvik Mobile Glyphrunner - The Sunken Riddles";

class RegistryTest : public platform_test::HeadlessTest {
protected:
    // The settings are cleared before the base fixture starts, so its set-up does not see what an
    // earlier test or the shell left behind.
    void SetUp() override {
        unsetenv("VESK_INSTALL_DIR");
        platform::storePlatformOptions({});
        HeadlessTest::SetUp();
    }
    void TearDown() override {
        unsetenv("VESK_INSTALL_DIR");
        platform::storePlatformOptions({});
        HeadlessTest::TearDown();
    }

    // The install directory as the host reads it.
    std::u16string readInstallDir() {
        HKEY key = nullptr;
        // EXPECT is used throughout, since ASSERT returns without a value and would not compile in
        // a function that returns a string.
        EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kInstallKey, 0, KEY_READ, &key), ERROR_SUCCESS);
        WCHAR buffer[260] = {};
        DWORD type = 0;
        DWORD size = sizeof buffer;
        EXPECT_EQ(
            RegQueryValueExW(key, u"InstallDir", nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size),
            ERROR_SUCCESS);
        EXPECT_EQ(type, REG_SZ);
        // The size is in bytes and counts the terminator: /opt/vesk has 9 characters, so (9 + 1) *
        // 2 = 20.
        EXPECT_EQ(size, (std::u16string(buffer).size() + 1) * sizeof(WCHAR));
        EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
        return buffer;
    }
};

TEST_F(RegistryTest, InstallDirectoryComesFromTheOptionFirst) {
    setenv("VESK_INSTALL_DIR", "/from/environment", 1);
    platform::PlatformOptions options;
    // The variable names another folder, so the result shows which of the two wins. The closing
    // slash is dropped from the value.
    options.installDir = "/opt/vesk/";
    platform::storePlatformOptions(options);
    platform::resetRegistry();
    EXPECT_EQ(readInstallDir(), u"/opt/vesk");
}

TEST_F(RegistryTest, InstallDirectoryComesFromTheEnvironmentWithoutTheOption) {
    setenv("VESK_INSTALL_DIR", "/from/environment", 1);
    platform::resetRegistry();
    EXPECT_EQ(readInstallDir(), u"/from/environment");
}

TEST_F(RegistryTest, InstallDirectoryIsTheExecutablesFolderOtherwise) {
    platform::resetRegistry();
    // On Linux this link leads to the running program, and canonical follows it to the real file.
    std::string folder = std::filesystem::canonical("/proc/self/exe").parent_path().string();
    EXPECT_EQ(readInstallDir(), platform::utf8ToUtf16Lenient(folder));
}

TEST_F(RegistryTest, RelativeInstallDirectoryBecomesAbsolute) {
    platform::PlatformOptions options;
    // The path is joined to the working folder and its data/.. cancelled: from /work it becomes
    // /work/install.
    options.installDir = "data/../install";
    platform::storePlatformOptions(options);
    platform::resetRegistry();
    EXPECT_EQ(readInstallDir(),
              platform::utf8ToUtf16Lenient((std::filesystem::current_path() / "install").string()));
}

TEST_F(RegistryTest, KeyAndValueNamesIgnoreCase) {
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE,
                            u"SOFTWARE\\apps\\norvik mobile glyphrunner - the sunken riddles", 0, 0, &key),
              ERROR_SUCCESS);
    DWORD size = 0;
    // With no buffer the call only reports the size. More than 2 bytes means there is text besides
    // the terminator.
    EXPECT_EQ(RegQueryValueExW(key, u"installdir", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_GT(size, 2u);
    RegCloseKey(key);
}

TEST_F(RegistryTest, SmallBufferGetsMoreDataAndTheSizeNeeded) {
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kInstallKey, 0, 0, &key), ERROR_SUCCESS);
    // Two characters make 4 bytes, too few for the install folder and its terminator. The marks
    // show whether a partial value was written.
    WCHAR buffer[2] = {u'x', u'y'};
    DWORD size = sizeof buffer;
    EXPECT_EQ(RegQueryValueExW(key, u"InstallDir", nullptr, nullptr, reinterpret_cast<LPBYTE>(buffer), &size),
              static_cast<LONG>(ERROR_MORE_DATA));
    EXPECT_GT(size, sizeof buffer);
    EXPECT_EQ(buffer[0], u'x');  // nothing written
    RegCloseKey(key);
}

TEST_F(RegistryTest, MissingKeysAndValuesAreNotFound) {
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Apps\\Someone Else", 0, 0, &key),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, nullptr);
    // Only the value goes; the key still opens, so the missing value is reported by the query and
    // not by the open.
    platform::removeRegistryValue(HKEY_LOCAL_MACHINE, kInstallKey, u"InstallDir");
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kInstallKey, 0, 0, &key), ERROR_SUCCESS);
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExW(key, u"InstallDir", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegQueryValueExW(key, u"InstallDir", nullptr, nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryTest, PhoneStatusChangesArePostedToTheWatchingWindow) {
    HWND window = createWindow();
    HREGNOTIFY notification = nullptr;
    // No condition is given, so each change is posted. The 1 is passed through and comes back as
    // lParam, while the new status becomes wParam.
    ASSERT_EQ(RegistryNotifyWindow(HKEY_LOCAL_MACHINE, u"System\\State\\Phone", u"Status", window, WM_APP + 1,
                                   1, nullptr, &notification),
              S_OK);
    ASSERT_NE(notification, nullptr);
    platform::setPhoneStatus(0x10000);
    platform::setPhoneStatus(0x20);
    drainMessages();
    ASSERT_EQ(platform_test::received().size(), 2u);
    EXPECT_EQ(platform_test::received()[0].message, WM_APP + 1u);
    EXPECT_EQ(platform_test::received()[0].wParam, 0x10000u);
    EXPECT_EQ(platform_test::received()[0].lParam, 1);
    EXPECT_EQ(platform_test::received()[1].wParam, 0x20u);

    // The value itself can be read, and after closing the notification nothing more is posted.
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"System\\State\\Phone", 0, 0, &key), ERROR_SUCCESS);
    DWORD status = 0, type = 0, size = sizeof status;
    ASSERT_EQ(RegQueryValueExW(key, u"Status", nullptr, &type, reinterpret_cast<LPBYTE>(&status), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(status, 0x20u);
    RegCloseKey(key);
    EXPECT_EQ(RegistryCloseNotification(notification), S_OK);
    EXPECT_NE(RegistryCloseNotification(notification), S_OK);
    // This differs from the current 0x20, so it is a real change that an open notification would
    // have posted.
    platform::setPhoneStatus(0x10000);
    EXPECT_TRUE(drainMessages().empty());
}

TEST_F(RegistryTest, NotificationConditionFiltersChanges) {
    HWND window = createWindow();
    NOTIFICATIONCONDITION condition{};
    condition.ctComparisonType = REG_CT_EQUAL;
    // The mask is applied before the comparison: 0x20 & 0x10000 is 0 and is dropped, 0x10020 &
    // 0x10000 is 0x10000 and is posted.
    condition.dwMask = 0x10000;
    condition.TargetValue.dw = 0x10000;
    HREGNOTIFY notification = nullptr;
    ASSERT_EQ(RegistryNotifyWindow(HKEY_LOCAL_MACHINE, u"System\\State\\Phone", u"Status", window, WM_APP + 1,
                                   7, &condition, &notification),
              S_OK);
    platform::setPhoneStatus(0x20);
    platform::setPhoneStatus(0x10020);
    drainMessages();
    ASSERT_EQ(platform_test::received().size(), 1u);
    // The message carries the whole status, not the masked part.
    EXPECT_EQ(platform_test::received()[0].wParam, 0x10020u);
    RegistryCloseNotification(notification);
}

}  // namespace
