/*
 * Turns the text-fit list into the bytes of one pack resource. compile first joins the text table
 * to the group masks, which gives a load mask per text id, and passes these to compileList. There
 * readGroups parses and validates the whole list before a byte is written, so a bad line throws
 * ContentError and nothing is added to the pack. Entries of one text may be scattered over the
 * list; they are gathered into one group on the way.
 */
#include "TextFitList.h"

#include <map>
#include <optional>
#include <string>

#include "DatabaseCompiler.h"
#include "SourceText.h"

namespace TextFitList {
namespace {

// The error texts of textId and font spell these limits out as digits, so a new limit has to be
// entered there too.
constexpr int64_t kLastText = 243;
constexpr int64_t kLastFont = 13;
constexpr int64_t kMaxEntriesPerText = 127;  // the entry count is a signed byte
constexpr int kTextGroupTable = 5;
constexpr int kGroupMaskTable = 8;
// The resource group whose mask the check loads its texts with.
constexpr int64_t kCheckGroup = 24;

// The numbers go into the list as they stand. Mode 0 is also what the code tests for to recognise
// a single line, which has no heading font.
const std::map<std::string, int64_t> kModes = {{"line", 0}, {"box", 1}, {"screen", 2}};

// The layout boxes the game measures texts against, by id.
const std::map<std::string, int64_t> kBoxes = {
    {"softKeyGap", 5},       {"content", 22},          {"titleBand", 23},       {"title", 24},
    {"experiencesText", 79}, {"experiencesPanel", 81}, {"shortTextScreen", 84}, {"highScoreList", 89},
    {"lowerTextScreen", 91}, {"pageNumber", 92},       {"pagedText", 93},       {"messageText", 100},
    {"panelHeading", 102},   {"tallPanel", 105},       {"outroText", 122},      {"outroHeading", 123}};

// One way a text is shown. In mode 0 heading repeats body and is left out of the written bytes.
struct Entry {
    int64_t mode = 0;
    int64_t box = 0;
    int64_t body = 0;
    int64_t heading = 0;
};

struct Group {
    int64_t text = 0;
    std::vector<Entry> entries;
};

std::optional<int64_t> named(const std::map<std::string, int64_t>& names, const std::string& word) {
    auto found = names.find(word);
    if (found == names.end()) return std::nullopt;
    return found->second;
}

// A number is tried before the catalogue, and the range check runs after either, so a catalogued
// id above 243 is refused just like the plain word "244".
int64_t textId(const std::string& word, const Symbols& symbols, const SourceLocation& where) {
    std::optional<int64_t> id = SourceText::parseNumber(word);
    if (!id) id = symbols.texts.find(word);
    if (!id) throw ContentError(where, "'" + word + "' is not a text of the text catalogue");
    if (*id < 0 || *id > kLastText) throw ContentError(where, "text id " + word + " is outside 0 to 243");
    return *id;
}

int64_t mode(const std::string& word, const SourceLocation& where) {
    if (std::optional<int64_t> value = named(kModes, word)) return *value;
    throw ContentError(where, "'" + word + "' is not a mode (line, box, screen)");
}

// Here the name is tried first. A number passes if it is one of the values in kBoxes: "24" gives
// the same box as "title", while "25" throws. A word that is neither leaves id empty and known
// false, so the empty id is not read at the end.
int64_t box(const std::string& word, const SourceLocation& where) {
    std::optional<int64_t> id = named(kBoxes, word);
    if (!id) id = SourceText::parseNumber(word);
    bool known = false;
    for (const auto& [name, number] : kBoxes)
        known = known || (id && number == *id);
    if (!known) throw ContentError(where, "'" + word + "' is not a layout box the game measures texts in");
    return *id;
}

int64_t font(const std::string& word, const SourceLocation& where) {
    std::optional<int64_t> id = SourceText::parseNumber(word);
    if (!id || *id < 0 || *id > kLastFont)
        throw ContentError(where, "'" + word + "' is not a font (0 to 13)");
    return *id;
}

// One bit in common is enough: mask 6 passes a check mask of 4, mask 3 does not. A text without a
// row in the text table counts as mask 0 and is refused. The id must not be negative, which textId
// has ensured.
void checkLoadedByTheCheck(int64_t text, int64_t checkMask, const std::vector<int64_t>& textMasks,
                           const SourceLocation& where) {
    const int64_t mask =
        text < static_cast<int64_t>(textMasks.size()) ? textMasks[static_cast<size_t>(text)] : 0;
    if ((mask & checkMask) == 0)
        throw ContentError(where, "text " + std::to_string(text) +
                                      " is in a resource group that the check's load (group 24) does not "
                                      "bring in (tables 5 and 8)");
}

std::vector<Group> readGroups(const std::filesystem::path& listFile, const Symbols& symbols,
                              int64_t checkMask, const std::vector<int64_t>& textMasks) {
    std::vector<Group> groups;
    // Maps a text id to its index in groups. An index stays valid when push_back moves the groups,
    // which a pointer would not.
    std::map<int64_t, size_t> groupOf;
    for (const SourceLine& line : SourceText::readLines(listFile)) {
        const std::vector<std::string> words = SourceText::words(line.text);
        if (words.empty()) continue;
        if (words.size() < 4 || words.size() > 5)
            throw ContentError(line.where, "expected 'TEXT MODE BOX BODY [HEADING]'");
        Entry entry;
        const int64_t text = textId(words[0], symbols, line.where);
        entry.mode = mode(words[1], line.where);
        entry.box = box(words[2], line.where);
        entry.body = font(words[3], line.where);
        const bool single = entry.mode == 0;
        // How many words are right depends on the mode, so this can be judged only after the mode
        // word has been resolved.
        if (single && words.size() == 5)
            throw ContentError(line.where, "a single line is drawn in its body font: no heading font");
        if (!single && words.size() == 4)
            throw ContentError(line.where, "a box or text screen needs a heading font");
        entry.heading = single ? entry.body : font(words[4], line.where);
        checkLoadedByTheCheck(text, checkMask, textMasks, line.where);
        // emplace leaves an earlier index in place. For the texts 7, 9, 7 the indexes are 0, 1 and
        // 0 again, so the third line joins the first group. Adding a group exactly when the index
        // is new keeps map and vector in step.
        auto [found, added] = groupOf.emplace(text, groups.size());
        if (added) groups.push_back({text, {}});
        Group& group = groups[found->second];
        // Tested before the entry is added: the 127th entry is accepted and the 128th throws.
        if (static_cast<int64_t>(group.entries.size()) >= kMaxEntriesPerText)
            throw ContentError(line.where, "more than 127 entries for text " + std::to_string(text));
        group.entries.push_back(entry);
    }
    return groups;
}

// High byte first. The end mark -1 becomes the bytes FF FF.
void appendShort(std::vector<uint8_t>& out, int64_t value) {
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

// The mask of a group in table 8's cells.
int64_t maskOf(const TableSource& masks, int64_t group) {
    // A group without a row has no bits set, so its texts fail the check in checkLoadedByTheCheck.
    if (group < 0 || group >= static_cast<int64_t>(masks.rows.size())) return 0;
    // Keeps 24 bits, which also turns a negative cell into a plain mask: -1 gives 0xFFFFFF.
    return masks.rows[static_cast<size_t>(group)][0] & 0xFFFFFF;
}

}  // namespace

// The casts to a byte lose nothing, since readGroups has limited modes, boxes, fonts and entry
// counts to values below 128.
std::vector<uint8_t> compileList(const std::filesystem::path& listFile, const Symbols& symbols,
                                 int64_t checkMask, const std::vector<int64_t>& textMasks) {
    std::vector<uint8_t> out;
    for (const Group& group : readGroups(listFile, symbols, checkMask, textMasks)) {
        appendShort(out, group.text);
        out.push_back(static_cast<uint8_t>(group.entries.size()));
        for (const Entry& entry : group.entries) {
            out.push_back(static_cast<uint8_t>(entry.mode));
            out.push_back(static_cast<uint8_t>(entry.box));
            out.push_back(static_cast<uint8_t>(entry.body));
            // An entry is three bytes long in mode 0 and four otherwise, so a reader has to look
            // at the mode to find the next entry.
            if (entry.mode != 0) out.push_back(static_cast<uint8_t>(entry.heading));
        }
    }
    // Cannot be mistaken for a group, as text ids end at 243. A list without entries consists of
    // these two bytes alone.
    appendShort(out, -1);
    return out;
}

void compile(const std::filesystem::path& contentDir, const Symbols& symbols, ContentPack& pack) {
    const std::vector<TableSource> tables =
        DatabaseCompiler::readCheckedTables(contentDir / "database", symbols);
    const TableSource& masks = tables[kGroupMaskTable];
    const TableSource& textGroups = tables[kTextGroupTable];
    // Indexed by text id: row n of the text table gives the mask of text n, so the rows must stay
    // in order.
    std::vector<int64_t> textMasks;
    for (const std::vector<int64_t>& row : textGroups.rows)
        textMasks.push_back(maskOf(masks, row[0] & 0xFF));
    const std::filesystem::path listFile = contentDir / "check" / "textfit.txt";
    pack.add("$check", compileList(listFile, symbols, maskOf(masks, kCheckGroup), textMasks), {listFile, 0});
}

}  // namespace TextFitList
