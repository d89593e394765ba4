// The fixed texts and private window messages of the host shell.
#pragma once

#include "platform/Windows.h"

// The window's class and title; a second copy of the program finds the first by these two.
inline constexpr char16_t kWindowClassName[] = u"vesk";
inline constexpr char16_t kWindowTitle[] = u"Glyphrunner - The Sunken Riddles";

// Where the install directory is registered (under HKEY_LOCAL_MACHINE), and the folder used when
// it is not.
inline constexpr char16_t kInstallKeyFormat[] = u"Software\\Apps\\%s %s";
inline constexpr char16_t kCompanyName[] = u"Norvik Mobile";
inline constexpr char16_t kInstallDirValueName[] = u"InstallDir";
inline constexpr char16_t kFallbackInstallDirectory[] =
    u"\\Program Files\\Norvik Mobile\\Glyphrunner - The Sunken Riddles";
// Size of the key-path buffer, in UTF-16 units.
inline constexpr int kInstallPathBufferUnits = 250;
// Size of the install-directory buffer, in UTF-16 units: room for any path the host's file system
// allows, so that a folder deep in a desktop's tree is found as well.
inline constexpr int kInstallDirectoryBufferUnits = 4096;

// The phone status that tells of an incoming call.
inline constexpr char16_t kPhoneStateKey[] = u"System\\State\\Phone";
inline constexpr char16_t kPhoneStatusValueName[] = u"Status";
inline constexpr WPARAM kIncomingCallBit = 0x10000;
inline constexpr LPARAM kPhoneStatusUserData = 1;

// Caption of the warning box shown when start-up cannot go on (the text is the system's own).
inline constexpr char16_t kStartupFailureCaption[] = u"An error has occured.";
// The program's exit code after that warning.
inline constexpr int kStartupFailureExitCode = 1;

// Posted by the power-watch thread when the handset leaves the on and idle states.
inline constexpr UINT POWER_EVENT_MESSAGE = WM_USER + 1;
// Posted by the shell when the phone status changes.
inline constexpr UINT PHONE_STATUS_MESSAGE = WM_APP + 1;

// Window class styles: vertical and horizontal redraw, double clicks.
inline constexpr UINT kWindowClassStyle = 0x0B;
// The window style: a system menu only; the window is shown when it is activated.
inline constexpr DWORD kWindowStyle = 0x00080000;  // WS_SYSMENU

// SHFullScreen states when the window takes the screen and when it gives it up.
inline constexpr DWORD kTakeScreenState = SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON;
inline constexpr DWORD kGiveUpScreenState = SHFS_SHOWTASKBAR | SHFS_SHOWSIPBUTTON | SHFS_SHOWSTARTICON;
