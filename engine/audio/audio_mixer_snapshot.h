#pragma once
#include <string>
#include <vector>

namespace engine {

class AudioMixer;
class AudioMixerGroup;

// A stored state of a mixer: one volume in dB per group (0 dB unless set).
class AudioMixerSnapshot {
public:
    AudioMixerSnapshot(AudioMixer& mixer, std::string name, size_t groupCount);

    const std::string& name() const { return name_; }
    AudioMixer& audioMixer() const { return *mixer_; }

    // Ignored for a group of another mixer.
    void SetVolume(const AudioMixerGroup& group, float dB);
    float Volume(const AudioMixerGroup& group) const;
    float VolumeAt(int groupIndex) const { return volumesDb_[size_t(groupIndex)]; }

private:
    friend class AudioMixer;
    void AddGroup() { volumesDb_.push_back(0.0f); }

    AudioMixer* mixer_;
    std::string name_;
    std::vector<float> volumesDb_;
};

}  // namespace engine
