/*
 * Tests how published voices become stereo samples, first on a bare renderer and then through
 * scene components. A game frame is filled after BeginFrame, handed over by Publish and read by
 * Render, which moves the clip positions on by the frames it produces. In the scene tests rt.Step
 * does the publishing to the renderer shared through AudioWorld, so a step has to come between a
 * change to a source and the render that should show it. The game clock and the rendered frames
 * advance separately. Gain changes ramp across one block, so many tests render a block and ignore
 * it before measuring.
 */
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_mixer_renderer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_world.h"
#include "engine/audio/engine_sound_synth.h"
#include "engine/core/scene_object.h"
#include "engine/host/engine_runtime.h"
#include "audio_test_support.h"
#include "support/alloc_counter.h"

using namespace engine;
using audio_test::AudibleFrames;
using audio_test::ConstantClip;
using audio_test::kDt;
using audio_test::PeakAbs;
using audio_test::Render;

namespace {

// Samples 0, 1/n, 2/n...: the output tells where in the clip the renderer is.
std::shared_ptr<AudioClip> RampClip(int frames, int frequency = 1000) {
    // The default rate equals that of the 1000 Hz renderers here, so at pitch 1 an output frame
    // reads exactly one clip frame.
    std::vector<float> s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) s[size_t(i)] = float(i) / float(frames);
    return AudioClip::FromSamples("ramp", std::move(s), frequency);
}

// Leaves v as the only voice: a published frame replaces the one before it, so voices not added
// again fall silent.
void PublishOne(AudioMixerRenderer& r, const ClipVoice& v) {
    r.BeginFrame().AddClip(v);
    r.Publish();
}

// Samples are interleaved left, right, so the even indexes are the left side.
std::vector<float> Left(const std::vector<float>& stereo) {
    std::vector<float> out;
    for (size_t i = 0; i < stereo.size(); i += 2) out.push_back(stereo[i]);
    return out;
}

}  // namespace

// ---- the renderer alone ----------------------------------------------------------------

TEST(AudioMixerRenderer, PitchChangesHowLongAClipSounds) {
    struct Case { float pitch; int audibleFrames; };
    // The clip has 1000 frames. At pitch 3 the positions read are 0, 3, ... 999, which makes 334
    // frames and not 333. Rendering 3000 frames leaves room for the slowest case, 2000.
    for (Case c : {Case{1, 1000}, Case{2, 500}, Case{0.5f, 2000}, Case{3, 334}}) {
        AudioMixerRenderer r(1000);
        // The values are, in order, the voice id, clip, start position, pitch, gain and whether it
        // loops.
        PublishOne(r, {1, ConstantClip(1.0f), 0, c.pitch, 1, false});
        EXPECT_EQ(AudibleFrames(Render(r, 3000)), c.audibleFrames) << "pitch " << c.pitch;
    }
}

// The output rate is twice the clip rate, so the position moves half a clip frame at a time and
// every second output is the mean of two neighbours. Eight outputs reach position 3.5, short of
// the last clip frame, so the clip's end plays no part.
TEST(AudioMixerRenderer, ResamplesByLinearInterpolation) {
    AudioMixerRenderer r(2000);
    auto clip = AudioClip::FromSamples("c", {0, 1, 0, -1, 0, 1}, 1000);
    PublishOne(r, {1, clip, 0, 1, 1, false});
    const auto left = Left(Render(r, 8));
    const std::vector<float> expected{0, 0.5f, 1, 0.5f, 0, -0.5f, -1, -0.5f};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(left[i], expected[i]) << i;
}

TEST(AudioMixerRenderer, MonoGoesToBothSidesAndStereoKeepsItsSides) {
    AudioMixerRenderer r(1000);
    VoiceFrame& f = r.BeginFrame();
    f.AddClip({1, AudioClip::FromSamples("st", {0.25f, -0.5f, 0.25f, -0.5f}, 1000, 2), 0, 1, 1, false});
    f.AddClip({2, AudioClip::FromSamples("mono", {0.125f, 0.125f}, 1000), 0, 1, 1, false});
    r.Publish();
    const auto out = Render(r, 2);
    // Left is 0.25 + 0.125 and right is -0.5 + 0.125: the mono sample is added to both sides at
    // full level.
    EXPECT_FLOAT_EQ(out[0], 0.375f);
    EXPECT_FLOAT_EQ(out[1], -0.375f);
}

TEST(AudioMixerRenderer, LoopsWrapAndPlayOn) {
    AudioMixerRenderer r(1000);
    PublishOne(r, {1, RampClip(100), 0, 1, 1, true});
    const auto left = Left(Render(r, 250));
    EXPECT_FLOAT_EQ(left[99], 0.99f);
    EXPECT_FLOAT_EQ(left[100], 0.0f);
    // Frame 237 is 37 frames into the third pass, so wrapping neither skips nor repeats a sample.
    EXPECT_FLOAT_EQ(left[237], 0.37f);
}

// A voice is recognised by its id. Voice 7 has played 100 frames, so it reads 0.1 next although
// 0.9 is published as its start, while the new id 8 does begin at 0.5.
TEST(AudioMixerRenderer, KnownVoicesContinueAndNewOnesStartWhereTheGameSays) {
    AudioMixerRenderer r(1000);
    auto clip = RampClip(1000);
    PublishOne(r, {7, clip, 0, 1, 1, false});
    Render(r, 100);
    PublishOne(r, {7, clip, 0.9f, 1, 1, false});  // same voice: its start no longer matters
    EXPECT_FLOAT_EQ(Left(Render(r, 1))[0], 0.1f);
    PublishOne(r, {8, clip, 0.5f, 1, 1, false});
    EXPECT_FLOAT_EQ(Left(Render(r, 1))[0], 0.5f);
    // An empty frame ends the voice at once: the very next block is silent, with no fade.
    r.BeginFrame();
    r.Publish();
    EXPECT_EQ(PeakAbs(Render(r, 10)), 0.0f);
}

TEST(AudioMixerRenderer, GainChangesRampOverABlockAndOutputIsClamped) {
    AudioMixerRenderer r(1000);
    auto clip = ConstantClip(10.0f);
    PublishOne(r, {1, clip, 0, 1, 1, false});
    Render(r, 10);
    // The same id with gain 0 makes the gain fall from 1 to 0 across the next block. In a block of
    // 100 frames, frame 50 is at 0.5 and frame 99 at about 0.01; the block after it is fully
    // silent.
    PublishOne(r, {1, clip, 0, 1, 0, false});
    const auto left = Left(Render(r, 100));
    EXPECT_FLOAT_EQ(left[0], 1.0f);
    EXPECT_NEAR(left[50], 0.5f, 1e-5f);
    EXPECT_LT(left[99], 0.011f);
    EXPECT_EQ(PeakAbs(Render(r, 10)), 0.0f);

    // Two voices at full scale add up to 2, which the output limits to 1.
    VoiceFrame& f = r.BeginFrame();
    f.AddClip({2, clip, 0, 1, 1, false});
    f.AddClip({3, clip, 0, 1, 1, false});
    r.Publish();
    EXPECT_EQ(PeakAbs(Render(r, 10)), 1.0f);
}

// AddClip returns false for a clip without samples, for null and for a full frame. The refused
// calls use up no slot, since the full capacity can still be added after them.
TEST(AudioMixerRenderer, FrameDropsClipsWithoutSamplesAndVoicesBeyondCapacity) {
    VoiceFrame f;
    EXPECT_FALSE(f.AddClip({1, AudioClip::Create("quiet", 1, ClipShape::Silent), 0, 1, 1, false}));
    EXPECT_FALSE(f.AddClip({1, nullptr, 0, 1, 1, false}));
    auto clip = ConstantClip(1);
    for (int i = 0; i < VoiceFrame::kMaxClipVoices; ++i) ASSERT_TRUE(f.AddClip({uint32_t(i + 1), clip, 0, 1, 1, false}));
    EXPECT_FALSE(f.AddClip({999, clip, 0, 1, 1, false}));
    // The frame holds one reference per accepted voice and none for the refused one. Clear has to
    // give them back, or the clips would outlive the frame's use of them.
    EXPECT_EQ(clip.use_count(), 1 + VoiceFrame::kMaxClipVoices);
    f.Clear();
    EXPECT_EQ(clip.use_count(), 1);
}

TEST(AudioMixerRenderer, RenderingAllocatesNothing) {
    AudioMixerRenderer r(48000);
    VoiceFrame& f = r.BeginFrame();
    // A 22050 Hz clip at pitch 1.3 in a 48000 Hz renderer makes resampling part of the measured
    // work, and looping keeps it sounding throughout.
    f.AddClip({1, ConstantClip(1.0f, 22050), 0, 1.3f, 0.5f, true});
    f.AddSynth({2, 3000, 0.5f, 1});
    r.Publish();
    std::vector<float> out(2 * 512);
    // Clip, frame and output buffer are made before the count starts. The first render is counted,
    // so taking over a newly published frame may not allocate either.
    const size_t before = test_support::AllocationCount();
    for (int i = 0; i < 50; ++i) r.Render(out.data(), 512);
    EXPECT_EQ(test_support::AllocationCount() - before, 0u);
}

// ---- through the scene ----------------------------------------------------------------

namespace {

struct SceneAudio : ::testing::Test {
    // Members are built in the order written, so the runtime exists before the renderer is looked
    // up and is destroyed after the mixer and group.
    EngineRuntime rt;
    AudioMixerRenderer& renderer = AudioWorld::Get().renderer();
    std::shared_ptr<AudioMixer> mixer = AudioMixer::Create("Sfx");
    std::shared_ptr<AudioMixerGroup> sfx = mixer->AddGroup("SFX");

    // At 1000 frames a second, one rendered frame is a millisecond of clip at pitch 1, so frame
    // counts below read as times.
    SceneAudio() { renderer.SetSampleRate(1000); }

    AudioSource& MakeSource(std::shared_ptr<AudioClip> clip) {
        // The source wakes at EndBuild, with playOnAwake already false, so it stays quiet until a
        // test calls Play.
        rt.BeginBuild();
        auto& s = SceneObject::Create("Speaker").AddComponent<AudioSource>();
        s.clip = std::move(clip);
        s.playOnAwake = false;
        s.outputAudioMixerGroup = sfx;
        rt.EndBuild();
        return s;
    }
};

}  // namespace

TEST_F(SceneAudio, SourceAtPitchTwoSoundsForHalfTheClip) {
    AudioSource& s = MakeSource(ConstantClip(1.0f));
    s.pitch = 2;
    s.Play();
    rt.Step(kDt);
    EXPECT_EQ(AudibleFrames(Render(renderer, 1000)), 500);
    // With the step above this makes 32 steps, half a second, which is when a one-second clip at
    // pitch 2 ends on the game side. The frames rendered in between do not move that clock.
    rt.StepFrames(31, kDt);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(SceneAudio, GroupOrParameterAtMinus80IsSilent) {
    AudioSource& s = MakeSource(ConstantClip(5.0f));
    s.volume = 0.5f;
    s.Play();
    rt.Step(kDt);
    EXPECT_FLOAT_EQ(PeakAbs(Render(renderer, 100)), 0.5f);

    auto snapshot = mixer->AddSnapshot("Mute");
    snapshot->SetVolume(*sfx, -80);
    mixer->TransitionToSnapshots(std::array{snapshot}, std::array{1.0f}, 0);
    rt.Step(kDt);
    Render(renderer, 100);  // the fade-out block
    EXPECT_EQ(PeakAbs(Render(renderer, 100)), 0.0f);

    // Puts the snapshot back to 0 dB so that only the exposed parameter can cause the silence that
    // follows. The name has to be exposed before SetFloat can set it.
    snapshot->SetVolume(*sfx, 0);
    mixer->TransitionToSnapshots(std::array{snapshot}, std::array{1.0f}, 0);
    mixer->ExposeVolume("MainSFXVolume", *sfx);
    mixer->SetFloat("MainSFXVolume", -80);
    rt.Step(kDt);
    Render(renderer, 100);
    EXPECT_EQ(PeakAbs(Render(renderer, 100)), 0.0f);
    EXPECT_TRUE(s.isPlaying());  // silent, not stopped
}

// Fades move in decibels, not in gain. After 32 steps, half a second, the level is -10 dB, a gain
// of 10^(-10/20) = 0.3162; halfway in gain would be 0.55.
TEST_F(SceneAudio, SnapshotTransitionReachesItsTargetGainOverOneSecond) {
    AudioSource& s = MakeSource(ConstantClip(5.0f));
    s.Play();
    auto loud = mixer->AddSnapshot("Loud");
    auto soft = mixer->AddSnapshot("Soft");
    soft->SetVolume(*sfx, -20);
    mixer->TransitionToSnapshots(std::array{loud, soft}, std::array{0.0f, 1.0f}, 1.0f);

    rt.StepFrames(32, kDt);
    Render(renderer, 100);
    EXPECT_NEAR(PeakAbs(Render(renderer, 10)), 0.3162f, 1e-3f);  // -10 dB halfway
    rt.StepFrames(32, kDt);
    Render(renderer, 100);
    EXPECT_NEAR(PeakAbs(Render(renderer, 10)), 0.1f, 1e-5f);
}

TEST_F(SceneAudio, DistanceFalloffIsFullAtMinAndZeroBeyondMax) {
    SceneObject::Create("Camera").AddComponent<AudioListener>();
    AudioSource& s = MakeSource(ConstantClip(5.0f));
    s.spatialBlend = 1;
    s.minDistance = 5;
    s.maxDistance = 25;
    s.Play();
    struct Case { float distance, gain; };
    // Between the two distances the gain falls in a straight line: at 15 it is (25 - 15) / (25 -
    // 5) = 0.5.
    for (Case c : {Case{0, 1}, Case{5, 1}, Case{15, 0.5f}, Case{25, 0}, Case{40, 0}}) {
        s.transform().SetPosition({c.distance, 0, 0});
        rt.Step(kDt);
        // Uses up the ramp from the previous distance's gain, which would otherwise show in the
        // peak.
        Render(renderer, 100);
        EXPECT_NEAR(PeakAbs(Render(renderer, 10)), c.gain, 1e-5f) << c.distance;
    }
}

TEST_F(SceneAudio, OneShotsSoundOnTopAtTheirVolumeScale) {
    AudioSource& s = MakeSource(ConstantClip(5.0f));
    s.volume = 0.5f;
    s.Play();
    s.PlayOneShot(ConstantClip(0.1f), 0.5f);
    rt.Step(kDt);
    const auto out = Left(Render(renderer, 200));
    // The one-shot's scale multiplies the source volume, so it adds 0.5 * 0.5 to the main clip's
    // 0.5. It lasts 100 frames, so frame 150 has the main clip alone.
    EXPECT_FLOAT_EQ(out[0], 0.75f);
    EXPECT_FLOAT_EQ(out[150], 0.5f);  // the one-shot is over, the main clip goes on
}

TEST_F(SceneAudio, DelayedPlaySoundsOnlyAfterItsWait) {
    AudioSource& s = MakeSource(ConstantClip(5.0f));
    s.PlayDelayed(0.25f);
    // The wait of 0.25 s is 16 steps: 15 leave it silent and the sixteenth starts the sound.
    rt.StepFrames(15, kDt);
    EXPECT_EQ(PeakAbs(Render(renderer, 50)), 0.0f);
    rt.Step(kDt);
    EXPECT_FLOAT_EQ(PeakAbs(Render(renderer, 50)), 1.0f);
}

TEST_F(SceneAudio, UnPauseResumesWhereTheClipWasPaused) {
    AudioSource& s = MakeSource(RampClip(1000));
    s.Play();
    rt.StepFrames(16, kDt);
    s.Pause();
    rt.Step(kDt);
    EXPECT_EQ(PeakAbs(Render(renderer, 10)), 0.0f);
    s.UnPause();
    rt.Step(kDt);
    // Nothing was rendered before the pause, so the 0.25 comes from the position the source kept
    // after 16 steps, not from the renderer's own.
    EXPECT_NEAR(Left(Render(renderer, 1))[0], 0.25f, 1e-3f);
}

TEST_F(SceneAudio, RenderingOnAnotherThreadWhileTheGameRunsIsSafe) {
    SceneObject::Create("Camera").AddComponent<AudioListener>();
    auto& synth = SceneObject::Create("Car").AddComponent<EngineSoundSynth>();
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 6; ++i) sources.push_back(&MakeSource(nullptr));

    std::atomic<bool> done{false};
    std::atomic<bool> outOfRange{false};
    std::atomic<bool> heard{false};
    std::atomic<int> renders{0};
    std::thread audio([&] {
        std::vector<float> out(2 * 64);
        while (!done.load()) {
            renderer.Render(out.data(), 64);
            for (float sample : out) {
                if (!std::isfinite(sample) || std::fabs(sample) > 1.0f) outOfRange = true;
                if (sample != 0) heard = true;
            }
            // Counted after the block has been checked, so a higher count means a finished block.
            ++renders;
        }
    });
    // The audio thread renders at least twice more; a stalled thread fails the test instead of
    // hanging it.
    bool stalled = false;
    // One block may already be under way when the count is read. Waiting for two ensures that at
    // least one began after the call, and so after the latest step.
    auto awaitRenders = [&] {
        const int seen = renders.load();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (renders.load() < seen + 2 && !stalled) {
            if (std::chrono::steady_clock::now() > deadline) stalled = true;
            std::this_thread::yield();
        }
    };
    for (int frame = 0; frame < 300 && !stalled; ++frame) {
        AudioSource& s = *sources[size_t(frame) % sources.size()];
        s.clip = ConstantClip(0.05f + 0.01f * float(frame % 7));  // the old clip dies on this thread
        s.pitch = 0.5f + 0.1f * float(frame % 10);
        if (frame % 3 == 0) s.Play();
        if (frame % 5 == 0) s.PlayOneShot(ConstantClip(0.02f), 0.3f);
        if (frame % 11 == 0) s.Stop();
        synth.rpm = 1000.0f + 20.0f * float(frame);
        rt.Step(kDt);
        awaitRenders();
    }
    // A last, known mix: only one steady source at a quarter of full scale, looping, since the
    // audio thread renders as fast as it can and would reach the end of any clip.
    for (AudioSource* s : sources) s->Stop();
    synth.SetEnabled(false);
    // The clip is set before Play, because a source takes up a changed clip only when it is next
    // played.
    sources[0]->clip = ConstantClip(1.0f);
    sources[0]->loop = true;
    sources[0]->pitch = 1;
    sources[0]->volume = 0.25f;
    sources[0]->Play();
    rt.Step(kDt);
    awaitRenders();
    done = true;
    audio.join();
    // This check comes after the join because a failed ASSERT returns from the test, and
    // destroying a thread that is still joinable ends the whole program.
    ASSERT_FALSE(stalled);
    // Each of the 300 frames waited for two renders.
    EXPECT_GE(renders.load(), 600);
    EXPECT_TRUE(heard.load());
    EXPECT_FALSE(outOfRange.load());
    Render(renderer, 200);  // past any gain ramp
    const auto out = Render(renderer, 50);
    for (float sample : out) EXPECT_FLOAT_EQ(sample, 0.25f);
}

TEST_F(SceneAudio, SteadyFramesWithSoundPlayingAllocateNothing) {
    SceneObject::Create("Camera").AddComponent<AudioListener>();
    rt.BeginBuild();
    auto& car = SceneObject::Create("Car");
    car.AddComponent<EngineSoundSynth>().outputAudioMixerGroup = sfx;
    auto& music = car.AddComponent<AudioSource>();
    music.clip = ConstantClip(2.0f);
    music.loop = true;
    rt.EndBuild();
    AudioSource& shot = MakeSource(ConstantClip(10.0f));
    shot.spatialBlend = 1;
    shot.Play();
    shot.PlayOneShot(ConstantClip(10.0f));
    auto soft = mixer->AddSnapshot("Soft");
    // A few frames run first so that one-time allocations are over before counting. The transition
    // is also started beforehand, so only its progress is measured.
    rt.StepFrames(3, kDt);
    mixer->TransitionToSnapshots(std::array{soft}, std::array{1.0f}, 5.0f);

    const size_t before = test_support::AllocationCount();
    rt.StepFrames(100, kDt);
    EXPECT_EQ(test_support::AllocationCount() - before, 0u);
    // 100 steps are about 1.6 s of the 5 s fade, so it was active for the whole count.
    EXPECT_TRUE(mixer->inTransition());
    EXPECT_TRUE(music.isPlaying());
}
