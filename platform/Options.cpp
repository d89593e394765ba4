/*
 * Turns environment variables and command-line arguments into a PlatformOptions, keeps one
 * process-wide copy of it, and builds the help text. The parser applies the environment first and
 * the arguments after it from left to right, so a later setting replaces an earlier one, except
 * that frame lists add up. Each value is checked and written by one shared function, which stops
 * the parse with an error text at the first bad one. Parsing fills only the caller's object; the
 * rest of the program sees the result after storePlatformOptions has copied it.
 */
#include "platform/Options.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/GameFolders.h"
#include "platform/Utf8Codec.h"

namespace platform {
namespace {

// Built on first use, so until something is stored the readers get the defaults of
// PlatformOptions. No lock guards it.
PlatformOptions& storedOptions() {
    static PlatformOptions options;
    return options;
}

// The whole text must be decimal digits: from_chars takes no sign or leading space, and the end
// check refuses a tail, as in "12ab". A number past 64 bits fails too. After a refused tail, value
// already holds the leading digits (12 here), so callers must go by the answer.
bool parseUnsigned(std::string_view text, uint64_t& value) {
    if (text.empty()) return false;
    auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    return problem == std::errc() && end == text.data() + text.size();
}

// The range is checked while the number is still 64 bits wide, so a huge input cannot wrap into a
// valid int. value changes only on success.
bool parsePositiveInt(std::string_view text, int limit, int& value) {
    uint64_t parsed = 0;
    if (!parseUnsigned(text, parsed) || parsed == 0 || parsed > static_cast<uint64_t>(limit)) return false;
    value = static_cast<int>(parsed);
    return true;
}

// Splits at the first x or X: "480x800" gives 480 and 800, while "480x800x2" fails because "800x2"
// is not a number. Each side must be 1 to 8192. The width is already stored when the height is
// refused.
bool parseSize(std::string_view text, int& width, int& height) {
    size_t cross = text.find_first_of("xX");
    if (cross == std::string_view::npos) return false;
    return parsePositiveInt(text.substr(0, cross), 8192, width) &&
           parsePositiveInt(text.substr(cross + 1), 8192, height);
}

// Adds to the set, so duplicates collapse and a repeated option extends the earlier list. "0,5,10"
// gives three frames; one trailing comma is accepted, but an empty item in the middle, as in
// "0,,5", is refused.
bool parseFrameList(std::string_view text, std::set<uint64_t>& frames) {
    while (!text.empty()) {
        size_t comma = text.find(',');
        uint64_t frame = 0;
        // Without a comma, find answers npos and substr then takes all the remaining text, which
        // is the last item.
        if (!parseUnsigned(text.substr(0, comma), frame)) return false;
        frames.insert(frame);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return !frames.empty();
}

// The options that take a value; the others are flags (-h and --help are taken first).
constexpr std::string_view kValueOptions[] = {
    "--backend", "--install-dir", "--size",       "--scale",       "--depth",
    "--script",  "--frames-dir",  "--frame-list", "--frame-every", "--audio-capture"};
// An option must be named in one of these two tables and also have a branch in applyOption; with a
// table entry alone it would be accepted and do nothing.
constexpr std::string_view kFlagOptions[] = {"--landscape"};

bool isOneOf(std::string_view name, const auto& names) {
    for (std::string_view known : names) {
        if (name == known) return true;
    }
    return false;
}

// Expects a name already checked against the tables, since an unknown one falls through to true.
// Fields are written as values are accepted, so after a failure the options may be partly changed.
bool applyOption(std::string_view name, std::string_view value, PlatformOptions& options,
                 std::string& error) {
    // Answers false so that a branch can set the error and leave in one statement, giving for
    // example: --scale: expected 1 to 16, got '20'.
    auto fail = [&](const char* what) {
        error = std::string(name) + ": " + what + " '" + escapedForMessage(value) + "'";
        return false;
    };
    if (name == "--backend") {
        if (value != "sdl" && value != "headless") return fail("expected sdl or headless, got");
        options.backend = value;
    } else if (name == "--install-dir") {
        if (value.empty()) return fail("empty folder");
        options.installDir = value;
    } else if (name == "--landscape") {
        // Writes the same two fields as --size, so whichever of the two comes last on the command
        // line decides.
        options.screenWidth = 800;
        options.screenHeight = 480;
    } else if (name == "--size") {
        if (!parseSize(value, options.screenWidth, options.screenHeight)) return fail("expected WxH, got");
    } else if (name == "--scale") {
        if (!parsePositiveInt(value, 16, options.scale)) return fail("expected 1 to 16, got");
    } else if (name == "--depth") {
        if (value != "16" && value != "32") return fail("expected 16 or 32, got");
        options.bitCount = value == "16" ? 16 : 32;
    } else if (name == "--script") {
        options.scriptPath = value;
    } else if (name == "--frames-dir") {
        options.framesDir = value;
    } else if (name == "--frame-list") {
        if (!parseFrameList(value, options.frameList)) return fail("expected frame numbers like 0,5,10, got");
    } else if (name == "--frame-every") {
        if (!parseUnsigned(value, options.frameEvery) || options.frameEvery == 0) {
            return fail("expected a positive number, got");
        }
    } else if (name == "--audio-capture") {
        options.audioCapturePath = value;
    }
    return true;
}

}  // namespace

// Answers false with the reason in error at the first bad setting. An environment variable that is
// set but empty counts as not set.
bool parsePlatformOptions(int argc, const char* const* argv, PlatformOptions& options, std::string& error) {
    if (const char* backendName = std::getenv("VESK_BACKEND"); backendName != nullptr && *backendName != 0) {
        if (!applyOption("--backend", backendName, options, error)) return false;
    }
    if (const char* folder = std::getenv("VESK_INSTALL_DIR"); folder != nullptr && *folder != 0) {
        options.installDir = folder;
    }
    for (int index = 1; index < argc; ++index) {
        std::string_view argument = argv[index];
        if (argument == "-h" || argument == "--help") {
            // Parsing goes on after the help flag, so an --install-dir given later still shows in
            // the help text, and a bad argument later still fails.
            options.showHelp = true;
            continue;
        }
        std::string_view name = argument;
        std::string_view value;
        bool hasInlineValue = false;
        // Only the first equals sign splits, so a value may contain others: "--script=a=b" gives
        // the value "a=b". The flag, not an empty value, records the inline form, so "--script="
        // does not swallow the next argument.
        if (size_t equals = argument.find('=');
            argument.starts_with("--") && equals != std::string_view::npos) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
            hasInlineValue = true;
        }
        if (isOneOf(name, kFlagOptions)) {
            if (hasInlineValue) {
                error = std::string(name) + " takes no value";
                return false;
            }
        } else if (isOneOf(name, kValueOptions)) {
            if (!hasInlineValue) {
                if (index + 1 >= argc) {
                    error = std::string(name) + " needs a value";
                    return false;
                }
                // The next argument is taken whatever it looks like, even when it starts with
                // dashes; the increment keeps the loop from reading it again as an option.
                value = argv[++index];
            }
        } else {
            error = argument.starts_with("-") ? "unknown option '" + escapedForMessage(name) + "'"
                                              : "unexpected argument '" + escapedForMessage(argument) + "'";
            return false;
        }
        if (!applyOption(name, value, options, error)) return false;
    }
    return true;
}

std::string programUsage(const PlatformOptions& options) {
    std::string usage =
        "Usage: vesk [OPTION]...\n"
        "Plays Glyphrunner - The Sunken Riddles in a window, or without one (--backend headless).\n"
        "\n"
        "Options:\n"
        "  -h, --help                 show this help and end\n"
        "  --backend sdl|headless     run in a window (default) or without one\n"
        "  --install-dir DIR          folder of vesk.res, vesk.cfg and the saves\n"
        "  --landscape                800 x 480 screen (default 480 x 800)\n"
        "  --size WxH                 another screen size\n"
        "  --scale N                  window pixels per screen pixel (default: fit the desktop)\n"
        "  --depth 16|32              screen bits per pixel (default 16)\n"
        "  --script FILE              headless: event script\n"
        "  --frames-dir DIR           headless: write frames as PNG here\n"
        "  --frame-list N,N,...       headless: frame numbers to write\n"
        "  --frame-every N            headless: write every N-th frame\n"
        "  --audio-capture FILE.WAV   headless: write the sound played\n"
        "Options with a value also take the form --name=value.\n"
        "\n"
        "Controls:\n"
        "  arrow keys                 direction keys\n"
        "  Return, keypad Enter       fire\n"
        "  F1, F2                     left and right soft key\n"
        "  End, F4                    quit\n"
        "  Home, Windows key          to the background (pauses)\n"
        "  F12, Menu key              application key (to the background)\n"
        "  left mouse button          the stylus\n"
        "  letter keys, keypad        letters and digits\n"
        "\n";
    // The folders are worked out from the options passed in, not the stored ones, so the help can
    // be printed before anything is stored.
    const GameFolders folders = gameFoldersFor(options);
    usage.append("Install folder: ").append(escapedForMessage(folders.data)).append("\n");
    usage.append(
        "  (--install-dir, else VESK_INSTALL_DIR, else the program's own folder, or share/vesk\n"
        "  beside an installed program's bin folder)\n");
    usage.append("Save folder: ").append(escapedForMessage(folders.saves)).append("\n");
    usage.append(folders.installed
                     ? "  (the user's data folder: $XDG_DATA_HOME/vesk, else ~/.local/share/vesk)\n"
                     : "  (the install folder)\n");
    usage.append("Saves: the game's record stores (vesk*.rs) are written to the save folder.\n");
    return usage;
}

// The reference is to the stored object itself, so a later storePlatformOptions changes what its
// holder sees.
const PlatformOptions& platformOptions() {
    return storedOptions();
}

void storePlatformOptions(const PlatformOptions& options) {
    storedOptions() = options;
}

}  // namespace platform
