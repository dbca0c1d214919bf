/*
 * Runs an engine synth on a car object through the mixer's renderer and judges the sound by
 * measuring it: the strength of single frequencies, RMS level and peak. Hear is the path the tests
 * share: it sets rpm and throttle, steps the runtime one frame, drops a tenth of a second of
 * output and returns the next full second. The synth and renderer live as long as the fixture, so
 * settings made early in a test still hold for its later Hear calls.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_world.h"
#include "engine/audio/engine_sound_synth.h"
#include "engine/audio/engine_tone.h"
#include "engine/core/scene_object.h"
#include "engine/host/engine_runtime.h"
#include "audio_test_support.h"

using namespace engine;
using audio_test::kDt;
using audio_test::PeakAbs;
using audio_test::Render;

namespace {

constexpr int kRate = 8000;

// Strength of one frequency in the left channel (Goertzel), per sample.
float Strength(const std::vector<float>& stereo, float hz) {
    // Phase step per sample. Hear returns kRate frames, one second, so whole-number frequencies
    // fit whole cycles: a steady 100 Hz tone leaves almost nothing at 150 Hz.
    const double w = 2.0 * 3.14159265358979 * hz / kRate;
    double s1 = 0, s2 = 0;
    const size_t n = stereo.size() / 2;
    for (size_t i = 0; i < n; ++i) {
        const double s = stereo[2 * i] + 2.0 * std::cos(w) * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    // Dividing by the frame count makes a steady sine of amplitude A read about A/2, so the 0.05
    // asked for below means an amplitude near 0.1.
    return float(std::sqrt(s1 * s1 + s2 * s2 - 2.0 * std::cos(w) * s1 * s2) / double(n));
}

// Averages over left and right samples together; the buffer must not be empty.
float Rms(const std::vector<float>& stereo) {
    double sum = 0;
    for (float v : stereo) sum += double(v) * v;
    return float(std::sqrt(sum / double(stereo.size())));
}

// Members initialise in declaration order, so the runtime exists before the renderer is looked up
// and the car is created.
struct SynthFixture : ::testing::Test {
    EngineRuntime rt;
    AudioMixerRenderer& renderer = AudioWorld::Get().renderer();
    EngineSoundSynth& synth = SceneObject::Create("Car").AddComponent<EngineSoundSynth>();

    // Strength turns hertz into phase with kRate, so the renderer has to run at that same rate.
    SynthFixture() { renderer.SetSampleRate(kRate); }

    // One game frame with the synth at these settings, then a second of sound after the
    // engine's speed has settled.
    std::vector<float> Hear(float rpm, float throttle) {
        synth.rpm = rpm;
        synth.throttle = throttle;
        rt.Step(kDt);
        // These 800 frames are thrown away so that a glide from the previous rpm does not smear
        // the measurement.
        Render(renderer, kRate / 10);
        return Render(renderer, kRate);
    }
};

}  // namespace

TEST_F(SynthFixture, SoundsAtTheFiringFrequencyOfItsRpm) {
    struct Case { float rpm, otherRpm; };
    for (Case c : {Case{3000, 4500}, Case{4500, 3000}, Case{1200, 1700}}) {
        const float f0 = EngineTone::FiringFrequency(c.rpm);
        const auto sound = Hear(c.rpm, 0);
        const float atFiring = Strength(sound, f0);
        EXPECT_GT(atFiring, 0.05f) << c.rpm;
        // One and a half times the firing frequency falls midway between the first and second
        // harmonics, where a clean tone has little energy.
        EXPECT_GT(atFiring, 10 * Strength(sound, 1.5f * f0)) << c.rpm;
        EXPECT_GT(atFiring, 10 * Strength(sound, EngineTone::FiringFrequency(c.otherRpm))) << c.rpm;
    }
    EXPECT_FLOAT_EQ(EngineTone::FiringFrequency(3000), 100.0f);
}

TEST_F(SynthFixture, ThrottleMakesItLouderAndNoisier) {
    const auto idle = Hear(3000, 0);
    const auto full = Hear(3000, 1);
    EXPECT_GT(Rms(full), 1.2f * Rms(idle));
    const float between = 1.5f * EngineTone::FiringFrequency(3000);  // no harmonic here: noise only
    EXPECT_GT(Strength(full, between), 3 * Strength(idle, between));
    EXPECT_LE(PeakAbs(full), 1.0f);
}

TEST_F(SynthFixture, SameInputsGiveTheSameSamples) {
    const auto first = Hear(2500, 0.7f);
    std::vector<float> second;
    {
        // A second runtime built while the fixture's is alive; the renderer is asked for again
        // instead of reusing the fixture's reference. The steps match Hear: one frame, 800 frames
        // dropped, 8000 kept.
        EngineRuntime other;
        AudioMixerRenderer& r = AudioWorld::Get().renderer();
        r.SetSampleRate(kRate);
        auto& s = SceneObject::Create("Car").AddComponent<EngineSoundSynth>();
        s.rpm = 2500;
        s.throttle = 0.7f;
        other.Step(kDt);
        Render(r, kRate / 10);
        second = Render(r, kRate);
    }
    // Compared exactly, so the noise that throttle adds has to be repeatable too.
    EXPECT_EQ(first, second);
}

TEST_F(SynthFixture, RpmIsHeldWithinItsRange) {
    synth.minRpm = 900;
    synth.maxRpm = 6000;
    struct Case { float rpm, clamped; };
    for (Case c : {Case{100, 900}, Case{900, 900}, Case{3000, 3000}, Case{9000, 6000}}) {
        synth.rpm = c.rpm;
        // Read straight after the assignment, with no frame in between. Both limits are inclusive:
        // 900 stays 900.
        EXPECT_EQ(synth.clampedRpm(), c.clamped) << c.rpm;
    }
    const auto sound = Hear(20000, 0);
    EXPECT_GT(Strength(sound, EngineTone::FiringFrequency(6000)), 0.05f);
}

TEST_F(SynthFixture, SilentWhenDisabledMutedOrItsGroupIsDown) {
    EXPECT_GT(PeakAbs(Hear(3000, 1)), 0.1f);

    synth.SetEnabled(false);
    EXPECT_FALSE(synth.isPlaying());
    EXPECT_EQ(PeakAbs(Hear(3000, 1)), 0.0f);
    synth.SetEnabled(true);
    EXPECT_TRUE(synth.isPlaying());

    synth.masterVolume = 0;
    EXPECT_EQ(PeakAbs(Hear(3000, 1)), 0.0f);
    synth.masterVolume = 0.1f;
    const float quiet = PeakAbs(Hear(3000, 1));
    EXPECT_GT(quiet, 0.0f);
    EXPECT_LT(quiet, 0.1f);

    auto mixer = AudioMixer::Create("Sfx");
    auto group = mixer->AddGroup("Engine");
    mixer->ExposeVolume("MainSFXVolume", *group);
    // As plain decibels -80 would still be a gain of 0.0001, yet the check below wants exact
    // zeros: this level has to count as silence.
    mixer->SetFloat("MainSFXVolume", -80);
    // Back to full volume, so that the silence can only come from the group.
    synth.masterVolume = 1;
    synth.outputAudioMixerGroup = group;
    EXPECT_EQ(PeakAbs(Hear(3000, 1)), 0.0f);
}
