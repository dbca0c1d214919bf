#include "engine/audio/audio_placeholders.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/audio/name_hash.h"
#include "engine/core/resources.h"

namespace engine {

namespace {

constexpr std::array kShapes{ClipShape::Tone, ClipShape::NoiseBurst, ClipShape::Chirp};
// Path words that mark a clip meant to run for a long time.
constexpr std::array<std::string_view, 3> kLongClipWords{"bgm", "music", "loop"};

struct LengthRange { float minSeconds, maxSeconds; };
constexpr LengthRange kShortLength{0.5f, 3.0f};
constexpr LengthRange kLongLength{8.0f, 16.0f};

bool IsLongClipPath(std::string path) {
    std::transform(path.begin(), path.end(), path.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return std::any_of(kLongClipWords.begin(), kLongClipWords.end(),
                       [&](std::string_view w) { return path.find(w) != std::string::npos; });
}

// Tenths of a second within the range.
float LengthFor(uint32_t hash, LengthRange range) {
    const uint32_t steps = uint32_t((range.maxSeconds - range.minSeconds) * 10.0f + 0.5f) + 1;
    return range.minSeconds + float((hash >> 8) % steps) * 0.1f;
}

}  // namespace

std::shared_ptr<AudioClip> MakePlaceholderClip(const std::string& path) {
    const uint32_t hash = NameHash(path);
    const bool isLong = IsLongClipPath(path);
    // Long clips are steady tones so loops and music do not fade out.
    const ClipShape shape = isLong ? ClipShape::Tone : kShapes[hash % kShapes.size()];
    return AudioClip::Create(path.substr(path.rfind('/') + 1), LengthFor(hash, isLong ? kLongLength : kShortLength),
                             shape);
}

void RegisterAudioPlaceholders(Resources& resources) {
    resources.RegisterGenerator("Sounds/", [](const std::string& path) { return MakePlaceholderClip(path); });
}

}  // namespace engine
