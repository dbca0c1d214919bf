#pragma once
#include <array>
#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

// One clip playing, as the render thread needs it. A new id means a new playback, which the
// renderer starts at `startSeconds`; a known id continues where the renderer left it.
struct ClipVoice {
    uint32_t id = 0;
    std::shared_ptr<const AudioClip> clip;
    float startSeconds = 0;
    float pitch = 1;
    float gain = 1;  // volume × mixer group × distance fall-off
    bool loop = false;
};

// One engine-sound synthesiser running.
struct SynthVoice {
    uint32_t id = 0;
    float rpm = 0;
    float throttle = 0;
    float gain = 1;  // master volume × mixer group
};

// Everything audible in one game frame. Fixed capacity so building and reading it never
// allocates; voices beyond capacity are dropped.
struct VoiceFrame {
    static constexpr int kMaxClipVoices = 64;
    static constexpr int kMaxSynthVoices = 8;

    std::array<ClipVoice, kMaxClipVoices> clips;
    int clipCount = 0;
    std::array<SynthVoice, kMaxSynthVoices> synths;
    int synthCount = 0;

    // False when full, or for a clip without samples (nothing to hear).
    bool AddClip(const ClipVoice& voice);
    bool AddSynth(const SynthVoice& voice);
    // Empties the frame and lets go of its clips.
    void Clear();
};

}  // namespace engine
