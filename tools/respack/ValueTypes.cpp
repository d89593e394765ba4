/*
 * Turns a word of a table source into the number a field of a given type stores. resolve is the
 * way in: resolveWord picks the lookup for the type, and resolve then tests the result against the
 * range of the type and, for screens and conditions, against what exists. Names and plain numbers
 * pass through the same tests. Whatever cannot be resolved ends in a ContentError that carries the
 * source location.
 */
#include "ValueTypes.h"

#include <map>

#include "SourceText.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/FlowCodes.h"

namespace ValueTypes {
namespace {

// The first number a transition target of 99 or more stands for: macro 0.
constexpr int64_t kFirstMacroTarget = FlowCodes::FIRST_MACRO_TARGET;
// The top bit of a condition byte. The lower seven bits hold the condition id, so "never" is the
// inverted form of condition 0, "always".
constexpr int64_t kConditionInverted = 0x80;

const std::map<std::string, ValueType> kTypeWords = {
    {"number", ValueType::Number},   {"bits", ValueType::Bits},
    {"action", ValueType::Action},   {"condition", ValueType::Condition},
    {"screen", ValueType::Screen},   {"target", ValueType::Target},
    {"code", ValueType::Code},       {"group", ValueType::Group},
    {"content", ValueType::Content}, {"text", ValueType::Text}};

// resolveTarget looks here before the screen catalogue, so a screen with one of these names could
// not be reached by name as a target.
const std::map<std::string, int64_t> kTargets = {{"none", FlowCodes::TARGET_NONE},
                                                 {"quit", FlowCodes::TARGET_QUIT},
                                                 {"runListCommand", FlowCodes::TARGET_LIST_COMMAND},
                                                 {"stay", FlowCodes::TARGET_STAY},
                                                 {"back", FlowCodes::TARGET_BACK}};
const std::map<std::string, int64_t> kPseudoKeys = {{"TIMEOUT", FlowCodes::TIMEOUT_KEY},
                                                    {"ANY", FlowCodes::ANY_KEY},
                                                    {"HINT", FlowCodes::HINT_KEY},
                                                    {"INIT_FAILED", FlowCodes::INIT_FAILED_KEY},
                                                    {"LOADING_DONE", FlowCodes::LOADING_DONE_KEY},
                                                    {"STAGE_DONE", FlowCodes::STAGE_DONE_KEY},
                                                    {"LOAD_FAILED", FlowCodes::LOAD_FAILED_KEY},
                                                    {"PAGE_CHANGED", FlowCodes::PAGE_CHANGED_KEY}};
// Positive here; resolveCode negates them on the way out.
const std::map<std::string, int64_t> kGameActions = {
    {"UP", 1}, {"LEFT", 2}, {"RIGHT", 5}, {"DOWN", 6}, {"FIRE", 8}};
const std::map<std::string, int64_t> kContentTypes = {{"none", 0},
                                                      {"text", FlowCodes::CONTENT_TEXT},
                                                      {"list", FlowCodes::CONTENT_LIST},
                                                      {"loading", FlowCodes::CONTENT_LOADING}};

// Marked noreturn so that functions with a result, and the cases of a switch, can end in this call
// without a return or break.
[[noreturn]] void unknown(const std::string& what, const std::string& word, const SourceLocation& where) {
    throw ContentError(where, "'" + word + "' is not " + what);
}

std::optional<int64_t> lookUp(const std::map<std::string, int64_t>& names, const std::string& word) {
    auto found = names.find(word);
    if (found == names.end()) return std::nullopt;
    return found->second;
}

int64_t fromCatalogue(const SymbolCatalogue& catalogue, const std::string& what, const std::string& word,
                      const SourceLocation& where) {
    if (std::optional<int64_t> number = catalogue.find(word)) return *number;
    unknown(what, word, where);
}

// A word after a prefix such as "macro:" or "key:"; nothing when the word has another prefix.
std::optional<std::string> after(const std::string& prefix, const std::string& word) {
    // A prefix with nothing behind it still matches and gives an empty word, so "key:" is reported
    // as a bad pseudo key and not as a word of unknown form.
    if (word.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    return word.substr(prefix.size());
}

// With an id of 5, "name" gives 5 and "!name" gives 0x85. What follows the "!" is looked up as a
// name, so a negated condition given by number is written as the whole byte, here 133.
int64_t resolveCondition(const std::string& word, const Symbols& symbols, const SourceLocation& where) {
    if (word == "always") return 0;
    if (word == "never") return kConditionInverted;
    if (!word.empty() && word[0] == '!')
        return kConditionInverted | fromCatalogue(symbols.conditions, "a condition", word.substr(1), where);
    return fromCatalogue(symbols.conditions, "a condition", word, where);
}

// Tries the fixed words, then the macro prefix, then the screens. Macros lie above the screen
// numbers: index 2 becomes the first macro target plus 2. A negative index is refused here because
// the sum could otherwise land on a screen number.
int64_t resolveTarget(const std::string& word, const Symbols& symbols, const SourceLocation& where) {
    if (std::optional<int64_t> target = lookUp(kTargets, word)) return *target;
    if (std::optional<std::string> macro = after("macro:", word)) {
        std::optional<int64_t> index = SourceText::parseNumber(*macro);
        if (!index) index = symbols.macros.find(*macro);
        if (!index || *index < 0) unknown("a macro of the macro rule table", *macro, where);
        return kFirstMacroTarget + *index;
    }
    return fromCatalogue(symbols.screens,
                         "a screen or a transition (none, quit, runListCommand, stay, back, macro:NAME)",
                         word, where);
}

// The prefixes share one number space. Commands keep their number and game actions become
// negative, so "command:5" is 5 and "game:RIGHT" is -5 and the two cannot be confused.
int64_t resolveCode(const std::string& word, const SourceLocation& where) {
    if (std::optional<std::string> command = after("command:", word)) {
        std::optional<int64_t> id = SourceText::parseNumber(*command);
        if (!id || *id < 0 || *id > 55) unknown("a command number (0 to 55)", *command, where);
        return *id;
    }
    if (std::optional<std::string> key = after("key:", word)) {
        if (std::optional<int64_t> code = lookUp(kPseudoKeys, *key)) return *code;
        unknown("a pseudo key", *key, where);
    }
    if (std::optional<std::string> action = after("game:", word)) {
        if (std::optional<int64_t> code = lookUp(kGameActions, *action)) return -*code;
        unknown("a game action (UP, LEFT, RIGHT, DOWN, FIRE)", *action, where);
    }
    unknown("a key code (command:N, key:NAME, game:NAME)", word, where);
}

}  // namespace

std::optional<ValueType> parse(const std::string& word) {
    auto found = kTypeWords.find(word);
    if (found == kTypeWords.end()) return std::nullopt;
    return found->second;
}

namespace {

// A plain number is returned at once, whatever the type, without the limits that the named forms
// apply. The caller therefore has to check the result.
int64_t resolveWord(ValueType type, const std::string& word, const Symbols& symbols,
                    const SourceLocation& where) {
    if (std::optional<int64_t> number = SourceText::parseNumber(word)) return *number;
    switch (type) {
        case ValueType::Number:
        case ValueType::Bits:
            unknown("a number", word, where);
        case ValueType::Action:
            if (word == "none") return 0;
            return fromCatalogue(symbols.actions, "an action", word, where);
        case ValueType::Condition:
            return resolveCondition(word, symbols, where);
        case ValueType::Screen:
            return fromCatalogue(symbols.screens, "a screen", word, where);
        case ValueType::Target:
            return resolveTarget(word, symbols, where);
        case ValueType::Code:
            return resolveCode(word, where);
        case ValueType::Group:
            return fromCatalogue(symbols.groups, "a resource group", word, where);
        case ValueType::Content:
            if (std::optional<int64_t> content = lookUp(kContentTypes, word)) return *content;
            unknown("a screen content (none, text, list, loading)", word, where);
        case ValueType::Text:
            return fromCatalogue(symbols.texts, "a text of the text catalogue", word, where);
    }
    // Reached just for a value outside the enumeration, since each case above returns or throws.
    unknown("a value", word, where);
}

// The numbers the game gives a meaning to, per type; nothing for types without a fixed range.
struct Range {
    int64_t first;
    int64_t last;
    const char* what;
};

// Both ends belong to the range, and what is the wording used in the error. The upper end for
// groups follows the catalogue, so naming a higher group widens it; the other limits are fixed
// numbers that have to be changed here.
std::optional<Range> rangeOf(ValueType type, const Symbols& symbols) {
    switch (type) {
        case ValueType::Action:
            return Range{0, 109, "action ids"};
        case ValueType::Screen:
            return Range{0, 98, "screen ids"};
        case ValueType::Target:
            return Range{-4, 65535, "transition targets"};
        case ValueType::Code:
            return Range{-32768, 32767, "key codes"};
        case ValueType::Group:
            return Range{0, symbols.groups.highestNamed(), "resource groups"};
        case ValueType::Content:
            return Range{0, 3, "screen contents"};
        case ValueType::Text:
            // Text fields also take -1, which has no name in the catalogue lookup and is written
            // as a number.
            return Range{-1, 243, "text ids"};
        case ValueType::Condition:
            return Range{0, 255, "condition bytes"};
        case ValueType::Number:
        case ValueType::Bits:
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

// The range test comes first, so the existence tests after it work on values that already fit the
// type.
int64_t resolve(ValueType type, const std::string& word, const Symbols& symbols,
                const SourceLocation& where) {
    int64_t value = resolveWord(type, word, symbols, where);
    if (std::optional<Range> range = rangeOf(type, symbols)) {
        if (value < range->first || value > range->last) {
            throw ContentError(where, "'" + word + "' is outside the " + range->what + " (" +
                                          std::to_string(range->first) + " to " +
                                          std::to_string(range->last) + ")");
        }
    }
    // Of the targets, 1 to 98 are screens; lower values and those from 99 up mean something else
    // and must not be looked up as screens.
    bool namesScreen = type == ValueType::Screen || (type == ValueType::Target && value >= 1 && value <= 98);
    // Catches plain numbers that are in range but have no screen behind them. Screen 0 is let
    // through without an entry in the catalogue.
    if (namesScreen && value != 0 && !symbols.screens.hasNumber(value))
        throw ContentError(where, "there is no screen " + std::to_string(value));
    // Looks at the id without the inversion bit: 182 is condition 54 inverted and passes, 183
    // would be 55 and throws. 0 and 128 pass as "always" and "never".
    if (type == ValueType::Condition && (value & 0x7F) > 54)
        throw ContentError(where, "condition " + std::to_string(value & 0x7F) + " does not exist (1 to 54)");
    return value;
}

}  // namespace ValueTypes
