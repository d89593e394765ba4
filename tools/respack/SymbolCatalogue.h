// A list of names for numbers (screens, actions, conditions, resource groups, texts), read from a
// content file of "NUMBER NAME" lines. Each name and each number occurs once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "ContentError.h"

class SymbolCatalogue {
public:
    SymbolCatalogue() = default;
    // Reads the file; numbers must lie in first .. last.
    static SymbolCatalogue load(const std::filesystem::path& path, int64_t first, int64_t last);

    // Adds a name with the next free number (names gathered by the compiler itself); false when the
    // name is taken.
    bool append(const std::string& name);
    std::optional<int64_t> find(const std::string& name) const;
    bool hasNumber(int64_t number) const;
    const std::map<std::string, int64_t>& names() const { return byName_; }
    int64_t first() const { return first_; }
    int64_t last() const { return last_; }
    // The highest number that has a name; first() - 1 when none has.
    int64_t highestNamed() const { return byName_.empty() ? first_ - 1 : highest_; }

private:
    std::map<std::string, int64_t> byName_;
    int64_t first_ = 0;
    int64_t last_ = 0;
    int64_t highest_ = 0;
};
