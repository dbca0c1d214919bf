#pragma once
#include <string>

namespace engine {

class AudioMixer;

// A bus of a mixer. Groups form a tree under "Master"; a sound sent to a group is scaled by
// the group and by every group above it.
class AudioMixerGroup {
public:
    AudioMixerGroup(AudioMixer& mixer, std::string name, const AudioMixerGroup* parent, int index);

    const std::string& name() const { return name_; }
    // "Master/SFX/Engine".
    const std::string& path() const { return path_; }
    AudioMixer& audioMixer() const { return *mixer_; }
    const AudioMixerGroup* parent() const { return parent_; }
    int index() const { return index_; }

    // Linear gain from this group up to Master, product of each group's own fader.
    float EffectiveGain() const;

private:
    AudioMixer* mixer_;
    std::string name_;
    std::string path_;
    const AudioMixerGroup* parent_;
    int index_;
};

}  // namespace engine
