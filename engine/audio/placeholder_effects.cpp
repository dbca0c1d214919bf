/*
 * Picks a sound shape from the words in a path and synthesises it into a mono buffer. Each
 * generator writes a raw draft that may be too loud or start and stop abruptly; two shared passes
 * then limit the peak and fade the ends. Randomness comes from the seed alone, so equal arguments
 * repeat the same sound.
 */
#include "engine/audio/placeholder_effects.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kEdgeSeconds = 0.005f;
constexpr float kPeak = 0.8f;

struct Word {
    std::string_view word;  // lower case
    EffectShape shape;
};
// Checked in order: the first word found in the path decides.
constexpr std::array kWords = std::to_array<Word>({
    {"crash", EffectShape::Crash},  {"hit", EffectShape::Crash},      {"metal", EffectShape::Crash},
    {"skid", EffectShape::Skid},    {"tyre", EffectShape::Skid},      {"horn", EffectShape::Horn},
    {"siren", EffectShape::Horn},   {"sirene", EffectShape::Horn},    {"timer", EffectShape::Tick},
    {"tick", EffectShape::Tick},    {"electric", EffectShape::Crackle}, {"engine", EffectShape::Rumble},
    {"tunnel", EffectShape::Rumble}, {"loop", EffectShape::Rumble},   {"nearmiss", EffectShape::Whoosh},
    {"slide", EffectShape::Whoosh}, {"whoosh", EffectShape::Whoosh},  {"swipe", EffectShape::Whoosh},
    {"click", EffectShape::Click},  {"button", EffectShape::Click},   {"tap", EffectShape::Click},
});
constexpr std::array kOthers{EffectShape::Chime, EffectShape::Click, EffectShape::Whoosh};

// An xorshift generator giving values in [-1, 1). Its state must not be 0, which would repeat for
// ever, so the generators start it from seed | 1.
struct Noise {
    uint32_t state;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(state >> 8) / float(1u << 23) - 1.0f;
    }
};

// A resonant band-pass of the state-variable kind; stable for centres below a sixth of the rate.
struct BandPass {
    // The filter's memory between samples: each sound needs its own BandPass, stepped once per
    // sample in order.
    float low = 0, band = 0;
    float Step(float in, float centreHz, float q, int rate) {
        // The cap holds f at 1 or less, since the sine of 30 degrees is 0.5. At a rate of 8000 Hz,
        // centres above about 1333 Hz are held there.
        const float f = 2 * std::sin(3.14159265f * std::min(centreHz, rate / 6.0f) / float(rate));
        low += f * band;
        // The band / q term is the damping, so a higher q gives a narrower band that rings longer.
        const float high = in - low - band / q;
        band += f * high;
        return band;
    }
};

float Seconds(size_t i, int rate) { return float(i) / float(rate); }

void Click(uint32_t seed, int rate, std::span<float> out) {
    Noise noise{seed | 1u};
    const float hz = 1500.0f + float(seed % 1500);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(i, rate);
        // The 12 ms decay leaves under 1% after 60 ms, so the rest of a longer clip is almost
        // silent.
        out[i] = (0.6f * std::sin(kTwoPi * hz * t) + 0.3f * noise.Next()) * std::exp(-t / 0.012f);
    }
}

void Whoosh(uint32_t seed, int rate, std::span<float> out) {
    Noise noise{seed | 1u};
    BandPass filter;
    const float length = Seconds(out.size(), rate);
    for (size_t i = 0; i < out.size(); ++i) {
        const float p = Seconds(i, rate) / length;
        const float swell = std::sin(3.14159265f * p);
        // One swell drives both pitch and loudness: the centre climbs from 300 to 2800 Hz at
        // mid-clip and falls back. Squaring it makes the ends fade more softly.
        out[i] = 1.2f * filter.Step(noise.Next(), 300.0f + 2500.0f * swell, 2.0f, rate) * swell * swell;
    }
}

// Two bell notes a fifth apart, the second a little later.
void Chime(uint32_t seed, int rate, std::span<float> out) {
    // Raises 660 Hz by 0 to 6 semitones, so the base lies between 660 and about 933 Hz.
    const float base = 660.0f * std::pow(2.0f, float(seed % 7) / 12.0f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(i, rate);
        float v = 0;
        for (int n = 0; n < 2; ++n) {
            // Each note runs on its own clock, so the second gets a full attack and decay from
            // 0.12 s on.
            const float at = t - 0.12f * float(n);
            if (at < 0) continue;
            const float hz = base * (n == 0 ? 1.0f : 1.5f);
            const float env = std::min(1.0f, at / 0.003f) * std::exp(-at / 0.35f);
            // The overtone at 2.76 times the pitch is not a whole multiple, which sounds metallic.
            // It fades faster than the note, leaving a purer tail.
            v += env * (std::sin(kTwoPi * hz * at) + 0.3f * std::sin(kTwoPi * hz * 2.76f * at) * std::exp(-at / 0.08f));
        }
        out[i] = 0.3f * v;
    }
}

void Crash(uint32_t seed, int rate, std::span<float> out) {
    Noise noise{seed | 1u};
    float low = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(i, rate);
        low += 0.15f * (noise.Next() - low);
        // Multiplying two sines yields their difference and sum, 664 and 1710 Hz, which clash like
        // struck metal. The seed alters only the noise beneath.
        const float metal = 0.2f * std::sin(kTwoPi * 523.0f * t) * std::sin(kTwoPi * 1187.0f * t);
        out[i] = (1.6f * low + metal * std::exp(-t / 0.1f)) * std::min(1.0f, t / 0.002f) * std::exp(-t / 0.25f);
    }
}

// Squealing tyres: narrow noise near 1.5 kHz that wavers, held for the clip.
void Skid(uint32_t seed, int rate, std::span<float> out) {
    Noise noise{seed | 1u};
    BandPass filter;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(i, rate);
        // The centre sweeps between 1100 and 1700 Hz three times a second, while the loudness
        // flutters faster, at 11 Hz.
        const float centre = 1400.0f + 300.0f * std::sin(kTwoPi * 3.0f * t);
        out[i] = 1.5f * filter.Step(noise.Next(), centre, 8.0f, rate) * (0.8f + 0.2f * std::sin(kTwoPi * 11.0f * t));
    }
}

// Two reedy tones a third apart.
void Horn(uint32_t seed, int rate, std::span<float> out) {
    const float hz = 350.0f + float(seed % 100);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(i, rate);
        float v = 0;
        // Odd multiples weighted by 1/k are the start of a square wave, which gives the reedy
        // sound; the factor 1.25 makes the third.
        for (int k = 1; k <= 7; k += 2) v += (std::sin(kTwoPi * hz * float(k) * t) + std::sin(kTwoPi * hz * 1.25f * float(k) * t)) / float(k);
        out[i] = 0.15f * v;
    }
}

// A clock: a short tick every half second.
void Tick(uint32_t seed, int rate, std::span<float> out) {
    const float hz = 2500.0f + float(seed % 800);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(i, rate);
        // Time since the last tick restarts both sine and decay, so the ticks are alike: at 1.2 s
        // it is 0.2 s.
        const float since = std::fmod(t, 0.5f);
        out[i] = 0.5f * std::sin(kTwoPi * hz * since) * std::exp(-since / 0.01f);
    }
}

// A low hum over dark noise that slowly swells, for engines, tunnels and other loops.
void Rumble(uint32_t seed, int rate, std::span<float> out) {
    Noise noise{seed | 1u};
    float low = 0;
    const float hz = 55.0f + float(seed % 30);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(i, rate);
        // Such a small step lets only the lowest noise through, about 140 Hz and below at 44100
        // Hz, and makes it faint, hence the gain of 2 further down.
        low += 0.02f * (noise.Next() - low);
        const float hum = std::sin(kTwoPi * hz * t) + 0.5f * std::sin(kTwoPi * 2 * hz * t);
        out[i] = (0.15f * hum + 2.0f * low) * (0.8f + 0.2f * std::sin(kTwoPi * 0.5f * t));
    }
}

// Sparks: random snaps over a mains hum.
void Crackle(uint32_t seed, int rate, std::span<float> out) {
    Noise noise{seed | 1u};
    float spark = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(i, rate);
        // About one draw in a thousand passes, or some 44 sparks a second at 44100 Hz. A spark
        // resets the level to 1 rather than adding to it, and the level halves in about 138
        // samples.
        if (noise.Next() > 0.998f) spark = 1;
        spark *= 0.995f;
        out[i] = 0.1f * std::sin(kTwoPi * 100.0f * t) + 0.5f * spark * noise.Next();
    }
}

// Resonant filters ring louder with some seeds than others; no shape goes past this peak.
void LimitPeak(std::span<float> out) {
    float peak = 0;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    // Sounds are only turned down: a peak of 1.6 halves every sample, while quieter ones stay as
    // they are. Silence also returns here, before the division by peak.
    if (peak <= kPeak) return;
    for (float& v : out) v *= kPeak / peak;
}

void FadeEdges(int rate, std::span<float> out) {
    const float edge = kEdgeSeconds * float(rate);
    for (size_t i = 0; i < out.size(); ++i) {
        const float fromEnd = float(out.size() - 1 - i);
        out[i] *= std::min({1.0f, float(i) / edge, fromEnd / edge});
    }
}

}  // namespace

EffectShape EffectShapeFor(std::string_view path, uint32_t seed) {
    std::string lower(path);
    // Taking the character as unsigned matters for bytes above 127, since std::tolower is
    // undefined for most negative values.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    // Folder names count too, and table order beats position in the path: "engine/skid_loop"
    // becomes Skid, as "skid" is listed before "engine" and "loop".
    for (const Word& w : kWords)
        if (lower.find(w.word) != std::string::npos) return w.shape;
    return kOthers[seed % kOthers.size()];
}

void SynthesizeEffect(EffectShape shape, uint32_t seed, int frequency, std::span<float> mono) {
    // Whoosh divides by the clip length, so an empty buffer must not get further.
    if (mono.empty()) return;
    switch (shape) {
        case EffectShape::Click: Click(seed, frequency, mono); break;
        case EffectShape::Whoosh: Whoosh(seed, frequency, mono); break;
        case EffectShape::Chime: Chime(seed, frequency, mono); break;
        case EffectShape::Crash: Crash(seed, frequency, mono); break;
        case EffectShape::Skid: Skid(seed, frequency, mono); break;
        case EffectShape::Horn: Horn(seed, frequency, mono); break;
        case EffectShape::Tick: Tick(seed, frequency, mono); break;
        case EffectShape::Rumble: Rumble(seed, frequency, mono); break;
        case EffectShape::Crackle: Crackle(seed, frequency, mono); break;
    }
    // Limiting comes before fading; the fade only lowers samples, so the peak still holds
    // afterwards.
    LimitPeak(mono);
    FadeEdges(frequency, mono);
}

}  // namespace engine
