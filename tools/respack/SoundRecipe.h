// Sound recipes: the readable sources of the game's sounds. An effect recipe lists tones, each a
// waveform sounding from a start time for a length with a pitch (or a glide) and an envelope. A
// music recipe gives a tempo, instruments and tracks of notes. SoundSynth renders both.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "ContentError.h"

enum class Waveform { Sine, Square, Triangle, Saw, Noise };
// How a sound fades over its length after the attack: holds and ends with a short fade (Flat),
// falls in a straight line (Fade), or dies away exponentially (Decay).
enum class EnvelopeShape { Flat, Fade, Decay };

struct Voice {
    Waveform wave = Waveform::Sine;
    double volume = 0.5;  // 0 to 1
    double attackMs = 3;  // rise from silence to full volume
    EnvelopeShape shape = EnvelopeShape::Decay;
    double vibratoHz = 0;     // pitch wobble rate (0: none)
    double vibratoCents = 0;  // pitch wobble depth
};

struct Tone {
    Voice voice;
    double startMs = 0;
    double lengthMs = 0;
    double fromHz = 0;  // unused for noise
    double toHz = 0;    // equal to fromHz when the pitch does not glide
    SourceLocation where;
};

struct EffectRecipe {
    std::vector<Tone> tones;
};

// One note or chord of a track, timed in beats.
struct Note {
    std::vector<double> pitchesHz;  // empty for a rest
    double startBeat = 0;
    double beats = 1;
};

struct Track {
    std::string instrument;
    Voice voice;
    double gate = 0.9;  // the part of each note's length that sounds
    std::vector<Note> notes;
    double lengthBeats = 0;
};

struct MusicRecipe {
    double tempo = 100;      // beats per minute
    double lengthBeats = 0;  // the piece's length; 0: the longest track's
    double quality = 0.2;    // vorbis encoder quality, -0.1 to 1
    std::vector<Track> tracks;
    SourceLocation where;  // the file, for errors about the whole piece
};

namespace SoundRecipe {

// A pitch: a note name with its octave ("C5", "F#3", "Bb2"; A4 = 440 Hz) or a frequency in Hz.
// Zero when the word is neither.
double parsePitch(const std::string& word);

// Reads an effect recipe (".sound") or a music recipe (".music"); a ContentError names the line
// of the first broken rule.
EffectRecipe readEffect(const std::filesystem::path& path);
MusicRecipe readMusic(const std::filesystem::path& path);

}  // namespace SoundRecipe
