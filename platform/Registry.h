// The registry as the host reads it: a small store held in memory and filled at start-up with the
// values the program looks up. The install directory of the program ("InstallDir" under
// HKEY_LOCAL_MACHINE\Software\Apps\Norvik Mobile Glyphrunner - The Sunken Riddles) is the data
// folder of GameFolders.h: --install-dir, else the environment setting VESK_INSTALL_DIR, else the
// executable's folder or, for an installed game, its share/vesk folder. The
// phone status ("Status" under HKEY_LOCAL_MACHINE\System\State\Phone) is 0 until the headless
// script changes it; a window registered with RegistryNotifyWindow is told of each change.
#pragma once

#include <string>

#include "platform/LastError.h"
#include "platform/Options.h"
#include "platform/WinTypes.h"

typedef DWORD REGSAM;
typedef HKEY* PHKEY;
typedef HANDLE HREGNOTIFY;

constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);

inline HKEY const HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000000u));
inline HKEY const HKEY_CURRENT_USER = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000001u));
inline HKEY const HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000002u));

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_NOTIFY = 0x0010;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

// Value types.
constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;

// The Reg* calls answer error codes: ERROR_SUCCESS, ERROR_FILE_NOT_FOUND, ERROR_INVALID_HANDLE,
// ERROR_INVALID_PARAMETER (platform/LastError.h) or this one.
constexpr DWORD ERROR_MORE_DATA = 234;

LONG RegOpenKeyExW(HKEY root, LPCWSTR subKey, DWORD options, REGSAM access, PHKEY result);
// Copies the value into `data` (when not null) and its size in bytes into *dataSize; REG_SZ text
// includes its terminator. ERROR_MORE_DATA (with the size needed) when `data` is too small.
LONG RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                      LPDWORD dataSize);
LONG RegCloseKey(HKEY key);

// Conditions of a registry notification: the window is told when the condition holds after a change.
enum REG_COMPARISONTYPE {
    REG_CT_ANYCHANGE = 0,
    REG_CT_EQUAL = 1,
    REG_CT_NOT_EQUAL = 2,
    REG_CT_GREATER = 3,
    REG_CT_GREATER_OR_EQUAL = 4,
    REG_CT_LESS = 5,
    REG_CT_LESS_OR_EQUAL = 6,
};

struct NOTIFICATIONCONDITION {
    REG_COMPARISONTYPE ctComparisonType;
    DWORD dwMask;  // applied to a REG_DWORD value before comparing
    union {
        LPCWSTR psz;
        DWORD dw;
    } TargetValue;
};

// Posts `message` to `window` with wParam the new DWORD value and lParam `userData` each time the
// value changes (and the condition, when given, holds).
HRESULT RegistryNotifyWindow(HKEY root, LPCWSTR subKey, LPCWSTR valueName, HWND window, UINT message,
                             DWORD userData, NOTIFICATIONCONDITION* condition, HREGNOTIFY* notification);
HRESULT RegistryCloseNotification(HREGNOTIFY notification);

namespace platform {

// The folder the program's data is read from (GameFolders.h), without a trailing '/'. The registry
// holds it in the handset's form (handsetPathOf), whatever bytes its name is made of.
std::string installDirectory();

// Stores a DWORD or text value (creating the key) and tells the windows that watch it.
void setRegistryDword(HKEY root, const std::u16string& subKey, const std::u16string& valueName, DWORD value);
void setRegistryString(HKEY root, const std::u16string& subKey, const std::u16string& valueName,
                       const std::u16string& value);
// Removes a value (tests: a missing install-directory entry).
void removeRegistryValue(HKEY root, const std::u16string& subKey, const std::u16string& valueName);

// The phone status value under System\State\Phone.
void setPhoneStatus(DWORD status);

// Fills the store with the start-up values (called by startPlatform; again by tests).
void resetRegistry();

}  // namespace platform
