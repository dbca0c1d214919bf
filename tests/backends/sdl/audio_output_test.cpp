// The sound device's callback path, driven by hand without a device: SDL's byte buffer is
// filled with the mixer renderer's stereo floats.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_world.h"
#include "engine/backends/sdl/audio_output.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/host/engine_runtime.h"

using namespace engine;

namespace {

constexpr int kRate = 1000;

class AudioOutputFill : public ::testing::Test {
protected:
    AudioOutputFill() { renderer.SetSampleRate(kRate); }

    void PlayConstant(float volume) {
        rt.BeginBuild();
        auto& source = SceneObject::Create("Speaker").AddComponent<AudioSource>();
        source.clip = AudioClip::FromSamples("dc", std::vector<float>(kRate * 2, 1.0f), kRate);
        source.playOnAwake = false;
        source.volume = volume;
        rt.EndBuild();
        source.Play();
        rt.Step(1.0f / 64);
    }

    // A buffer as SDL hands it over: stale bytes that must all be overwritten.
    std::vector<float> Fill(int bytes) {
        std::vector<uint8_t> stream(size_t(bytes), 0xAB);
        AudioOutput::Fill(&renderer, stream.data(), bytes);
        std::vector<float> out((stream.size() + sizeof(float) - 1) / sizeof(float));
        std::memcpy(out.data(), stream.data(), stream.size());
        return out;
    }

    EngineRuntime rt;
    AudioMixerRenderer& renderer = AudioWorld::Get().renderer();
};

TEST_F(AudioOutputFill, WritesTheMixAsInterleavedStereoFloats) {
    PlayConstant(0.5f);
    // The first block ramps in from silence; the second holds the level.
    Fill(2 * sizeof(float) * 256);
    const std::vector<float> out = Fill(2 * sizeof(float) * 256);
    for (size_t i = 0; i < out.size(); ++i) ASSERT_FLOAT_EQ(out[i], 0.5f) << "sample " << i;
}

TEST_F(AudioOutputFill, SilenceWithoutVoicesAndAPartFrameIsZeroed) {
    const int bytes = 2 * sizeof(float) * 100 + 4;
    const std::vector<float> out = Fill(bytes);
    for (size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], 0.0f) << "sample " << i;
}

}  // namespace
