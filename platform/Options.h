// The program's command-line options:
//   -h, --help                 the usage, then the program ends
//   --backend sdl|headless     where the program runs (default sdl; environment VESK_BACKEND)
//   --install-dir DIR          the folder with vesk.res, vesk.cfg and the record stores
//                              (environment VESK_INSTALL_DIR; default: the executable's folder)
//   --landscape                an 800 x 480 screen instead of 480 x 800
//   --size WxH                 any other screen size
//   --scale N                  window pixels per screen pixel (default: fit the desktop)
//   --depth 16|32              bits per pixel of the screen (default 16, RGB565)
//   --script FILE              headless: the event script (see HeadlessScript.h)
//   --frames-dir DIR           headless: where presented frames are written as PNG
//   --frame-list N,N,...       headless: the frame numbers to write (counted from 0)
//   --frame-every N            headless: write every N-th frame
//   --audio-capture FILE.WAV   headless: write all sound played to this WAV file
// Each option with a value also takes the form --name=value. The game itself takes no arguments,
// so anything else on the command line is refused.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace platform {

struct PlatformOptions {
    bool showHelp = false;
    std::string backend = "sdl";
    std::string installDir;
    int screenWidth = 480;
    int screenHeight = 800;
    int scale = 0;
    int bitCount = 16;
    std::string scriptPath;
    std::string framesDir;
    std::set<uint64_t> frameList;
    uint64_t frameEvery = 0;
    std::string audioCapturePath;
};

// Reads the environment defaults, then the options of argv (argv[0], the program, is skipped).
// Answers false with `error` set for an unknown option, an argument that is no option, or a value
// that is missing or malformed. -h or --help sets showHelp; the other options are still read, so
// that the usage can show the install folder they name.
bool parsePlatformOptions(int argc, const char* const* argv, PlatformOptions& options, std::string& error);

// The usage text: every option, the controls, and the install folder (with the saves) that these
// options give.
std::string programUsage(const PlatformOptions& options);

// The options the platform was started with (defaults before startPlatform).
const PlatformOptions& platformOptions();

// Exit codes of a program that ends before it runs.
inline constexpr int kExitHelpShown = 0;
inline constexpr int kExitAlreadyRunning = 0;  // a copy runs with the same save folder
inline constexpr int kExitCannotStart = 1;
inline constexpr int kExitBadCommandLine = 2;

// What the program's main() calls first. With -h or --help it prints the usage on standard output;
// with a bad command line it prints one line saying what is wrong, then the usage, on standard
// error. Otherwise it takes the lock of the save folder (GameFolders.h), making the folder of an
// installed game on its first start; when another copy holds it, it says so in one line, asks
// that copy to bring its window to the front and ends. Then it starts the chosen backend and
// prints why when that fails. Answers nothing
// when the platform runs, else the exit code the program ends with (kExit... above).
std::optional<int> startPlatform(int argc, const char* const* argv);

// Starts the platform from ready-made options (tests and tools).
bool startPlatform(const PlatformOptions& options, std::string& error);

// Ends the backend: writes the captured sound, closes the window and lets go of the save folder.
// Safe to call twice.
void stopPlatform();

}  // namespace platform
