/*
 * Keeps the playback state of one source: a main slot and a fixed set of one-shot slots, each
 * passing from Stopped through an optional wait to Playing. The play calls fill a slot through
 * Begin, Advance moves the slots on once a frame, and AppendVoices describes the playing ones to
 * the renderer by voice id. A slot ends by being overwritten with a default Playback, which also
 * lets go of its clip. One pause flag holds all slots together.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/audio/audio_world.h"
#include "engine/audio/voice_frame.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"

namespace engine {

void AudioSource::OnEnable() {
    AudioWorld::Get().Add(this);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
    AudioWorld::Get().Remove(this);
}

void AudioSource::Begin(Playback& p, std::shared_ptr<AudioClip> c, float delay, float volumeScale) {
    p.clip = std::move(c);
    p.state = delay > 0 ? State::Waiting : State::Playing;
    // A new id marks each start as a separate voice, so restarting the same clip is heard from its
    // beginning.
    p.voiceId = AudioWorld::Get().NextVoiceId();
    p.position = 0;
    p.startPosition = 0;
    p.delay = delay;
    p.volumeScale = volumeScale;
    p.startFrame = Time::frameCount();
}

void AudioSource::Play() { PlayDelayed(0); }

void AudioSource::PlayDelayed(float seconds) {
    if (!clip || !isActiveAndEnabled()) return;
    // A pause left in place would hold the new playback too, since Advance and AppendVoices return
    // early while it is set.
    UnPause();  // one-shots go on
    Begin(main_, clip, std::max(0.0f, seconds), 1.0f);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    Begin(FreeOneShot(), std::move(oneShot), 0, volumeScale);
}

AudioSource::Playback& AudioSource::FreeOneShot() {
    Playback* oldest = &oneShots_[0];
    for (Playback& p : oneShots_) {
        if (p.state == State::Stopped) return p;
        // One-shots start without delay and share the source's pitch, so the furthest position
        // belongs to the oldest.
        if (p.position > oldest->position) oldest = &p;
    }
    return *oldest;
}

void AudioSource::Stop() {
    main_ = Playback{};
    for (Playback& p : oneShots_) p = Playback{};
    paused_ = false;
}

void AudioSource::Pause() { paused_ = true; }
// The renderer dropped the voices while paused; they come back as new voices from here.
void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    Resume(main_);
    for (Playback& p : oneShots_) Resume(p);
}

// A slot paused at 3.2 s returns as a new voice starting at 3.2 s. Stopped slots pass through here
// harmlessly, because Begin sets both fields again.
void AudioSource::Resume(Playback& p) {
    p.voiceId = AudioWorld::Get().NextVoiceId();
    p.startPosition = p.position;
}

bool AudioSource::isPlaying() const {
    if (paused_) return false;
    if (main_.state != State::Stopped) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [](const Playback& p) { return p.state != State::Stopped; });
}

float AudioSource::time() const { return main_.state == State::Playing ? main_.position : 0.0f; }

float AudioSource::DistanceFalloff(float distance, float minDistance, float maxDistance) {
    // With the default range of 1 to 500, a distance of 250.5 gives 0.5. If minDistance is not
    // below maxDistance, one of the two checks returns first, so the division never sees zero.
    if (distance <= minDistance) return 1.0f;
    if (distance >= maxDistance) return 0.0f;
    return (maxDistance - distance) / (maxDistance - minDistance);
}

float AudioSource::EffectiveGain() const {
    if (mute) return 0.0f;
    float gain = std::clamp(volume, 0.0f, 1.0f);
    if (outputAudioMixerGroup) gain *= outputAudioMixerGroup->EffectiveGain();
    Vector3 listener;
    if (gain > 0 && AudioWorld::Get().ListenerPosition(listener)) {
        const float falloff = DistanceFalloff(Vector3::Distance(transform().position(), listener), minDistance,
                                              maxDistance);
        // Blends from 1 towards the fall-off: a fall-off of 0.5 at spatialBlend 0.5 gives 0.75.
        gain *= 1.0f + (falloff - 1.0f) * std::clamp(spatialBlend, 0.0f, 1.0f);
    }
    return gain;
}

void AudioSource::Advance(float unscaledSeconds) {
    if (paused_) return;
    AdvancePlayback(main_, unscaledSeconds, loop);
    for (Playback& p : oneShots_) AdvancePlayback(p, unscaledSeconds, false);
}

void AudioSource::AdvancePlayback(Playback& p, float seconds, bool loops) {
    if (p.state == State::Stopped || p.startFrame == Time::frameCount()) return;
    if (p.state == State::Waiting) {
        p.delay -= seconds;
        if (p.delay > 0) return;
        // With 0.010 s left to wait and a frame of 0.016 s, the clip moves on by the remaining
        // 0.006 s.
        seconds = -p.delay;  // the part of this frame after the wait ended
        p.delay = 0;
        p.state = State::Playing;
    }
    p.position += seconds * std::max(0.0f, pitch);
    const float length = p.clip->length();
    if (p.position < length) return;
    // The wrap keeps the overshoot: 2.03 s in a 2 s clip becomes 0.03 s. A looping clip of length
    // 0 is stopped instead, as fmod by zero gives no number.
    if (loops && length > 0) {
        p.position = std::fmod(p.position, length);
        return;
    }
    p = Playback{};
}

void AudioSource::AppendVoices(VoiceFrame& frame) const {
    if (paused_) return;
    const float gain = EffectiveGain();
    AppendVoice(frame, main_, gain, loop);
    for (const Playback& p : oneShots_) AppendVoice(frame, p, gain * p.volumeScale, false);
}

// The renderer keeps its own position once a voice is known; a new voice starts from where
// it began rather than where the game is now, so no sound loses its attack.
void AudioSource::AppendVoice(VoiceFrame& frame, const Playback& p, float gain, bool loops) const {
    // A waiting slot sends no voice, so the renderer first hears of it in the frame its wait ends.
    if (p.state == State::Playing) frame.AddClip({p.voiceId, p.clip, p.startPosition, pitch, gain, loops});
}

}  // namespace engine
