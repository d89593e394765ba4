/*
 * Checks a web address the program wants opened, keeps a copy of it and, with a windowed backend,
 * passes it to an opener function. ShellExecuteEx drives the path: checks on the UTF-16 text,
 * conversion to UTF-8, the record, then the opener. The opener pointer is atomic and the record
 * has its own mutex, since calls may come from several threads.
 */
#include "platform/Shell.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>

#include "platform/Backend.h"
#include "platform/LastError.h"
#include "platform/PathMapping.h"
#include "platform/Utf8Codec.h"

namespace platform {

namespace {

// Counted in UTF-16 units with the scheme included: 8192 units pass, 8193 are refused.
constexpr size_t kLongestWebAddress = 8192;

std::atomic<UrlOpener> currentOpener{nullptr};

struct UrlRecord {
    std::mutex lock;
    std::vector<std::string> urls;
};

UrlRecord& urlRecord() {
    static UrlRecord record;
    return record;
}

// Folds ASCII capitals of the text only, so the prefix must be given in lower case.
bool startsWithIgnoringCase(std::u16string_view text, std::u16string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char16_t c = text[i];
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// Whether the address goes to the browser rather than only into the record: there must be a
// backend that is not the headless one.
bool opensForReal() {
    // The order matters: backend() aborts the program when none is installed.
    return hasBackend() && !backend().isHeadless();
}

}  // namespace

bool isOpenableWebAddress(std::u16string_view address) {
    size_t schemeLength = startsWithIgnoringCase(address, u"https://")  ? 8
                          : startsWithIgnoringCase(address, u"http://") ? 7
                                                                        : 0;
    // A host must follow the scheme; very long texts are refused before they reach a command line.
    if (schemeLength == 0 || address.size() == schemeLength || address[schemeLength] == u'/') return false;
    if (address.size() > kLongestWebAddress) return false;
    for (char16_t c : address) {
        if (c <= 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F)) return false;
    }
    return utf16ToUtf8Strict(address).has_value();
}

std::vector<std::string> urlOpenCommand(const std::string& url) {
    return {"xdg-open", url};
}

bool openUrlWithXdgOpen(const char* url) {
    if (url == nullptr) return false;
    std::vector<std::string> command = urlOpenCommand(url);
    // These pointers reach into the strings of command, which must stay unchanged until execvp has
    // read them.
    std::vector<char*> arguments;
    for (std::string& argument : command)
        arguments.push_back(argument.data());
    arguments.push_back(nullptr);
    // Fork twice so the opener is adopted by init and never left as a zombie of ours; only the
    // middle process is waited for, which ends at once.
    pid_t middle = ::fork();
    if (middle < 0) return false;
    if (middle == 0) {
        pid_t opener = ::fork();
        if (opener == 0) {
            ::execvp(arguments[0], arguments.data());
            ::_exit(127);
        }
        ::_exit(opener < 0 ? 1 : 0);
    }
    int status = 0;
    while (::waitpid(middle, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    // The middle process exits with 0 once the second fork worked, so true means the opener
    // process was created; the exit code of xdg-open is not seen.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void setUrlOpener(UrlOpener opener) {
    currentOpener.store(opener);
}

bool handOverWebAddress(const std::string& url) {
    // Loaded once, so a setUrlOpener on another thread cannot slip a null in between the test and
    // the call.
    UrlOpener opener = currentOpener.load();
    if (opener == nullptr) opener = openUrlWithXdgOpen;
    return opener(url.c_str());
}

std::vector<std::string> recordedUrls() {
    UrlRecord& record = urlRecord();
    std::lock_guard<std::mutex> guard(record.lock);
    return record.urls;
}

void clearRecordedUrls() {
    UrlRecord& record = urlRecord();
    std::lock_guard<std::mutex> guard(record.lock);
    record.urls.clear();
}

}  // namespace platform

BOOL ShellExecuteEx(LPSHELLEXECUTEINFO info) {
    if (info == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    info->hProcess = nullptr;
    auto refuse = [info](LONG_PTR reason, DWORD error) {
        info->hInstApp = reinterpret_cast<HINSTANCE>(reason);
        SetLastError(error);
        return FALSE;
    };
    if (info->lpFile == nullptr) return refuse(SE_ERR_NOASSOC, ERROR_INVALID_PARAMETER);
    std::u16string_view address(info->lpFile, platform::wideLength(info->lpFile));
    bool openVerb = info->lpVerb == nullptr || std::u16string_view(info->lpVerb) == u"open";
    if (!openVerb || !platform::isOpenableWebAddress(address))
        return refuse(SE_ERR_NOASSOC, ERROR_NOT_SUPPORTED);
    std::string url = *platform::utf16ToUtf8Strict(address);
    {
        // Recorded before the hand-over, so an address whose opener fails is still listed; the
        // block releases the lock before the opener runs.
        platform::UrlRecord& record = platform::urlRecord();
        std::lock_guard<std::mutex> guard(record.lock);
        record.urls.push_back(url);
    }
    if (platform::opensForReal() && !platform::handOverWebAddress(url)) {
        return refuse(SE_ERR_ACCESSDENIED, ERROR_ACCESS_DENIED);
    }
    info->hInstApp = reinterpret_cast<HINSTANCE>(kShellExecuteSucceeded);
    return TRUE;
}
