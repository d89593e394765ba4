#include "FlowRules.h"

#include <algorithm>
#include <set>
#include <string>

#include "cpp/defaultpkg/AppNorvikVesk/flow/FlowCodes.h"

namespace FlowRules {
namespace {

constexpr int kScreenTable = 0;
constexpr int kCommandTable = 1;
constexpr int kMacroIndexTable = 2;
constexpr int kMacroRuleTable = 3;
constexpr int kKeyBindingTable = 4;
constexpr int kGroupMaskTable = 8;

constexpr int64_t kLastSlot = 5;
constexpr int64_t kLastCommand = 55;
constexpr int64_t kTextScreenCount = 6;
constexpr int64_t kContentText = FlowCodes::CONTENT_TEXT;
constexpr int64_t kContentLoading = FlowCodes::CONTENT_LOADING;
// The game enters this screen from screen 0 when it starts.
constexpr int64_t kFirstScreen = FlowCodes::FIRST_SCREEN;
constexpr int64_t kBackTarget = FlowCodes::TARGET_BACK;
constexpr int64_t kFirstMacroTarget = FlowCodes::FIRST_MACRO_TARGET;

// Pseudo keys and game actions (negated) that the flow looks up in the key bindings.
const std::set<int64_t> kPseudoKeys = {FlowCodes::TIMEOUT_KEY,      FlowCodes::ANY_KEY,
                                       FlowCodes::HINT_KEY,         FlowCodes::INIT_FAILED_KEY,
                                       FlowCodes::LOADING_DONE_KEY, FlowCodes::STAGE_DONE_KEY,
                                       FlowCodes::LOAD_FAILED_KEY,  FlowCodes::PAGE_CHANGED_KEY};
const std::set<int64_t> kGameActions = {-1, -2, -5, -6, -8};

// The value of bits low .. low + count - 1 of a cell, read signed.
int64_t signedBits(int64_t cell, int low, int count) {
    const uint64_t mask = (uint64_t{1} << count) - 1;
    const uint64_t bits = (static_cast<uint64_t>(cell) >> low) & mask;
    const uint64_t sign = uint64_t{1} << (count - 1);
    return static_cast<int64_t>(bits ^ sign) - static_cast<int64_t>(sign);
}

int64_t unsignedBits(int64_t cell, int low, int count) {
    return static_cast<int64_t>((static_cast<uint64_t>(cell) >> low) & ((uint64_t{1} << count) - 1));
}

const TableSource& table(const std::vector<TableSource>& tables, int number) {
    return tables[static_cast<size_t>(number)];
}

void checkCommandSlots(const TableSource& commands) {
    for (size_t r = 0; r < commands.rows.size(); ++r) {
        const int64_t slot = signedBits(commands.rows[r][0], 0, 8 * commands.columns[0].width);
        if (slot < 0 || slot > kLastSlot)
            throw ContentError(commands.rowSources[r], "command " + std::to_string(r) + " takes slot " +
                                                           std::to_string(slot) +
                                                           "; soft-key slots are 0 to 5");
    }
}

bool isKeyCode(int64_t code) {
    return (code >= 0 && code <= kLastCommand) || kPseudoKeys.count(code) || kGameActions.count(code);
}

void checkBindingKeys(const TableSource& bindings) {
    for (size_t r = 0; r < bindings.rows.size(); ++r) {
        const int64_t screen = unsignedBits(bindings.rows[r][0], 0, 16);
        const int64_t code = signedBits(bindings.rows[r][0], 16, 16);
        if (screen == 0) throw ContentError(bindings.rowSources[r], "a key binding belongs to a screen");
        if (!isKeyCode(code))
            throw ContentError(bindings.rowSources[r],
                               "key code " + std::to_string(code) +
                                   " is no command (0 to 55), pseudo key or game action the flow reports");
    }
}

// The group mask in table 8, or 0 for a group without a row.
int64_t groupMask(const TableSource& masks, int64_t group) {
    if (group < 0 || group >= static_cast<int64_t>(masks.rows.size())) return 0;
    return unsignedBits(masks.rows[static_cast<size_t>(group)][0], 0, 24);
}

void checkScreenContents(const TableSource& screens, const TableSource& masks) {
    for (size_t r = 0; r < screens.rows.size() && screens.rows[r].size() > 2; ++r) {
        const int64_t content = unsignedBits(screens.rows[r][2], 0, 8);
        const int64_t index = unsignedBits(screens.rows[r][2], 8, 8);
        if (content == kContentLoading && groupMask(masks, index) == 0)
            throw ContentError(screens.rowSources[r], "the loading screen loads group " +
                                                          std::to_string(index) +
                                                          ", which has no mask in the group mask table");
        if (content == kContentText && index >= kTextScreenCount)
            throw ContentError(screens.rowSources[r],
                               "text screen " + std::to_string(index) + " does not exist (0 to 5)");
    }
}

int64_t ruleTarget(int64_t rule) {
    return signedBits(rule, 16, 16);
}

// Whether the macro's rules, up to its first unconditional one, can go back.
bool macroGoesBack(const std::vector<TableSource>& tables, int64_t macro) {
    const TableSource& index = table(tables, kMacroIndexTable);
    const TableSource& rules = table(tables, kMacroRuleTable);
    if (macro < 0 || macro >= static_cast<int64_t>(index.rows.size())) return false;
    for (size_t r = static_cast<size_t>(std::max<int64_t>(index.rows[static_cast<size_t>(macro)][0], 0));
         r < rules.rows.size(); ++r) {
        if (ruleTarget(rules.rows[r][0]) == kBackTarget) return true;
        if (unsignedBits(rules.rows[r][0], 0, 8) == 0) break;
    }
    return false;
}

void checkBackFromFirstScreen(const std::vector<TableSource>& tables) {
    const TableSource& bindings = table(tables, kKeyBindingTable);
    for (size_t r = 0; r < bindings.rows.size(); ++r) {
        if (unsignedBits(bindings.rows[r][0], 0, 16) != kFirstScreen || bindings.rows[r].size() < 2) continue;
        const int64_t target = ruleTarget(bindings.rows[r][1]);
        const bool back = target == kBackTarget ||
                          (target >= kFirstMacroTarget && macroGoesBack(tables, target - kFirstMacroTarget));
        if (back)
            throw ContentError(bindings.rowSources[r],
                               "the game starts on this screen, which has no screen to go back to");
    }
}

}  // namespace

void check(const std::vector<TableSource>& tables) {
    checkCommandSlots(table(tables, kCommandTable));
    checkBindingKeys(table(tables, kKeyBindingTable));
    checkScreenContents(table(tables, kScreenTable), table(tables, kGroupMaskTable));
    checkBackFromFirstScreen(tables);
}

}  // namespace FlowRules
