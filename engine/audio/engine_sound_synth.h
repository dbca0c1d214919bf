#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/component.h"

namespace engine {

class AudioMixerGroup;
struct VoiceFrame;

// A procedural engine sound driven by engine speed and throttle; it sounds while enabled.
// The car sets rpm and throttle every frame. It plays in 2D through its mixer group.
class EngineSoundSynth : public Component {
public:
    float rpm = 800;
    float throttle = 0;  // 0 released .. 1 full
    float masterVolume = 1;
    float minRpm = 800;
    float maxRpm = 7000;
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;

    bool isPlaying() const { return isActiveAndEnabled(); }
    // rpm held within [minRpm, maxRpm].
    float clampedRpm() const;
    float EffectiveGain() const;

    // The audio world, once per frame.
    void AppendVoice(VoiceFrame& frame) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    uint32_t voiceId_ = 0;
};

}  // namespace engine
