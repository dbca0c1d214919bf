#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_mixer_renderer.h"
#include "engine/math/vector.h"

namespace engine {

class AudioListener;
class AudioMixer;
class AudioSource;
class EngineSoundSynth;

// The audio of one runtime: its enabled sources, listeners and engine synthesisers, the
// mixers in transition, and the renderer the desktop backend pulls samples from. After
// LateUpdate each frame it advances playback and mixer transitions on real time and
// publishes the frame's voices to the renderer. A device backend sets the renderer's sample
// rate before it opens the device, and may keep the renderer past the runtime's end.
class AudioWorld {
public:
    AudioWorld();
    static AudioWorld& Get();

    AudioMixerRenderer& renderer() { return *renderer_; }
    const std::shared_ptr<AudioMixerRenderer>& sharedRenderer() const { return renderer_; }
    uint32_t NextVoiceId() { return ++lastVoiceId_; }

    // The most recently enabled listener; false when there is none.
    bool ListenerPosition(Vector3& out) const;

    void Add(AudioSource* source);
    void Remove(AudioSource* source);
    void Add(AudioListener* listener);
    void Remove(AudioListener* listener);
    void Add(EngineSoundSynth* synth);
    void Remove(EngineSoundSynth* synth);
    // Advances the mixer's transition every frame until it is done.
    void Animate(const std::shared_ptr<AudioMixer>& mixer);

    // Playback, mixer transitions and the voices handed to the renderer; a step of the frame.
    void Tick();

private:
    void AdvanceMixers(float seconds);
    void PublishVoices();

    std::shared_ptr<AudioMixerRenderer> renderer_ = std::make_shared<AudioMixerRenderer>();
    uint32_t lastVoiceId_ = 0;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
    std::vector<EngineSoundSynth*> synths_;
    struct Animation {
        std::weak_ptr<AudioMixer> mixer;
        long startFrame;  // a transition begun during a frame starts moving in the next
    };
    std::vector<Animation> animated_;
};

}  // namespace engine
