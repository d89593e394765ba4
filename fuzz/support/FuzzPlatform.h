// The platform a fuzz target's handset calls run on: a headless backend, started once per process,
// as the program's main() starts one before its first call. Header-only, so that libFuzzer builds
// (which link only the target file) can use it as well.
#pragma once

#include <memory>

#include "platform/Backend.h"
#include "platform/HeadlessBackend.h"

inline void startFuzzPlatform() {
    if (platform::hasBackend()) return;
    platform::HeadlessSettings settings;
    settings.endWhenScriptDone = false;
    platform::installBackend(std::make_unique<platform::HeadlessBackend>(std::move(settings)));
}
