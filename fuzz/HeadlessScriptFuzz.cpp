// Fuzz target of the headless backend's script reader: the input is a script file. A script is
// either refused with a line number or read into events in time order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/HeadlessScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::HeadlessScript script;
    std::string error;
    std::string text(reinterpret_cast<const char*>(data), size);
    if (!platform::parseHeadlessScript(text, script, error)) {
        if (error.rfind("line ", 0) != 0) std::abort();
        return 0;
    }
    for (size_t index = 1; index < script.events.size(); ++index) {
        if (script.events[index].time < script.events[index - 1].time) std::abort();
    }
    return 0;
}
