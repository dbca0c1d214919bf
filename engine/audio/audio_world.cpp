/*
 * Keeps plain pointers to the enabled audio components and turns them into one published voice
 * frame per tick. Sources and synthesisers add themselves when enabled and must remove themselves
 * when disabled, since nothing here owns them. Tick moves the mixers before it gathers voices, so
 * the gains read for a frame follow that frame's mixer step.
 */
#include "engine/audio/audio_world.h"

#include <algorithm>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/engine_sound_synth.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"

namespace engine {

AudioWorld::AudioWorld() {
    sources_.reserve(256);
    listeners_.reserve(8);
    synths_.reserve(VoiceFrame::kMaxSynthVoices);
    animated_.reserve(8);
}

AudioWorld& AudioWorld::Get() { return Runtime::Current().Get<AudioWorld>(); }

bool AudioWorld::ListenerPosition(Vector3& out) const {
    if (listeners_.empty()) return false;
    out = listeners_.back()->transform().position();
    return true;
}

void AudioWorld::Add(AudioSource* source) {
    // A source listed twice would advance at double speed and send its voices twice.
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}
void AudioWorld::Remove(AudioSource* source) { std::erase(sources_, source); }

void AudioWorld::Add(AudioListener* listener) {
    // Adding a listener again moves it to the back, the place ListenerPosition reads; when it
    // leaves, the one before it takes over.
    std::erase(listeners_, listener);
    listeners_.push_back(listener);
}
void AudioWorld::Remove(AudioListener* listener) { std::erase(listeners_, listener); }

void AudioWorld::Add(EngineSoundSynth* synth) {
    if (std::find(synths_.begin(), synths_.end(), synth) == synths_.end()) synths_.push_back(synth);
}
void AudioWorld::Remove(EngineSoundSynth* synth) { std::erase(synths_, synth); }

void AudioWorld::Animate(const std::shared_ptr<AudioMixer>& mixer) {
    const long frame = Time::frameCount();
    for (auto& a : animated_)
        if (a.mixer.lock() == mixer) {
            // A mixer already listed only gets a new start frame; a second entry would advance it
            // twice a frame.
            a.startFrame = frame;
            return;
        }
    animated_.push_back({mixer, frame});
}

void AudioWorld::Tick() {
    const float dt = Time::unscaledDeltaTime();
    AdvanceMixers(dt);
    for (AudioSource* s : sources_) s->Advance(dt);
    PublishVoices();
}

void AudioWorld::AdvanceMixers(float seconds) {
    const long frame = Time::frameCount();
    for (auto& a : animated_)
        if (auto mixer = a.mixer.lock(); mixer && a.startFrame != frame) mixer->Advance(seconds);
    // Runs after the advance, so a transition that ends in this step leaves at once, as do mixers
    // that no longer exist.
    std::erase_if(animated_, [](const Animation& a) {
        auto mixer = a.mixer.lock();
        return !mixer || !mixer->inTransition();
    });
}

void AudioWorld::PublishVoices() {
    VoiceFrame& frame = renderer_->BeginFrame();
    for (AudioSource* s : sources_) s->AppendVoices(frame);
    for (EngineSoundSynth* s : synths_) s->AppendVoice(frame);
    renderer_->Publish();
}

}  // namespace engine
