#pragma once
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_mixer_group.h"
#include "engine/audio/audio_mixer_snapshot.h"
#include "engine/core/resources.h"

namespace engine {

// A mixer asset: a tree of groups under "Master", snapshots of group volumes, and exposed
// parameters that each drive one group's volume. A group's own fader is the gain of the
// mixer's current snapshot blend times the gain of the parameter bound to it.
//
// Snapshot blends and transitions work in dB: the blend of weighted snapshots is the
// weighted mean of their levels, and a transition moves each level linearly in dB, so a fade
// from 0 to -80 dB is at -40 dB halfway. Transitions run on real time, through the audio
// world of the current runtime (or `Advance` when there is none).
//
// Groups and snapshots are handed out as shared pointers that keep their mixer alive.
class AudioMixer : public Asset, public std::enable_shared_from_this<AudioMixer> {
public:
    static std::shared_ptr<AudioMixer> Create(std::string name);

    std::shared_ptr<AudioMixerGroup> master();
    // Under `parent` (Master when null or of another mixer).
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string name, const AudioMixerGroup* parent = nullptr);
    // The first snapshot added is the mixer's state until a transition is made.
    std::shared_ptr<AudioMixerSnapshot> AddSnapshot(std::string name);

    std::shared_ptr<AudioMixerSnapshot> FindSnapshot(std::string_view name);
    // Groups whose path is `path` or lies below it, in creation order; the leading "Master/"
    // may be left out, and an empty path matches every group.
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view path);

    // Binds a parameter in dB (0 until set) to a group's volume.
    void ExposeVolume(std::string parameter, const AudioMixerGroup& group);
    // False when no parameter of that name is exposed.
    bool SetFloat(std::string_view parameter, float dB);
    bool GetFloat(std::string_view parameter, float& dB) const;

    // Moves every group to the weighted blend of `snapshots` over `seconds` of real time
    // (at once for 0). Weights are normalised; snapshots of other mixers are skipped; a call
    // with no positive weight changes nothing.
    void TransitionToSnapshots(std::span<const std::shared_ptr<AudioMixerSnapshot>> snapshots,
                               std::span<const float> weights, float seconds);
    void Advance(float seconds);
    bool inTransition() const { return elapsed_ < duration_; }

    // A group's level from the snapshots alone, in dB.
    float GroupVolumeDb(const AudioMixerGroup& group) const;
    // A group's own fader as a linear gain (snapshot level and bound parameter).
    float GroupGain(const AudioMixerGroup& group) const;

private:
    struct Parameter {
        std::string name;
        int groupIndex;
        float valueDb;
    };

    AudioMixer() = default;
    std::shared_ptr<AudioMixerGroup> Share(AudioMixerGroup* group);
    float RestingDb(size_t groupIndex) const;
    int ParameterIndex(std::string_view name) const;  // -1 when not exposed

    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::vector<std::unique_ptr<AudioMixerSnapshot>> snapshots_;
    std::vector<Parameter> parameters_;
    // Levels per group once a transition has been made; until then the first snapshot rules.
    bool hasTransitioned_ = false;
    std::vector<float> fromDb_, targetDb_, currentDb_;
    float duration_ = 0, elapsed_ = 0;
};

}  // namespace engine
