#include "engine/audio/placeholder_music.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace engine {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr int kBars = 4;
constexpr int kBeatsPerBar = 4;
constexpr float kPeakLimit = 0.9f;

// Chords as degrees of the scale, one a bar.
struct Progression {
    std::array<int, kBars> degrees;
    bool minor;
};
constexpr std::array<Progression, 7> kProgressions{{
    {{0, 4, 5, 3}, false},  // I V vi IV
    {{0, 5, 3, 4}, false},  // I vi IV V
    {{5, 3, 0, 4}, false},  // vi IV I V
    {{0, 3, 5, 4}, false},  // I IV vi V
    {{0, 5, 2, 6}, true},   // i VI III VII
    {{0, 3, 5, 4}, true},   // i iv VI v
    {{0, 6, 5, 6}, true},   // i VII VI VII
}};
constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};

double Hz(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

// The loop's canvas: notes are added at times in seconds and wrap past the end to the start.
class Loop {
public:
    Loop(size_t frames, int rate) : samples_(frames), rate_(rate) {}

    // A note of summed partials (multiple of the pitch, gain): it rises over `attack`, fades with
    // time constant `decay` while held and `release` after its length.
    void Note(double start, double length, double hz, float gain, std::span<const std::array<float, 2>> partials,
              double attack, double decay, double release) {
        const size_t first = size_t(start * rate_);
        const size_t held = size_t(length * rate_);
        const size_t count = size_t((length + 5 * release) * rate_);
        // Rotating phasors and running envelope factors: no sine or exponential per sample.
        std::array<double, 4> re{}, im{}, stepRe{}, stepIm{};
        const size_t n = std::min(partials.size(), re.size());
        for (size_t p = 0; p < n; ++p) {
            const double w = kTwoPi * hz * partials[p][0] / rate_;
            re[p] = 1;
            stepRe[p] = std::cos(w);
            stepIm[p] = std::sin(w);
        }
        const double rise = 1.0 / std::max(1.0, attack * rate_);
        const double hold = std::exp(-1.0 / (decay * rate_)), fall = std::exp(-1.0 / (release * rate_));
        double ramp = 0, env = 1;
        for (size_t i = 0; i < count; ++i) {
            double v = 0;
            for (size_t p = 0; p < n; ++p) {
                v += partials[p][1] * im[p];
                const double r = re[p] * stepRe[p] - im[p] * stepIm[p];
                im[p] = re[p] * stepIm[p] + im[p] * stepRe[p];
                re[p] = r;
            }
            At(first + i) += float(v * env * std::min(1.0, ramp)) * gain;
            ramp += rise;
            env *= i < held ? hold : fall;
        }
    }

    // A drum hit: a pitch falling from `fromHz` to `toHz`, with noise, decaying fast.
    void Hit(double start, double fromHz, double toHz, float toneGain, float noiseGain, double decay, uint32_t& noise) {
        const size_t first = size_t(start * rate_);
        const size_t count = size_t(6 * decay * rate_);
        double phase = 0, previous = 0;
        for (size_t i = 0; i < count; ++i) {
            const double t = double(i) / rate_;
            const double hz = toHz + (fromHz - toHz) * std::exp(-t / 0.03);
            phase += hz / rate_;
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            const double white = double(noise >> 8) / double(1u << 23) - 1.0;
            const double bright = white - previous;  // a first difference leaves the hiss
            previous = white;
            const double env = std::min(1.0, t / 0.002) * std::exp(-t / decay);
            At(first + i) += float((toneGain * std::sin(kTwoPi * phase) + noiseGain * bright) * env);
        }
    }

    std::vector<float> Mixed(float rms) && {
        double sum = 0;
        float peak = 0;
        for (float s : samples_) {
            sum += double(s) * s;
            peak = std::max(peak, std::fabs(s));
        }
        const float now = float(std::sqrt(sum / double(samples_.size())));
        const float gain = now > 0 ? std::min(rms / now, kPeakLimit / peak) : 0.0f;
        for (float& s : samples_) s *= gain;
        return std::move(samples_);
    }

private:
    float& At(size_t i) { return samples_[i % samples_.size()]; }

    std::vector<float> samples_;
    int rate_;
};

// A slightly detuned second fundamental gives the pad its width.
constexpr std::array<std::array<float, 2>, 3> kPad{{{1, 1}, {1.003f, 0.7f}, {2, 0.2f}}};
constexpr std::array<std::array<float, 2>, 2> kBass{{{1, 1}, {2, 0.3f}}};
constexpr std::array<std::array<float, 2>, 3> kPluck{{{1, 1}, {3, 0.11f}, {5, 0.04f}}};

double BeatSeconds(uint32_t seed) { return 60.0 / (84 + double((seed >> 8) % 37)); }  // 84 to 120 bpm

}  // namespace

size_t MusicLoopFrames(uint32_t seed, int frequency) {
    return size_t(std::lround(BeatSeconds(seed) * kBeatsPerBar * kBars * frequency));
}

std::vector<float> SynthesizeMusicLoop(uint32_t seed, int frequency) {
    const Progression& progression = kProgressions[(seed >> 4) % kProgressions.size()];
    const auto& scale = progression.minor ? kMinor : kMajor;
    const int root = 45 + int(seed % 8);  // A2 to E3
    const double beat = BeatSeconds(seed);
    const double bar = beat * kBeatsPerBar;
    Loop loop(MusicLoopFrames(seed, frequency), frequency);
    uint32_t noise = seed | 1u;

    for (int b = 0; b < kBars; ++b) {
        const int degree = progression.degrees[size_t(b)];
        auto tone = [&](int step) { return root + 12 * ((degree + step) / 7) + scale[size_t((degree + step) % 7)]; };
        const std::array<int, 4> chord{tone(0), tone(2), tone(4), tone(7)};
        const double start = b * bar;
        // Pad: the triad an octave up, slowly in and out.
        for (int voice = 0; voice < 3; ++voice)
            loop.Note(start, bar, Hz(chord[size_t(voice)] + 12), 0.06f, kPad, 0.3, 4 * bar, 0.4);
        // Bass on beats one and three.
        for (int beatOf : {0, 2})
            loop.Note(start + beatOf * beat, beat * 1.5, Hz(chord[0] - 12), 0.35f, kBass, 0.01, 0.6, 0.08);
        // Arpeggio in eighths over the chord, two octaves up.
        for (int eighth = 0; eighth < 2 * kBeatsPerBar; ++eighth) {
            const int note = chord[size_t((eighth * 3 + b) % 4)] + 24;
            loop.Note(start + eighth * beat / 2, beat / 4, Hz(note), 0.06f, kPluck, 0.005, 0.12, 0.05);
        }
        // The beat: kick on one and three, snare on two and four, a soft hat on every eighth.
        for (int beatOf = 0; beatOf < kBeatsPerBar; ++beatOf) {
            const double at = start + beatOf * beat;
            if (beatOf % 2 == 0) loop.Hit(at, 140, 48, 0.55f, 0.0f, 0.12, noise);
            else loop.Hit(at, 220, 180, 0.12f, 0.18f, 0.07, noise);
            for (int half = 0; half < 2; ++half) loop.Hit(at + half * beat / 2, 0, 0, 0, 0.05f, 0.02, noise);
        }
    }
    return std::move(loop).Mixed(kMusicRms);
}

}  // namespace engine
