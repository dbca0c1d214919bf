#pragma once
#include <array>
#include <cstdint>
#include <mutex>

#include "engine/audio/engine_tone.h"
#include "engine/audio/voice_frame.h"

namespace engine {

// Turns the voices of the game into stereo samples. The game thread fills and publishes a
// voice frame once per game frame; an audio thread (the desktop device callback) renders
// from the latest published frame. The two meet only at a short lock that swaps buffer
// indices, and rendering never allocates or frees: clips are released on the game thread
// when it reuses a buffer.
//
// Playback positions are kept here, per voice id, so that sound runs on the device's clock;
// the game's own positions only place a voice when it first appears.
class AudioMixerRenderer {
public:
    explicit AudioMixerRenderer(int sampleRate = 48000);

    // Only while no audio thread renders.
    void SetSampleRate(int sampleRate);
    int sampleRate() const { return sampleRate_; }

    // Game thread: the frame to fill (emptied), then Publish hands it to the audio thread.
    VoiceFrame& BeginFrame();
    void Publish();

    // Audio thread: `frames` interleaved stereo frames (left, right) into `out`, in [-1, 1].
    void Render(float* out, int frames);

private:
    struct ClipCursor {
        uint32_t id = 0;
        double frame = 0;  // position in clip frames
        float gain = 0;    // gain reached at the end of the last render
        bool done = false;
    };
    struct SynthState {
        uint32_t id = 0;
        EngineTone tone;
        float gain = 0;
    };

    bool AdoptLatest();
    void KeyStateToVoices();
    void RenderClip(const ClipVoice& voice, ClipCursor& cursor, float* out, int frames) const;

    std::mutex mutex_;
    std::array<VoiceFrame, 3> frames_;
    int back_ = 0, pending_ = 1, current_ = 2;  // game thread, shared, audio thread
    bool fresh_ = false;

    std::array<ClipCursor, VoiceFrame::kMaxClipVoices> cursors_, nextCursors_;
    int cursorCount_ = 0;
    std::array<SynthState, VoiceFrame::kMaxSynthVoices> synths_, nextSynths_;
    int synthCount_ = 0;
    int sampleRate_;
};

}  // namespace engine
