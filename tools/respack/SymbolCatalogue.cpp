/*
 * Turns "NUMBER NAME" lines into a map from name to number and stops at the first line that breaks
 * a rule. load() and append() both keep the highest number up to date, as append() counts on from
 * it. A lookup by name uses the map directly, while a lookup by number walks through it.
 */
#include "SymbolCatalogue.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "SourceText.h"

namespace {

// Wants a letter first, then letters, digits or underscores: "a_1" passes, "_a" and "1a" do not.
// The cast matters because isalpha and isalnum are undefined for negative char values.
bool isName(const std::string& word) {
    if (word.empty() || !std::isalpha(static_cast<unsigned char>(word[0]))) return false;
    for (char c : word) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    }
    return true;
}

}  // namespace

SymbolCatalogue SymbolCatalogue::load(const std::filesystem::path& path, int64_t first, int64_t last) {
    SymbolCatalogue catalogue;
    catalogue.first_ = first;
    catalogue.last_ = last;
    // The map is keyed by name, so without this set a second name for one number would go
    // unnoticed.
    std::set<int64_t> numbers;
    for (const SourceLine& line : SourceText::readLines(path)) {
        std::vector<std::string> words = SourceText::words(line.text);
        if (words.empty()) continue;
        if (words.size() != 2) throw ContentError(line.where, "expected 'NUMBER NAME'");
        std::optional<int64_t> number = SourceText::parseNumber(words[0]);
        if (!number || *number < first || *number > last) {
            throw ContentError(line.where, "'" + words[0] + "' is not a number from " +
                                               std::to_string(first) + " to " + std::to_string(last));
        }
        if (!isName(words[1])) throw ContentError(line.where, "'" + words[1] + "' is not a name");
        if (catalogue.byName_.count(words[1]))
            throw ContentError(line.where, "name '" + words[1] + "' is used twice");
        if (!numbers.insert(*number).second)
            throw ContentError(line.where, "number " + words[0] + " is named twice");
        catalogue.byName_[words[1]] = *number;
        catalogue.highest_ = std::max(catalogue.highest_, *number);
    }
    return catalogue;
}

std::optional<int64_t> SymbolCatalogue::find(const std::string& name) const {
    auto found = byName_.find(name);
    if (found == byName_.end()) return std::nullopt;
    return found->second;
}

bool SymbolCatalogue::append(const std::string& name) {
    if (byName_.count(name)) return false;
    // Counts on from the highest number and leaves gaps alone: with 3 and 7 taken, the next is 8.
    int64_t number = byName_.empty() ? first_ : highest_ + 1;
    byName_[name] = number;
    highest_ = number;
    return true;
}

bool SymbolCatalogue::hasNumber(int64_t number) const {
    for (const auto& entry : byName_) {
        if (entry.second == number) return true;
    }
    return false;
}
