#include "SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace SoundSynth {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr int kMaxHarmonics = 16;
constexpr double kEndFadeMs = 6;
constexpr double kEdgeFadeMs = 8;
// Every clip is scaled to one loudness, its loudest sample at this part of full scale: effects
// high, since 8-bit samples lose quiet detail to noise; music, which plays under the game for long
// stretches, a little lower. Both stay clear of clipping.
constexpr double kEffectPeak = 0.85;
constexpr double kMusicPeak = 0.7;

// One period of the waveform at phase (0 to 2 pi), built from its harmonics below half the sample
// rate so that high notes do not alias into harsh tones.
double waveSample(Waveform wave, double sinPhase, double cosPhase, double hz) {
    if (wave == Waveform::Sine) return sinPhase;
    int harmonics = std::clamp(static_cast<int>(kSampleRate / 2 / std::max(hz, 1.0)), 1, kMaxHarmonics);
    // sin(k x) by the recurrence sin((k + 1) x) = 2 cos(x) sin(k x) - sin((k - 1) x).
    const double twoCos = 2 * cosPhase;
    double previous = 0;
    double current = sinPhase;
    double sum = 0;
    for (int k = 1; k <= harmonics; ++k) {
        if (wave == Waveform::Saw) {
            sum += current / k;
        } else if (k % 2 == 1) {
            double sign = wave == Waveform::Triangle && (k / 2) % 2 == 1 ? -1.0 : 1.0;
            sum += wave == Waveform::Triangle ? sign * current / (k * k) : current / k;
        }
        double next = twoCos * current - previous;
        previous = current;
        current = next;
    }
    switch (wave) {
        case Waveform::Square:
            return sum * 4 / std::numbers::pi * 0.8;
        case Waveform::Triangle:
            return sum * 8 / (std::numbers::pi * std::numbers::pi);
        default:
            return sum * 2 / std::numbers::pi * 0.8;
    }
}

double envelope(const Voice& voice, double t, double length) {
    double attack = std::min(voice.attackMs / 1000, length / 2);
    if (t < attack) return t / attack;
    double rest = length - attack;
    double u = rest > 0 ? (t - attack) / rest : 1;
    double level = 1;
    if (voice.shape == EnvelopeShape::Fade) level = 1 - u;
    if (voice.shape == EnvelopeShape::Decay) level = std::exp(-4.5 * u);
    double untilEnd = length - t;
    double endFade = kEndFadeMs / 1000;
    if (untilEnd < endFade) level *= std::max(0.0, untilEnd / endFade);
    return level;
}

// The phase of a tone as a point on the unit circle, turned on by each sample's angle; the sine
// and cosine of a steady pitch's step are worked out once.
class Phasor {
public:
    double sine() const { return sin_; }
    double cosine() const { return cos_; }
    void advance(double hz) {
        if (hz != stepHz_) {
            stepHz_ = hz;
            stepSin_ = std::sin(kTwoPi * hz / kSampleRate);
            stepCos_ = std::cos(kTwoPi * hz / kSampleRate);
        }
        const double turnedSin = sin_ * stepCos_ + cos_ * stepSin_;
        cos_ = cos_ * stepCos_ - sin_ * stepSin_;
        sin_ = turnedSin;
        if (++sinceNormalised_ == kNormaliseEvery) {
            // Rounding would slowly change the radius; keep it at 1.
            const double radius = std::sqrt(sin_ * sin_ + cos_ * cos_);
            sin_ /= radius;
            cos_ /= radius;
            sinceNormalised_ = 0;
        }
    }

private:
    static constexpr int kNormaliseEvery = 512;
    double sin_ = 0;
    double cos_ = 1;
    double stepHz_ = -1;
    double stepSin_ = 0;
    double stepCos_ = 1;
    int sinceNormalised_ = 0;
};

// Adds one sounding pitch (or noise) to the samples from `start` on; `wrap` folds samples past
// the end back to the start, otherwise the buffer grows.
void addTone(std::vector<double>& out, const Voice& voice, int64_t start, double lengthSeconds, double fromHz,
             double toHz, double gain, bool wrap, uint32_t seed) {
    int64_t count = static_cast<int64_t>(std::ceil(lengthSeconds * kSampleRate));
    if (!wrap && static_cast<int64_t>(out.size()) < start + count)
        out.resize(static_cast<size_t>(start + count));
    Phasor phasor;
    // A glide moves the pitch by the same ratio every sample.
    double glideHz = fromHz;
    const double glideStep = fromHz > 0 && toHz != fromHz && count > 0
                                 ? std::pow(toHz / fromHz, 1.0 / (lengthSeconds * kSampleRate))
                                 : 1.0;
    uint32_t noise = seed * 2654435761u + 12345u;
    double filtered = 0;
    // A pitched noise is noise through a one-pole low-pass at that pitch: low pitches rumble.
    double smoothing = fromHz > 0 ? 1 - std::exp(-kTwoPi * fromHz / kSampleRate) : 1;
    for (int64_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double hz = glideHz;
        glideHz *= glideStep;
        if (voice.vibratoHz > 0)
            hz *= std::exp2(voice.vibratoCents / 1200 * std::sin(kTwoPi * voice.vibratoHz * t));
        double value;
        if (voice.wave == Waveform::Noise) {
            noise = noise * 1664525u + 1013904223u;
            double white = static_cast<double>(noise >> 8) / (1 << 23) - 1;
            filtered += smoothing * (white - filtered);
            value = filtered * (fromHz > 0 ? 1.6 : 1.0);
        } else {
            value = waveSample(voice.wave, phasor.sine(), phasor.cosine(), hz);
            phasor.advance(hz);
        }
        int64_t at = start + i;
        if (wrap) at %= static_cast<int64_t>(out.size());
        out[static_cast<size_t>(at)] += value * gain * voice.volume * envelope(voice, t, lengthSeconds);
    }
}

std::vector<float> normalised(const std::vector<double>& mixed, double targetPeak) {
    double peak = 0;
    for (double value : mixed)
        peak = std::max(peak, std::abs(value));
    double scale = peak > 0 ? targetPeak / peak : 1;
    std::vector<float> out(mixed.size());
    for (size_t i = 0; i < mixed.size(); ++i)
        out[i] = static_cast<float>(mixed[i] * scale);
    return out;
}

}  // namespace

std::vector<float> renderEffect(const EffectRecipe& effect) {
    std::vector<double> mixed;
    uint32_t seed = 1;
    for (const Tone& tone : effect.tones) {
        int64_t start = static_cast<int64_t>(std::llround(tone.startMs / 1000 * kSampleRate));
        addTone(mixed, tone.voice, start, tone.lengthMs / 1000, tone.fromHz, tone.toHz, 1.0, false, seed++);
    }
    if (mixed.size() % 2 == 1) mixed.push_back(0);
    return normalised(mixed, kEffectPeak);
}

std::vector<float> renderMusic(const MusicRecipe& music, bool loops) {
    double beatSeconds = 60 / music.tempo;
    double longestBeats = 0;
    for (const Track& track : music.tracks)
        longestBeats = std::max(longestBeats, track.lengthBeats);
    double beats = loops ? music.lengthBeats : std::max(music.lengthBeats, longestBeats);
    auto blocksFor = [](double seconds) {
        return static_cast<int64_t>(std::ceil(seconds * kSampleRate / kMusicBlockSamples - 1e-9));
    };
    int64_t total = std::max<int64_t>(1, blocksFor(beats * beatSeconds)) * kMusicBlockSamples;
    if (loops) beatSeconds = static_cast<double>(total) / kSampleRate / beats;

    std::vector<double> mixed(static_cast<size_t>(total), 0.0);
    uint32_t seed = 1;
    for (const Track& track : music.tracks) {
        for (const Note& note : track.notes) {
            int64_t start = static_cast<int64_t>(std::llround(note.startBeat * beatSeconds * kSampleRate));
            if (loops) start %= total;
            double gain = 1 / std::sqrt(static_cast<double>(note.pitchesHz.size()));
            for (double hz : note.pitchesHz)
                addTone(mixed, track.voice, start, note.beats * track.gate * beatSeconds, hz, hz, gain, loops,
                        seed++);
        }
    }
    // The player leaves one block of silence where a clip ends or wraps; the music meets that
    // silence through short fades at both ends, so it does not click.
    const size_t fade = std::min(mixed.size() / 2, static_cast<size_t>(kEdgeFadeMs / 1000 * kSampleRate));
    for (size_t i = 0; i < fade; ++i) {
        double level = static_cast<double>(i) / static_cast<double>(fade);
        mixed[i] *= level;
        mixed[mixed.size() - 1 - i] *= level;
    }
    if (!loops)
        mixed.resize(static_cast<size_t>(blocksFor(static_cast<double>(mixed.size()) / kSampleRate) *
                                         kMusicBlockSamples),
                     0.0);
    return normalised(mixed, kMusicPeak);
}

}  // namespace SoundSynth
