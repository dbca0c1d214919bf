/*
 * Appends voices to fixed arrays behind their counts and turns away those that don't fit.
 */
#include "engine/audio/voice_frame.h"

#include "engine/audio/audio_clip.h"

namespace engine {

bool VoiceFrame::AddClip(const ClipVoice& voice) {
    if (clipCount == kMaxClipVoices || !voice.clip || !voice.clip->hasSamples()) return false;
    clips[size_t(clipCount++)] = voice;
    return true;
}

bool VoiceFrame::AddSynth(const SynthVoice& voice) {
    if (synthCount == kMaxSynthVoices) return false;
    synths[size_t(synthCount++)] = voice;
    return true;
}

void VoiceFrame::Clear() {
    // Only the clip pointers own anything; other old values stay past the counts until
    // overwritten.
    for (int i = 0; i < clipCount; ++i) clips[size_t(i)].clip.reset();
    clipCount = 0;
    synthCount = 0;
}

}  // namespace engine
