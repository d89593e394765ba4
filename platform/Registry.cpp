/*
 * Emulates a small registry in memory: nothing is read from or written to disk, so values last as
 * long as the process. Keys are stored under full lower-case paths that begin with a name for
 * their root, and open handles are numbers that map to such paths. The first use through the
 * setters, RegOpenKeyExW or RegistryNotifyWindow fills in the install folder and the phone status.
 * Storing a DWORD also posts messages to the windows whose notification matches the path, value
 * name and condition. One recursive lock guards all of this state.
 */
#include "platform/Registry.h"

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/GameFolders.h"
#include "platform/KernelObject.h"
#include "platform/Options.h"
#include "platform/PathMapping.h"
#include "platform/PlatformInternals.h"
#include "platform/Windows.h"

namespace platform {
namespace {

const char16_t kInstallKey[] = u"Software\\Apps\\Norvik Mobile Glyphrunner - The Sunken Riddles";
const char16_t kInstallValue[] = u"InstallDir";
const char16_t kPhoneKey[] = u"System\\State\\Phone";
const char16_t kPhoneValue[] = u"Status";

struct Value {
    DWORD type = REG_NONE;
    std::vector<uint8_t> bytes;
};

// Where to post and under which condition; comparison, mask and target count only when
// hasCondition is set.
struct Watcher {
    HWND window;
    UINT message;
    DWORD userData;
    bool hasCondition;
    REG_COMPARISONTYPE comparison;
    DWORD mask;
    DWORD target;
};

// One RegistryNotifyWindow request, with path and valueName in the lower-case form that storeValue
// compares against.
class Notification : public KernelObject {
public:
    std::u16string path;
    std::u16string valueName;
    Watcher watcher{};
};

struct RegistryStore {
    // Recursive because holders call functions that lock again: the setters call storeValue, and
    // resetRegistry calls ensureFilled.
    std::recursive_mutex lock;
    std::map<std::u16string, std::map<std::u16string, Value>> keys;  // lower-case full path -> values
    std::map<uintptr_t, std::u16string> openKeys;                    // handle value -> path
    uintptr_t nextKeyValue = 0x2000;
    // Weak, so that this list does not keep a closed notification alive; expired ones are dropped
    // when the next is registered.
    std::vector<std::weak_ptr<Notification>> notifications;
    bool filled = false;
};

RegistryStore& store() {
    static RegistryStore registryStore;
    return registryStore;
}

// Folds A to Z only; other letters keep their case, so names that differ in the case of an
// accented letter are different names.
std::u16string lowerCase(std::u16string text) {
    for (char16_t& unit : text) {
        if (unit >= u'A' && unit <= u'Z') unit = static_cast<char16_t>(unit - u'A' + u'a');
    }
    return text;
}

// The lower-case path of a key below an open key or a root; false for an unknown handle.
bool pathOf(HKEY key, std::u16string& path) {
    // The four predefined roots need no opening: 0x80000002 gives "root2". Other values must be in
    // openKeys, so the caller has to hold the store's lock.
    auto value = reinterpret_cast<uintptr_t>(key);
    if (value >= 0x80000000u && value <= 0x80000003u) {
        path = u"root" + std::u16string(1, static_cast<char16_t>(u'0' + (value - 0x80000000u)));
        return true;
    }
    auto found = store().openKeys.find(value);
    if (found == store().openKeys.end()) return false;
    path = found->second;
    return true;
}

// Base "root2" with subkey "System\State\" gives "root2\system\state". A null or empty subkey
// names the base itself. Trailing backslashes are cut so that both spellings find the same key.
std::u16string joinPath(const std::u16string& base, LPCWSTR subKey) {
    std::u16string path = base;
    if (subKey != nullptr && *subKey != 0) path.append(u"\\").append(lowerCase(subKey));
    while (!path.empty() && path.back() == u'\\')
        path.pop_back();
    return path;
}

void ensureFilled();

// Creates the key and the value when they do not exist yet. The path must already be in the form
// joinPath gives; the value name is lowered here.
void storeValue(const std::u16string& path, const std::u16string& valueName, Value value) {
    std::vector<std::pair<HWND, Watcher>> toTell;
    {
        std::lock_guard guard(store().lock);
        store().keys[path][lowerCase(valueName)] = value;
        // Only DWORD values are announced: the conditions compare numbers, and the copy below
        // needs the four bytes that dwordValue provides.
        if (value.type != REG_DWORD) return;
        DWORD number = 0;
        std::memcpy(&number, value.bytes.data(), sizeof number);
        for (auto& weak : store().notifications) {
            auto notification = weak.lock();
            if (!notification || notification->path != path ||
                notification->valueName != lowerCase(valueName)) {
                continue;
            }
            const Watcher& watcher = notification->watcher;
            // The mask selects the bits to compare. With mask 0x0F and target 2, a stored 0x12
            // gives 0x02, so REG_CT_EQUAL holds. Without a condition, each stored DWORD is
            // reported.
            DWORD masked = watcher.hasCondition ? number & watcher.mask : number;
            bool holds = true;
            if (watcher.hasCondition) {
                switch (watcher.comparison) {
                    case REG_CT_ANYCHANGE:
                        holds = true;
                        break;
                    case REG_CT_EQUAL:
                        holds = masked == watcher.target;
                        break;
                    case REG_CT_NOT_EQUAL:
                        holds = masked != watcher.target;
                        break;
                    case REG_CT_GREATER:
                        holds = masked > watcher.target;
                        break;
                    case REG_CT_GREATER_OR_EQUAL:
                        holds = masked >= watcher.target;
                        break;
                    case REG_CT_LESS:
                        holds = masked < watcher.target;
                        break;
                    case REG_CT_LESS_OR_EQUAL:
                        holds = masked <= watcher.target;
                        break;
                }
            }
            // Copies the watcher, because the notification may be closed once the lock is
            // released.
            if (holds) toTell.emplace_back(watcher.window, watcher);
        }
    }
    DWORD number = 0;
    std::memcpy(&number, value.bytes.data(), sizeof number);
    // The message carries the full number, not the masked one, with the caller's userData beside
    // it.
    for (auto& [window, watcher] : toTell)
        PostMessageW(window, watcher.message, number, watcher.userData);
}

Value dwordValue(DWORD number) {
    Value value;
    value.type = REG_DWORD;
    value.bytes.resize(sizeof number);
    std::memcpy(value.bytes.data(), &number, sizeof number);
    return value;
}

Value stringValue(const std::u16string& text) {
    Value value;
    value.type = REG_SZ;
    // The terminating zero is part of the value, so a text of 3 units takes 8 bytes.
    value.bytes.resize((text.size() + 1) * sizeof(char16_t));
    std::memcpy(value.bytes.data(), text.c_str(), value.bytes.size());
    return value;
}

// "root2" has to match what pathOf gives for HKEY_LOCAL_MACHINE, or the values filled in here
// could not be found through that root.
std::u16string machinePath(const std::u16string& subKey) {
    return joinPath(u"root2", subKey.c_str());
}

// Runs once until resetRegistry clears the flag. It writes to the map directly rather than through
// storeValue, so filling in the defaults posts no messages.
void ensureFilled() {
    std::lock_guard guard(store().lock);
    if (store().filled) return;
    store().filled = true;
    store().keys[machinePath(kInstallKey)][lowerCase(kInstallValue)] =
        stringValue(handsetPathOf(installDirectory()));
    store().keys[machinePath(kPhoneKey)][lowerCase(kPhoneValue)] = dwordValue(0);
}

}  // namespace

std::string installDirectory() {
    return gameFolders().data;
}

// Does nothing when root is neither a predefined root nor an open key. Filling comes first, so
// that a later first use cannot overwrite the new value with a default.
void setRegistryDword(HKEY root, const std::u16string& subKey, const std::u16string& valueName, DWORD value) {
    ensureFilled();
    std::u16string base;
    std::lock_guard guard(store().lock);
    if (pathOf(root, base)) storeValue(joinPath(base, subKey.c_str()), valueName, dwordValue(value));
}

void setRegistryString(HKEY root, const std::u16string& subKey, const std::u16string& valueName,
                       const std::u16string& value) {
    ensureFilled();
    std::u16string base;
    std::lock_guard guard(store().lock);
    if (pathOf(root, base)) storeValue(joinPath(base, subKey.c_str()), valueName, stringValue(value));
}

void removeRegistryValue(HKEY root, const std::u16string& subKey, const std::u16string& valueName) {
    ensureFilled();
    std::u16string base;
    std::lock_guard guard(store().lock);
    if (!pathOf(root, base)) return;
    auto key = store().keys.find(joinPath(base, subKey.c_str()));
    // Only the value goes: the key stays and can still be opened, even with no values left. No
    // window is told.
    if (key != store().keys.end()) key->second.erase(lowerCase(valueName));
}

void setPhoneStatus(DWORD status) {
    setRegistryDword(HKEY_LOCAL_MACHINE, kPhoneKey, kPhoneValue, status);
}

// Brings back the default values. Open handles and notifications stay, so an old handle still
// works if its path exists again.
void resetRegistry() {
    std::lock_guard guard(store().lock);
    store().keys.clear();
    // Must be cleared before the call below, which otherwise returns at once and leaves the
    // registry empty.
    store().filled = false;
    ensureFilled();
}

}  // namespace platform

using namespace platform;

LONG RegOpenKeyExW(HKEY root, LPCWSTR subKey, DWORD, REGSAM, PHKEY result) {
    if (result == nullptr) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    ensureFilled();
    std::lock_guard guard(store().lock);
    std::u16string base;
    if (!pathOf(root, base)) return ERROR_INVALID_HANDLE;
    std::u16string path = joinPath(base, subKey);
    // A key exists only once a value was stored under its exact path; storing one does not create
    // its parent keys.
    if (!store().keys.contains(path)) return ERROR_FILE_NOT_FOUND;
    // Each open gets a handle of its own, even for the same path: the first is 0x2000, the next
    // 0x2004. Closing one leaves the others valid.
    uintptr_t value = store().nextKeyValue;
    store().nextKeyValue += 4;
    store().openKeys.emplace(value, path);
    *result = reinterpret_cast<HKEY>(value);
    return ERROR_SUCCESS;
}

LONG RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD dataSize) {
    if (data != nullptr && dataSize == nullptr) return ERROR_INVALID_PARAMETER;
    std::lock_guard guard(store().lock);
    std::u16string path;
    if (!pathOf(key, path)) return ERROR_INVALID_HANDLE;
    auto keyFound = store().keys.find(path);
    if (keyFound == store().keys.end()) return ERROR_FILE_NOT_FOUND;
    // A null name asks for the value with the empty name.
    auto valueFound = keyFound->second.find(lowerCase(valueName != nullptr ? valueName : u""));
    if (valueFound == keyFound->second.end()) return ERROR_FILE_NOT_FOUND;
    const Value& value = valueFound->second;
    if (type != nullptr) *type = value.type;
    auto size = static_cast<DWORD>(value.bytes.size());
    if (dataSize == nullptr) return ERROR_SUCCESS;
    // The caller's room is saved before the needed size replaces it. For a DWORD value and a room
    // of 2, *dataSize becomes 4 and the call answers ERROR_MORE_DATA without copying. With null
    // data the call only reports the size, so a caller can ask first and allocate afterwards.
    DWORD room = *dataSize;
    *dataSize = size;
    if (data == nullptr) return ERROR_SUCCESS;
    if (room < size) return static_cast<LONG>(ERROR_MORE_DATA);
    std::memcpy(data, value.bytes.data(), size);
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key) {
    std::lock_guard guard(store().lock);
    auto value = reinterpret_cast<uintptr_t>(key);
    // Closing a predefined root succeeds without effect; closing another handle twice fails the
    // second time.
    if (value >= 0x80000000u && value <= 0x80000003u) return ERROR_SUCCESS;
    return store().openKeys.erase(value) != 0 ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

// The key and value need not exist yet: the request is matched by path and name when a value is
// stored. Registering posts nothing about the current value.
HRESULT RegistryNotifyWindow(HKEY root, LPCWSTR subKey, LPCWSTR valueName, HWND window, UINT message,
                             DWORD userData, NOTIFICATIONCONDITION* condition, HREGNOTIFY* notificationOut) {
    if (notificationOut == nullptr || window == nullptr) return E_INVALIDARG;
    *notificationOut = nullptr;
    ensureFilled();
    std::lock_guard guard(store().lock);
    std::u16string base;
    if (!pathOf(root, base)) return E_INVALIDARG;
    auto notification = std::make_shared<Notification>();
    notification->path = joinPath(base, subKey);
    notification->valueName = lowerCase(valueName != nullptr ? valueName : u"");
    // Copies the condition's fields, so the caller's structure need not outlive the call.
    // TargetValue is read as a number.
    notification->watcher = {window,
                             message,
                             userData,
                             condition != nullptr,
                             condition != nullptr ? condition->ctComparisonType : REG_CT_ANYCHANGE,
                             condition != nullptr ? condition->dwMask : 0xFFFFFFFF,
                             condition != nullptr ? condition->TargetValue.dw : 0};
    std::erase_if(store().notifications, [](const auto& weak) { return weak.expired(); });
    store().notifications.push_back(notification);
    *notificationOut = registerKernelObject(notification);
    return S_OK;
}

HRESULT RegistryCloseNotification(HREGNOTIFY notification) {
    // Refuses handles of other kinds, so that only a registry notification is closed here.
    if (!findKernelObjectAs<Notification>(notification)) return E_INVALIDARG;
    CloseHandle(notification);
    return S_OK;
}
