// The program's own command-line options, taken out of the argument list before the game starts:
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
// Each option also takes the form --name=value.
#pragma once

#include <cstdint>
#include <set>
#include <string>

namespace platform {

struct PlatformOptions {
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

// Reads the environment defaults, then takes every platform option out of argv (argc shrinks; the
// program name and the game's own arguments stay, in order). Answers false with `error` set when
// an option is unknown to the platform but starts with "--" and names one of ours wrongly, or a
// value is missing or malformed.
bool parsePlatformOptions(int& argc, char** argv, PlatformOptions& options, std::string& error);

// The usage text of the options above.
const char* platformUsage();

// The options the platform was started with (defaults before startPlatform).
const PlatformOptions& platformOptions();

// What the host's main() calls first: parses the options, starts the chosen backend and answers
// true; on a bad option or a backend that cannot start it prints the reason and usage to standard
// error and answers false (the program should then end with a failure code).
bool startPlatform(int& argc, char** argv);

// Starts the platform from ready-made options (tests and tools).
bool startPlatform(const PlatformOptions& options, std::string& error);

// Ends the backend: writes the captured sound and closes the window. Safe to call twice.
void stopPlatform();

}  // namespace platform
