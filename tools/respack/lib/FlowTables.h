// The screen-flow tables of the game database as plain numbers: the screen table (0), the command
// slots (1), the macro index and rules (2, 3), the key bindings (4), the resource group masks (8)
// and the load job groups (9). The content compiler fills them from its table sources; tests read
// them from a built resource archive with a reader of their own, independent of the game's
// database code. Cells are as the game reads them: big-endian, sign-extended from their width.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace flowtables {

inline constexpr int kScreenTable = 0;
inline constexpr int kCommandTable = 1;
inline constexpr int kMacroIndexTable = 2;
inline constexpr int kMacroRuleTable = 3;
inline constexpr int kKeyBindingTable = 4;
inline constexpr int kGroupMaskTable = 8;
inline constexpr int kLoadJobTable = 9;
inline constexpr int kTableCount = 16;

// One row of the screen table, its three cells taken apart.
struct ScreenRow {
    int32_t frameAction = 0;
    int32_t leaveAction = 0;
    int32_t enterAction = 0;
    int32_t firstPaintAction = 0;
    int32_t animated = 0;
    int32_t worker = 0xFF;
    int32_t timeoutMs = 0;
    int32_t content = 0;
    int32_t index = 0;
    int32_t staticText = 0;

    static ScreenRow fromCells(int32_t actions, int32_t timing, int32_t content);
};

struct KeyBinding {
    int32_t screen = 0;
    int32_t code = 0;  // command, pseudo key or negated game action
    uint32_t rule = 0;
};

struct FlowTables {
    std::vector<ScreenRow> screens;  // indexed by screen (0 to 98)
    std::vector<int32_t> commandSlots;
    std::vector<int32_t> macroFirstRows;
    std::vector<uint32_t> macroRules;
    std::vector<KeyBinding> bindings;  // in table order
    std::vector<uint32_t> groupMasks;  // 24-bit masks by group
    std::vector<int32_t> jobGroups;    // group of each load job
};

// A game database table as rows of sign-extended cells.
using TableCells = std::vector<std::vector<int32_t>>;

// Builds the flow tables from the database tables (indexed by table number).
FlowTables fromTables(const std::array<TableCells, kTableCount>& tables);

// Decodes the database resources "/dbmeta", "/db" and "/dbgame"; nothing (and the reason in
// `error`) when they do not hold sixteen well-formed tables.
std::optional<std::array<TableCells, kTableCount>> decodeDatabase(const std::vector<uint8_t>& meta,
                                                                  const std::vector<uint8_t>& db,
                                                                  const std::vector<uint8_t>& dbgame,
                                                                  std::string& error);

// The named entry of a resource archive file (name with its leading "/"); nothing when the file
// cannot be read, is damaged or has no such entry.
std::optional<std::vector<uint8_t>> readArchiveEntry(const std::filesystem::path& archive,
                                                     const std::string& name, std::string& error);

// The flow tables of a built resource archive.
std::optional<FlowTables> readArchive(const std::filesystem::path& archive, std::string& error);

}  // namespace flowtables
