/*
 * Builds the sound bank resource from bank.txt and the recipe files it names. Each bank line fills
 * one entry of a fixed array indexed by slot; its clip is either made at once from a recipe or
 * borrowed from a slot already read, which is why the order of lines matters. Once the lines are
 * read, the slots are checked against the sound group and mask tables, and only then is the bank
 * built and added to the pack. The first broken rule throws, so the pack gets no partial bank.
 */
#include "SoundCompiler.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "AudioBank.h"
#include "OggClip.h"
#include "SoundRecipe.h"
#include "SoundSynth.h"
#include "SourceText.h"
#include "TableSource.h"
#include "WavClip.h"

namespace SoundCompiler {
namespace {

struct BankLine {
    int slot = 0;
    std::string name;
    std::vector<std::string> words;
    SourceLocation where;
};

// Both bounds are allowed values. The caller's label in what opens the message, as in "priority
// '300' is not a number from 0 to 255".
int wordNumber(const std::string& word, int low, int high, const std::string& what,
               const SourceLocation& where) {
    std::optional<int64_t> value = SourceText::parseNumber(word);
    if (!value || *value < low || *value > high)
        throw ContentError(where, what + " '" + word + "' is not a number from " + std::to_string(low) +
                                      " to " + std::to_string(high));
    return static_cast<int>(*value);
}

// Synthesises or encodes the recipe named by the bank line.
void makeClip(AudioBankEntry& entry, const std::filesystem::path& soundDir, const std::string& recipe,
              int slot) {
    std::filesystem::path path = soundDir / recipe;
    if (!std::filesystem::is_regular_file(path))
        throw ContentError(entry.where, "recipe '" + recipe + "' does not exist");
    entry.recipe = {path, 0};
    if (path.extension() == ".sound") {
        entry.mediaType = AudioBank::kMediaWav;
        entry.clip = WavClip::encode(SoundSynth::renderEffect(SoundRecipe::readEffect(path)));
    } else if (path.extension() == ".music") {
        // The renderer takes entry.loop, so the caller must have set it before this call.
        entry.mediaType = AudioBank::kMediaOgg;
        MusicRecipe music = SoundRecipe::readMusic(path);
        // Slot + 1 gives each music slot its own stream serial number, and the same one on every
        // build. An empty clip is how the encoder reports that it could not be set up.
        entry.clip = OggClip::encode(SoundSynth::renderMusic(music, entry.loop),
                                     static_cast<float>(music.quality), slot + 1);
        if (entry.clip.empty()) throw ContentError(entry.recipe, "the vorbis encoder refused the music");
    } else {
        throw ContentError(entry.where, "a recipe is a .sound (effect) or .music file");
    }
}

// The source of a database table, found by its number prefix ("07-").
std::filesystem::path tableSourcePath(const std::filesystem::path& contentDir, int number) {
    // The number is padded to two digits, so table 7 is looked up as "07-" and a file starting
    // with "7-" is not found.
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%02d-", number);
    std::filesystem::path tables = contentDir / "database" / "tables";
    // Directory order is unspecified, so the lookup relies on there being one .table file for each
    // prefix.
    for (const auto& entry : std::filesystem::directory_iterator(tables)) {
        std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && entry.path().extension() == ".table") return entry.path();
    }
    throw ContentError({tables, 0}, "no source of table " + std::to_string(number));
}

constexpr int kSoundGroupTable = 7;
constexpr int kGroupMaskTable = 8;

// Follows each present sound from its slot to its group and on to the group's mask. If row 3 of
// the group table holds 2, then row 2 of the mask table must have a first cell other than 0.
void checkSoundGroups(const std::filesystem::path& contentDir, const Symbols& symbols,
                      const std::vector<AudioBankEntry>& entries, const std::vector<std::string>& names) {
    std::filesystem::path groupsPath = tableSourcePath(contentDir, kSoundGroupTable);
    TableSource groups = TableSourceReader::read(groupsPath, symbols);
    TableSource masks = TableSourceReader::read(tableSourcePath(contentDir, kGroupMaskTable), symbols);
    // Rows are counted against the whole bank, unused slots included, because the row number is
    // the slot number.
    if (groups.rows.size() != entries.size())
        throw ContentError({groupsPath, 0},
                           "the sound group table has " + std::to_string(groups.rows.size()) +
                               " rows; the sound bank has " + std::to_string(entries.size()) + " slots");
    for (size_t slot = 0; slot < entries.size(); ++slot) {
        if (!entries[slot].present) continue;
        // An empty row counts as group 0.
        int64_t group = groups.rows[slot].empty() ? 0 : groups.rows[slot][0];
        // The range tests come before the indexing; a negative group or one past the last mask row
        // is reported like an empty mask.
        bool masked = group >= 0 && static_cast<size_t>(group) < masks.rows.size() &&
                      !masks.rows[static_cast<size_t>(group)].empty() &&
                      masks.rows[static_cast<size_t>(group)][0] != 0;
        if (!masked)
            throw ContentError({groupsPath, 0}, "row " + std::to_string(slot) + " (sound '" + names[slot] +
                                                    "') names group " + std::to_string(group) +
                                                    ", whose mask is empty: the sound would never load");
    }
}

}  // namespace

void compile(const std::filesystem::path& contentDir, const Symbols& symbols, ContentPack& pack) {
    std::filesystem::path soundDir = contentDir / "sound";
    std::filesystem::path bankPath = soundDir / "bank.txt";
    // Both vectors have their full size from the start, so the entry reference taken for a line
    // stays valid. Slots that no line names keep present false.
    std::vector<std::string> names(AudioBank::kSlotCount);
    std::vector<AudioBankEntry> entries(AudioBank::kSlotCount);
    std::map<std::string, int> slotsByName;
    int lastSlot = -1;
    for (const SourceLine& line : SourceText::readLines(bankPath)) {
        std::vector<std::string> words = SourceText::words(line.text);
        if (words.empty()) continue;
        if (words.size() != 6)
            throw ContentError(line.where, "expected: SLOT NAME CHANNEL PRIORITY PLAYS SOURCE");
        int slot = wordNumber(words[0], 0, AudioBank::kSlotCount - 1, "slot", line.where);
        AudioBankEntry& entry = entries[static_cast<size_t>(slot)];
        // present is tested before it is set below, which is how a second line for the same slot
        // is caught.
        if (entry.present) throw ContentError(line.where, "slot " + words[0] + " is given twice");
        // emplace leaves an existing name alone and returns false, so one call both records the
        // name and finds a duplicate.
        if (!slotsByName.emplace(words[1], slot).second)
            throw ContentError(line.where, "the name '" + words[1] + "' is given twice");
        entry.present = true;
        entry.where = line.where;
        names[static_cast<size_t>(slot)] = words[1];
        if (words[2] != "effect" && words[2] != "music")
            throw ContentError(line.where, "the channel is 'effect' or 'music'");
        entry.channel = words[2] == "music" ? AudioBank::kChannelMusic : AudioBank::kChannelEffect;
        entry.priority = wordNumber(words[3], 0, 255, "priority", line.where);
        if (words[4] != "once" && words[4] != "loop")
            throw ContentError(line.where, "plays 'once' or 'loop'");
        entry.loop = words[4] == "loop";
        const std::string& source = words[5];
        if (source.front() == '=') {
            auto lender = slotsByName.find(source.substr(1));
            // The line's own name is already in the map, so the >= test is what stops a slot from
            // borrowing from itself. A name from a later line is not in the map yet, and a lender
            // with a higher slot number is refused even if its line came first.
            if (lender == slotsByName.end() || lender->second >= slot)
                throw ContentError(line.where, "'" + source.substr(1) + "' is not an earlier slot");
            // The borrower records the lender's slot and media type and gets no clip here.
            entry.source = lender->second;
            entry.mediaType = entries[static_cast<size_t>(lender->second)].mediaType;
        } else {
            makeClip(entry, soundDir, source, slot);
        }
        // After the loop, a lastSlot still at -1 means that the file had no entries, only blank
        // lines.
        lastSlot = std::max(lastSlot, slot);
    }
    if (lastSlot < 0) throw ContentError({bankPath, 0}, "the bank names no sound");
    // This runs after the loop because it needs every slot's present flag and name.
    checkSoundGroups(contentDir, symbols, entries, names);
    pack.add("audio", AudioBank::build(entries), {bankPath, 0}, ContentPack::ReadMode::Streamed);
}

}  // namespace SoundCompiler
