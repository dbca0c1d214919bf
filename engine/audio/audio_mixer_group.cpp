/*
 * Builds a group's full path once from its parent and multiplies gains up the parent chain.
 */
#include "engine/audio/audio_mixer_group.h"

#include "engine/audio/audio_mixer.h"

namespace engine {

AudioMixerGroup::AudioMixerGroup(AudioMixer& mixer, std::string name, const AudioMixerGroup* parent, int index)
    : mixer_(&mixer),
      name_(std::move(name)),
      path_(parent ? parent->path() + "/" + name_ : name_),
      parent_(parent),
      index_(index) {}

float AudioMixerGroup::EffectiveGain() const {
    float gain = 1.0f;
    // The walk ends after Master, whose parent is null, or early once the gain is 0 and no further
    // factor can raise it.
    for (const AudioMixerGroup* g = this; g && gain > 0.0f; g = g->parent_) gain *= mixer_->GroupGain(*g);
    return gain;
}

}  // namespace engine
