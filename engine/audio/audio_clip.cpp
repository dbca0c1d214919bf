/*
 * Builds clips either by synthesising a mono shape or by taking over recorded samples, whose count
 * and rate then give the length.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/name_hash.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, float lengthSeconds, ClipShape shape) {
    auto clip = std::make_shared<AudioClip>();
    clip->length_ = std::max(0.0f, lengthSeconds);
    if (shape != ClipShape::Silent) {
        // 0.5 s makes 11025 samples; a negative length has become 0 and makes none.
        clip->samples_.resize(size_t(std::lround(double(clip->length_) * kPlaceholderFrequency)));
        // The name must be hashed before it is moved from below.
        SynthesizeClipShape(shape, NameHash(name), kPlaceholderFrequency, clip->samples_);
    }
    clip->name = std::move(name);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples, int frequency,
                                                  int channels) {
    auto clip = std::make_shared<AudioClip>();
    clip->frequency_ = std::max(1, frequency);
    clip->channels_ = std::max(1, channels);
    // Seven samples in two channels lose the last and leave three frames.
    samples.resize(samples.size() - samples.size() % size_t(clip->channels_));  // whole frames only
    clip->samples_ = std::move(samples);
    clip->length_ = float(double(clip->frames()) / clip->frequency_);
    clip->name = std::move(name);
    return clip;
}

}  // namespace engine
