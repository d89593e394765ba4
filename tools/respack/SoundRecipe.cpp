/*
 * Parses the line-based recipes of effects and music into structures for the synthesiser, with
 * each number range-checked as it is read. A line is cut into words, its first word selects the
 * reader, and key=value settings go first to the voice parser shared by tones and instruments,
 * then to the caller's own keys. Music is read in order: an instrument line creates a track, and
 * later track lines append notes to it, so an instrument must come before its notes. Errors throw
 * a ContentError with the line at fault, or the file when something is absent from it as a whole.
 */
#include "SoundRecipe.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>

#include "SourceText.h"

namespace SoundRecipe {
namespace {

constexpr double kMaxEffectMs = 4000;
constexpr double kMaxMusicBeats = 512;

// The words of a recipe line. A '#' that begins a word starts a comment; inside a word it is a
// sharp ("F#4").
std::vector<std::string> recipeWords(const std::string& text) {
    std::vector<std::string> found;
    std::string word;
    for (char c : text) {
        // "C5 F#4 # end" gives C5 and F#4: the first '#' is inside a word, the second begins one
        // and drops the rest of the line.
        if (c == '#' && word.empty()) break;
        if (c == ' ' || c == '\t') {
            if (!word.empty()) found.push_back(std::move(word));
            // A moved-from string has an unspecified value, so it is cleared before the next word
            // is gathered.
            word.clear();
        } else {
            word.push_back(c);
        }
    }
    if (!word.empty()) found.push_back(std::move(word));
    return found;
}

std::optional<double> parseDecimal(const std::string& word) {
    if (word.empty()) return std::nullopt;
    char* end = nullptr;
    double value = std::strtod(word.c_str(), &end);
    // The whole word must be used up, so "12ms" is refused. Infinity and NaN are refused too; a
    // NaN would otherwise slip through decimalIn(), since it compares false with both bounds.
    if (end != word.c_str() + word.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// A number as people write it: "0.001", "64", "-0.1".
std::string shortNumber(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// The bounds themselves are allowed.
double decimalIn(const std::string& word, double low, double high, const std::string& what,
                 const SourceLocation& where) {
    std::optional<double> value = parseDecimal(word);
    if (!value || *value < low || *value > high) {
        throw ContentError(where, what + " '" + word + "' is not a number from " + shortNumber(low) + " to " +
                                      shortNumber(high));
    }
    return *value;
}

double pitchOf(const std::string& word, const SourceLocation& where) {
    double hz = parsePitch(word);
    // parsePitch() answers 0 for a word it cannot read, so the lower bound catches bad spelling
    // and too low a pitch alike. C0, about 16.4 Hz, is refused while E0, about 20.6 Hz, passes.
    // The upper bound lies just below half of the music's 22050 Hz sample rate, the highest
    // frequency such a stream can carry.
    if (hz < 20 || hz > 11000)
        throw ContentError(where, "'" + word +
                                      "' is not a pitch from 20 to 11000 Hz (a note name such as "
                                      "C5 or F#3, or a frequency)");
    return hz;
}

Waveform waveOf(const std::string& word, const SourceLocation& where) {
    static const std::map<std::string, Waveform> waves = {{"sine", Waveform::Sine},
                                                          {"square", Waveform::Square},
                                                          {"triangle", Waveform::Triangle},
                                                          {"saw", Waveform::Saw},
                                                          {"noise", Waveform::Noise}};
    auto found = waves.find(word);
    if (found == waves.end())
        throw ContentError(where, "unknown waveform '" + word + "' (sine, square, triangle, saw, noise)");
    return found->second;
}

EnvelopeShape shapeOf(const std::string& word, const SourceLocation& where) {
    if (word == "flat") return EnvelopeShape::Flat;
    if (word == "fade") return EnvelopeShape::Fade;
    if (word == "decay") return EnvelopeShape::Decay;
    throw ContentError(where, "unknown shape '" + word + "' (flat, fade, decay)");
}

// Splits "key=value"; a word without '=' is an error.
std::pair<std::string, std::string> keyValue(const std::string& word, const SourceLocation& where) {
    // An '=' in first place would leave an empty key, so it is refused. The value may be empty;
    // its own parser decides on that.
    size_t equals = word.find('=');
    if (equals == std::string::npos || equals == 0)
        throw ContentError(where, "expected key=value, found '" + word + "'");
    return {word.substr(0, equals), word.substr(equals + 1)};
}

// Applies a voice setting; false when the key is not one.
bool setVoice(Voice& voice, const std::string& key, const std::string& value, const SourceLocation& where) {
    if (key == "wave") {
        voice.wave = waveOf(value, where);
    } else if (key == "volume") {
        // Written as a percentage, kept as a fraction: 80 becomes 0.8.
        voice.volume = decimalIn(value, 0, 100, "volume", where) / 100;
    } else if (key == "attack") {
        voice.attackMs = decimalIn(value, 0, 2000, "attack", where);
    } else if (key == "shape") {
        voice.shape = shapeOf(value, where);
    } else if (key == "vibrato") {
        // The first comma splits the pair, so in "5,20,1" the depth would be "20,1", which is not
        // a number.
        size_t comma = value.find(',');
        if (comma == std::string::npos) throw ContentError(where, "vibrato is RATE_HZ,DEPTH_CENTS");
        voice.vibratoHz = decimalIn(value.substr(0, comma), 0, 30, "vibrato rate", where);
        voice.vibratoCents = decimalIn(value.substr(comma + 1), 0, 200, "vibrato depth", where);
    } else {
        return false;
    }
    return true;
}

// Settings may come in any order, and a repeated key takes its last value. The rules that join
// several settings wait until the words have been read.
Tone readTone(const std::vector<std::string>& words, const SourceLocation& where) {
    if (words.size() < 2) throw ContentError(where, "a tone names its waveform: tone WAVE key=value ...");
    Tone tone;
    tone.where = where;
    tone.voice.wave = waveOf(words[1], where);
    bool hasLength = false;
    bool hasPitch = false;
    for (size_t i = 2; i < words.size(); ++i) {
        auto [key, value] = keyValue(words[i], where);
        // setVoice() would accept this key and override the waveform already given, so it is
        // stopped first. An instrument does use wave=.
        if (key == "wave") throw ContentError(where, "the waveform is the word after 'tone'");
        if (setVoice(tone.voice, key, value, where)) continue;
        if (key == "start") {
            tone.startMs = decimalIn(value, 0, kMaxEffectMs, "start", where);
        } else if (key == "length") {
            tone.lengthMs = decimalIn(value, 1, kMaxEffectMs, "length", where);
            hasLength = true;
        } else if (key == "pitch") {
            size_t dots = value.find("..");
            // "C5..C6" glides from one pitch to the other. Without dots the substring is the whole
            // value, and both ends get the same pitch.
            tone.fromHz = pitchOf(value.substr(0, dots), where);
            tone.toHz = dots == std::string::npos ? tone.fromHz : pitchOf(value.substr(dots + 2), where);
            hasPitch = true;
        } else {
            throw ContentError(where, "unknown tone setting '" + key + "'");
        }
    }
    if (!hasLength) throw ContentError(where, "a tone needs length=MS");
    // Noise may still be given a pitch; it is merely not required.
    if (!hasPitch && tone.voice.wave != Waveform::Noise)
        throw ContentError(where, "a tone needs pitch=P or pitch=P..Q (only noise has none)");
    // Each value can be in range while the sum is not: start=3000 with length=2000 would end at
    // 5000 ms.
    if (tone.startMs + tone.lengthMs > kMaxEffectMs)
        throw ContentError(where, "an effect lasts at most 4000 ms");
    return tone;
}

// "C5", "C5+E5*2", "-/2": pitches joined by '+', then '*N' and '/N' scaling one beat.
Note readNote(const std::string& word, const SourceLocation& where) {
    size_t timing = word.find_first_of("*/");
    std::string pitches = word.substr(0, timing);
    Note note;
    // Factors apply from left to right: "C5*3/2" multiplies the beats by 3, then divides by 2, for
    // 1.5 times the starting length. The lower bound of 0.001 keeps a division by zero out, and a
    // bare "C5*" fails because an empty factor is not a number.
    if (timing != std::string::npos) {
        std::string rest = word.substr(timing);
        while (!rest.empty()) {
            char op = rest[0];
            size_t next = rest.find_first_of("*/", 1);
            double factor =
                decimalIn(rest.substr(1, next == std::string::npos ? std::string::npos : next - 1), 0.001, 64,
                          "note length factor", where);
            note.beats = op == '*' ? note.beats * factor : note.beats / factor;
            rest = next == std::string::npos ? std::string() : rest.substr(next);
        }
    }
    if (pitches.empty()) throw ContentError(where, "note '" + word + "' has no pitch ('-' is a rest)");
    // A rest has to stand alone. It leaves pitchesHz empty, which readTrackLine() takes as its
    // sign.
    if (pitches != "-") {
        size_t from = 0;
        // The <= lets the loop run once more after a trailing '+', so "C5+" reaches pitchOf() with
        // an empty word and is refused.
        while (from <= pitches.size()) {
            size_t plus = pitches.find('+', from);
            // When no '+' is left, plus is npos and the count is still large enough to reach the
            // end of the word.
            note.pitchesHz.push_back(pitchOf(pitches.substr(from, plus - from), where));
            if (plus == std::string::npos) break;
            from = plus + 1;
        }
    }
    return note;
}

void readInstrument(MusicRecipe& music, const std::vector<std::string>& words, const SourceLocation& where) {
    if (words.size() < 2) throw ContentError(where, "instrument NAME key=value ...");
    // Names must be unique because track lines find their instrument by name alone.
    for (const Track& track : music.tracks) {
        if (track.instrument == words[1])
            throw ContentError(where, "instrument '" + words[1] + "' is defined twice");
    }
    Track track;
    track.instrument = words[1];
    for (size_t i = 2; i < words.size(); ++i) {
        auto [key, value] = keyValue(words[i], where);
        if (setVoice(track.voice, key, value, where)) continue;
        if (key != "gate") throw ContentError(where, "unknown instrument setting '" + key + "'");
        // Kept as a fraction like the volume: gate=90 becomes 0.9.
        track.gate = decimalIn(value, 1, 100, "gate", where) / 100;
    }
    music.tracks.push_back(track);
}

void readTrackLine(MusicRecipe& music, const std::vector<std::string>& words, const SourceLocation& where) {
    if (words.size() < 2) throw ContentError(where, "track INSTRUMENT NOTE ...");
    // The pointer stays valid because nothing is added to music.tracks while it is in use.
    Track* track = nullptr;
    for (Track& candidate : music.tracks) {
        if (candidate.instrument == words[1]) track = &candidate;
    }
    if (track == nullptr) throw ContentError(where, "instrument '" + words[1] + "' is not defined above");
    for (size_t i = 2; i < words.size(); ++i) {
        Note note = readNote(words[i], where);
        // The note starts where the track has got to, so several track lines for one instrument
        // follow on from each other. From beat 0, "C5 -/2 E5" puts C5 at 0 and E5 at 1.5; the rest
        // moves the position but is not stored.
        note.startBeat = track->lengthBeats;
        track->lengthBeats += note.beats;
        if (track->lengthBeats > kMaxMusicBeats) throw ContentError(where, "a track lasts at most 512 beats");
        if (!note.pitchesHz.empty()) track->notes.push_back(note);
    }
}

}  // namespace

// Reads a note name or a plain frequency and returns hertz, or 0 when the word is neither. The
// table gives semitones from A within an octave that starts at C: F#3 is -4 + 1 - 12 = -15
// semitones from A4, about 185 Hz. Letters are upper case, so "c5" is tried as a number and gives
// 0. No range is applied here; pitchOf() does that.
double parsePitch(const std::string& word) {
    static const std::map<char, int> semitones = {{'C', -9}, {'D', -7}, {'E', -5}, {'F', -4},
                                                  {'G', -2}, {'A', 0},  {'B', 2}};
    if (word.empty()) return 0;
    auto letter = semitones.find(word[0]);
    if (letter == semitones.end()) {
        std::optional<double> hz = parseDecimal(word);
        return hz ? *hz : 0;
    }
    size_t at = 1;
    int semitone = letter->second;
    // At most one sharp or flat is taken. A first 'B' is always the note, so "Bb3" reads as B
    // flat.
    if (at < word.size() && (word[at] == '#' || word[at] == 'b')) semitone += word[at++] == '#' ? 1 : -1;
    // Exactly one character may remain, a digit from 0 to 8. The length test comes first, so a
    // lone "C" returns before word[at] is looked at.
    if (at + 1 != word.size() || word[at] < '0' || word[at] > '8') return 0;
    int octave = word[at] - '0';
    return 440.0 * std::pow(2.0, (semitone + 12 * (octave - 4)) / 12.0);
}

// Each line left after blanks and comments is one tone, and the tones keep the order of the file.
EffectRecipe readEffect(const std::filesystem::path& path) {
    EffectRecipe effect;
    for (const SourceLine& line : SourceText::readLines(path)) {
        std::vector<std::string> words = recipeWords(line.text);
        if (words.empty()) continue;
        if (words[0] != "tone") throw ContentError(line.where, "expected 'tone', found '" + words[0] + "'");
        effect.tones.push_back(readTone(words, line.where));
    }
    if (effect.tones.empty()) throw ContentError({path, 0}, "an effect needs at least one tone");
    return effect;
}

MusicRecipe readMusic(const std::filesystem::path& path) {
    MusicRecipe music;
    music.where = {path, 0};
    for (const SourceLine& line : SourceText::readLines(path)) {
        std::vector<std::string> words = recipeWords(line.text);
        if (words.empty()) continue;
        const std::string& keyword = words[0];
        // A setting with a missing or extra word matches none of the single-value branches and
        // ends in the error that lists the accepted forms.
        bool single = words.size() == 2;
        if (keyword == "tempo" && single) {
            music.tempo = decimalIn(words[1], 30, 300, "tempo", line.where);
        } else if (keyword == "length" && single) {
            music.lengthBeats = decimalIn(words[1], 1, kMaxMusicBeats, "length", line.where);
        } else if (keyword == "quality" && single) {
            music.quality = decimalIn(words[1], -0.1, 1, "quality", line.where);
        } else if (keyword == "instrument") {
            readInstrument(music, words, line.where);
        } else if (keyword == "track") {
            readTrackLine(music, words, line.where);
        } else {
            throw ContentError(line.where, "expected tempo N, length BEATS, quality Q, instrument or track");
        }
    }
    double longest = 0;
    // Rests count towards a track's length as well.
    for (const Track& track : music.tracks)
        longest = std::max(longest, track.lengthBeats);
    if (longest == 0) throw ContentError(music.where, "the music has no notes");
    // Zero can only mean that no length was given, since a written one is at least 1. The longest
    // track then sets it; a written length stands whatever the tracks add up to.
    if (music.lengthBeats == 0) music.lengthBeats = longest;
    return music;
}

}  // namespace SoundRecipe
