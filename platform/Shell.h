// The shell's request to open a document, used by the game to hand a web address to the browser.
//
// Only web addresses are opened: text that starts with "http://" or "https://" (either case)
// followed by a host, at most 8192 characters long, without spaces or control characters. Anything else
// ("file:", "javascript:", a command line) is refused. The address reaches the opener as one argument, never
// through a command interpreter.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/WinTypes.h"

constexpr ULONG SEE_MASK_NOCLOSEPROCESS = 0x40;
constexpr ULONG SEE_MASK_FLAG_NO_UI = 0x400;

// Values answered in hInstApp: above 32 on success, an error number otherwise.
constexpr LONG_PTR SE_ERR_ACCESSDENIED = 5;
constexpr LONG_PTR SE_ERR_NOASSOC = 31;
constexpr LONG_PTR kShellExecuteSucceeded = 42;

struct SHELLEXECUTEINFO {
    DWORD cbSize;  // not checked: callers fill the size of their own platform's layout
    ULONG fMask;
    HWND hwnd;
    LPCWSTR lpVerb;  // null or "open"
    LPCWSTR lpFile;  // the web address
    LPCWSTR lpParameters;
    LPCWSTR lpDirectory;
    int nShow;
    HINSTANCE hInstApp;  // out: kShellExecuteSucceeded or an SE_ERR_ value
    LPVOID lpIDList;
    LPCWSTR lpClass;
    HKEY hkeyClass;
    DWORD dwHotKey;
    HANDLE hIcon;
    HANDLE hProcess;  // out: always null, no process handle is kept
};
typedef SHELLEXECUTEINFO SHELLEXECUTEINFOW;
typedef SHELLEXECUTEINFO* LPSHELLEXECUTEINFO;

// Opens lpFile when it is a web address (see above). TRUE when the address was handed over;
// FALSE with hInstApp set to an SE_ERR_ value when it was refused or could not be handed over.
// Without a backend, or with the headless one, an accepted address is only recorded.
BOOL ShellExecuteEx(LPSHELLEXECUTEINFO info);

namespace platform {

// Hands one UTF-8 web address to the browser; answers whether that worked. The SDL backend sets
// one over SDL_OpenURL.
using UrlOpener = bool (*)(const char* url);

// Sets the opener used by ShellExecuteEx; null restores the default, openUrlWithXdgOpen.
void setUrlOpener(UrlOpener opener);

// The default opener: runs xdg-open with the address as its one argument (the process is
// detached, nothing waits for the browser).
bool openUrlWithXdgOpen(const char* url);

// Hands an address to the current opener (whatever the backend); what ShellExecuteEx does with an
// accepted address when a windowed backend runs.
bool handOverWebAddress(const std::string& url);

// The argument vector the default opener runs.
std::vector<std::string> urlOpenCommand(const std::string& url);

// Whether a text is a web address ShellExecuteEx opens.
bool isOpenableWebAddress(std::u16string_view address);

// Every address ShellExecuteEx accepted since the last clear, in order, as UTF-8.
std::vector<std::string> recordedUrls();
void clearRecordedUrls();

}  // namespace platform
