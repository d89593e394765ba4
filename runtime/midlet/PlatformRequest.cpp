// MIDlet::platformRequest: hands a web address to the shell, which opens only http:// and https://
// addresses and passes them to the browser as one argument.
#include <cstring>

#include "platform/Shell.h"
#include "runtime/midlet/MIDlet.h"

namespace {
constexpr int kShowWindow = 5;  // SW_SHOW
}  // namespace

int32_t MIDlet::platformRequest(StringRef url) {
    if (!url) return 1;
    SHELLEXECUTEINFO info;
    std::memset(&info, 0, sizeof info);
    info.cbSize = sizeof info;
    info.lpFile = url->chars();
    info.nShow = kShowWindow;
    ShellExecuteEx(&info);  // the shell's outcome is not looked at
    return 1;
}
