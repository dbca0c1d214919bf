/*
 * Keeps volumes by group index, so the mixer must grow each snapshot when it adds a group.
 */
#include "engine/audio/audio_mixer_snapshot.h"

#include "engine/audio/audio_mixer_group.h"

namespace engine {

AudioMixerSnapshot::AudioMixerSnapshot(AudioMixer& mixer, std::string name, size_t groupCount)
    : mixer_(&mixer), name_(std::move(name)), volumesDb_(groupCount, 0.0f) {}

void AudioMixerSnapshot::SetVolume(const AudioMixerGroup& group, float dB) {
    if (&group.audioMixer() != mixer_) return;
    volumesDb_[size_t(group.index())] = dB;
}

float AudioMixerSnapshot::Volume(const AudioMixerGroup& group) const {
    // A group of another mixer reads as 0 dB, since its index means nothing here.
    return &group.audioMixer() == mixer_ ? VolumeAt(group.index()) : 0.0f;
}

}  // namespace engine
