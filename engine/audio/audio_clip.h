#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/clip_shape.h"
#include "engine/core/resources.h"

namespace engine {

// A sound: its length and format, and (optionally) interleaved float samples. A clip without
// samples still plays for its length, silently. Clips are immutable once made, because the
// render thread reads their samples while the game runs.
class AudioClip : public Asset {
public:
    static constexpr int kPlaceholderFrequency = 22050;

    // A mono clip at 22050 Hz whose samples are `shape`, voiced by a hash of `name`; a Silent
    // clip carries no samples.
    static std::shared_ptr<AudioClip> Create(std::string name, float lengthSeconds, ClipShape shape);
    // A clip of recorded samples (interleaved when `channels` > 1).
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples, int frequency,
                                                  int channels = 1);

    float length() const { return length_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    const std::vector<float>& samples() const { return samples_; }
    bool hasSamples() const { return !samples_.empty(); }
    // Sample frames (one sample per channel each).
    size_t frames() const { return samples_.size() / size_t(channels_); }

private:
    float length_ = 0;
    int frequency_ = kPlaceholderFrequency;
    int channels_ = 1;
    std::vector<float> samples_;
};

}  // namespace engine
