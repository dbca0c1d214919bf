/*
 * Turns a sound path into a clip that depends on the path and on files in two folders. The hash of
 * the whole path picks lengths and is passed to the synthesis, which is what makes runs agree.
 * MakePlaceholderClip tries the kinds in a fixed order: voice folder, music words, the word loop,
 * then an effect shape. Voice lines and music loops are first looked for on disk and fall back to
 * a made sound. WriteMusicLoop fills the music folder ahead of time and must use the same hash,
 * rate and file name as the reading side.
 */
#include "engine/audio/audio_placeholders.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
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
#ifndef OVERLANE_MUSIC_DIR
#define OVERLANE_MUSIC_DIR ""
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
    // std::tolower is undefined for most negative values, which a plain char can hold, so each one
    // goes through unsigned char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

bool HasWord(const std::string& lowerPath, std::string_view word) { return lowerPath.find(word) != std::string::npos; }

// Tenths of a second within the range.
float LengthFor(uint32_t hash, LengthRange range) {
    // Both ends count: 0.6 to 1.2 s gives 7 steps, and equal ends give 1, so the modulo never
    // divides by zero. The 0.5 rounds off float error in the difference.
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

bool IsMusic(const std::string& path) {
    const std::string lower = Lower(path);
    return std::any_of(kMusicWords.begin(), kMusicWords.end(), [&](std::string_view w) { return HasWord(lower, w); });
}

// The made loop's file: the path with every character but letters, digits and '_' as '_'.
std::filesystem::path MusicFile(const std::filesystem::path& dir, std::string path) {
    // So "Sounds/BGM/Race 1" is kept as "Sounds_BGM_Race_1.f32".
    for (char& c : path)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return dir / (path + ".f32");
}

// The loop's samples as written, native floats; empty unless the file holds exactly `frames`.
std::vector<float> ReadMusicLoop(const std::filesystem::path& file, size_t frames) {
    std::vector<float> samples(frames);
    FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) return {};
    // Reading one byte past the end must fail, so a file that is too long is refused like one that
    // is too short.
    const bool whole = std::fread(samples.data(), sizeof(float), frames, in) == frames && std::fgetc(in) == EOF;
    std::fclose(in);
    return whole ? samples : std::vector<float>{};
}

std::vector<float> MusicLoop(const std::string& path, const std::filesystem::path& musicDir) {
    const uint32_t hash = NameHash(path);
    if (!musicDir.empty()) {
        // The expected length comes from the same hash, so a file of another length is passed over
        // and the loop is synthesised instead.
        std::vector<float> made =
            ReadMusicLoop(MusicFile(musicDir, path), MusicLoopFrames(hash, AudioClip::kPlaceholderFrequency));
        if (!made.empty()) return made;
    }
    return SynthesizeMusicLoop(hash, AudioClip::kPlaceholderFrequency);
}

}  // namespace

const std::filesystem::path kVoiceLineDir = OVERLANE_VOICE_DIR;
const std::filesystem::path kMusicLoopDir = OVERLANE_MUSIC_DIR;

std::shared_ptr<AudioClip> MakePlaceholderClip(const std::string& path, const std::filesystem::path& voiceDir,
                                               const std::filesystem::path& musicDir) {
    const uint32_t hash = NameHash(path);
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is the name.
    std::string name = path.substr(path.rfind('/') + 1);
    // The voice test comes first, so a line whose path holds the word music is still a voice.
    if (path.starts_with(kVoicePrefix)) return Voice(name, voiceDir, hash);
    // Tested before the loop word, so "Sounds/bgm_loop" gets music and not a rumble.
    if (IsMusic(path))
        return AudioClip::FromSamples(std::move(name), MusicLoop(path, musicDir), AudioClip::kPlaceholderFrequency);
    const std::string lower = Lower(path);
    if (HasWord(lower, "loop")) return Effect(std::move(name), EffectShape::Rumble, hash, kLoopLength);
    const EffectShape shape = EffectShapeFor(path, hash);
    return Effect(std::move(name), shape, hash, EffectLength(shape));
}

bool WriteMusicLoop(const std::string& path, const std::filesystem::path& dir) {
    const std::vector<float> samples = SynthesizeMusicLoop(NameHash(path), AudioClip::kPlaceholderFrequency);
    const std::filesystem::path file = MusicFile(dir, path);
    // Written beside, then moved in place: an interrupted build leaves no half loop behind.
    std::filesystem::path part = file;
    // The part file lies in the same folder as the final one, so the rename need not move data
    // between file systems.
    part += ".part";
    FILE* out = std::fopen(part.c_str(), "wb");
    if (!out) return false;
    const bool written = std::fwrite(samples.data(), sizeof(float), samples.size(), out) == samples.size();
    // fclose writes out what is still buffered and so can fail after fwrite succeeded. It comes
    // first in the test, so the file is closed before it is removed.
    if (std::fclose(out) != 0 || !written) {
        std::filesystem::remove(part);
        return false;
    }
    std::error_code error;
    // This overload reports failure through error rather than by throwing, so the caller gets
    // false.
    std::filesystem::rename(part, file, error);
    return !error;
}

void RegisterAudioPlaceholders(Resources& resources) {
    // Passing the path alone leaves both folders at their defaults.
    resources.RegisterGenerator("Sounds/", [](const std::string& path) { return MakePlaceholderClip(path); });
}

}  // namespace engine
