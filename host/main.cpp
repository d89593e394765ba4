// The program: starts the platform from the command line, installs the game's environment and runs
// the host until the game ends.
#include "cpp/defaultpkg/MIDletEnvironment.h"
#include "host/ApplicationEnvironment.h"
#include "host/HostWinMain.h"
#include "platform/Options.h"
#include "platform/ProgramEnd.h"

int main(int argc, char** argv) {
    if (const std::optional<int> endedEarly = platform::startPlatform(argc, argv)) return *endedEarly;
    installApplicationEnvironment(MIDletEnvironment::hostEnvironment());
    const int exitCode = hostWinMain(nullptr, nullptr, nullptr, SW_SHOW);
    platform::stopPlatform();
    return platform::exitCodeAfterRun(exitCode);
}
