#include "engine/audio/audio_placeholders.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/audio/name_hash.h"
#include "engine/audio/placeholder_effects.h"
#include "engine/audio/placeholder_music.h"
#include "engine/audio/wav_file.h"
#include "engine/core/resources.h"

#ifndef OVERLANE_VOICE_DIR
#define OVERLANE_VOICE_DIR ""
#endif

namespace engine {

namespace {

constexpr std::string_view kVoicePrefix = "Sounds/VoiceOver/";
// Path words that mark music.
constexpr std::array<std::string_view, 2> kMusicWords{"bgm", "music"};
// Spoken lines are brought to this peak, about the loudness of the effects.
constexpr float kVoicePeak = 0.7f;

struct LengthRange {
    float minSeconds, maxSeconds;
};
constexpr LengthRange kVoiceFallbackLength{0.5f, 1.5f};
constexpr LengthRange kLoopLength{8.0f, 16.0f};

// How long each effect shape runs; all within half a second to three seconds.
LengthRange EffectLength(EffectShape shape) {
    switch (shape) {
        case EffectShape::Click: return {0.5f, 0.5f};
        case EffectShape::Whoosh: return {0.6f, 1.2f};
        case EffectShape::Chime: return {1.0f, 1.5f};
        case EffectShape::Crash: return {1.0f, 2.0f};
        case EffectShape::Skid: return {1.5f, 3.0f};
        case EffectShape::Horn: return {0.5f, 1.0f};
        case EffectShape::Tick: return {1.0f, 3.0f};
        case EffectShape::Rumble: return {2.0f, 3.0f};
        case EffectShape::Crackle: return {1.0f, 3.0f};
    }
    return {0.5f, 3.0f};
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

bool HasWord(const std::string& lowerPath, std::string_view word) { return lowerPath.find(word) != std::string::npos; }

// Tenths of a second within the range.
float LengthFor(uint32_t hash, LengthRange range) {
    const uint32_t steps = uint32_t((range.maxSeconds - range.minSeconds) * 10.0f + 0.5f) + 1;
    return range.minSeconds + float((hash >> 8) % steps) * 0.1f;
}

std::shared_ptr<AudioClip> Effect(std::string name, EffectShape shape, uint32_t hash, LengthRange length) {
    std::vector<float> samples(size_t(std::lround(double(LengthFor(hash, length)) * AudioClip::kPlaceholderFrequency)));
    SynthesizeEffect(shape, hash, AudioClip::kPlaceholderFrequency, samples);
    return AudioClip::FromSamples(std::move(name), std::move(samples), AudioClip::kPlaceholderFrequency);
}

std::shared_ptr<AudioClip> Voice(const std::string& name, const std::filesystem::path& voiceDir, uint32_t hash) {
    if (!voiceDir.empty()) {
        if (auto spoken = LoadWavClip(voiceDir / (name + ".wav"), name); spoken && spoken->hasSamples()) {
            std::vector<float> samples = spoken->samples();
            float peak = 0;
            for (float s : samples) peak = std::max(peak, std::fabs(s));
            for (float& s : samples) s *= kVoicePeak / peak;
            return AudioClip::FromSamples(name, std::move(samples), spoken->frequency(), spoken->channels());
        }
    }
    // Without a spoken line the clip is a short tone, so a missing voice is still heard.
    return AudioClip::Create(name, LengthFor(hash, kVoiceFallbackLength), ClipShape::Tone);
}

}  // namespace

const std::filesystem::path kVoiceLineDir = OVERLANE_VOICE_DIR;

std::shared_ptr<AudioClip> MakePlaceholderClip(const std::string& path, const std::filesystem::path& voiceDir) {
    const uint32_t hash = NameHash(path);
    std::string name = path.substr(path.rfind('/') + 1);
    if (path.starts_with(kVoicePrefix)) return Voice(name, voiceDir, hash);
    const std::string lower = Lower(path);
    if (std::any_of(kMusicWords.begin(), kMusicWords.end(), [&](std::string_view w) { return HasWord(lower, w); }))
        return AudioClip::FromSamples(std::move(name), SynthesizeMusicLoop(hash, AudioClip::kPlaceholderFrequency),
                                      AudioClip::kPlaceholderFrequency);
    if (HasWord(lower, "loop")) return Effect(std::move(name), EffectShape::Rumble, hash, kLoopLength);
    const EffectShape shape = EffectShapeFor(path, hash);
    return Effect(std::move(name), shape, hash, EffectLength(shape));
}

void RegisterAudioPlaceholders(Resources& resources) {
    resources.RegisterGenerator("Sounds/", [](const std::string& path) { return MakePlaceholderClip(path); });
}

}  // namespace engine
