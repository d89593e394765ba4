/*
 * Passes the address to the shell as the file to open; no verb is set, so its default action
 * applies.
 */
#include "host/LaunchUrl.h"

#include "platform/Shell.h"
#include "platform/Windows.h"

void launchUrl(StringRef url) {
    if (!url) return;
    SHELLEXECUTEINFO info{};
    info.cbSize = sizeof(SHELLEXECUTEINFO);
    info.lpFile = url->chars();  // zero-terminated
    info.nShow = SW_SHOW;
    ShellExecuteEx(&info);
    url.clear();
}
