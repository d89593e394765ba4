/*
 * Keeps the one bridge pointer, null at first; replacing it deletes nothing.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/TextScreenBridge.h"

namespace {

TextScreenBridge* installedBridge = nullptr;

}  // namespace

TextScreenBridge* textScreenBridge() {
    return installedBridge;
}

void setTextScreenBridge(TextScreenBridge* bridge) {
    installedBridge = bridge;
}
