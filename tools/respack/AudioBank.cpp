/*
 * Turns a list of sound slots into one byte array that starts with a fixed header and the entry
 * count. The slots are walked in order, and a present one is checked before its bytes are written,
 * so a bad entry ends the run with a ContentError and no partial bank is returned. The check gets
 * the whole list and a slot number instead of one entry, because a slot may borrow the clip of an
 * earlier one.
 */
#include "AudioBank.h"

#include <string>

#include "OggClip.h"
#include "WavClip.h"

namespace AudioBank {
namespace {

constexpr uint8_t kHeader[3] = {'V', 'S', 'B'};

void checkEntry(const std::vector<AudioBankEntry>& entries, size_t slot) {
    const AudioBankEntry& entry = entries[slot];
    if (entry.channel != kChannelEffect && entry.channel != kChannelMusic)
        throw ContentError(entry.where, "the channel is 0 (effect) or 1 (music)");
    if (entry.priority < 0 || entry.priority > 255)
        throw ContentError(entry.where, "the priority is 0 to 255");
    if (entry.mediaType != kMediaWav && entry.mediaType != kMediaOgg)
        throw ContentError(entry.where, "the game plays WAV (2) and Ogg Vorbis (4) clips only");
    if (entry.source != -1) {
        // The game reads a shared clip at its lender's offset while walking the bank forward, so
        // the lender must come first and hold the clip itself.
        if (entry.source < 0 || static_cast<size_t>(entry.source) >= slot)
            throw ContentError(entry.where, "a shared clip comes from an earlier slot");
        // Sharing goes one step deep: if slot 3 holds a clip, slot 5 may name 3, but slot 7 may
        // not name 5, whose own source is 3 and not -1.
        const AudioBankEntry& lender = entries[static_cast<size_t>(entry.source)];
        if (!lender.present || lender.source != -1)
            throw ContentError(entry.where,
                               "slot " + std::to_string(entry.source) + " has no clip of its own to share");
        if (lender.mediaType != entry.mediaType)
            throw ContentError(entry.where, "a shared clip keeps the media type of its slot");
        if (!entry.clip.empty())
            throw ContentError(entry.where, "a slot that shares a clip has none of its own");
        return;
    }
    if (entry.clip.empty()) throw ContentError(entry.where, "the slot has no clip");
    std::string problem =
        entry.mediaType == kMediaWav ? WavClip::check(entry.clip) : OggClip::check(entry.clip);
    // An empty string from the clip check means no problem; otherwise the error points at the
    // recipe if one is set, else at the bank line.
    if (!problem.empty()) throw ContentError(entry.recipe.file.empty() ? entry.where : entry.recipe, problem);
}

// Writes the highest byte first: 300 becomes 0, 0, 1, 44.
void put32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

}  // namespace

std::vector<uint8_t> build(const std::vector<AudioBankEntry>& entries) {
    // With 27 or more entries index 26 exists, so the error can name the first surplus slot. The
    // limit also lets the count fit in one byte.
    if (entries.size() > static_cast<size_t>(kSlotCount))
        throw ContentError(entries[kSlotCount].where, "the bank holds at most 26 sound slots");
    std::vector<uint8_t> out(kHeader, kHeader + sizeof kHeader);
    out.push_back(static_cast<uint8_t>(entries.size()));
    for (size_t slot = 0; slot < entries.size(); ++slot) {
        const AudioBankEntry& entry = entries[slot];
        if (!entry.present) {
            out.push_back(0);
            continue;
        }
        checkEntry(entries, slot);
        out.push_back(1);
        out.push_back(entry.loop ? 1 : 0);
        out.push_back(static_cast<uint8_t>(entry.channel));
        out.push_back(static_cast<uint8_t>(entry.mediaType));
        out.push_back(static_cast<uint8_t>(entry.priority));
        out.push_back(0);  // flag: kept by the game, not used
        // -1 is stored as 0xFF. A lender's number is at most 24 in a bank of 26 slots, so it fits
        // a signed byte.
        out.push_back(static_cast<uint8_t>(static_cast<int8_t>(entry.source)));
        if (entry.source != -1) continue;
        put32(out, static_cast<uint32_t>(entry.clip.size()));
        out.insert(out.end(), entry.clip.begin(), entry.clip.end());
        if (static_cast<int64_t>(out.size()) > kMaxBankBytes)
            throw ContentError(entry.where, "the sounds up to this slot take " + std::to_string(out.size()) +
                                                " bytes; the bank holds at most " +
                                                std::to_string(kMaxBankBytes));
    }
    return out;
}

}  // namespace AudioBank
