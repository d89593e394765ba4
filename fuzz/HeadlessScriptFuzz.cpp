// Fuzz target of the headless backend's script reader: the input is a script file. A script is
// either refused with a reason and a line number, or read into events in time order with no error.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/HeadlessScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::HeadlessScript script;
    std::string error;
    std::string text(reinterpret_cast<const char*>(data), size);
    const platform::ScriptStatus status = platform::parseHeadlessScript(text, script, error);
    if (status != platform::ScriptStatus::Read) {
        // Text is never a file that cannot be opened; the error names the line and the reason.
        if (status == platform::ScriptStatus::Unreadable) std::abort();
        if (error.rfind("line ", 0) != 0) std::abort();
        if (error.find(platform::describe(status)) == std::string::npos) std::abort();
        return 0;
    }
    if (!error.empty()) std::abort();
    for (size_t index = 1; index < script.events.size(); ++index) {
        if (script.events[index].time < script.events[index - 1].time) std::abort();
    }
    return 0;
}
