// A rule broken in content: the source file, the line (0 when the whole file is meant) and what is
// wrong. The compiler stops at the first one and prints it as "file:line: error: message".
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

struct SourceLocation {
    std::filesystem::path file;
    int line = 0;
};

class ContentError : public std::runtime_error {
public:
    ContentError(const SourceLocation& where, const std::string& message)
        : std::runtime_error(describe(where, message)) {}

private:
    static std::string describe(const SourceLocation& where, const std::string& message) {
        std::string text = where.file.string();
        if (where.line > 0) text.append(":").append(std::to_string(where.line));
        return text.append(": error: ").append(message);
    }
};
