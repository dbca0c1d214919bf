#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/component.h"

namespace engine {

class AudioClip;
class AudioMixerGroup;
struct VoiceFrame;

// Plays clips at its object's position. Playback runs on real time times pitch, so a paused
// game (time scale 0) still hears its sounds end. Play always starts the clip from its
// beginning and keeps the clip it started with until the next Play. One-shots overlap each
// other and the main clip; isPlaying covers them too. Disabling or deactivating stops all.
//
// Loudness: volume (0..1) × mixer group gain × distance fall-off. The fall-off is linear:
// full at or inside minDistance from the listener, silent at or beyond maxDistance, and is
// mixed in by spatialBlend (0 plain 2D, 1 fully 3D). Without a listener there is no fall-off.
class AudioSource : public Component {
public:
    static constexpr int kMaxOneShots = 8;

    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    float pitch = 1;  // below 0 counts as 0
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;  // plays whenever the source becomes enabled
    float spatialBlend = 0;
    float minDistance = 1;
    float maxDistance = 500;
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;

    // Each does nothing on a source that is not active and enabled, or without a clip.
    void Play();
    // Counts as playing during the wait, which runs on real time.
    void PlayDelayed(float seconds);
    // The oldest one-shot gives way when kMaxOneShots already play.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);

    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    // Position in the main clip, in seconds; 0 when stopped or still waiting.
    float time() const;

    float EffectiveGain() const;
    static float DistanceFalloff(float distance, float minDistance, float maxDistance);

    // The audio world, once per frame.
    void Advance(float unscaledSeconds);
    void AppendVoices(VoiceFrame& frame) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Waiting, Playing };
    struct Playback {
        std::shared_ptr<AudioClip> clip;
        State state = State::Stopped;
        uint32_t voiceId = 0;
        float position = 0;
        float startPosition = 0;  // where the current voice began: 0, or where it was paused
        float delay = 0;
        float volumeScale = 1;
        long startFrame = -1;  // begun during this frame: it first moves in the next
    };

    void Begin(Playback& p, std::shared_ptr<AudioClip> c, float delay, float volumeScale);
    void Resume(Playback& p);
    void AdvancePlayback(Playback& p, float seconds, bool loops);
    void AppendVoice(VoiceFrame& frame, const Playback& p, float gain, bool loops) const;
    Playback& FreeOneShot();

    Playback main_;
    std::array<Playback, kMaxOneShots> oneShots_;
    bool paused_ = false;
};

}  // namespace engine
