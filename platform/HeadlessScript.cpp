/*
 * Turns the text of a script into a list of timed events, or into a status and a message naming
 * the line at fault. parseHeadlessScript feeds the lines one by one to a single LineParser, which
 * reads the time, then the command, and appends one or more events to the caller's script. The
 * parser lives for the whole text because a relative time counts from the line before. Commands
 * that last a while, such as tap or drag, add events later than their own line, so the list is
 * sorted by time at the end. The first bad line stops the reading.
 */
#include "platform/HeadlessScript.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/VirtualKeys.h"

namespace platform {
namespace {

// Changes ASCII letters only, whatever the locale, so bytes of UTF-8 text pass through unchanged.
std::string lowerCase(std::string text) {
    for (char& letter : text) {
        if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
    }
    return text;
}

// Decimal, or hexadecimal with 0x; an optional leading minus.
bool parseNumber(const std::string& text, int64_t& value) {
    // Works on a view of the text, taking off the sign and then the prefix: "-0x10" gives -16. On
    // failure value is left as it was.
    std::string_view digits = text;
    bool negative = digits.starts_with('-');
    if (negative) digits.remove_prefix(1);
    int base = 10;
    if (digits.starts_with("0x") || digits.starts_with("0X")) {
        digits.remove_prefix(2);
        base = 16;
    }
    // Refuses a lone "-" or "0x", which have no digits left.
    if (digits.empty()) return false;
    uint64_t parsed = 0;
    auto [end, problem] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed, base);
    // The whole text must be used up, so "12ms" is refused. The upper limit leaves room in int64_t
    // for the sum in parseTime.
    if (problem != std::errc() || end != digits.data() + digits.size() || parsed > 0x7FFFFFFFFFFFull)
        return false;
    value = negative ? -static_cast<int64_t>(parsed) : static_cast<int64_t>(parsed);
    return true;
}

const std::map<std::string, UINT>& keyNames() {
    // Built on the first call and kept. The names must be in lower case, because
    // virtualKeyFromName looks them up that way.
    static const std::map<std::string, UINT> names = {
        {"up", VK_UP},         {"down", VK_DOWN},    {"left", VK_LEFT},        {"right", VK_RIGHT},
        {"fire", VK_RETURN},   {"enter", VK_RETURN}, {"soft1", VK_F1},         {"soft2", VK_F2},
        {"end", VK_END},       {"home", VK_LWIN},    {"app", VK_APPLICATION1}, {"delete", VK_DELETE},
        {"star", VK_F8},       {"hash", VK_F9},      {"space", VK_SPACE},      {"back", VK_BACK},
        {"escape", VK_ESCAPE},
    };
    return names;
}

// Holds references to the caller's script and error text, so both must outlive it. reset has to
// come before each parse, since parse appends to words_ without clearing it; previousTime_ is
// meant to survive the reset.
class LineParser {
public:
    LineParser(HeadlessScript& script, std::string& error) : script_(script), error_(error) {}

    ScriptStatus status() const { return status_; }

    bool parse(int lineNumber, const std::string& line) {
        line_ = lineNumber;
        // Everything from '#' on is a comment. Without one, find returns npos and substr takes the
        // whole line.
        std::istringstream words(line.substr(0, line.find('#')));
        std::string word;
        while (words >> word)
            words_.push_back(word);
        // A blank or comment line is accepted and leaves previousTime_ alone.
        if (words_.empty()) return true;
        if (!parseTime(words_[0])) return false;
        return parseCommand();
    }

    void reset() { words_.clear(); }

private:
    // Refuses the line; the word, when given, is quoted after the reason.
    bool fail(ScriptStatus status, const std::string& word = {}) {
        status_ = status;
        error_ = "line " + std::to_string(line_) + ": " + describe(status);
        if (!word.empty()) error_ += " '" + word + "'";
        return false;
    }

    // With a leading '+' the time counts from the line before: 1000, then +250, then +50 give
    // 1000, 1250 and 1300. The base is the time written on that line, not the end of its hold or
    // drag.
    bool parseTime(const std::string& text) {
        bool relative = text.starts_with('+');
        int64_t value = 0;
        if (!parseNumber(relative ? text.substr(1) : text, value) || value < 0) {
            return fail(ScriptStatus::BadTime, text);
        }
        int64_t time = relative ? previousTime_ + value : value;
        // The sum is made in 64 bits and checked before it is narrowed, as event times are DWORDs.
        if (time > 0xFFFFFFFFll) return fail(ScriptStatus::TimeOutOfRange);
        time_ = static_cast<DWORD>(time);
        previousTime_ = time;
        return true;
    }

    bool argumentCount(size_t minimum, size_t maximum) {
        // The time and the command are not arguments. parseCommand has already made sure of two
        // words, so the subtraction cannot wrap.
        size_t count = words_.size() - 2;
        if (count < minimum || count > maximum) return fail(ScriptStatus::WrongArgumentCount, words_[1]);
        return true;
    }

    // The default range is that of a DWORD, so negative numbers, coordinates included, are refused
    // unless a caller passes other limits.
    bool number(size_t index, int64_t& value, int64_t minimum = 0, int64_t maximum = 0xFFFFFFFFll) {
        if (!parseNumber(words_[index], value) || value < minimum || value > maximum) {
            return fail(ScriptStatus::BadNumber, words_[index]);
        }
        return true;
    }

    void add(ScriptEvent::Kind kind, DWORD time, int64_t first = 0, int64_t second = 0,
             std::string name = {}) {
        ScriptEvent event;
        event.time = time;
        event.kind = kind;
        event.first = first;
        event.second = second;
        event.name = std::move(name);
        event.line = line_;
        script_.events.push_back(std::move(event));
    }

    bool parseKey(size_t index, UINT& key) {
        key = virtualKeyFromName(words_[index]);
        if (key == 0) return fail(ScriptStatus::UnknownKey, words_[index]);
        return true;
    }

    // Branches check their arguments before calling add, so a refused line leaves no events of its
    // own behind.
    bool parseCommand() {
        if (words_.size() < 2) return fail(ScriptStatus::MissingCommand);
        std::string command = lowerCase(words_[1]);
        using Kind = ScriptEvent::Kind;
        if (command == "key") return parseKeyCommand();
        if (command == "tap") {
            int64_t x, y, hold = 50;
            if (!argumentCount(2, 3) || !number(2, x) || !number(3, y)) return false;
            // Five words are time, command, x, y and hold; without the fifth the stylus goes up 50
            // ms after it went down.
            if (words_.size() == 5 && !number(4, hold)) return false;
            add(Kind::StylusDown, time_, x, y);
            add(Kind::StylusUp, time_ + static_cast<DWORD>(hold), x, y);
            return true;
        }
        if (command == "drag") return parseDrag();
        if (command == "stylus") {
            int64_t x, y;
            if (!argumentCount(3, 3) || !number(3, x) || !number(4, y)) return false;
            std::string action = lowerCase(words_[2]);
            if (action == "down")
                add(Kind::StylusDown, time_, x, y);
            else if (action == "move")
                add(Kind::StylusMove, time_, x, y);
            else if (action == "up")
                add(Kind::StylusUp, time_, x, y);
            else
                return fail(ScriptStatus::UnknownStylusAction);
            return true;
        }
        if (command == "focus") {
            if (!argumentCount(1, 1)) return false;
            std::string how = lowerCase(words_[2]);
            if (how != "gained" && how != "lost") return fail(ScriptStatus::UnknownFocusChange);
            add(how == "gained" ? Kind::FocusGained : Kind::FocusLost, time_);
            return true;
        }
        if (command == "power") {
            if (!argumentCount(1, 1)) return false;
            std::string stateName = lowerCase(words_[2]);
            int64_t flags = 0;
            if (stateName == "suspend")
                flags = POWER_STATE_SUSPEND;
            else if (stateName == "on")
                flags = POWER_STATE_ON;
            else if (stateName == "idle")
                flags = POWER_STATE_IDLE;
            else if (stateName == "off")
                flags = POWER_STATE_OFF;
            else if (!number(2, flags))
                return false;
            add(Kind::Power, time_, flags);
            return true;
        }
        if (command == "phone") {
            int64_t status;
            if (!argumentCount(1, 1) || !number(2, status)) return false;
            add(Kind::Phone, time_, status);
            return true;
        }
        if (command == "resize") {
            int64_t width, height;
            if (!argumentCount(2, 2) || !number(2, width, 1, 8192) || !number(3, height, 1, 8192))
                return false;
            add(Kind::Resize, time_, width, height);
            return true;
        }
        if (command == "shot") {
            if (!argumentCount(1, 1)) return false;
            const std::string& name = words_[2];
            // The backend joins this name to its frames directory and adds ".png"; a slash could
            // lead the path to another directory.
            if (name.find('/') != std::string::npos || name == "." || name == "..") {
                return fail(ScriptStatus::ShotNameNotPlain);
            }
            add(Kind::Shot, time_, 0, 0, name);
            return true;
        }
        if (command == "close" || command == "end" || command == "kill") {
            if (!argumentCount(0, 0)) return false;
            add(command == "close" ? Kind::Close : command == "end" ? Kind::End : Kind::Kill, time_);
            return true;
        }
        return fail(ScriptStatus::UnknownCommand, words_[1]);
    }

    bool parseKeyCommand() {
        using Kind = ScriptEvent::Kind;
        if (!argumentCount(2, 3)) return false;
        std::string action = lowerCase(words_[2]);
        UINT key = 0;
        // The key is checked before the action, so a line with both wrong reports the key.
        if (!parseKey(3, key)) return false;
        if (action == "press") {
            int64_t hold = 100;
            if (words_.size() == 5 && !number(4, hold)) return false;
            add(Kind::KeyDown, time_, key);
            add(Kind::KeyUp, time_ + static_cast<DWORD>(hold), key);
            return true;
        }
        if (action != "down" && action != "up") return fail(ScriptStatus::UnknownKeyAction);
        // Three arguments passed the count above for the sake of press; down and up must have
        // exactly two.
        if (words_.size() != 4) return fail(ScriptStatus::HoldTimeNotAfterPress);
        add(action == "down" ? Kind::KeyDown : Kind::KeyUp, time_, key);
        return true;
    }

    bool parseDrag() {
        using Kind = ScriptEvent::Kind;
        int64_t x1, y1, x2, y2, duration, steps = 8;
        if (!argumentCount(5, 6) || !number(2, x1) || !number(3, y1) || !number(4, x2) || !number(5, y2) ||
            !number(6, duration)) {
            return false;
        }
        // At least one step, since the loop divides by steps.
        if (words_.size() == 8 && !number(7, steps, 1, 1000)) return false;
        add(Kind::StylusDown, time_, x1, y1);
        // Points lie evenly on the line, multiplied before dividing to keep precision. A drag from
        // 0 0 to 80 40 in 400 ms with 8 steps moves first to 10 5 after 50 ms. The last step lands
        // exactly on x2 y2, at the same time as the StylusUp added after it.
        for (int64_t step = 1; step <= steps; ++step) {
            add(Kind::StylusMove, time_ + static_cast<DWORD>(duration * step / steps),
                x1 + (x2 - x1) * step / steps, y1 + (y2 - y1) * step / steps);
        }
        add(Kind::StylusUp, time_ + static_cast<DWORD>(duration), x2, y2);
        return true;
    }

    HeadlessScript& script_;
    std::string& error_;
    ScriptStatus status_ = ScriptStatus::Read;
    std::vector<std::string> words_;
    int line_ = 0;
    DWORD time_ = 0;
    // Kept in 64 bits so that adding a relative time cannot wrap before the range check.
    int64_t previousTime_ = 0;
};

}  // namespace

// Tries the names, then single letters and digits, then f1 to f12, then a plain number; 0 means
// unknown. The order decides what short texts mean: "f" is the letter key and "5" the digit key,
// not code 5.
UINT virtualKeyFromName(const std::string& name) {
    std::string lower = lowerCase(name);
    if (auto found = keyNames().find(lower); found != keyNames().end()) return found->second;
    if (lower.size() == 1 && ((lower[0] >= 'a' && lower[0] <= 'z') || (lower[0] >= '0' && lower[0] <= '9'))) {
        // Virtual-key codes of letters and digits equal their upper-case ASCII codes, so "a" gives
        // 0x41.
        return static_cast<UINT>(lower[0] >= 'a' ? lower[0] - 'a' + 'A' : lower[0]);
    }
    // A zero after the f is refused because parseNumber would take "f01" as F1 and read "f0x5" as
    // hexadecimal.
    if (lower.size() >= 2 && lower[0] == 'f' && lower[1] != '0') {
        int64_t number = 0;
        if (parseNumber(lower.substr(1), number) && number >= 1 && number <= 12) {
            return VK_F1 + static_cast<UINT>(number - 1);
        }
    }
    int64_t value = 0;
    // Single characters are left out here, so a code below 10 is written with a prefix, such as
    // 0x5. Codes 0 and 0xFF are refused.
    if (lower.size() > 1 && parseNumber(lower, value) && value > 0 && value < 0xFF)
        return static_cast<UINT>(value);
    return 0;
}

// fail puts these texts into its message, followed by the quoted word if there is one, so they
// carry no full stop.
const char* describe(ScriptStatus status) {
    switch (status) {
        case ScriptStatus::Read:
            return "the script was read";
        case ScriptStatus::Unreadable:
            return "the script cannot be read";
        case ScriptStatus::BadTime:
            return "bad time";
        case ScriptStatus::TimeOutOfRange:
            return "time out of range";
        case ScriptStatus::MissingCommand:
            return "missing command";
        case ScriptStatus::UnknownCommand:
            return "unknown command";
        case ScriptStatus::WrongArgumentCount:
            return "wrong number of arguments for the command";
        case ScriptStatus::BadNumber:
            return "bad number";
        case ScriptStatus::UnknownKey:
            return "unknown key";
        case ScriptStatus::UnknownKeyAction:
            return "expected down, up or press after 'key'";
        case ScriptStatus::HoldTimeNotAfterPress:
            return "only 'key press' takes a hold time";
        case ScriptStatus::UnknownStylusAction:
            return "expected down, move or up after 'stylus'";
        case ScriptStatus::UnknownFocusChange:
            return "expected gained or lost after 'focus'";
        case ScriptStatus::ShotNameNotPlain:
            return "a shot name is a plain file name";
    }
    return "unknown";
}

// On failure the events of the lines before the bad one remain in script, so use it only when the
// result is Read.
ScriptStatus parseHeadlessScript(const std::string& text, HeadlessScript& script, std::string& error) {
    script.events.clear();
    error.clear();
    LineParser parser(script, error);
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        parser.reset();
        // getline takes off only the line feed, so a script with CRLF line ends still has its
        // carriage return here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!parser.parse(lineNumber, line)) return parser.status();
    }
    // The backend looks only at the next event, so the list must be in time order. A key pressed
    // at 100 and held for 100 goes up at 200, after an event from a later line at 150. The sort is
    // stable so that events of equal time keep the script's order, as a drag's last move and its
    // StylusUp need.
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
    return ScriptStatus::Read;
}

ScriptStatus loadHeadlessScript(const std::string& path, HeadlessScript& script, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        // No line is at fault here, so the message has no number; the caller's script is left
        // untouched.
        error = describe(ScriptStatus::Unreadable);
        return ScriptStatus::Unreadable;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return parseHeadlessScript(text.str(), script, error);
}

}  // namespace platform
