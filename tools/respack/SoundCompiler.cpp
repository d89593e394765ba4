#include "SoundCompiler.h"

#include <map>
#include <string>
#include <vector>

#include "AudioBank.h"
#include "OggClip.h"
#include "SoundRecipe.h"
#include "SoundSynth.h"
#include "SourceText.h"
#include "WavClip.h"

namespace SoundCompiler {
namespace {

struct BankLine {
    int slot = 0;
    std::string name;
    std::vector<std::string> words;
    SourceLocation where;
};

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
        entry.mediaType = AudioBank::kMediaOgg;
        MusicRecipe music = SoundRecipe::readMusic(path);
        entry.clip = OggClip::encode(SoundSynth::renderMusic(music, entry.loop),
                                     static_cast<float>(music.quality), slot + 1);
        if (entry.clip.empty()) throw ContentError(entry.recipe, "the vorbis encoder refused the music");
    } else {
        throw ContentError(entry.where, "a recipe is a .sound (effect) or .music file");
    }
}

}  // namespace

void compile(const std::filesystem::path& soundDir, ContentPack& pack) {
    std::filesystem::path bankPath = soundDir / "bank.txt";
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
        if (entry.present) throw ContentError(line.where, "slot " + words[0] + " is given twice");
        if (!slotsByName.emplace(words[1], slot).second)
            throw ContentError(line.where, "the name '" + words[1] + "' is given twice");
        entry.present = true;
        entry.where = line.where;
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
            if (lender == slotsByName.end() || lender->second >= slot)
                throw ContentError(line.where, "'" + source.substr(1) + "' is not an earlier slot");
            entry.source = lender->second;
            entry.mediaType = entries[static_cast<size_t>(lender->second)].mediaType;
        } else {
            makeClip(entry, soundDir, source, slot);
        }
        lastSlot = std::max(lastSlot, slot);
    }
    if (lastSlot < 0) throw ContentError({bankPath, 0}, "the bank names no sound");
    pack.add("audio", AudioBank::build(entries), {bankPath, 0}, ContentPack::ReadMode::Streamed);
}

}  // namespace SoundCompiler
