/*
 * Keeps a mixer's groups, snapshots and parameters, and works out from them the level and gain of
 * each group. A group's index is its place in groups_ and also its slot in every snapshot and in
 * the three level arrays, so all of them must grow together. Until the first transition, levels
 * come straight from the first snapshot; after it they come from currentDb_, which Advance moves
 * from fromDb_ to targetDb_. Groups and snapshots point back at their mixer, and that pointer
 * tells those of another mixer apart.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>

#include "engine/audio/audio_world.h"
#include "engine/audio/decibels.h"
#include "engine/core/debug.h"
#include "engine/core/runtime.h"

namespace engine {

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
    std::shared_ptr<AudioMixer> mixer(new AudioMixer());
    mixer->name = std::move(name);
    // Master goes in first because groups_.front() is taken to be Master below. AddGroup calls
    // shared_from_this, so the mixer must already be held by a shared_ptr here.
    mixer->AddGroup("Master");
    return mixer;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::Share(AudioMixerGroup* group) {
    // The pointer shares the mixer's count but points at the group, so letting it go never deletes
    // the group by itself; groups_ owns it.
    return std::shared_ptr<AudioMixerGroup>(shared_from_this(), group);
}

std::shared_ptr<AudioMixerGroup> AudioMixer::master() { return Share(groups_.front().get()); }

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string groupName, const AudioMixerGroup* parent) {
    // Master itself is added while groups_ is empty and so keeps a null parent, which ends the
    // walk in EffectiveGain.
    if (!groups_.empty() && (!parent || &parent->audioMixer() != this)) parent = groups_.front().get();
    const int index = int(groups_.size());
    groups_.push_back(std::make_unique<AudioMixerGroup>(*this, std::move(groupName), parent, index));
    for (auto& s : snapshots_) s->AddGroup();
    if (hasTransitioned_) {
        fromDb_.push_back(0.0f);
        targetDb_.push_back(0.0f);
        currentDb_.push_back(0.0f);
    }
    return Share(groups_.back().get());
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::AddSnapshot(std::string snapshotName) {
    snapshots_.push_back(std::make_unique<AudioMixerSnapshot>(*this, std::move(snapshotName), groups_.size()));
    return std::shared_ptr<AudioMixerSnapshot>(shared_from_this(), snapshots_.back().get());
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::FindSnapshot(std::string_view snapshotName) {
    for (auto& s : snapshots_)
        if (s->name() == snapshotName) return std::shared_ptr<AudioMixerSnapshot>(shared_from_this(), s.get());
    return nullptr;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view path) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);
    const std::string full = path.empty() || path == "Master" || path.starts_with("Master/")
                                 ? std::string(path)
                                 : "Master/" + std::string(path);
    std::vector<std::shared_ptr<AudioMixerGroup>> out;
    for (auto& g : groups_) {
        const std::string& p = g->path();
        // The slash test keeps "Master/SFX" from matching "Master/SFX2", while "Master/SFX/Engine"
        // still counts as below.
        const bool below = p.size() > full.size() && p.starts_with(full) && p[full.size()] == '/';
        if (full.empty() || p == full || below) out.push_back(Share(g.get()));
    }
    return out;
}

void AudioMixer::ExposeVolume(std::string parameter, const AudioMixerGroup& group) {
    if (&group.audioMixer() != this) {
        Debug::LogError("AudioMixer: cannot expose a group of another mixer");
        return;
    }
    if (const int i = ParameterIndex(parameter); i >= 0) {
        // Exposing a known name again moves it to the new group and keeps the dB already set.
        parameters_[size_t(i)].groupIndex = group.index();
        return;
    }
    parameters_.push_back({std::move(parameter), group.index(), 0.0f});
}

int AudioMixer::ParameterIndex(std::string_view parameter) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == parameter) return int(i);
    return -1;
}

bool AudioMixer::SetFloat(std::string_view parameter, float dB) {
    const int i = ParameterIndex(parameter);
    if (i < 0) return false;
    parameters_[size_t(i)].valueDb = dB;
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& dB) const {
    const int i = ParameterIndex(parameter);
    if (i < 0) return false;
    dB = parameters_[size_t(i)].valueDb;
    return true;
}

float AudioMixer::RestingDb(size_t groupIndex) const {
    if (hasTransitioned_) return currentDb_[groupIndex];
    return snapshots_.empty() ? 0.0f : snapshots_.front()->VolumeAt(int(groupIndex));
}

void AudioMixer::TransitionToSnapshots(std::span<const std::shared_ptr<AudioMixerSnapshot>> snapshots,
                                       std::span<const float> weights, float seconds) {
    const size_t count = std::min(snapshots.size(), weights.size());
    float totalWeight = 0;
    for (size_t i = 0; i < count; ++i)
        if (snapshots[i] && &snapshots[i]->audioMixer() == this && weights[i] > 0) totalWeight += weights[i];
    if (totalWeight <= 0) return;

    const size_t groupCount = groups_.size();
    fromDb_.resize(groupCount);
    targetDb_.assign(groupCount, 0.0f);
    // This must read the levels before currentDb_ and hasTransitioned_ change below, so a
    // transition begun during another starts from the level reached so far.
    for (size_t g = 0; g < groupCount; ++g) fromDb_[g] = RestingDb(g);
    for (size_t i = 0; i < count; ++i) {
        if (!snapshots[i] || &snapshots[i]->audioMixer() != this || weights[i] <= 0) continue;
        // Weights 1 and 3 give shares 0.25 and 0.75, so levels of 0 and -20 dB blend to -15 dB.
        const float share = weights[i] / totalWeight;
        for (size_t g = 0; g < groupCount; ++g) targetDb_[g] += share * snapshots[i]->VolumeAt(int(g));
    }
    currentDb_ = fromDb_;
    hasTransitioned_ = true;
    duration_ = std::max(0.0f, seconds);
    elapsed_ = 0;
    // With both times at 0 inTransition is false, so Advance returns before it would divide by
    // zero.
    if (duration_ == 0) {
        currentDb_ = targetDb_;
        return;
    }
    if (Runtime::HasCurrent()) AudioWorld::Get().Animate(shared_from_this());
}

void AudioMixer::Advance(float seconds) {
    if (!inTransition()) return;
    // Capping at duration_ makes t end at exactly 1: 1.5 s into a 2 s move, a step of 1 s gives 2,
    // not 2.5.
    elapsed_ = std::min(duration_, elapsed_ + std::max(0.0f, seconds));
    const float t = elapsed_ / duration_;
    for (size_t g = 0; g < currentDb_.size(); ++g) currentDb_[g] = fromDb_[g] + (targetDb_[g] - fromDb_[g]) * t;
}

float AudioMixer::GroupVolumeDb(const AudioMixerGroup& group) const {
    return &group.audioMixer() == this ? RestingDb(size_t(group.index())) : 0.0f;
}

float AudioMixer::GroupGain(const AudioMixerGroup& group) const {
    float gain = DecibelsToGain(GroupVolumeDb(group));
    // Several parameters may be bound to one group, and their gains multiply.
    for (auto& p : parameters_)
        if (p.groupIndex == group.index()) gain *= DecibelsToGain(p.valueDb);
    return gain;
}

}  // namespace engine
