/*
 * Registers the synthesiser while it is enabled and describes it each frame as one voice of
 * limited rpm, throttle and gain, without making samples itself.
 */
#include "engine/audio/engine_sound_synth.h"

#include <algorithm>

#include "engine/audio/audio_mixer_group.h"
#include "engine/audio/audio_world.h"
#include "engine/audio/voice_frame.h"

namespace engine {

void EngineSoundSynth::OnEnable() {
    AudioWorld& world = AudioWorld::Get();
    voiceId_ = world.NextVoiceId();  // a fresh voice, so the sound restarts cleanly
    world.Add(this);
}

void EngineSoundSynth::OnDisable() { AudioWorld::Get().Remove(this); }

// The inner max keeps the bounds in order, as std::clamp requires: a maxRpm below minRpm yields
// minRpm.
float EngineSoundSynth::clampedRpm() const { return std::clamp(rpm, minRpm, std::max(minRpm, maxRpm)); }

float EngineSoundSynth::EffectiveGain() const {
    float gain = std::max(0.0f, masterVolume);
    if (outputAudioMixerGroup) gain *= outputAudioMixerGroup->EffectiveGain();
    return gain;
}

void EngineSoundSynth::AppendVoice(VoiceFrame& frame) const {
    frame.AddSynth({voiceId_, clampedRpm(), std::clamp(throttle, 0.0f, 1.0f), EffectiveGain()});
}

}  // namespace engine
