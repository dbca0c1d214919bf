/*
 * Mixes clip and synth voices into one stereo block. Three frame buffers take turns: the game
 * fills the back one, Publish swaps it into the pending slot, and Render adopts it from there, so
 * neither side waits for the other to finish a frame. On adoption KeyStateToVoices matches
 * playback state to the new voices by id and puts it in their order, after which voice i and state
 * i belong together. With nothing new, Render goes on with the frame it has.
 */
#include "engine/audio/audio_mixer_renderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/audio_clip.h"

namespace engine {

AudioMixerRenderer::AudioMixerRenderer(int sampleRate) : sampleRate_(std::max(1, sampleRate)) {}

void AudioMixerRenderer::SetSampleRate(int sampleRate) { sampleRate_ = std::max(1, sampleRate); }

VoiceFrame& AudioMixerRenderer::BeginFrame() {
    VoiceFrame& frame = frames_[size_t(back_)];
    frame.Clear();
    return frame;
}

void AudioMixerRenderer::Publish() {
    std::lock_guard lock(mutex_);
    // A frame published before the last one was adopted pushes that one back to the game thread,
    // and it is never heard.
    std::swap(back_, pending_);
    fresh_ = true;
}

bool AudioMixerRenderer::AdoptLatest() {
    std::lock_guard lock(mutex_);
    // Without a fresh frame the pending slot holds an older one, and swapping would bring it back.
    if (!fresh_) return false;
    std::swap(current_, pending_);
    fresh_ = false;
    return true;
}

// Carries positions and gains of voices that go on; new voices start where the game says.
void AudioMixerRenderer::KeyStateToVoices() {
    const VoiceFrame& frame = frames_[size_t(current_)];
    for (int i = 0; i < frame.clipCount; ++i) {
        const ClipVoice& v = frame.clips[size_t(i)];
        const ClipCursor* old = nullptr;
        for (int j = 0; j < cursorCount_ && !old; ++j)
            if (cursors_[size_t(j)].id == v.id) old = &cursors_[size_t(j)];
        // A voice missing from a frame loses its cursor, so if its id returns later it starts
        // again from startSeconds.
        nextCursors_[size_t(i)] = old ? *old : ClipCursor{v.id, double(v.startSeconds) * v.clip->frequency(), v.gain, false};
    }
    cursorCount_ = frame.clipCount;
    // The new order is built in a second array because voices can change places, and writing in
    // place could overwrite a cursor still to be looked up.
    std::copy_n(nextCursors_.begin(), cursorCount_, cursors_.begin());

    for (int i = 0; i < frame.synthCount; ++i) {
        const SynthVoice& v = frame.synths[size_t(i)];
        const SynthState* old = nullptr;
        for (int j = 0; j < synthCount_ && !old; ++j)
            if (synths_[size_t(j)].id == v.id) old = &synths_[size_t(j)];
        nextSynths_[size_t(i)] = old ? *old : SynthState{v.id, EngineTone{}, v.gain};
    }
    synthCount_ = frame.synthCount;
    std::copy_n(nextSynths_.begin(), synthCount_, synths_.begin());
}

void AudioMixerRenderer::Render(float* out, int frames) {
    if (frames <= 0) return;
    if (AdoptLatest()) KeyStateToVoices();
    std::fill(out, out + 2 * size_t(frames), 0.0f);

    const VoiceFrame& frame = frames_[size_t(current_)];
    for (int i = 0; i < cursorCount_; ++i) RenderClip(frame.clips[size_t(i)], cursors_[size_t(i)], out, frames);
    for (int i = 0; i < synthCount_; ++i) {
        const SynthVoice& v = frame.synths[size_t(i)];
        SynthState& s = synths_[size_t(i)];
        s.tone.Render(out, frames, sampleRate_, v.rpm, v.throttle, s.gain, v.gain);
        s.gain = v.gain;
    }
    for (size_t i = 0; i < 2 * size_t(frames); ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

// Linear interpolation between sample frames; the gain ramps over the block to avoid clicks.
void AudioMixerRenderer::RenderClip(const ClipVoice& voice, ClipCursor& cursor, float* out, int frames) const {
    const AudioClip& clip = *voice.clip;
    const float gainFrom = cursor.gain;
    // Stored before the early return, so a finished or silent voice also keeps up with its gain.
    cursor.gain = voice.gain;
    if (cursor.done || !clip.hasSamples()) return;

    const size_t count = clip.frames();
    const size_t channels = size_t(clip.channels());
    const float* samples = clip.samples().data();
    // A 22050 Hz clip at pitch 1 on a 48000 Hz device moves about 0.46 clip frames per output
    // frame.
    const double step = double(std::max(0.0f, voice.pitch)) * clip.frequency() / sampleRate_;
    const float gainStep = (voice.gain - gainFrom) / float(frames);
    double pos = cursor.frame;
    for (int f = 0; f < frames; ++f) {
        if (pos >= double(count)) {
            if (!voice.loop) {
                cursor.done = true;
                break;
            }
            // The remainder keeps the fraction and also copes with a step longer than the clip.
            pos = std::fmod(pos, double(count));
        }
        const size_t i0 = size_t(pos);
        // The last frame blends into the first when looping and into itself otherwise.
        const size_t i1 = i0 + 1 < count ? i0 + 1 : (voice.loop ? 0 : i0);
        const float frac = float(pos - double(i0));
        const float* a = samples + i0 * channels;
        const float* b = samples + i1 * channels;
        const float left = a[0] + (b[0] - a[0]) * frac;
        const float right = channels > 1 ? a[1] + (b[1] - a[1]) * frac : left;
        const float g = gainFrom + gainStep * float(f);
        out[2 * f] += left * g;
        out[2 * f + 1] += right * g;
        pos += step;
    }
    if (!voice.loop && pos >= double(count)) cursor.done = true;
    cursor.frame = pos;
}

}  // namespace engine
